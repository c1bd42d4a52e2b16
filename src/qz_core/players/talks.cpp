/*
 * Works out how a player reacts when his manager talks to him, and applies the consequences at
 * once. Talk::answer checks the player, reads the ratings and the manager's ability, and then
 * branches by topic; it may change the player, the manager and the club before it returns a text
 * number. Two answers need a second call: kind 1 is completed by note_promise and kind 2 by
 * reconcile_with. State between talks lives in the player's record, above all in the settled bit
 * and the status bits. Draws come from one shared generator, so their number and order are part of
 * the behaviour.
 */
#include "qz_core/players/talks.hpp"

#include <algorithm>

#include "qz_core/finances/mood.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"

namespace qz {
namespace {

// Player fields the talks use that have no named accessor (stored offsets).
constexpr std::int64_t kPairedPlayers = 478;  // three u16 ids: players he does not get on with
constexpr std::int64_t kByte571 = 571;
constexpr std::int64_t kSettledByte = 587;
// Set when topic 5 has been dealt with. While it is set, the topics other than 5 and 6 get only
// kSettledAnswer; a later talk on topic 5 can clear it.
constexpr std::uint8_t kTalksSettledBit = 0x10;
constexpr std::int64_t kFitness = 627;
constexpr std::int64_t kOverall = 630;
constexpr std::int64_t kTalksMisconduct = 631;
// Topic 5 writes 0 here when it sets the settled bit, and 3, 2 or 0 by the days of absence when it
// clears that bit.
constexpr std::int64_t kAbsenceMark = 812;
constexpr std::int64_t kByte813 = 813;
// Team fields.
constexpr std::int64_t kTeamValue164 = 164;
constexpr std::int64_t kTeamStanding = 280;

// Set by topic 10 or by a yes in note_promise; raising topic 10 again takes it back.
constexpr std::uint32_t kPromiseBit = 1u << 15;
constexpr std::uint32_t kStatusBit16 = 1u << 16;
// Makes topic 10 fail, and lets reconcile_with go on even when the two players are not paired.
constexpr std::uint32_t kStatusBit17 = 1u << 17;

// Also the answer of topic 7 for a player whose fitness is already 100 or more.
constexpr std::uint16_t kSettledAnswer = 2243;

// In these lists the digit is the topic that uses them and the letter tells its outcomes apart.
// pick draws an index, so the order and length of a list decide which text a given draw shows.
// Some numbers stand in two lists on purpose of their topics, such as 3324 and 3328.
constexpr std::uint16_t kT0a[] = {3328, 3329, 3330, 3331, 3332, 3333, 3334, 3335};
constexpr std::uint16_t kT0b[] = {3324, 3336, 3337};
constexpr std::uint16_t kT1a[] = {2185, 3317, 3318, 3319, 3320, 3321, 3322};
constexpr std::uint16_t kT1b[] = {3323, 3324, 3325, 3326, 3327};
constexpr std::uint16_t kT2a[] = {3341, 3342};
constexpr std::uint16_t kT2b[] = {3328, 3338, 3339, 3340};
constexpr std::uint16_t kT3a[] = {3346, 3347, 3348};
constexpr std::uint16_t kT3b[] = {3343, 3344, 3345};
constexpr std::uint16_t kT3c[] = {2194, 3349, 3350, 3351};
constexpr std::uint16_t kT3d[] = {2195, 3352};
constexpr std::uint16_t kT3e[] = {2196, 3353};
constexpr std::uint16_t kT4a[] = {2197, 3354, 3355, 3356, 3357};
constexpr std::uint16_t kT4b[] = {2198, 3358};
constexpr std::uint16_t kT5a[] = {2201, 3359, 3360};
constexpr std::uint16_t kT5b[] = {3361, 3362};
constexpr std::uint16_t kT5c[] = {3363, 3364, 3365};
constexpr std::uint16_t kT5d[] = {3366, 3367, 3368, 3369, 3370, 3371};

std::uint8_t u8_of(const Player& p, std::int64_t offset) { return p.get_at<records::U8>(offset, "talk"); }
void set_u8(Player& p, std::int64_t offset, std::uint8_t v) { p.put_at<records::U8>(offset, v, "talk"); }
std::uint32_t status_of(const Player& p) { return static_cast<std::uint32_t>(p.status_word()); }
void set_status(Player& p, std::uint32_t s) { p.set_status_word(static_cast<std::int32_t>(s)); }

// Works on a copy: changes reach the record only through store_paired_list.
std::array<std::uint16_t, 3> paired_list(const Player& p) {
    std::array<std::uint16_t, 3> list{};
    for (std::size_t i = 0; i < 3; ++i) list[i] = p.get_at<records::U16>(kPairedPlayers + 2 * static_cast<std::int64_t>(i), "talk");
    return list;
}

void store_paired_list(Player& p, const std::array<std::uint16_t, 3>& list) {
    for (std::size_t i = 0; i < 3; ++i) p.put_at<records::U16>(kPairedPlayers + 2 * static_cast<std::int64_t>(i), list[i], "talk");
}

// Standing after a scolding: 0 below 3, else 3 less (at most 100).
std::int16_t lowered_standing(std::int16_t standing) {
    if (standing < 3) return 0;
    return static_cast<std::int16_t>(std::min(standing - 3, 100));
}

}  // namespace

namespace talk {

// Only the first match is removed. Taking 9 out of {7, 9, 4} moves 4 forward and gives {7, 4, 0},
// so the filled places stay together and the search can end at the first 0.
bool remove_from_list(std::array<std::uint16_t, 3>& list, std::uint16_t id) {
    for (std::size_t i = 0; i < list.size() && list[i] != 0; ++i) {
        if (list[i] != id) continue;
        for (std::size_t j = i; j + 1 < list.size(); ++j) list[j] = list[j + 1];
        list.back() = 0;
        return true;
    }
    return false;
}

}  // namespace talk

// answer, note_promise and reconcile_with call this first, so a bad player id is caught before a
// draw or a change is made.
Player& Talk::talked() {
    if (player == 0 || player >= world.players.size()) fatal("the player");
    return world.players[player];
}

std::int32_t Talk::manager_k() const {
    if (manager >= world.managers.size()) return 0;
    const Manager& m = world.managers[manager];
    // A level past the end of the table uses its last row.
    const auto row = std::min<std::size_t>(m.level(), kManagerLevels - 1);
    return m.ability_table()[row][3];
}

// Uses one draw from the shared generator for each call. The list must not be empty, since there
// would be no entry to return.
std::uint16_t Talk::pick(std::span<const std::uint16_t> texts) {
    return texts[rng.below(static_cast<std::uint32_t>(texts.size()))];
}

// How many other line-up players (not empty, not the talk's player) have a rating below `value`.
std::int32_t Talk::others_below(std::int32_t value) {
    std::int32_t n = 0;
    for (std::uint16_t id : line_up) {
        if (id == 0 || id == player) continue;
        // Equal ratings do not count: with others at 5, 8 and 9 and a value of 9 the result is 2.
        if (rating(id) < value) ++n;
    }
    return n;
}

TalkAnswer Talk::answer(int topic) {
    Player& p = talked();
    if (topic < 0 || topic > 11) return TalkAnswer{};
    // Taken before the topic changes the mood. Topics 3 and 4 ask for the rating again afterwards,
    // so r and the later value are not interchangeable.
    const std::int32_t r = rating(player);
    const std::int32_t m = u8_of(p, kByte813);
    const std::int32_t k = manager_k();
    // The chance in percent for topics 3 and 4: an ability of 5 gives 40, and a talk without a
    // Manager record gives 10.
    const std::int32_t w = manager < world.managers.size() ? 10 + 6 * k : 10;
    bool lucky = false;
    // The draw is made before the settled test below, so even a player who refuses to talk uses
    // one up. Moving it would shift the draws that follow.
    if (topic == 3 || topic == 4) lucky = static_cast<std::int32_t>(rng.below(100)) < w;
    const bool settled = (u8_of(p, kSettledByte) & kTalksSettledBit) != 0;
    // Topic 5 has to pass because it is the one that can clear the bit, and topic 6 only asks for
    // a second player.
    if (topic != 5 && topic != 6 && settled) return TalkAnswer{0, kSettledAnswer};

    auto mood = [&p](std::int32_t n) { p.add_to_ability(n); };
    auto shown = [](std::uint16_t text) { return TalkAnswer{0, text}; };

    switch (topic) {
        case 0:
            if (r >= 11) {
                mood(3);
                return shown(pick(kT0a));
            }
            mood(-3);
            return shown(pick(kT0b));
        case 1: {
            std::int32_t lowest = 20;
            bool any = false;
            for (std::uint16_t id : line_up) {
                if (id == 0 || id == player) continue;
                lowest = std::min(lowest, rating(id));
                any = true;
            }
            // The player must rate no more than one point below the weakest of the others. With
            // others at 12, 9 and 14 the bar is 8; with nobody else in the line-up it is 19.
            const std::int32_t t = any ? lowest - 1 : 19;
            const bool in_line_up = std::find(line_up.begin(), line_up.end(), player) != line_up.end();
            if (in_line_up && rating(player) >= t) {
                mood(5);
                return shown(pick(kT1a));
            }
            // The draw happens only for a rating below 5. One result in five then leaves the mood
            // as it is.
            if (r < 5 && rng.below(5) == 0) return shown(2186);
            mood(-5);
            return shown(pick(kT1b));
        }
        case 2:
            // The player objects when he rates above 10, or when he rates at least 4 and has
            // reached byte 813. With r 6 and m 7 he agrees, with r 6 and m 6 he does not.
            if (r > 10 || (r >= 4 && r >= m)) {
                mood(-5);
                return shown(pick(kT2a));
            }
            mood(5);
            return shown(pick(kT2b));
        case 3: {
            if (r < 8) mood(3);
            const std::int32_t g = rating(player);
            // He accepts when his rating is 9 or less and fewer than three others rate below him.
            // An empty line-up gives nothing to compare with and counts as acceptance.
            if (g <= 9 && (line_up.empty() || others_below(g) < 3)) return shown(pick(age <= 21 ? kT3a : kT3b));
            if (r > m || lucky) {
                mood(-1);
                return shown(pick(kT3c));
            }
            if ((p.trait_flags() & 0x200000u) != 0) {
                mood(-3);
                return shown(pick(kT3d));
            }
            mood(-5);
            return shown(pick(kT3e));
        }
        case 4: {
            // The gap to byte 813 must be more than two points: r 5 lifts the mood with m 8 but
            // not with m 7.
            if (r <= 7 && r + 2 < m) mood(5);
            const std::int32_t l = rating(player);
            if (lucky || (l <= 9 && (line_up.empty() || others_below(l) < 3))) return shown(pick(kT4a));
            mood(-5);
            return shown(pick(kT4b));
        }
        case 5: {
            if (settled) {
                // The draw is made only when the luck value is not positive. If both fail, the bit
                // stays set and the talk can be tried again.
                if (world.luck.value_for(player) > 0 || rng.below(10) == 0) {
                    const std::uint16_t text = pick(kT5a);
                    set_u8(p, kSettledByte, static_cast<std::uint8_t>(u8_of(p, kSettledByte) & ~kTalksSettledBit));
                    if (r < 15) mood(3);
                    // No absence gives 3, one to six days give 2, and seven or more give 0.
                    set_u8(p, kAbsenceMark, days_absent <= 0 ? 3 : days_absent < 7 ? 2 : 0);
                    return shown(text);
                }
                return shown(2200);
            }
            const std::uint8_t b = u8_of(p, kTalksMisconduct);
            Manager* boss = manager < world.managers.size() ? &world.managers[manager] : nullptr;
            // The manager pays as well: his talk values drop by the given amount and his standing
            // by 3. Without a Manager record only the player and the club are affected.
            auto scold = [&](int talk_loss) {
                if (boss == nullptr) return;
                boss->set_talk_values(mood::shift_triple(boss->talk_values(), -talk_loss));
                boss->set_standing(lowered_standing(boss->standing()));
            };
            std::uint16_t text = 0;
            // 0xCC is 0x88 and 0x44 together, so this takes any value with a 0x88 bit and any
            // other value without a 0x44 bit, except 0. Thus 0x01 and 0xC0 land here, 0x44 goes to
            // the second branch without a penalty, and only 0 reaches the last and hardest one.
            if ((b & 0x88) != 0 || (b != 0 && (b & 0xCC) == 0)) {
                text = pick(kT5c);
                scold(8);
                mood(-20);
                adjust_team_value_164(-20);
            } else if ((b & 0x44) != 0) {
                text = pick(kT5b);
            } else {
                text = pick(kT5d);
                scold(15);
                mood(-80);
                adjust_team_value_164(-40);
            }
            // Only the 0x88 bits outlast the talk: 0xC4 becomes 0x80.
            set_u8(p, kTalksMisconduct, static_cast<std::uint8_t>(b & 0x88));
            set_u8(p, kSettledByte, static_cast<std::uint8_t>(u8_of(p, kSettledByte) | kTalksSettledBit));
            set_u8(p, kAbsenceMark, 0);
            if (Team* team = lookups::country_team_mut(world, country, club)) {
                const std::uint8_t s = team->get_at<records::U8>(kTeamStanding, "talk");
                // The new standing lies in 10..50: 30 becomes 28, 12 becomes 10 and 60 becomes 50.
                team->put_at<records::U8>(kTeamStanding, s < 12 ? 10 : static_cast<std::uint8_t>(std::min(s - 2, 50)),
                                          "talk");
            }
            return shown(text);
        }
        case 6:
            return TalkAnswer{2, 0};
        case 7: {
            if (u8_of(p, kFitness) >= 100) return shown(kSettledAnswer);
            // Gives -2 to 9. Of the twelve results two lower the fitness, one leaves it, three add
            // 1 to 3 and six add 4 to 9, and the text follows these groups.
            const std::int32_t d = static_cast<std::int32_t>(rng.below(12)) - 2;
            p.add_to_fitness(d);
            if (d < 0) return shown(4092);
            if (d == 0) return shown(4093);
            if (d <= 3) return shown(4094);
            return shown(4095);
        }
        case 8:
            return shown(u8_of(p, kOverall) >= 80 || u8_of(p, kByte571) != 0 ? 4098 : 4096);
        case 9: {
            const std::uint32_t o = p.flags_400();
            const std::uint32_t roll = rng.below(100);
            // Ninety rolls in a hundred only choose a text, with a second draw, and leave the
            // flags alone.
            if (roll >= 10) {
                const bool second = rng.below(2) != 0;
                if ((o & 0x1000u) != 0) return shown(second ? 4104 : 4105);
                return shown(second ? 4102 : 4103);
            }
            if ((o & 0x1000u) != 0) {
                p.clear_flags(0x1000u);
                return shown(4099);
            }
            p.set_flag_bits(flag_groups, 0x80000u);
            // Tests the flags as read before the bit was set on the line above. Reading them
            // afresh would hide whether the player already had it.
            return shown((o & 0x80000u) == 0 || age < 24 ? 4101 : 4100);
        }
        case 10: {
            const std::uint32_t s = status_of(p);
            if ((s & kPromiseBit) != 0) {
                set_status(p, s & ~kPromiseBit);
                return shown(4114);
            }
            if ((s & kStatusBit17) != 0) {
                mood(-20);
                return shown(4113);
            }
            const auto values = p.effective_abilities();
            const std::int32_t first_three = values[0] + values[1] + values[2];
            std::int32_t all = 0;
            for (std::int32_t v : values) all += v;
            // Either limit is enough to fail: the first three abilities together below 270, or all
            // of them below 670.
            const bool weak = first_three < 270 || all < 670;
            if ((p.flags_591() & 0x80) != 0 || p.person_link() > 17000 || weak || p.category() > 6) {
                mood(-20);
                return shown(4113);
            }
            // The low 12 bits of the contract word hold the year: 0x17D5 gives 2005, which in
            // season 2004 leaves 1 year.
            const std::int32_t years_left =
                static_cast<std::int32_t>(p.contract_word() & 0x0FFF) - static_cast<std::int32_t>(world.globals.season_year());
            if (years_left < 2 || age > 30 || (p.trait_flags() & 0x1000000u) != 0) {
                // These players agree to go on only if the manager's ability is above the luck
                // value; 3 against 3 is refused.
                if (k <= world.luck.value_for(player)) {
                    mood(-20);
                    return shown(4113);
                }
            }
            switch (rng.below(3)) {
                case 0:
                    set_status(p, status_of(p) | kPromiseBit);
                    return shown(4108);
                case 1:
                    // The promise bit is not set yet, because the reply decides and note_promise
                    // stores it.
                    return TalkAnswer{1, 4109};
                default:
                    mood(-10);
                    return shown(4112);
            }
        }
        default: {  // topic 11
            const std::uint32_t s = status_of(p);
            if ((s & kStatusBit16) != 0) {
                set_status(p, s & ~kStatusBit16);
                return shown(4107);
            }
            mood(-50);
            return shown(4106);
        }
    }
}

std::uint16_t Talk::note_promise(bool yes) {
    Player& p = talked();
    if (!yes) return 4111;
    set_status(p, status_of(p) | kPromiseBit);
    return 4110;
}

std::optional<std::uint16_t> Talk::reconcile_with(std::uint16_t other) {
    Player& p = talked();
    if (other == 0 || other == player) return std::nullopt;
    if (p.word_486() == other) return 4115;
    const bool other_valid = other < world.players.size();
    // The range test comes first because it protects the lookup of the other player's record.
    const bool other_open = other_valid && (status_of(world.players[other]) & kStatusBit17) != 0;
    auto list = paired_list(p);
    if (!other_open && std::find(list.begin(), list.end(), other) == list.end()) return 4118;
    // The chance in percent: a manager at level 5 has 20 + 15 = 35. The draw is made only after
    // the earlier answers are ruled out.
    const std::int32_t chance = manager < world.managers.size() ? 20 + 3 * world.managers[manager].level() : 20;
    if (static_cast<std::int32_t>(rng.below(100)) >= chance) return 4117;
    if (talk::remove_from_list(list, other)) store_paired_list(p, list);
    // The pairing may be stored on both sides, so each player is removed from the other's list. A
    // list that did not hold the id is not written back.
    if (other_valid) {
        Player& q = world.players[other];
        auto their = paired_list(q);
        if (talk::remove_from_list(their, player)) store_paired_list(q, their);
    }
    return 4116;
}

void Talk::adjust_team_value_164(std::int32_t amount) {
    Team* team = lookups::country_team_mut(world, country, club);
    if (team == nullptr) return;
    const std::int32_t s = team->value_164() + amount;
    team->put_at<records::U8>(kTeamValue164, static_cast<std::uint8_t>(std::clamp(s, 0, 200)), "talk");
    // The squad is judged by the sum before clamping. From 190, adding 20 stores 200 and judges by
    // 210; from 60, taking 20 stores 40 and leaves the players' flags untouched. Sums of 50 to 150
    // clear both flags.
    if (s < 50) return;
    for (std::uint16_t id : team->squad()) {
        if (id == 0 || id >= world.players.size()) continue;
        Player& p = world.players[id];
        if (s > 150) {
            if ((p.trait_flags() & 0x40000u) != 0) p.set_flag_bits(flag_groups, 0x40000u);
        } else {
            p.clear_flags(0x80u | 0x40000u);
        }
    }
}

}  // namespace qz
