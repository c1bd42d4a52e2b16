/*
 * Builds inputs of three shapes for one target: a whole save, a bare header block and plain file
 * names. The same header function serves the first two.
 */
#include "seeds.hpp"

#include <string_view>

#include "support/save_builder.hpp"

namespace seeds_save_header {

using qz::testkit::Bytes;

Bytes header(std::string_view first, std::string_view surname, std::string_view club, std::string_view country) {
    // Starts zeroed, so shorter texts stay zero-padded. The offsets leave 10, 16 and 20 bytes for
    // the first three texts; "abcdefghij" fills its 10 exactly, with no zero after it.
    Bytes bytes(qz::kHeaderFieldBytes, 0);
    const auto put = [&](std::size_t at, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) bytes[at + i] = static_cast<std::uint8_t>(text[i]);
    };
    put(6, first);
    put(16, surname);
    put(32, club);
    put(52, country);
    return bytes;
}

// A whole small save, a header with full fields and Latin-1 bytes, and file names.
QZ_FUZZ_SEEDS("fuzz_save_header") {
    qz::fuzz::Seeds seeds;
    seeds.push_back(qz::testkit::SaveBuilder().set_raw("0x1b990d8[0]", header("Otto", "Kranzbichler", "Lindenau", "Deutschland")).bytes());
    seeds.push_back(header("abcdefghij", "\xe4\x80\xff", "12345678901234567890", "Land"));
    for (std::string_view name : {"Spiel.qtx", "a.QTX", "e.qtx1", "c.qtx.bak", ".qtx"}) seeds.emplace_back(name.begin(), name.end());
    return seeds;
}

}  // namespace seeds_save_header
