/*
 * Computes and updates the derived parts of one player's stored record, with the record's own
 * bytes as the only state. Most of the strength code is one chain: the seven component values, the
 * flags word at 400 and the link at 484 give the effective values, their sum gives the overall
 * value, and byte 630 keeps a copy of it. The methods here that change the components or the flags
 * therefore store their input first and refresh byte 630 last. The career count is shared too: it
 * selects the entry that is opened, closed or read as the newest, and below 1 it blocks the yearly
 * history. The measures at the end combine season totals, form and age and store nothing.
 */
#include "qz_core/world/player.hpp"

#include <algorithm>
#include <bit>

#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/player_views.hpp"

namespace qz {

namespace {
// The classic object's 32 leading bytes are not stored.
constexpr int kPlayerClassicBase = 32;
}  // namespace

// Classic offset 32 is stored byte 0, so classic 655 reaches stored byte 623. The other generic
// accessors shift in the same way.
std::uint8_t Player::byte_at(int classic) const {
    return get_at<records::U8>(classic - kPlayerClassicBase, "byte_at");
}
std::uint16_t Player::word_at(int classic) const {
    return get_at<records::U16>(classic - kPlayerClassicBase, "word_at");
}
std::uint32_t Player::dword_bytes_at(int classic) const {
    return get_at<records::Packed<4>>(classic - kPlayerClassicBase, "dword_bytes_at");
}
void Player::set_byte_at(int classic, std::uint8_t value) {
    put_at<records::U8>(classic - kPlayerClassicBase, value, "set_byte_at");
}
void Player::set_word_at(int classic, std::uint16_t value) {
    put_at<records::U16>(classic - kPlayerClassicBase, value, "set_word_at");
}
void Player::set_dword_at(int classic, std::uint32_t value) {
    put_at<records::U32>(classic - kPlayerClassicBase, value, "set_dword_at");
}
records::I16s<8> Player::eight_words_at(int classic) const {
    return get_at<records::I16s<8>>(classic - kPlayerClassicBase, "eight_words_at");
}
records::U8s<20> Player::bytes20_at(int classic) const {
    return get_at<records::U8s<20>>(classic - kPlayerClassicBase, "bytes20_at");
}

std::uint16_t Player::capped_430() const { return get(capped_value, "capped_430"); }

// The limit is applied on writing: 12000 is stored as 10000. The getter returns the stored word as
// it stands.
void Player::set_capped_430(std::uint16_t value) {
    put(capped_value, std::min<std::uint16_t>(value, 10000), "set_capped_430");
}

// The limit applies to the returned number only; the stored count is not changed.
std::uint16_t Player::word_470() const {
    return std::min<std::uint16_t>(get(date_count, "word_470"), 5);
}

std::optional<Date> Player::birth_date() const {
    return make_date(get(birth_year, "birth_date"), get(birth_month, "birth_date"),
                     get(birth_day, "birth_date"));
}

std::optional<Date> Player::history_last_date() const {
    // A count above the 15 places (from a damaged save) means a full history, as it does when
    // an entry is opened; the entry read always lies in the record.
    const int n = std::min<int>(get(career_count, "history_last_date"), kCareerEntries);
    if (n < 1) return std::nullopt;
    // An entry starts with its day, its month and a two-byte year. A count of 3 gives offset 40,
    // and the capped count of 15 gives 280, the last entry.
    const std::int64_t at = career_entries.offset + kCareerEntrySize * (n - 1);
    return make_date(get_at<records::U16>(at + 2, "history_last_date"),
                     get_at<records::U8>(at + 1, "history_last_date"),
                     get_at<records::U8>(at, "history_last_date"));
}

// The overall value must be computed last, because it reads the flags word and the components that
// the earlier lines reset. The link at 484 and the components 626..629 are not touched, so they
// still count in the new value.
void Player::reset_after_transfer(bool keep) {
    constexpr std::string_view kAccessor = "reset_after_transfer";
    auto byte = [&](std::int64_t at) { return get_at<records::U8>(at, kAccessor); };
    auto set_byte = [&](std::int64_t at, std::uint8_t v) { put_at<records::U8>(at, v, kAccessor); };
    // The mask 0x3A keeps bits 1, 3, 4 and 5 and clears the other four.
    set_byte(591, static_cast<std::uint8_t>(byte(591) & 0x3A));
    // With `keep`, only bit 4 is cleared.
    set_byte(587, keep ? static_cast<std::uint8_t>(byte(587) & 0xEF) : std::uint8_t{0});
    for (const std::int64_t at : {521, 522, 592, 602, 631, 815}) set_byte(at, 0);
    // Clearing the whole flags word ends every lowering and every flag boost of the first three
    // components.
    put_at<records::U32>(400, 0, kAccessor);
    put_at<records::U16>(468, 0, kAccessor);
    for (const std::int64_t at : {623, 624, 625}) set_byte(at, 100);
    // Clears bits 15 to 18 and bit 30 of the status word; the other bits survive the move.
    put_at<records::U32>(404, get_at<records::U32>(404, kAccessor) & 0xBFF87FFFu, kAccessor);
    set_byte(608, static_cast<std::uint8_t>(byte(608) & 0xEC));
    set_byte(607, static_cast<std::uint8_t>(byte(607) & 0xF0));
    set_byte(630, overall_strength());
}

void Player::close_history_entry(const Date& today) {
    constexpr std::string_view kAccessor = "close_history_entry";
    const int n = std::min<int>(get(career_count, kAccessor), kCareerEntries);
    if (n < 1) return;
    // The extra 4 skips the start date. With a count of 3 the end date goes to bytes 44 to 47.
    const std::int64_t at = career_entries.offset + std::int64_t{kCareerEntrySize} * (n - 1) + 4;
    put_at<records::U8>(at, today.day, kAccessor);
    put_at<records::U8>(at + 1, today.month, kAccessor);
    put_at<records::U16>(at + 2, static_cast<std::uint16_t>(today.year), kAccessor);
}

// Builds the entry in a copy of the whole history, then writes back the copy and the new count.
// With a full history the new entry takes index 14 and the count stays 15; a count above 15 is
// also stored back as 15, and a negative one is treated as 0.
void Player::open_history_entry(const Date& today, std::int32_t amount, std::uint8_t country,
                                std::uint8_t club_number) {
    constexpr std::string_view kAccessor = "open_history_entry";
    auto entries = get(career_entries, kAccessor);
    const int n = std::max<int>(0, get(career_count, kAccessor));
    int index = n;
    if (n >= kCareerEntries) {
        // The ranges overlap, which std::copy allows here because the destination begins before
        // the source.
        std::copy(entries.begin() + kCareerEntrySize, entries.end(), entries.begin());
        index = kCareerEntries - 1;
    }
    std::uint8_t* e = entries.data() + kCareerEntrySize * index;
    // After the shift the last slot still holds the previous newest entry, so it must be emptied.
    // This also zeroes the bytes that are not set below, the end date among them.
    std::fill(e, e + kCareerEntrySize, std::uint8_t{0});
    e[0] = today.day;
    e[1] = today.month;
    le::put_u16(e + 2, static_cast<std::uint16_t>(today.year));
    // Bytes 4..7 (end date) stay 0 while the entry is open.
    const auto thousands = static_cast<std::uint32_t>(amount / 1000);
    // An amount of 1250000 gives 1250, or 0x4E2, stored as E2 04 00. An amount of -1500 gives -1,
    // stored as FF FF FF.
    e[8] = static_cast<std::uint8_t>(thousands);
    e[9] = static_cast<std::uint8_t>(thousands >> 8);
    e[10] = static_cast<std::uint8_t>(thousands >> 16);
    e[16] = country;
    e[17] = club_number;
    e[19] = category();
    put(career_entries, entries, kAccessor);
    put(career_count, static_cast<std::int16_t>(index + 1), kAccessor);
}

// A nibble of 0 counts as free, so an appended 0 takes up no place and the next value is written
// over it. Bits above the low four are discarded.
void Player::append_info_value(std::uint8_t value) {
    constexpr std::string_view kAccessor = "append_info_value";
    auto b = get(info_values, kAccessor);
    value &= 0x0F;
    for (auto& byte : b) {
        const bool low = (byte & 0x0F) != 0;
        const bool high = (byte & 0xF0) != 0;
        if (low && high) continue;
        // The low nibble is filled first: 3 and then 7 turn an empty byte into 0x73.
        byte = low ? static_cast<std::uint8_t>((byte & 0x0F) | (value << 4))
                   : static_cast<std::uint8_t>((byte & 0xF0) | value);
        put(info_values, b, kAccessor);
        return;
    }
    // Dropping a byte drops two values at once. The new value goes into the low nibble of the last
    // byte, which leaves its high nibble free for the next call.
    std::copy(b.begin() + 1, b.end(), b.begin());
    b.back() = value;
    put(info_values, b, kAccessor);
}

bool Player::append_yearly_history() {
    constexpr std::string_view kAccessor = "append_yearly_history";
    if (get(career_count, kAccessor) < 1) return false;
    int sum = 0;
    for (std::uint8_t v : get(stat_column_c_bytes, kAccessor)) sum += v;
    // Bit 7 keeps a year with a sum of 0 from looking like a free place, since the search below
    // takes the first zero byte. A sum of 12 is stored as 0x8C, and sums of 63 or more as 0xBF.
    const auto value = static_cast<std::uint8_t>(std::min(sum, 63) | 0x80);
    auto years = get(yearly_history, kAccessor);
    auto free = std::find(years.begin(), years.end(), std::uint8_t{0});
    if (free != years.end()) {
        *free = value;
    } else {
        std::copy(years.begin() + 1, years.end(), years.begin());
        years.back() = value;
    }
    put(yearly_history, years, kAccessor);
    return true;
}

// Strength 7 with four ability bits and trait bit 8 gives 70 + 4 + 5 = 79. Eleven ability bits can
// outweigh a strength step: 7 with all of them ranks 81, 8 with none ranks 80.
std::int32_t Player::rank_value() const {
    const int bits = std::popcount(static_cast<unsigned>(abilities() & 0x7FFu));
    return bits + 10 * std::int32_t{category()} + ((trait_flags() & 0x10101u) != 0 ? 5 : 0);
}

namespace {

// Each lowering bit costs 10 points; a boost lifts a value of 99 or less to min(value, 90) + 10,
// so it never carries a value past 100 and leaves 100 and above alone.
constexpr std::uint32_t kLowerFirst = 0xF11Bu;   // bits 0, 1, 3, 4, 8, 12, 13, 14, 15
// The three masks share no bit, so one flag lowers at most one value. Bit 9 is in none of them.
constexpr std::uint32_t kLowerSecond = 0x8C0u;   // bits 6, 7, 11
constexpr std::uint32_t kLowerThird = 0x424u;    // bits 2, 5, 10
constexpr std::uint16_t kManagerLinkFrom = 17001;

// The result may fall below 0; it is clamped only after the boosts. A stored 10 with two lowering
// bits becomes -10, and one boost brings it to 0.
std::int32_t lowered(std::int32_t value, std::uint32_t flags, std::uint32_t mask) {
    return value - 10 * std::popcount(flags & mask);
}

// Boosts can be chained: 85 becomes 95, then 100, and further boosts change nothing.
std::int32_t boosted(std::int32_t value, bool when) {
    return when && value <= 99 ? std::min(value, 90) + 10 : value;
}

std::uint8_t clamp_ability(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 120));
}

// Adds n to one of the stored values 623..629 (kept in 0..120) and stores the new overall value.
void add_to_stored(Player& p, std::size_t index, std::int32_t n, std::string_view accessor) {
    // The components must be stored before the overall value is computed, because that reads them
    // from the record again. Adding 10 to 115 stores 120. The sum is formed in 64 bits, so a large
    // n cannot overflow it.
    auto values = p.get(Player::components, accessor);
    values[index] = clamp_ability(std::int64_t{values[index]} + n);
    p.put(Player::components, values, accessor);
    p.set_value_630(p.overall_strength());
}

}  // namespace

std::array<std::int32_t, 7> Player::effective_abilities() const {
    constexpr std::string_view kAccessor = "effective_abilities";
    const auto stored = get(components, kAccessor);
    const std::uint32_t flags = flags_400();
    const bool manager = related_player() >= kManagerLinkFrom;
    const auto bit = [flags](int i) { return (flags >> i & 1u) != 0; };

    std::int32_t first = lowered(stored[0], flags, kLowerFirst);
    first = boosted(boosted(first, bit(19)), manager);
    std::int32_t second = boosted(lowered(stored[1], flags, kLowerSecond), bit(18));
    // The link's 5 points are added before the lowering and so can decide whether a boost applies.
    // A stored 100 becomes 105, which no boost changes; with bit 2 set it becomes 95, and one
    // boost then gives 100.
    std::int32_t third = lowered(stored[2] + (manager ? 5 : 0), flags, kLowerThird);
    third = boosted(boosted(boosted(third, bit(16)), bit(17)), bit(20));

    return {clamp_ability(first), clamp_ability(second), clamp_ability(third),
            stored[3], stored[4], stored[5], stored[6]};
}

// Seven values of 100 give 700 - 600 = 100; a low nibble of 5 makes that 105, and 6 or 7 makes it
// 110.
std::uint8_t Player::overall_strength() const {
    std::int64_t sum = 0;
    for (std::int32_t v : effective_abilities()) sum += v;
    // Low nibble 6 or 7: doping kind code 1 with its activity bit 1; 5: the same code with
    // only bit 0.
    const int nibble = get(doping_state, "overall_strength") & 0x0F;
    const int base = nibble == 5 ? 595 : (nibble == 6 || nibble == 7) ? 590 : 600;
    return clamp_ability(sum - base);
}

void Player::clear_flags(std::uint32_t mask) {
    set_flags_400(flags_400() & ~mask);
    set_value_630(overall_strength());
}

// Masks are applied one after another, so the highest requested bit of a group wins. If masks 0
// and 1 are both 0x3 and `bits` is 0x3, bit 0 is set first and then replaced by bit 1. The limit
// of 32 keeps the shift within the word.
void Player::set_flag_bits(std::span<const std::uint32_t> masks, std::uint32_t bits) {
    std::uint32_t flags = flags_400();
    for (std::size_t i = 0; i < 32 && i < masks.size(); ++i) {
        const std::uint32_t bit = std::uint32_t{1} << i;
        if ((bits & bit) != 0) flags = (flags & ~masks[i]) | bit;
    }
    set_flags_400(flags);
    set_value_630(overall_strength());
}

void Player::add_to_fitness(std::int32_t n) { add_to_stored(*this, 4, n, "add_to_fitness"); }

// The first component passes through lowerings and boosts, so the overall value need not move by
// n: with one boost and no lowering, 92 and 95 both count as 100.
void Player::add_to_ability(std::int32_t n) { add_to_stored(*this, 0, n, "add_to_ability"); }

// Gives one pair for each id, so duplicates and invalid ids keep their places in the list.
std::vector<std::pair<std::uint16_t, std::uint8_t>> Player::position_filter(
    std::span<const Player> players, std::vector<std::uint16_t> ids) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> out;
    out.reserve(ids.size());
    for (std::uint16_t id : ids) {
        const bool valid = id != 0 && id < players.size();
        out.emplace_back(id, valid ? static_cast<std::uint8_t>(players[id].position()) : 0);
    }
    return out;
}

bool Player::age_class_matches(std::span<const Player> players, std::uint16_t id,
                               int wanted_class, int current_year) {
    if (id == 0 || id >= players.size()) return wanted_class == 0;
    const Player& p = players[id];
    const int year = p.get(birth_year, "age_class_matches");
    const int month = p.get(birth_month, "age_class_matches");
    // The year of birth and a half-year cut decide the age, not the day. For 2014, a player born
    // in June 2000 counts as 15 and is in class 1, while one born in July 2000 counts as 14 and is
    // in class 0.
    const int age = current_year - year + (month < 7 ? 1 : 0);
    const int cls = age < 15 ? 0 : age <= 16 ? 1 : 2;
    return cls == wanted_class;
}

namespace {
constexpr std::string_view kMeasures = "player measures";
}  // namespace

std::int32_t Player::form_grade() const { return lineup::base_strength(players::player_summary(*this)); }

// Integer division drops the remainder: a total of 65 over 6 matches gives 108. The early return
// also avoids dividing by zero.
std::int32_t Player::season_average() const {
    const std::int32_t matches = get_at<records::U8>(603, kMeasures);
    if (matches == 0) return 100;
    return get_at<records::I16>(448, kMeasures) * 10 / matches;
}

std::int32_t Player::age_on(const Date& date) const {
    return qz::age_on(birth_date(), date);
}

std::uint8_t Player::development_outlook(std::int32_t age, std::int32_t average) const {
    const std::int32_t s = get_at<records::U8>(508, kMeasures);
    const std::int32_t p = get_at<records::U8>(509, kMeasures);
    const std::int32_t k = get_at<records::U8>(514, kMeasures);
    // Gain and loss scores in double: every product of these factors is exact.
    double e = 0;
    double f = 0;
    if (age <= 21) {
        e = 30;
    } else if (age <= 25) {
        e = 20;
    } else if (age <= 29) {
        e = 10;
    } else if (age <= 33) {
        // Ages 30 to 33 are the only band with both a gain and a loss; younger players start
        // without a loss, older ones without a gain.
        e = 5;
        f = p == 1 || p == 2 ? 10 : 20;
    } else {
        f = age <= 39 ? 30 : 50;
    }
    // Except in case 0, a strength above the case's limit removes the gain entirely. Cases 3 and 4
    // also enlarge the loss.
    switch (k) {
        case 0:
            if (age < 25) {
                e *= 1.5;
            } else if (age < 29) {
                e *= 1.25;
            }
            break;
        case 1:
            if (s > 11) {
                e = 0;
            } else if (age <= 24) {
                e *= 1.25;
            }
            break;
        case 3:
            if (s > 8) e = 0;
            f *= 1.25;
            break;
        case 4:
            if (s > 7) e = 0;
            f *= 1.5;
            break;
        default:
            if (s > 9) e = 0;
            break;
    }
    // Below strength 2 there is no loss, so the outcome cannot fall under class 2.
    double h = s >= 2 ? f : 0;
    if (average > 169) {
        e *= 3;
    } else if (average >= 150) {
        e *= 2;
    } else if (average >= 130) {
        e *= 1.5;
    } else if (average >= 60) {
        h *= 1.5;
    } else {
        h *= 2;
    }
    // A tie goes to the loss side, so two zero scores give class 2. The limits are exclusive: a
    // winning score of exactly 35 is still class 2.
    if (h >= e) return h > 80 ? 0 : h > 35 ? 1 : 2;
    return e > 80 ? 4 : e > 35 ? 3 : 2;
}

// Before the first counted match the average is 100, so a grade of 10 gives " " and 11 gives "+".
std::string_view Player::form_trend() const {
    const std::int32_t grade = 10 * form_grade();
    const std::int32_t average = season_average();
    if (grade > average) return "+";
    if (grade < average) return "-";
    return " ";
}

}  // namespace qz
