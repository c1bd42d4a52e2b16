#include "qz_files/jpeg.hpp"

#include "qz_files/fatal.hpp"

namespace qz::jpeg {

std::optional<Picture> decode(std::span<const std::uint8_t>) { not_built("jpeg::decode"); }

}  // namespace qz::jpeg
