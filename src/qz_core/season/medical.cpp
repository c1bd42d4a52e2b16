/*
 * Works on raw fields of the player record and, for plans, on the world's calendar. plan_effects
 * turns the requests in u16 504 into a plan code in byte 520 and dates in 440 to 444;
 * toggle_recovery_flag looks that same code up in its table, and treat_injured wipes the dates
 * when the injury ends.
 */
#include "qz_core/season/medical.hpp"

#include <algorithm>

namespace qz::medical {
namespace {

std::uint8_t u8_at(const Player& p, std::int64_t at) { return p.get_at<records::U8>(at, "medical"); }
std::uint16_t u16_at(const Player& p, std::int64_t at) { return p.get_at<records::U16>(at, "medical"); }
void set_u8(Player& p, std::int64_t at, std::uint8_t v) { p.put_at<records::U8>(at, v, "medical"); }
void set_u16(Player& p, std::int64_t at, std::uint16_t v) { p.put_at<records::U16>(at, v, "medical"); }

constexpr std::uint16_t kWantsPlan = 0x0800;
constexpr std::uint16_t kLongPlan = 0x4000;
constexpr std::uint16_t kShortPlan = 0x8000;

}  // namespace

bool toggle_recovery_flag(std::span<const std::uint8_t> table, Player& p, std::int32_t level) {
    constexpr std::uint16_t kRecovery = 0x1000;
    if (level < 7) return false;
    const std::uint16_t w = p.bits_504();
    if ((w & kRecovery) != 0) {
        set_u16(p, 504, static_cast<std::uint16_t>(w & ~kRecovery));
        return true;
    }
    // A code beyond the table's end counts as not allowed. Clearing the mark above needs no such
    // check.
    const std::uint8_t code = u8_at(p, 520);
    if (code < table.size() && table[code] == 1) {
        set_u16(p, 504, static_cast<std::uint16_t>(w | kRecovery));
        return true;
    }
    return false;
}

bool is_long_injured(const Player& p) { return u8_at(p, 592) > 63; }

Treatment treat_injured(Player& p, GameRng& rng, std::int32_t n) {
    const std::uint8_t j = u8_at(p, 592);
    const int stage = j >> 6;
    Treatment t;
    if ((j & 0x80) != 0) {
        const std::uint32_t u = rng.below(3);
        t.outcome = static_cast<std::uint8_t>(u == 2 && n >= 10 ? 3 : u);
        t.flag = 0;
    } else {
        p.add_to_ability(2);
        if (stage == 0) p.clear_flags(0x100);
        const std::uint32_t u = rng.below(5);
        t.flag = 1;
        // Read after the raise by 2. From 91 on a drawn 3 is given as 2, so the draws 0 to 4 give
        // 0, 1, 2, 2, 4.
        if (p.effective_abilities()[0] < 91) {
            t.outcome = static_cast<std::uint8_t>(u);
        } else {
            t.outcome = static_cast<std::uint8_t>(u == 3 ? 2 : u);
        }
    }
    // Bit 7 alone (stage 2) reads as a severe injury later: the move from stage 1 to 2 sets it.
    const int now = u8_at(p, 592);
    // The stage is the one from before the treatment, the low six bits are read after it. 0x45
    // (stage 1) becomes 0x85 (stage 2). The cap at 2 keeps stage 3 at 3, where adding 64 would
    // otherwise run out of the byte.
    set_u8(p, 592, static_cast<std::uint8_t>(((std::min(stage, 2) << 6) | (now & 0x3F)) + 64));
    if (n <= 0) {
        set_u8(p, 592, 0);
        set_u16(p, 440, 0);
        set_u16(p, 442, 0);
        set_u16(p, 444, 0);
    }
    return t;
}

std::pair<bool, std::uint16_t> treatment_text(const Player& p, bool f) {
    const int v = u8_at(p, 630);
    // With this bit set, a value of 95 gives 4946 when f is set; without f it gives 4947 if bit 1
    // of u16 426 is set, else 4950 as not applying.
    if ((u8_at(p, 424) & 2) != 0) {
        if (v >= 105 || (v >= 91 && f)) return {true, 4946};
        if (v >= 81 && (u16_at(p, 426) & 2) != 0) return {!f, 4947};
    } else if (v >= 105) {
        return {true, 4946};
    }
    if (v < 40) return {true, 4948};
    if (v < 60) return {true, 4949};
    return {!f && v < 80, 4950};
}

std::vector<std::pair<std::uint16_t, std::int32_t>> plan_effects(
    World& world, std::span<const std::pair<std::uint16_t, std::int32_t>> entries) {
    std::vector<std::pair<std::uint16_t, std::int32_t>> started;
    const auto& g = world.globals;
    const std::uint16_t t = g.season_day();
    const int y = g.day_of_year();
    const int year_length = g.get_at<records::U16>(284, "plan_effects");
    const std::uint16_t year = g.today()[2];
    for (const auto& [i, h] : entries) {
        if (i == 0 || i >= world.players.size()) continue;
        Player& p = world.players[i];
        const std::uint16_t w = p.bits_504();
        // Each path below clears this bit, so a player listed twice starts one plan at most.
        if ((w & kWantsPlan) == 0) continue;
        int code = 0;
        int days = 0;
        if ((w & kLongPlan) != 0) {
            set_u16(p, 504, static_cast<std::uint16_t>(w & ~(kWantsPlan | kLongPlan)));
            // The request is already cleared, so a player over the limit starts nothing until a
            // new request is set.
            if (h > 55) continue;
            code = 65, days = 56;
        } else if ((w & kShortPlan) == 0) {
            set_u16(p, 504, static_cast<std::uint16_t>(w & ~(kWantsPlan | kLongPlan | kShortPlan)));
            continue;
        } else {
            set_u16(p, 504, static_cast<std::uint16_t>(w & ~(kWantsPlan | kShortPlan)));
            if (h > 41) continue;
            code = 66, days = 42;
        }
        set_u8(p, 520, static_cast<std::uint8_t>(code));
        set_u16(p, 440, t);
        started.emplace_back(i, days);
        // Days count from 0: in a year of 365 days, day 340 plus 42 is 382, which is day 17 of the
        // next year.
        const bool next_year = y + days >= year_length;
        set_u16(p, 442, static_cast<std::uint16_t>(year + (next_year ? 1 : 0)));
        set_u16(p, 444, static_cast<std::uint16_t>(next_year ? y + days - year_length : y + days));
    }
    return started;
}

}  // namespace qz::medical
