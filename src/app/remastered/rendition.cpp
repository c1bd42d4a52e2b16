#include "app/remastered/rendition.hpp"

namespace brenlow_3_1::remastered {

bool has_rendition(std::uint16_t /*dialog*/) { return false; }

}  // namespace brenlow_3_1::remastered
