// Which dialogs have a remastered rendition: only these are built as widescreen interface nodes,
// and only on these can the look be switched.
#pragma once

#include <cstdint>

namespace brenlow_3_1::remastered {

// True for the thirty dialogs 9, 95, 99, 102 to 104, 140, 147, 209, 212, 256, 302, 304, 352, 374,
// 380, 381, 384, 416, 424, 473, 474, 483, 491, 504 and 1000 to 1004.
bool has_rendition(std::uint16_t dialog);

}  // namespace brenlow_3_1::remastered
