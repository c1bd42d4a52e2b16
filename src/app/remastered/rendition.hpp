// Which dialogs have a remastered rendition that this program can build.
#pragma once

#include <cstdint>

namespace brenlow_3_1::remastered {

// False for every dialog while the remastered dialog builder does not exist: every dialog is
// then shown in the classic look only, and the look switch stays off.
bool has_rendition(std::uint16_t dialog);

}  // namespace brenlow_3_1::remastered
