/*
 * Fills one RuleTables value from fixed addresses in the executable image, in a single pass.
 * Nearly all reads go through one Reader, which remembers a failure while the later lines still
 * run, and finish turns the outcome into the result; loaders of other modules join the same chain
 * through r.call. Loops over raw data are bounded by the size that arrived, not the size asked
 * for, so a failed read yields fewer rows instead of an access past the end.
 */
#include "qz_core/world/rules.hpp"

#include "qz_files/le.hpp"

namespace qz {
namespace {

// Low 16 bits of each 4-byte step of a byte table.
std::vector<std::uint16_t> low_halves_of(const std::vector<std::uint8_t>& bytes) {
    // A tail shorter than four bytes is dropped; 84 bytes give 21 words.
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) out.push_back(le::u16(bytes.data() + i));
    return out;
}

// The caller must supply 56 readable bytes, since word_g takes bytes 54 and 55. Byte 3 is passed
// over, so fourth_byte comes from byte 4.
YearTableEntry year_entry(const std::uint8_t* p) {
    YearTableEntry e;
    e.first_byte = p[0];
    e.second_byte = p[1];
    e.third_byte = p[2];
    e.fourth_byte = p[4];
    e.fifth_byte = p[5];
    e.word_a = le::u16(p + 6);
    e.word_b = le::u16(p + 8);
    e.word_c = le::u16(p + 10);
    e.word_d = le::u16(p + 12);
    e.word_e = le::u16(p + 16);
    e.word_f = le::u16(p + 18);
    e.word_g = le::u16(p + 54);
    // Read as signed: 0xFFFF is -1 and gives false, where an unsigned test would give true.
    e.positive = le::i16(p + 14) > 0;
    return e;
}

constexpr std::uint32_t kTermTables[4] = {0x8ABB10, 0x8ABB28, 0x8ABB40, 0x8ABB58};
constexpr std::uint32_t kTextMap[2] = {0x882F2C, 0x882F88};

}  // namespace

Result<RuleTables> load_exe_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    RuleTables t;

    t.place_target_rows = r.byte_rows(0x8AC860, 192, 24);
    const std::vector<std::uint16_t> ranks = r.u16s(0x8AC9F8, 24);
    // Both halves are cut by position, so anything but the full 24 words leaves the two rank lists
    // empty.
    if (ranks.size() == 24) {
        t.jobs.rank_top_league.assign(ranks.begin(), ranks.begin() + 12);
        t.jobs.rank_other_leagues.assign(ranks.begin() + 12, ranks.end());
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // r.call passes a loader nothing but the image, so the lambda adds the table's address.
        t.jobs.term_tables[i] =
            r.call([&](const ExeImage& e) { return rules::read_u16_triples(e, kTermTables[i]); });
    }
    t.position_thresholds = r.byte_rows(0x8AC920, 192, 24);
    t.jobs.role_up = r.bytes(0x8AC9E0, 12);
    t.jobs.role_down = r.bytes(0x8AC9EC, 12);
    t.country_values = r.u16s(0x89DD50, 12);
    t.level_percentages = r.u16s(0x8A0248, 24);
    t.club_phrases = r.u32s(0x8A8AF0, 100);
    t.nation_crest_names = rules::read_cstrings(exe, r.u32s(0x8A4AF8, 117));

    t.lineup = r.call(LineupRules::load);
    t.navigation_bar.positions = r.u16s(0x8A364C, 19);
    t.navigation_bar.label_texts = r.u32s(0x8A3560, 19);
    t.navigation_bar.needs_club = r.u32_flags(0x8A3600, 19);
    t.value = r.call(ValueRules::load);
    t.screen_texts = r.call(autolineup::load_rules);

    t.discipline.fine_thresholds = r.u16s(0x8817F0, 15);
    t.discipline.bonus_scale = r.step_scale(0x887C68, 20);
    t.discipline.fine_scale = r.step_scale(0x8817A0, 20);
    t.discipline.flag_group_masks = r.u32s(0x8AC7C0, 32);
    t.market = r.call(market::load_rules);
    t.betting_scale = r.step_scale(0x88D100, 8);
    const std::vector<std::uint8_t> medical = r.bytes(0x8AC340, 950);
    // The last of the 95 records starts at 940, and its flag is byte 946.
    for (std::size_t i = 0; i + 10 <= medical.size(); i += 10) t.medical_flags.push_back(medical[i + 6] != 0);
    t.tactics = r.call(TacticsRules::load);
    t.training = r.call(TrainingRules::load);

    t.training_bytes_a = r.bytes(0x8AA4E4, 16);
    t.training_bytes_b = r.bytes(0x8AA4F4, 16);
    t.individual_training_words = r.low_halves(0x88B1E0, 5);
    t.training_values = r.u16s(0x88B1F4, 10);

    const std::vector<std::uint8_t> year = r.bytes(0x8AB318, 26 * 56);
    for (std::size_t i = 0; i + 56 <= year.size(); i += 56) {
        t.year_table.push_back(year_entry(year.data() + i));
        // Must follow the push above, as it reads the record just added; index i then means the
        // same record in both lists.
        t.camp_place_texts.push_back(t.year_table.back().word_g);
    }
    t.planner_kinds = r.bytes(0x8A8140, 60);
    t.planner_texts_a = r.u16s(0x882B4C, 7);
    t.planner_texts_b = r.u16s(0x882B5C, 6);
    t.camp_words_a = low_halves_of(r.bytes(0x88B72C, 84));
    t.camp_words_b = low_halves_of(r.bytes(0x88B780, 20));

    t.market_tables = r.call(market::load_tables);
    t.contract = r.call(ContractRules::load);
    t.settlement_bytes = r.call(market::load_byte_table);
    t.statistics = r.call(load_rule_tables);
    t.search = r.call(dremlor::load_search_tables);
    t.stadium = r.call(stadium::load_tables);

    const std::vector<std::uint32_t> merch = r.u32s(0x890180, 483);
    for (std::size_t i = 0; i + 7 <= merch.size(); i += 7) {
        // The values are matched to the fields by position, in the struct's order w2, w3, w0, w1,
        // w4. Reordering MerchandiseRow means reordering them here too.
        t.merchandise.push_back(MerchandiseRow{merch[i + 2], merch[i + 3],
                                               static_cast<std::uint16_t>(merch[i]),
                                               static_cast<std::uint16_t>(merch[i + 1]),
                                               static_cast<std::uint16_t>(merch[i + 4])});
    }
    // These strings bypass r, so an unreadable one still gets its key, with an empty text.
    if (!r.failed()) {
        for (std::uint32_t va : kTextMap) t.texts[va] = exe.cstr(va).value_or("");
    }
    return r.finish(std::move(t));
}

}  // namespace qz
