// The resource headers of the classic installation: "#define NAME NUMBER" lines that number the
// classic texts ("deb/ListeDerTexte.rh", each text on the "//" line below its definition) and
// the classic pictures ("deb/ListeDerGrafik.rh", each path behind "//" on the definition line).
// Malformed lines are passed over; only the file's read error fails a list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "qz_files/result.hpp"

namespace qz::rch {

// Number -> text (the text list) or number -> relative path with forward slashes (the
// graphics list). The symbolic names are not kept.
using ResourceHeader = std::map<std::uint16_t, std::string>;

Result<ResourceHeader> read_text_list(const std::filesystem::path& path);
Result<ResourceHeader> read_graphic_list(const std::filesystem::path& path);

// The same from the files' bytes: the text list is Windows-1252, the graphics list ISO 8859-1.
ResourceHeader parse_text_list(std::span<const std::uint8_t> bytes);
ResourceHeader parse_graphic_list(std::span<const std::uint8_t> bytes);

}  // namespace qz::rch
