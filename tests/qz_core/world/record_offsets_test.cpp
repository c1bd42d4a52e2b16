// Every named field accessor against the record layouts, written out here on their own: a
// record is filled with a byte pattern in which no two nearby bytes (nor bytes 256 apart) are
// equal, so an accessor that reads one byte too early or late, too few or too many bytes, or
// with the wrong signedness gives a different value. Writers must change exactly the bytes of
// their field to the value given.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "qz_core/world/countries.hpp"
#include "qz_core/world/extra.hpp"
#include "qz_core/world/globals.hpp"
#include "qz_core/world/manager.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/small_records.hpp"
#include "qz_core/world/team.hpp"

namespace qz {
namespace {

// 37 is odd, so i * 37 takes each of the 256 byte values once within an aligned block of 256
// offsets. That product repeats exactly from block to block, and the 101 term breaks the repeat:
// offsets 0, 1 and 2 give 11, 48 and 85, while offset 256 gives 112 instead of 11 again.
std::uint8_t offsets_pattern_byte(std::size_t i) {
    return static_cast<std::uint8_t>(i * 37 + (i >> 8) * 101 + 11);
}

// R needs a default constructor and a bytes member with size() and indexing. The loop assigns
// every byte, so two calls give equal records; check_writes relies on that when it builds its
// expected copy.
template <class R> R patterned() {
    R r;
    for (std::size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = offsets_pattern_byte(i);
    return r;
}

// A value as little-endian bytes, with whether it is signed.
struct Got {
    // Elements of a container follow one another in order, each lowest byte first, so the list can
    // be compared directly with a slice of the record.
    std::vector<std::uint8_t> bytes;
    // Kept apart because the bytes cannot show it: -2 as a 16-bit signed number and 65534 as an
    // unsigned one both give FE FF.
    bool is_signed = false;
};

// Appends sizeof(T) bytes and leaves what is already in out, which lets got() call it once per
// element. T must be float or an integer type that std::make_unsigned accepts, so bool and double
// do not compile here.
template <class T> void append_le(std::vector<std::uint8_t>& out, T v) {
    if constexpr (std::is_same_v<T, float>) {
        // The float becomes the integer with the same bits, not the same number: 1.0f turns into
        // 0x3F800000 and gives 00 00 80 3F.
        append_le(out, std::bit_cast<std::uint32_t>(v));
    } else {
        using U = std::make_unsigned_t<T>;
        const auto u = static_cast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Widening to 64 bits first keeps the shift valid for an eight-byte value, where it
            // reaches 56. The outer cast keeps the low byte, so 0x1234 gives 34, then 12.
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(u) >> (8 * i)));
        }
    }
}

// A number is appended once; anything else must be a range with a value_type whose elements are
// numbers. Nested ranges do not fit, which is why the ability_table case flattens its rows first.
// An empty range gives no bytes and then fails the width check in check_reads.
template <class T> Got got(const T& v) {
    Got g;
    if constexpr (std::is_arithmetic_v<T>) {
        append_le(g.bytes, v);
        // std::is_signed_v is true for float, so floating types are excluded and a lone float
        // counts as unsigned; its table row must say kU. The container branch has no such
        // exclusion.
        g.is_signed = std::is_signed_v<T> && !std::is_floating_point_v<T>;
    } else {
        using E = typename T::value_type;
        for (const E& e : v) append_le(g.bytes, e);
        g.is_signed = std::is_signed_v<E>;
    }
    return g;
}

// Expected signedness of the type the accessor returns, or of its elements if it returns a
// container. The enum is unscoped so that table rows can use the bare names.
enum Sign { kU, kS };

template <class R> struct ReadCase {
    const char* name;
    // Turning each result into a Got lets accessors with different return types share one table.
    std::function<Got(const R&)> read;
    std::size_t offset;
    // Bytes the field takes in the record, which may be fewer than the accessor's return type
    // holds.
    std::size_t width;
    Sign sign;
};

// A reader gives the field's bytes; a reader returning a wider number than the field (three or
// five bytes as a u32 or u64) must hold zeros above it.
template <class R> void check_reads(const std::vector<ReadCase<R>>& cases) {
    // One record serves the whole table, since readers get it as const and cannot disturb the next
    // case.
    const R r = patterned<R>();
    for (const auto& c : cases) {
        const Got g = c.read(r);
        // This must come before the slicing below: with fewer bytes than the width, read_end would
        // lie past the end of g.bytes. A failed ASSERT also returns from check_reads, so the
        // remaining rows of that table are skipped, while a failed EXPECT lets them run.
        ASSERT_GE(g.bytes.size(), c.width) << c.name;
        // The offset is used without a range check, so a row must keep offset + width within the
        // record's bytes.
        const auto at = r.bytes.begin() + static_cast<std::ptrdiff_t>(c.offset);
        const std::vector<std::uint8_t> field(at, at + static_cast<std::ptrdiff_t>(c.width));
        const auto read_end = g.bytes.begin() + static_cast<std::ptrdiff_t>(c.width);
        EXPECT_EQ(std::vector<std::uint8_t>(g.bytes.begin(), read_end), field)
            << c.name << " at " << c.offset;
        // For a three-byte field returned as a u32, bytes 0 to 2 were compared above and byte 3
        // must be zero here. When the result is exactly as wide as the field, the loop does not
        // run.
        for (std::size_t i = c.width; i < g.bytes.size(); ++i) {
            EXPECT_EQ(g.bytes[i], 0) << c.name << " reads more than " << c.width << " bytes";
        }
        // Checked separately because a getter with the wrong signedness still returns the right
        // bytes.
        EXPECT_EQ(g.is_signed, c.sign == kS) << c.name << " signedness";
    }
}

template <class R> struct WriteCase {
    const char* name;
    // The span covers the whole value buffer; the function takes from its front as many bytes as
    // its argument needs.
    std::function<void(R&, std::span<const std::uint8_t>)> write;
    std::size_t offset;
    std::size_t width;
};

// The value written is made of the bytes A0, A1, A2 ... (first lowest); exactly the field's
// bytes must change, to those bytes.
template <class R> void check_writes(const std::vector<WriteCase<R>>& cases) {
    // The buffer has to be at least as long as the widest argument, because the codecs load from
    // v.data() and are given no length.
    std::vector<std::uint8_t> value(512);
    // The cast wraps: index 95 holds FF and index 96 holds 00, so long fields also receive small
    // byte values.
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<std::uint8_t>(0xA0 + i);
    for (const auto& c : cases) {
        // A fresh record for each case keeps one setter's change from showing up as another's
        // stray write.
        R r = patterned<R>();
        c.write(r, value);
        R expected = patterned<R>();
        // The expected record comes only from the pattern, the value and the row's offset and
        // width, so it does not depend on any accessor.
        std::copy_n(value.begin(), c.width,
                    expected.bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        // The whole record is compared, so a stray write far from the field is caught as well as
        // one beside it. Only the first differing byte is reported, which keeps a misplaced block
        // write from flooding the output.
        for (std::size_t i = 0; i < r.bytes.size(); ++i) {
            if (r.bytes[i] != expected.bytes[i]) {
                // The range printed is inclusive: a two-byte field at 512 shows as 512..513.
                ADD_FAILURE() << c.name << " changes byte " << i << " (field " << c.offset << ".."
                              << c.offset + c.width - 1 << ")";
                break;
            }
        }
    }
}

// The setter's argument built from the value bytes as the field kind K reads them.
#define QZ_W(R, setter, K, off)                                                                \
    WriteCase<R> {                                                                             \
        #setter,                                                                               \
            [](R & r, std::span<const std::uint8_t> v) {                                       \
                r.setter(records::Codec<K>::load(v.data()));                                   \
            },                                                                                 \
            (off), records::kWidth<K>                                                          \
    }
// The getter's name doubles as the failure label through #getter. Width and sign are written by
// hand rather than taken from the getter's return type, so a change of that type makes the row
// fail. QZ_W differs: its width follows from the codec K, so K must describe the stored field.
#define QZ_R(R, getter, off, width, sign)                                                      \
    ReadCase<R> { #getter, [](const R& r) { return got(r.getter()); }, (off), (width), (sign) }

TEST(RecordOffsets, PlayerReaders) {
// The short macro only fixes the record type. It has to be undefined before the name is defined
// again with another body, as the writers' test does.
#define P(getter, off, width, sign) QZ_R(Player, getter, off, width, sign)
    // Neighbouring blocks pin each other's ends: matchday_values covers 715 to 760 and
    // matchday_marks starts at 761. The capped_430 row expects the stored word unchanged: the
    // pattern puts 96 and BB at 430 and 431, so the getter must return 0xBB96, which is 48022.
    check_reads<Player>({
        P(value_thousands, 304, 2, kU),      P(money_hundreds, 306, 2, kU),
        P(money_value, 308, 2, kU),          P(asking_price, 310, 2, kU),
        P(contract_word, 316, 2, kU),        P(flags_318, 318, 2, kU),
        P(flags_400, 400, 4, kU),            P(status_word, 404, 4, kS),
        P(money_408, 408, 4, kS),            P(person_link, 412, 2, kU),
        P(first_name_index, 414, 2, kU),     P(surname_ref, 416, 2, kU),
        P(single_name_ref, 418, 2, kU),      P(abilities, 420, 2, kU),
        P(trait_flags, 424, 4, kU),          P(word_428, 428, 2, kU),
        P(value_word, 432, 6, kU),           P(season_code, 440, 2, kU),
        P(per_game_total, 448, 2, kU),       P(season_tab_f, 466, 2, kU),
        P(value_472, 472, 6, kU),            P(salary_word, 478, 6, kU),
        P(related_player, 484, 2, kU),       P(word_486, 486, 2, kU),
        P(read_pair_488, 488, 4, kU),        P(private_value_a, 492, 4, kS),
        P(figure_498, 498, 2, kS),           P(figure_500, 500, 2, kU),
        P(bits_504, 504, 2, kU),             P(word_506, 506, 2, kU),
        P(category, 508, 1, kU),             P(position, 509, 3, kU),
        P(club, 512, 2, kU),                 P(class_514, 514, 1, kU),
        P(nationality, 517, 1, kU),          P(value_518, 518, 1, kU),
        P(injury_kind, 520, 1, kU),          P(season_tab_g, 522, 1, kU),
        P(season_cards, 524, 3, kU),         P(season_tab_b, 527, 2, kU),
        P(counts_529, 529, 3, kU),           P(last_card, 532, 1, kU),
        P(counts_533, 533, 3, kU),           P(season_tab_c, 536, 1, kU),
        P(season_goals, 540, 3, kU),         P(goals_543, 543, 1, kU),
        P(season_value_544, 544, 1, kU),     P(stat_column_c, 545, 5, kU),
        P(count_550, 550, 1, kU),            P(season_assists, 551, 1, kU),
        P(stat_pair_a, 552, 1, kU),          P(stat_column_a, 553, 1, kU),
        P(season_value_554, 554, 1, kU),     P(value_555, 555, 2, kU),
        P(season_tab_a, 557, 2, kU),         P(season_games, 561, 1, kU),
        P(stat_column_b, 562, 1, kU),        P(value_563, 563, 1, kU),
        P(stat_pair_b, 564, 2, kU),          P(training_value_572, 572, 1, kU),
        P(cup_match_count, 575, 5, kU),      P(season_value_581, 581, 1, kU),
        P(flag_582, 582, 1, kU),             P(season_value_583, 583, 1, kU),
        P(season_tab_e, 584, 1, kU),         P(bits_587, 587, 1, kU),
        P(flags_591, 591, 1, kU),            P(bits_593, 593, 1, kU),
        P(last_match_mark, 595, 1, kU),      P(honours_value_603, 603, 1, kU),
        P(private_value_606, 606, 1, kU),    P(private_value_607, 607, 1, kU),
        P(foot_flags, 610, 1, kU),           P(private_value_611, 611, 1, kU),
        P(private_value_b, 612, 1, kU),      P(value_614, 614, 1, kU),
        P(value_616, 616, 5, kU),            P(private_value_621, 621, 1, kU),
        P(value_628, 628, 1, kU),            P(value_630, 630, 1, kU),
        P(value_633, 633, 14, kU),           P(value_647, 647, 1, kU),
        P(season_tab_d, 648, 1, kU),         P(copy_block_649, 649, 20, kU),
        P(info_block, 669, 20, kU),          P(season_page_values, 689, 26, kU),
        P(matchday_values, 715, 46, kU),     P(matchday_marks, 761, 46, kU),
        P(value_811, 811, 1, kU),            P(value_812, 812, 1, kU),
        P(match_count, 814, 1, kU),          P(youth_list_value, 818, 1, kU),
        P(capped_430, 430, 2, kU),
    });
#undef P
    // The generic readers take classic offsets (stored + 32).
    check_reads<Player>({
        {"byte_at", [](const Player& p) { return got(p.byte_at(32 + 600)); }, 600, 1, kU},
        {"word_at", [](const Player& p) { return got(p.word_at(482)); }, 450, 2, kU},
        {"dword_bytes_at", [](const Player& p) { return got(p.dword_bytes_at(376)); }, 344, 4, kU},
        {"eight_words_at", [](const Player& p) { return got(p.eight_words_at(416)); }, 384, 16, kS},
        {"bytes20_at", [](const Player& p) { return got(p.bytes20_at(32 + 20 * 7)); }, 140, 20, kU},
    });
}

TEST(RecordOffsets, PlayerWriters) {
#define P(setter, K, off) QZ_W(Player, setter, K, off)
    // What counts is the call, not the name: read_pair_478 is given a value here and must store it
    // at its offset. Each setter must store the value as given; for a U16 that is 0xA1A0, so a
    // setter that clamped or masked it would fail.
    check_writes<Player>({
        P(set_contract_word, records::U16, 316),
        P(set_flags_318, records::U16, 318),
        P(set_status_word, records::I32, 404),
        P(set_first_name_ref, records::U16, 414),
        P(set_trait_flags, records::U32, 424),
        P(write_pair_432, records::Packed<6>, 432),
        P(set_terms, records::Packed<6>, 472),
        P(read_pair_478, records::Packed<6>, 478),
        P(set_pair_486, records::U16, 486),
        P(set_club, records::U16, 512),
        P(set_contact_mark, records::U8, 517),
        P(set_bits_587, records::U8, 587),
        P(set_flags_591, records::U8, 591),
        P(set_bits_593, records::U8, 593),
        P(set_squad_flags, records::U8, 610),
        P(set_match_counters, records::U8s<14>, 633),
        P(write_matchday_values, records::U8s<46>, 715),
        P(write_matchday_marks, records::U8s<46>, 761),
        P(set_value_819, records::U8, 819),
    });
#undef P
    // These setters also take offsets that are 32 higher than the stored ones: 353 must change
    // byte 321, 496 the word at 464 and 344 the four bytes at 312. They are written out because
    // QZ_W passes a single argument.
    check_writes<Player>({
        {"set_byte_at", [](Player& p, auto v) { p.set_byte_at(353, v[0]); }, 321, 1},
        {"set_word_at", [](Player& p, auto v) { p.set_word_at(496, le::u16(v.data())); }, 464, 2},
        {"set_dword_at", [](Player& p, auto v) { p.set_dword_at(344, le::u32(v.data())); }, 312, 4},
    });
}

TEST(RecordOffsets, GlobalsAndLuck) {
#define G(getter, off, width, sign) QZ_R(Globals, getter, off, width, sign)
    // Some rows overlap on purpose: option_mode at 1482 is byte 22 of the 39 bytes that options
    // returns from 1460. The three stars blocks adjoin, with 5192 + 22 = 5214 and 5214 + 32 =
    // 5246.
    check_reads<Globals>({
        G(human_slots, 20, 8, kS),         G(extra_country_count, 38, 2, kS),
        G(main_country, 40, 2, kS),        G(extra_countries, 44, 8, kS),
        G(seasons_played, 64, 2, kU),      G(season_year, 66, 2, kU),
        G(achievements_value, 68, 2, kU),  G(half_week, 74, 2, kU),
        G(season_day, 76, 2, kU),          G(period_start_day, 78, 2, kS),
        G(today, 82, 6, kU),               G(day_of_year, 88, 2, kU),
        G(finance_rate_a, 248, 2, kU),     G(finance_rate_b, 252, 2, kU),
        G(calculation_rate, 254, 2, kU),   G(bank_rate, 258, 2, kS),
        G(finance_figures, 260, 20, kS),   G(options, 1460, 39, kU),
        G(option_mode, 1482, 1, kU),       G(market_setting, 1512, 2, kU),
        G(season_draw, 1516, 2, kU),       G(stars_a, 5192, 22, kS),
        G(stars_b, 5214, 32, kS),          G(stars_c, 5246, 18, kS),
    });
#undef G
    // These accessors take addresses, and byte 0 of the record corresponds to 0xB5CB88. So
    // 0xB5CBE2 is 0x5A further on, at offset 90, and 0xB5DFBF is at 5175. The quad at 44 covers
    // the same eight bytes as extra_countries, but is expected unsigned.
    check_reads<Globals>({
        {"struct_at", [](const Globals& g) { return got(g.struct_at(0xB5CBE2)); }, 90, 32, kU},
        {"quad_at", [](const Globals& g) { return got(g.quad_at(0xB5CBB4)); }, 44, 8, kU},
        {"byte_at", [](const Globals& g) { return got(g.byte_at(0xB5DFBF)); }, 5175, 1, kU},
        {"word_at", [](const Globals& g) { return got(g.word_at(0xB5CB88 + 2900)); }, 2900, 2, kU},
    });
#define G(setter, K, off) QZ_W(Globals, setter, K, off)
    // set_option_byte is expected to change two bytes, 1556 and 1557, as its U16 codec says. The
    // last row uses the address form again: 0xB5DF90 - 0xB5CB88 = 0x1408, which is 5128.
    check_writes<Globals>({
        G(set_turn_order, records::U64, 10),
        G(set_human_slots, records::U64, 20),
        G(set_finance_figures, records::I32s<5>, 260),
        G(set_options, records::U8s<39>, 1460),
        G(set_market_setting, records::U16, 1512),
        G(set_option_byte, records::U16, 1556),
        G(set_stars_b, records::I16s<16>, 5214),
        G(set_stars_c, records::I16s<9>, 5246),
        {"set_word_at",
         [](Globals& g, auto v) { g.set_word_at(0xB5DF90, le::u16(v.data())); }, 5128, 2},
    });
#undef G
    // The 60 bytes are the thirty 16-bit numbers that the setter below takes, starting at the
    // record's first byte.
    check_reads<Luck>({QZ_R(Luck, values, 0, 60, kS)});
    check_writes<Luck>({QZ_W(Luck, set_values, records::I16s<30>, 0)});
}

TEST(RecordOffsets, Manager) {
#define M(getter, off, width, sign) QZ_R(Manager, getter, off, width, sign)
    // share_a and share_b are marked kU although their setters take floats, because got() reports
    // a lone float as unsigned.
    check_reads<Manager>({
        M(club_country, 30, 2, kU),           M(club_number, 32, 2, kU),
        M(level, 35, 1, kU),                  M(career_training_state, 39, 3, kU),
        M(career_training_value, 44, 2, kU),  M(birth_day, 46, 1, kU),
        M(birth_month, 47, 1, kU),            M(birth_year, 48, 2, kU),
        M(option_word, 276, 2, kU),           M(private_total, 280, 4, kS),
        M(talk_values, 294, 3, kU),           M(contact_count, 370, 2, kU),
        M(career_start_month, 381, 1, kU),    M(career_start_year, 382, 2, kU),
        M(standing, 388, 2, kS),              M(private_money, 412, 4, kS),
        M(share_a, 416, 4, kU),               M(share_b, 420, 4, kU),
        M(deal_flags, 424, 4, kU),            M(trainee_id, 434, 2, kU),
        M(deal_pair, 438, 4, kS),             M(honours_flag, 744, 2, kU),
        M(partner_picture, 452, 2, kS),       M(partner_name, 454, 1, kU),
        M(partner_name_list, 455, 1, kU),     M(partner_birth_day, 456, 1, kU),
        M(partner_birth_month, 457, 1, kU),   M(partner_birth_year, 458, 2, kU),
        M(possession_levels, 464, 3, kU),
        M(market_setting_a, 8002, 2, kU),     M(career_training_extra, 8038, 2, kU),
        M(market_setting_b, 8046, 2, kU),     M(market_setting_c, 8048, 2, kU),
    });
#undef M
    // Unlike the generic readers of Player, those of Manager take the stored offset itself:
    // triple_at(5290) must read at 5290, with no 32 subtracted.
    check_reads<Manager>({
        {"ability_table", [](const Manager& m) {
             // The rows are joined into one flat list because append_le accepts only numbers. The
             // 224 bytes are 112 words, so the table ends at 276, where option_word begins.
             std::vector<std::int16_t> all;
             for (const auto& row : m.ability_table()) {
                 all.insert(all.end(), row.begin(), row.end());
             }
             return got(all);
         }, 52, 224, kS},
        {"trophies.bytes", [](const Manager& m) { return got(m.trophies().bytes); }, 394, 6, kU},
        {"trophies.value", [](const Manager& m) { return got(m.trophies().value); }, 400, 4, kS},
        {"triple_at", [](const Manager& m) { return got(m.triple_at(5290)); }, 5290, 3, kU},
        {"six_bytes_at", [](const Manager& m) { return got(m.six_bytes_at(7000)); }, 7000, 6, kU},
        {"dword_at", [](const Manager& m) { return got(m.dword_at(7964)); }, 7964, 4, kU},
    });
#define M(setter, K, off) QZ_W(Manager, setter, K, off)
    // Signedness plays no part in writing, so set_deal_pair can use U32 although the deal_pair
    // reader is expected to be signed.
    check_writes<Manager>({
        M(set_career_training_state, records::Packed<3>, 39),
        M(set_career_training_value, records::U16, 44),
        M(set_option_word, records::U16, 276),
        M(set_private_total, records::I32, 280),
        M(set_talk_values, records::Packed<3>, 294),
        M(set_standing, records::I16, 388),
        M(set_private_money, records::I32, 412),
        M(set_share_a, float, 416),
        M(set_share_b, float, 420),
        M(set_deal_flags, records::U32, 424),
        M(set_deal_value_a, records::U16, 432),
        M(set_trainee_id, records::U16, 434),
        M(set_deal_value_b, records::U16, 436),
        M(set_deal_pair, records::U32, 438),
        M(set_honours_flag, records::U16, 744),
        M(set_individual_byte, records::U8, 5288),
        M(set_individual_triple, records::Packed<3>, 5290),
        M(set_market_setting_a, records::U16, 8002),
        M(set_career_training_extra, records::U16, 8038),
        M(set_market_setting_b, records::U16, 8046),
        M(set_market_setting_c, records::U16, 8048),
        {"set_calendar_entry", [](Manager& m, auto v) {
             // Entries are 54 bytes apart, so entry 3 starts at 762 + 162 = 924. The 22 words fill
             // 44 bytes, up to 967, and the entry's other ten bytes must stay as they were. A
             // non-zero index tests the spacing as well as the base.
             m.set_calendar_entry(3, records::Codec<records::U16s<22>>::load(v.data()));
         }, 762 + 54 * 3, 44},
    });
#undef M
}

TEST(RecordOffsets, CountriesTables) {
    // These getters take an index, so they are compared directly with the raw bytes instead of
    // going through a ReadCase table.
    const Countries k = patterned<Countries>();
    const auto u8_at = [&](std::size_t at) { return k.bytes[at]; };
    const auto u16_at = [&](std::size_t at) { return le::u16(&k.bytes[at]); };
    // The tables hold one element per country, for numbers 0 to 116. The ends catch a wrong base
    // or spacing: the word for country 116 in the table at 1186 lies at 1418, just before the next
    // table starts at 1420.
    for (int c : {0, 1, 58, 115, 116}) {
        const auto i = static_cast<std::size_t>(c);
        // Only zero or non-zero matters for this getter, so the raw byte is turned into a truth
        // value before the comparison.
        EXPECT_EQ(k.flag_at(c), u8_at(i) != 0) << c;
        EXPECT_EQ(k.listed_club_base(c), u8_at(117 + i)) << c;
        EXPECT_EQ(k.active_slot(c), u8_at(351 + i)) << c;
        EXPECT_EQ(k.country_file(c), u8_at(468 + i)) << c;
        EXPECT_EQ(k.kind(c), u8_at(1654 + i)) << c;
        // The raw word is unsigned and must be cast first: a stored 0xFFFE has to be compared as
        // -2, not as 65534.
        EXPECT_EQ(k.club_count(c), static_cast<std::int16_t>(u16_at(718 + 2 * i))) << c;
        EXPECT_EQ(k.league_block_base(c), u16_at(1186 + 2 * i)) << c;
        EXPECT_EQ(k.league_levels(c), static_cast<std::int16_t>(u16_at(1420 + 2 * i))) << c;
    }
    // The list has 60 two-byte places: place 59 is at 598 + 118 = 716, right before the club
    // counts at 718.
    for (int i : {0, 1, 59}) {
        const auto place = 598 + 2 * static_cast<std::size_t>(i);
        EXPECT_EQ(k.country_at(i), u16_at(place)) << i;
        // Both getters must reach the same place, so the one-based call for the first place passes
        // 1, not 0.
        EXPECT_EQ(k.country_at_one_based(i + 1), u16_at(place)) << i;
    }
    // Comparing values does not pin the return type, since an int holding the same number would
    // pass. The extra parentheses keep the macro from splitting its argument at the comma inside
    // is_same_v.
    EXPECT_TRUE((std::is_same_v<decltype(k.club_count(0)), std::int16_t>));
    EXPECT_TRUE((std::is_same_v<decltype(k.league_levels(0)), std::int16_t>));
    EXPECT_TRUE((std::is_same_v<decltype(k.league_block_base(0)), std::uint16_t>));
}

TEST(RecordOffsets, Extra) {
#define X(getter, off, width, sign) QZ_R(Extra, getter, off, width, sign)
    // The i32 blocks adjoin: 888, 980 and 1072 are 92 bytes apart, which is 23 numbers each.
    // struct_at takes an offset 32 higher than the stored one, so 1224 must read from 1192.
    check_reads<Extra>({
        X(read_duties, 172, 420, kS),       X(long_training_757, 757, 39, kU),
        X(long_training_796, 796, 78, kS),  X(read_874, 874, 8, kU),
        X(stats_888, 888, 92, kS),          X(i32_list_980, 980, 92, kS),
        X(i32_list_1072, 1072, 92, kS),
        {"struct_at", [](const Extra& x) { return got(x.struct_at(1224)); }, 1192, 22, kU},
    });
#undef X
#define X(setter, K, off) QZ_W(Extra, setter, K, off)
    // training_10250 must change nine bytes, 10250 to 10258, and leave byte 10259 alone before the
    // active training word at 10260. read_u16s_874 and the training_ functions are called with a
    // value here, so they are checked as writers.
    check_writes<Extra>({
        X(write_duties, records::I16s<kDutyValues>, 172),
        X(write_block_592, records::U8s<126>, 592),
        X(read_u16s_874, records::Packed<8>, 874),
        X(set_training_mode, records::U16, 10244),
        X(training_10246, records::U16, 10246),
        X(training_10248, records::U16, 10248),
        X(training_10250, records::U8s<9>, 10250),
        X(set_active_training, records::U16, 10260),
        {"set_words_at", [](Extra& x, auto v) {
             // The offset 1012 stands for the stored 980, so this must fill exactly the bytes that
             // i32_list_980 reads.
             x.set_words_at(1012, records::Codec<records::I32s<23>>::load(v.data()));
         }, 980, 92},
    });
#undef X
}

TEST(RecordOffsets, Team) {
#define T(getter, off, width, sign) QZ_R(Team, getter, off, width, sign)
    // The generic readers at the end subtract 32 here too, so 384 reads ten words from 352.
    // recent_list is 23 signed four-byte numbers, 580 to 671.
    check_reads<Team>({
        T(coach_refs, 124, 6, kU),           T(training_ref, 130, 2, kS),
        T(manager_slot, 136, 2, kU),         T(contacts_142, 142, 2, kU),
        T(extra_slot, 149, 1, kU),           T(value_150, 150, 2, kU),
        T(area_strengths, 152, 8, kU),       T(stat_160, 160, 2, kU),
        T(value_164, 164, 1, kU),            T(formation_code, 178, 2, kU),
        T(stat_180, 180, 3, kU),             T(stat_202, 202, 2, kU),
        T(report_259, 259, 1, kU),           T(club_number, 265, 1, kU),
        T(licence_conditions, 267, 1, kU),   T(honours_268, 268, 1, kU),
        T(country, 269, 1, kU),              T(league, 270, 1, kU),
        T(league_slot, 271, 1, kU),          T(state_274, 274, 1, kU),
        T(standing_280, 280, 1, kU),         T(contacts_284, 284, 1, kU),
        T(read_bench, 318, 14, kU),          T(formation_variant_462, 462, 1, kU),
        T(rating_464, 464, 1, kU),           T(next_match_day, 560, 2, kU),
        T(next_opponent_country, 562, 1, kU), T(next_opponent_club, 564, 2, kS),
        T(next_match_info, 566, 2, kU),      T(next_match_kind, 568, 1, kU),
        T(next_match_flag, 569, 1, kU),      T(word_570, 570, 2, kU),
        T(recent_count, 576, 1, kU),         T(stat_577, 577, 1, kU),
        T(recent_list, 580, 92, kS),         T(read_list_750, 750, 4, kU),
        T(duties_786, 786, 2, kU),           T(duties_list, 788, 4, kU),
        T(stat_888, 888, 4, kS),             T(stat_892, 892, 4, kS),
        T(money_1236, 1236, 8, kS),          T(stat_1776, 1776, 4, kS),
        T(finance_1864, 1864, 2, kS),        T(youth_flags, 2130, 2, kU),
        T(finance_2308, 2308, 1, kU),
        {"ten_words_at", [](const Team& t) { return got(t.ten_words_at(384)); }, 352, 20, kS},
        {"word_at", [](const Team& t) { return got(t.word_at(272)); }, 240, 2, kU},
        {"dword_at", [](const Team& t) { return got(t.dword_at(1148)); }, 1116, 4, kU},
    });
#undef T
#define T(setter, K, off) QZ_W(Team, setter, K, off)
    // write_formation covers 416 to 459 and set_formation_variant the two bytes after it, 460 and
    // 461. The byte read by formation_variant_462 lies just past them and must not change.
    check_writes<Team>({
        T(set_training_byte, records::U8, 175),
        T(set_formation_code, records::U16, 178),
        T(set_standing, records::U8, 280),
        T(write_bench, records::U16s<7>, 318),
        T(write_formation, records::U32s<11>, 416),
        T(set_formation_variant, records::U16, 460),
        T(write_recent_results, records::I32s<23>, 580),
        T(set_training_word, records::U32, 744),
        {"set_ten_words_at", [](Team& t, auto v) {
             // 364 - 32 = 332, and ten words make the 20 bytes that may change, 332 to 351.
             t.set_ten_words_at(364, records::Codec<records::I16s<10>>::load(v.data()));
         }, 332, 20},
    });
#undef T
}

TEST(RecordOffsets, Person) {
    check_reads<Person>({QZ_R(Person, training_byte, 6, 1, kU)});
}

}  // namespace
}  // namespace qz
