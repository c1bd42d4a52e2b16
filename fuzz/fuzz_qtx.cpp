// Savegame blocks of any bytes: a window of one to three consecutive entries of the savegame
// layout is read from the input, then written and read again to the same blocks.
//
// A whole savegame is some 5000 blocks however small its data; parsing one per input would run
// a few dozen inputs a second. A window is a small savegame built around the input: the first
// byte chooses the layout entry it starts at, the second how many entries it takes, and the
// rest is the blocks (length words, stored and LZ-compressed data, raw fields, counts and owner
// bytes). Every kind of entry and every block encoding is reached this way at thousands of
// inputs a second; the savegame's header and its whole walk are covered by the tests.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "fuzz_target.hpp"

#include "qz_files/qtx.hpp"
#include "qz_files/save_layout.hpp"

namespace fuzz_qtx {

QZ_FUZZ_TARGET(qtx)(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto entries = qz::SaveLayout::entries();
    const std::size_t first = data[0] % entries.size();
    const std::size_t count = std::min<std::size_t>(data[1] % 3 + 1, entries.size() - first);
    const auto window = entries.subspan(first, count);

    qz::SaveCursor cursor;
    cursor.bytes = std::span(data + 2, size - 2);
    cursor.blocks.reserve(size / 4 + 16);  // every block takes at least four bytes but the last
    qz::IndexStack stack;
    if (!qz::SaveLayout::read_blocks(cursor, window, stack)) return 0;
    if (!stack.empty() || cursor.position > cursor.bytes.size()) std::abort();

    qz::QtxSave save;
    save.blocks = std::move(cursor.blocks);
    qz::SaveWriter writer{save, {}, 0, {}};
    if (!qz::SaveLayout::write_blocks(writer, window, stack)) std::abort();
    if (writer.next != save.blocks.size()) std::abort();

    qz::SaveCursor again;
    again.bytes = writer.out;
    if (!qz::SaveLayout::read_blocks(again, window, stack)) std::abort();
    if (again.position != writer.out.size() || again.blocks.size() != save.blocks.size()) std::abort();
    for (std::size_t i = 0; i < save.blocks.size(); ++i) {
        const auto& a = save.blocks[i];
        const auto& b = again.blocks[i];
        const auto state = a.state == qz::BlockState::Compressed ? qz::BlockState::Stored : a.state;
        if (a.name != b.name || a.data != b.data || b.state != state) std::abort();
    }
    return 0;
}

}  // namespace fuzz_qtx
