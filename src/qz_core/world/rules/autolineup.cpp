/*
 * Decodes two separate groups of data from the executable image: the formation patterns, through
 * load_tables, and the screen texts and ids, through load_rules. Each entry point runs its own
 * Reader and hands its struct to finish, which delivers either the struct or the error. Pattern
 * lists have no stored length, so read_rows walks them row by row until an end marker or the row
 * limit, and read_lists gathers several of them under one Reader.
 */
#include "qz_core/world/rules/autolineup.hpp"

#include <algorithm>

#include "qz_core/world/rules/page_texts.hpp"
#include "qz_core/world/rules_read.hpp"

namespace qz::autolineup {
namespace {

// Bounds the walk when no end marker turns up; the rows read by then are returned without an
// error.
constexpr std::size_t kMaxRows = 40;

constexpr std::uint32_t kDefence[] = {0x8776B8, 0x8777A8, 0x877840};
constexpr std::uint32_t kMidfield[] = {0x877890, 0x877A88, 0x877C80, 0x877FF8, 0x8782C8};
// The last three addresses are those of kDefence, and kTableE likewise contains all of kMidfield.
// Those lists are read twice and kept as separate copies.
constexpr std::uint32_t kTableD[] = {0x877530, 0x8775C8, 0x8776B8, 0x8777A8, 0x877840};
constexpr std::uint32_t kTableE[] = {0x877860, 0x877890, 0x877A88, 0x877C80,
                                     0x877FF8, 0x8782C8, 0x878498, 0x8784C4};

// The count of a row's first word: taken as signed, 0 when below 1.
std::size_t count_of(std::uint16_t word) {
    // 0xFFFE becomes -2 here and counts as 0; unsigned, it would be 65534 pairs.
    const auto n = static_cast<std::int16_t>(word);
    return n < 1 ? 0 : static_cast<std::size_t>(n);
}

std::vector<AutolineupRowList> read_lists(rules::Reader& r, std::span<const std::uint32_t> addresses,
                                          std::size_t width) {
    std::vector<AutolineupRowList> lists;
    for (std::uint32_t va : addresses) {
        // One list is added per address, so lists[i] belongs to addresses[i].
        lists.push_back(r.call([&](const ExeImage& exe) { return read_rows(exe, va, width); }));
    }
    return lists;
}

// The five page texts lie one after the other. One that runs on into the next text's address
// is kept empty (the base data's load warns about it); the others read up to their zero byte.
void read_page_strings(const ExeImage& exe, ScreenTextTables& t) {
    const std::vector<std::uint32_t> cut = page_texts::unended(exe);
    for (std::size_t i = 0; i < page_texts::kAddresses.size(); ++i) {
        const std::uint32_t va = page_texts::kAddresses[i];
        if (std::find(cut.begin(), cut.end(), va) != cut.end()) continue;
        t.strings[i] = exe.cstr(va).value_or("");
    }
}

}  // namespace

// width counts u16 words, not bytes, and must be at least 5: a count and four keys precede the
// pairs, and a smaller value would wrap the unsigned subtraction below.
Result<AutolineupRowList> read_rows(const ExeImage& exe, std::uint32_t va, std::size_t width) {
    AutolineupRowList rows;
    // Width 15 leaves room for 5 pairs, the last in words 13 and 14; width 21 for 8.
    const std::size_t max_pairs = (width - 5) / 2;
    for (std::size_t row = 0; row < kMaxRows; ++row) {
        const auto at = static_cast<std::uint32_t>(va + row * 2 * width);
        auto words = exe.u16s(at, width);
        // The rows gathered so far are discarded with the error.
        if (!words) return std::move(words).error();
        const std::vector<std::uint16_t>& w = *words;
        AutolineupRow out;
        for (std::size_t k = 0; k < out.keys.size(); ++k) out.keys[k] = static_cast<std::int16_t>(w[1 + k]);
        const std::size_t pairs = std::min(count_of(w[0]), max_pairs);
        for (std::size_t j = 0; j < pairs; ++j) out.pairs.emplace_back(w[5 + 2 * j], w[6 + 2 * j]);
        rows.push_back(std::move(out));
        // Tested after the push, so the marker row stays in the list. The keys are plain integers
        // in an array, which a move merely copies, so they can still be read here.
        if (out.keys[0] == -1) break;
    }
    return rows;
}

Result<AutolineupTables> load_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    AutolineupTables t;
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Rows are 18 bytes apart, nine words: a count and up to four pairs. With no keys between,
        // pairs start at word 1, not word 5.
        const std::vector<std::uint16_t> w = r.u16s(0x8774E8 + 18 * i, 9);
        // Without words there is no count to read; the row keeps no pairs and the loop goes on.
        if (w.empty()) continue;
        const std::size_t pairs = std::min<std::size_t>(count_of(w[0]), 4);
        for (std::size_t j = 0; j < pairs; ++j) t.attack_rows[i].emplace_back(w[1 + 2 * j], w[2 + 2 * j]);
    }
    t.quotas = r.u16s(0x8784F0, 11);
    t.defence = read_lists(r, kDefence, 15);
    t.midfield = read_lists(r, kMidfield, 21);
    t.table_d = read_lists(r, kTableD, 15);
    t.table_e = read_lists(r, kTableE, 21);
    return r.finish(std::move(t));
}

Result<ScreenTextTables> load_rules(const ExeImage& exe) {
    rules::Reader r(exe);
    ScreenTextTables t;
    t.ids_8a8550 = r.low_halves(0x8A8550, 16);
    t.ids_8a8590 = r.low_halves(0x8A8590, 16);
    t.ids_8a84b8 = r.low_halves(0x8A84B8, 11);
    t.ids_88885c = r.low_halves(0x88885C, 4);
    t.ids_8a8538 = r.low_halves(0x8A8538, 5);
    t.ids_888aa4 = r.low_halves(0x888AA4, 5);
    t.ids_8887e0 = r.low_halves(0x8887E0, 16);
    t.ids_888820 = r.low_halves(0x888820, 9);
    t.ids_8a8468 = r.low_halves(0x8A8468, 11);
    t.ids_8a8758 = r.low_halves(0x8A8758, 100);
    t.words_888870 = r.u16s(0x888870, 224);
    t.texts_8a23b0 = rules::read_cstrings(exe, r.u32s(0x8A23B0, 800));
    t.words_888c08 = r.u16s(0x888C08, 4);
    t.words_888c10 = r.u16s(0x888C10, 6);
    t.words_8a8c7e = r.u16s(0x8A8C7E, 40);
    t.ids_8a8734 = r.low_halves(0x8A8734, 4);
    t.ids_888b38 = r.low_halves(0x888B38, 32);
    t.values_888bfc = r.u32s(0x888BFC, 3);
    // Reads from exe directly, outside r, and is skipped once a table read has failed.
    if (!r.failed()) read_page_strings(exe, t);
    return r.finish(std::move(t));
}

}  // namespace qz::autolineup
