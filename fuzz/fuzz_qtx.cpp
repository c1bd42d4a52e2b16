// Savegames of any bytes: an error, or a save that encodes and reads back to the same blocks.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "qz_files/qtx.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto save = qz::QtxSave::parse(std::span(data, size));
    if (!save) return 0;
    auto out = save->encode();
    if (!out) std::abort();
    auto again = qz::QtxSave::parse(*out);
    if (!again) std::abort();
    if (again->header_word != save->header_word || again->header_byte != save->header_byte ||
        again->header_values != save->header_values || again->blocks.size() != save->blocks.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < save->blocks.size(); ++i) {
        const auto& a = save->blocks[i];
        const auto& b = again->blocks[i];
        const auto state = a.state == qz::BlockState::Compressed ? qz::BlockState::Stored : a.state;
        if (a.name != b.name || a.data != b.data || b.state != state) std::abort();
    }
    return 0;
}
