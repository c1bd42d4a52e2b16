/*
 * Moves the strength of squad players in the active countries by at most two points a run.
 * develop_players builds the threshold image, has club_of work out one Club per team and passes
 * that by reference to PlayerRun::develop for the squad. There the rules add to or take from one
 * running change n in a fixed order, and the result is limited and stored at the end. Many draws
 * happen on certain conditions only, so moving, adding or dropping one shifts the random numbers
 * of later players. Club also carries state from player to player, which makes squad order matter.
 */
#include "qz_core/players/development.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::development {
namespace {

namespace development_detail {

// The classic program's data from 0x876D68 to 0x876E9F: the end of the record before the goal
// thresholds, the goal thresholds (0x876D86), the appearance thresholds (0x876E40) and the words
// after them, byte for byte.
constexpr std::array<std::uint8_t, kImageSize - kHeadSize> kImageTail{
    0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00,  // 068
    0x64, 0x00, 0x64, 0x00, 0x64, 0x00, 0x64, 0x00, 0x64, 0x00, 0x64, 0x00, 0x64, 0x00, 0x64, 0x00,  // 070
    0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x03, 0x03, 0x05, 0x05, 0x06, 0x06,  // 080
    0x09, 0x09, 0x0b, 0x0b, 0x10, 0x0e, 0x15, 0x12, 0x18, 0x14, 0x1b, 0x15, 0x1e, 0x17, 0x63, 0x63,  // 090
    0x63, 0x63, 0x02, 0x02, 0x03, 0x03, 0x04, 0x04, 0x05, 0x05, 0x07, 0x07, 0x08, 0x08, 0x0d, 0x0c,  // 0a0
    0x12, 0x0f, 0x14, 0x10, 0x17, 0x12, 0x19, 0x13, 0x63, 0x63, 0x63, 0x63, 0x02, 0x02, 0x03, 0x03,  // 0b0
    0x05, 0x05, 0x06, 0x06, 0x08, 0x08, 0x09, 0x09, 0x0d, 0x0c, 0x13, 0x10, 0x15, 0x11, 0x18, 0x12,  // 0c0
    0x1b, 0x16, 0x63, 0x63, 0x63, 0x63, 0x02, 0x02, 0x03, 0x03, 0x05, 0x05, 0x06, 0x06, 0x08, 0x08,  // 0d0
    0x0a, 0x0a, 0x0e, 0x0c, 0x13, 0x10, 0x15, 0x11, 0x18, 0x12, 0x1e, 0x18, 0x63, 0x63, 0x63, 0x63,  // 0e0
    0x02, 0x02, 0x03, 0x03, 0x05, 0x05, 0x06, 0x06, 0x08, 0x08, 0x0a, 0x0a, 0x0f, 0x0e, 0x15, 0x12,  // 0f0
    0x17, 0x12, 0x1a, 0x13, 0x20, 0x1a, 0x63, 0x63, 0x63, 0x63, 0x02, 0x02, 0x03, 0x03, 0x06, 0x06,  // 100
    0x07, 0x07, 0x09, 0x09, 0x0b, 0x0b, 0x11, 0x0f, 0x17, 0x14, 0x19, 0x14, 0x1c, 0x16, 0x23, 0x1c,  // 110
    0x63, 0x63, 0x63, 0x63, 0x02, 0x02, 0x04, 0x04, 0x06, 0x06, 0x08, 0x08, 0x09, 0x09, 0x0c, 0x0c,  // 120
    0x12, 0x11, 0x19, 0x16, 0x1c, 0x16, 0x1f, 0x17, 0x26, 0x1e, 0x63, 0x63, 0x63, 0x63, 0x00, 0x00,  // 130
    0x03, 0x01, 0x05, 0x02, 0x08, 0x04, 0x0b, 0x05, 0x00, 0x19, 0x00, 0x1f, 0x03, 0x01, 0x05, 0x02,  // 140
    0x08, 0x04, 0x0b, 0x05, 0x00, 0x14, 0x00, 0x19, 0x03, 0x01, 0x05, 0x02, 0x08, 0x04, 0x0b, 0x05,  // 150
    0x00, 0x16, 0x00, 0x1c, 0x03, 0x01, 0x05, 0x02, 0x08, 0x04, 0x0b, 0x05, 0x00, 0x19, 0x00, 0x1f,  // 160
    0x03, 0x01, 0x05, 0x02, 0x09, 0x04, 0x0c, 0x05, 0x00, 0x1b, 0x00, 0x22, 0x04, 0x01, 0x06, 0x02,  // 170
    0x0b, 0x05, 0x0d, 0x06, 0x00, 0x1e, 0x00, 0x25, 0x04, 0x01, 0x06, 0x02, 0x0c, 0x06, 0x0e, 0x06,  // 180
    0x00, 0x21, 0x00, 0x29, 0x0c, 0x00, 0x0b, 0x00, 0x0a, 0x00, 0x09, 0x00, 0x08, 0x00, 0x00, 0x00,  // 190
};

constexpr std::uint8_t kGoalkeeper = 1;
constexpr std::uint8_t kForward = 10;

// Offsets in the Player record (stored).
constexpr std::int64_t kRatingTotal = 448;
constexpr std::int64_t kStrength = 508;
constexpr std::int64_t kPosition = 509;
constexpr std::int64_t kClass = 514;
constexpr std::int64_t kAppearances = 563;
constexpr std::int64_t kLeftOut = 593;
constexpr std::int64_t kRatedMatches = 603;
constexpr std::int64_t kFallMark = 607;

std::int32_t u8_of(const Player& p, std::int64_t offset) {
    return p.get_at<records::U8>(offset, "develop_players");
}

std::int32_t truncating_div(std::int64_t a, std::int64_t b) {
    return b == 0 ? 0 : static_cast<std::int32_t>(a / b);
}

// What every player of one club shares.
struct Club {
    std::int32_t matchdays = 0;
    std::int32_t trainer = 0;
    std::int32_t half_trainer = 0;
    // Set for a human-run club at the season end; it gates the appearance, goal and
    // missing-appearance rules together.
    bool appearance_rules = false;
    // Row used in both threshold tables, derived from the matchdays; it can be negative.
    std::int32_t row = 0;
    std::int32_t third = 0;             // m / 3
    std::int32_t two_thirds = 0;        // 2m / 3
    std::int32_t six_tenths = 0;        // 6m / 10
    std::int32_t half = 0;              // m / 2
    // The two rates change while the squad is developed: a breakthrough lowers the first or raises
    // the second, which closes the rule or brings it nearer to closing for the players after him.
    float scored_rate = 0.0F;           // f0
    float conceded_rate = 0.0F;         // f1
    std::int32_t cap_base = 7;
    // This manager supplies the training bonus and is credited for young risers, while
    // rating_manager receives change_sum. The two come from different reads of the team and need
    // not be the same.
    std::uint8_t trainer_manager = 0;   // 1-based, 0 = none
    std::uint8_t rating_manager = 0;    // 1-based, 0 = none
    std::int32_t change_sum = 0;
};

struct PlayerRun {
    World& world;
    const Image& image;
    Club& club;
    std::optional<Date> today;
    bool mid_season = false;
    GameRng& rng;

    // Null for 0 and for a number past the table, so callers test the result before they write.
    Manager* manager(std::uint8_t one_based) {
        if (one_based == 0 || one_based > world.managers.size()) return nullptr;
        return &world.managers[one_based - 1u];
    }

    // A row far enough below the table leaves the image, where Image::at gives 0, so such a
    // threshold is passed by any positive count.
    std::uint8_t appearance_threshold(int i) const {
        return image.at(kAppearanceThresholds + kAppearanceRowSize * club.row + i);
    }

    // Steps 5 and 6 of one player: the appearance rule and the goal rule. Gives whether the
    // appearance rule raised him.
    bool appearance_and_goals(const Player& p, std::int32_t s, std::int32_t age, std::int32_t& n) const {
        if (!club.appearance_rules) return false;
        const std::int32_t a = u8_of(p, kAppearances);
        const std::int32_t b = u8_of(p, 564);
        const std::int32_t c = u8_of(p, 565);
        const std::int32_t total = u8_of(p, 580) + u8_of(p, 574) + a;
        const std::int32_t full = a - (b + c);
        const auto t = [&](int i) { return static_cast<std::int32_t>(appearance_threshold(i)); };
        bool up = false;
        bool goals = true;
        if (s >= 1 && s <= 6) {
            // Strength s owns the threshold pair at 2(s-1) and 2(s-1)+1. Strengths 1 and 2 also
            // rise by a plain count without regard to age: at strength 1, b = 2 and a = 3 give 1 +
            // 3 = 4, above 3. Strengths 3 and 4 read the second number of their pair only.
            switch (s) {
                case 1:
                    up = b / 2 + a > 3 || (age < 30 && t(0) < total && t(1) < full);
                    break;
                case 2:
                    up = b / 2 + total > 6 || (age < 30 && t(2) < total && t(3) < full);
                    break;
                case 3:
                    // With 34 matchdays two_thirds is 22, so a total of 23 raises him at whatever
                    // age; below that the table decides, and only up to 33.
                    if (club.two_thirds < total) {
                        up = true;
                    } else if (age > 33) {
                        goals = false;
                    } else {
                        up = t(5) < total - (b + c);
                    }
                    break;
                case 4:
                    if (age >= 34) {
                        goals = false;
                    } else {
                        up = t(7) < total - (b + c);
                    }
                    break;
                case 5:
                    up = age < 30 && t(8) < total && t(9) < full;
                    break;
                default:
                    up = age < 30 && t(10) < total && t(11) < full;
                    break;
            }
            if (up) n = 1;
        }
        const std::int32_t position = u8_of(p, kPosition);
        // The table has 13 pairs per row, for strengths 0 to 12; a higher strength would read into
        // the next row, so it is kept out here.
        if (goals && age <= 33 && s <= 12 && position != kGoalkeeper) {
            const std::int32_t g = u8_of(p, 541) + u8_of(p, 542) + u8_of(p, 596);
            const std::int32_t second = u8_of(p, 547) + u8_of(p, 548) + u8_of(p, 549);
            // A forward who played more than six tenths of the matchdays (over 20 of 34) must
            // reach nine tenths of his strength, cut to a whole number. At strength 8 that is 7: g
            // = 4 with 6 at offset 551 gives 2 + 4 = 6, and he loses a point. This test comes
            // first, so he gets no look at the table.
            if (position == kForward && club.six_tenths < a && u8_of(p, 551) / 3 + g < (9 * s) / 10) {
                n -= 1;
            } else {
                const std::int64_t at = kGoalThresholds + kGoalRowSize * club.row + 2 * s;
                // One of the two counts above its threshold is enough, and passing both still adds
                // a single point.
                if (image.at(at) < g || image.at(at + 1) < second) n += 1;
            }
        }
        // Reports the appearance rule alone. A forward raised to 1 and taken back to 0 by the goal
        // rule still counts as raised, which spares him the check for missed matches.
        return up;
    }

    // Step 8: a regular who missed his matches declines; a goalkeeper only on a draw.
    void missing_appearances(const Player& p, std::int32_t s, std::int32_t age, bool raised, std::int32_t& n) {
        if (!club.appearance_rules || age < 20) return;
        const bool keeper = u8_of(p, kPosition) == kGoalkeeper;
        const std::int32_t a = u8_of(p, kAppearances);
        const auto decline_unless_lucky = [&] {
            // An outfield player falls without a draw; a goalkeeper falls when the draw is 0, one
            // time in five. The short circuit means that only goalkeepers use up a random number
            // here.
            if (!keeper || rng.below(5) == 0) n -= 1;
        };
        if (s < 11) {
            if (raised) return;
            if (a == 0 && u8_of(p, 574) == 0) {
                // Without a single match in either count an outfield player falls for certain and
                // a goalkeeper half the time.
                if (!keeper || rng.below(2) != 0) n -= 1;
            } else if (a == u8_of(p, 564) && a < 5) {
                decline_unless_lucky();
            }
        } else if (a < club.third) {
            decline_unless_lucky();
        }
    }

    void develop(Player& p) {
        const std::int32_t s = u8_of(p, kStrength);
        // Without a valid date the age is 0, which puts him in the youngest group below and leaves
        // out missing_appearances.
        const std::int32_t age = today ? p.age_on(*today) : 0;
        // Must come before the strength is rewritten, as it passes on the value he had before this
        // run.
        p.append_info_value(static_cast<std::uint8_t>(s));
        const std::int32_t klass = u8_of(p, kClass);
        // The lower of the class limit and the club limit holds: class 2 allows 10, but at a club
        // of level 1 the limit is 9. Class 0 allows 12, so even the 13 of a top-level club never
        // lifts the cap above 12.
        const std::int32_t cap = std::min(klass < 5 ? 12 - klass : 10, club.cap_base);
        const std::int32_t position = u8_of(p, kPosition);
        std::int32_t n = 0;

        const bool raised = appearance_and_goals(p, s, age, n);

        const std::int32_t rated = u8_of(p, kRatedMatches);
        // Average rating times ten, with 100 as the neutral value, also taken when he has no rated
        // match. A total of 330 over 30 matches gives 110, which later means a 10 in 100 chance of
        // a rise.
        const std::int32_t q =
            rated == 0 ? 100 : truncating_div(std::int64_t{p.get_at<records::I16>(kRatingTotal, "develop_players")} * 10, rated);

        missing_appearances(p, s, age, raised, n);

        // Age chances of a rise (t) and a fall (u), in 1/100.
        double t = 0.0;
        double u = 0.0;
        // Only one of the two chances is ever set: t below 26 and u from 30 on. Between 26 and 29
        // both stay 0 and no number is drawn for age.
        if (age < 20) {
            t = club.trainer + 40;
        } else if (age < 22) {
            t = club.half_trainer + 40;
        } else if (age < 26) {
            t = 20;
        } else if (age < 30) {
            t = 0;
        } else if (age <= 33) {
            u = position == 1 || position == 2 ? 10 : 20;
        } else if (age <= 39) {
            u = 30;
        } else {
            u = 50;
        }
        bool may_rise = true;
        // The class scales the chances and blocks rises from a given strength on. With trainer 10,
        // a class 0 player of 19 has 50 * 1.5 = 75 in 100.
        switch (klass) {
            case 0:
                if (age < 25) {
                    t *= 1.5;
                } else if (age < 29) {
                    t *= 1.25;
                }
                break;
            case 1:
                if (s >= 12) {
                    may_rise = false;
                } else if (age <= 24) {
                    t *= 1.25;
                }
                break;
            case 2:
                may_rise = s < 10;
                break;
            case 3:
                u *= 1.25;
                may_rise = s < 9;
                break;
            case 4:
                u *= 1.5;
                may_rise = s < 8;
                break;
            default:
                may_rise = s < 10;
                break;
        }
        if (may_rise && t > 0) {
            if (rng.below(100) < t) n += 1;
        } else if (u > 0) {
            // The chance keeps its fraction: 10 * 1.25 is 12.5, so the draws 0 to 12 pass, 13 in
            // 100.
            if (rng.below(100) < u) n -= 1;
        }

        // Drawn apart from the age chance, so the two can add up or cancel out. From 200 upward
        // the rise is certain, and a q of 0 or less makes the fall certain.
        if (q > 100) {
            if (static_cast<std::int64_t>(rng.below(100)) < std::int64_t{q} - 100) n += 1;
        } else if (q < 100) {
            if (static_cast<std::int64_t>(rng.below(100)) < 100 - std::int64_t{q}) n -= 1;
        }

        // Breakthrough for a player whose earlier changes came to 0 and who played at least half
        // the matchdays. Being below the cap is checked first, so no draw is spent on someone who
        // could not rise.
        if (!mid_season && n == 0 && s < cap && u8_of(p, kAppearances) >= club.half) {
            if (club.scored_rate > 3.0F && position == kForward) {
                if (rng.below(5) == 0) {
                    n = 1;
                    // A rate of 3.5 drops to 1.5 and ends the rule for the other forwards; one
                    // above 5 leaves room for another.
                    club.scored_rate -= 2.0F;
                }
            } else if (club.conceded_rate < 1.0F && position >= 2 && position <= 5) {
                if (rng.below(5) == 0) {
                    n = 1;
                    // The test asks for less than 1, so this allows one such defender per club and
                    // run.
                    club.conceded_rate = 1.0F;
                }
            }
        }

        if (age >= 25 && age <= 29 && s < 3) n += 1;

        bool young_riser = false;
        if (club.trainer_manager != 0) {
            // The classic program draws here for its best performers and then makes nothing of
            // the number; the draw stays, as it moves every later one.
            if (s == 12 && q > 130) rng.below(500);
            // Both lines use n before the limits below. A player of 20 with n = 1 who already
            // stands at his cap therefore still counts in the sum and as a young riser.
            club.change_sum += n;
            young_riser = age < 22 && n > 0;
        }

        // Someone already above his cap is not pulled down to it; he just cannot rise. Otherwise
        // the rise is cut to fit: strength 9, cap 10 and n = 3 leave n = 1.
        if (s >= 13 || cap < s) {
            n = std::min(n, 0);
        } else if (s + n > cap) {
            n = cap - s;
        }
        // Keeps the new strength at 1 or more; a stored 0 with no change becomes 1.
        if (s + n <= 0) n = 1 - s;

        if (n > 0 && s >= 8 && s <= 11) {
            static constexpr std::array<std::uint32_t, 4> kTraitChance{5, 10, 10, 15};
            std::uint16_t upper = p.get_at<records::U16>(426, "develop_players");
            // The second draw is made only when the first misses. A hit replaces the whole word,
            // so its earlier bits are lost; two misses write back the old value. The table is
            // indexed by the old strength, 8 to 11.
            if (rng.below(100) < kTraitChance[static_cast<std::size_t>(s - 8)]) {
                upper = 0x0040;
            } else if (rng.below(100) < 5) {
                upper = 0x0200;
            }
            p.put_at<records::U16>(426, upper, "develop_players");
        }

        // Comes after the limits without undoing them, because it only moves n towards 0.
        n = std::clamp(n, -2, 2);
        const auto strength = static_cast<std::uint8_t>(s + n);
        p.put_at<records::U8>(kStrength, strength, "develop_players");

        std::int32_t best = strength;
        // Each stored byte holds two strengths, one in each half, so both halves are compared.
        for (const std::uint8_t b : p.get(Player::info_values, "develop_players")) {
            best = std::max({best, b & 0x0F, b >> 4});
        }
        // Marks a drop of three or more from his best: with a best of 12, strength 9 is marked and
        // 10 is not. The mark is only ever set here, not cleared.
        if (strength + 2 < best) {
            p.put_at<records::U8>(kFallMark, static_cast<std::uint8_t>(u8_of(p, kFallMark) | 0x40), "develop_players");
        }

        if (young_riser) {
            if (Manager* m = manager(club.trainer_manager)) {
                const auto count = m->get_at<records::U32>(508, "develop_players");
                m->put_at<records::U32>(508, count + 10u, "develop_players");
            }
        }
    }
};

Club club_of(const World& world, const Team& team, int country, bool mid_season) {
    Club club;
    const std::int32_t level = team.get_at<records::U8>(270, "develop_players");
    if (level > 5) {
        club.matchdays = 18;
    } else {
        // A level within the country's number of levels takes its matchdays from the league block,
        // or 0 when there is none; other levels up to 5 keep 34.
        club.matchdays = 34;
        const std::int32_t levels = world.countries.get_at<records::I16>(1420 + 2 * country, "develop_players");
        if (level < levels) {
            const auto block = league_blocks::league_block(world, static_cast<std::uint16_t>(country),
                                                           static_cast<std::uint8_t>(level));
            club.matchdays = block ? block->matchday_count() : 0;
        }
    }
    // The low byte of the manager word names the manager who trains the club, whoever runs it.
    club.trainer_manager = static_cast<std::uint8_t>(team.manager_slot() & 0xFF);
    club.rating_manager = team.human_manager().value_or(0);
    if (club.trainer_manager >= 1 && club.trainer_manager <= world.managers.size()) {
        const Manager& m = world.managers[club.trainer_manager - 1u];
        // The level is held inside the ability table before it serves as an index. Without a valid
        // trainer the bonus stays 0, so the youngest group still has its base chance of 40.
        const int entry = std::clamp(m.effective_level(), 0, kManagerLevels - 1);
        club.trainer = m.ability_table()[static_cast<std::size_t>(entry)][6];
    }
    club.half_trainer = club.trainer / 2;
    club.appearance_rules = club.rating_manager != 0 && !mid_season;
    const std::int32_t m = club.matchdays;
    // 34 matchdays give row 3, 22 give row 0 and 18 give row -1. The division cuts toward zero, so
    // 20 also gives row 0.
    club.row = (m - 22) / 4;
    club.third = m / 3;
    club.two_thirds = 2 * m / 3;
    club.six_tenths = 6 * m / 10;
    club.half = m / 2;
    club.scored_rate = static_cast<float>(team.get_at<records::U8>(202, "develop_players")) / static_cast<float>(m);
    club.conceded_rate = static_cast<float>(team.get_at<records::U8>(203, "develop_players")) / static_cast<float>(m);
    club.cap_base = level == 0 ? 13 : level == 1 ? 9 : 7;
    return club;
}

}  // namespace development_detail

}  // namespace

Image::Image(Head head) {
    // The head fills the first kHeadSize bytes and the tail is sized to fill the rest, so no byte
    // keeps its initial 0 by omission.
    std::copy(head.begin(), head.end(), bytes.begin());
    std::copy(development_detail::kImageTail.begin(), development_detail::kImageTail.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(kHeadSize));
}

void develop_players(World& world, bool mid_season, GameRng& rng, Head head) {
    using namespace development_detail;
    const Image image(head);
    const auto date = world.globals.today();
    const std::optional<Date> today = make_date(date[2], date[1], date[0]);
    for (const int country : world.globals.active_countries()) {
        const std::int32_t count = world.countries.get_at<records::I16>(718 + 2 * country, "develop_players");
        const std::int32_t first = world.countries.get_at<records::I16>(952 + 2 * country, "develop_players");
        // A negative first index means the country has no teams to go through; the check must
        // precede the conversion to an unsigned index.
        if (first < 0) continue;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto index = static_cast<std::size_t>(first) + static_cast<std::size_t>(i);
            if (index >= world.teams.size()) break;
            if (world.teams[index].get_at<records::U8>(270, "develop_players") > 9) continue;
            // Built anew for each team, so the spent rates and the change sum do not carry over to
            // the next club.
            Club club = club_of(world, world.teams[index], country, mid_season);
            PlayerRun run{world, image, club, today, mid_season, rng};
            for (const std::uint16_t id : world.teams[index].squad()) {
                if (id == 0 || id >= world.players.size()) continue;
                Player& p = world.players[id];
                // Skips a player whose top two bits read exactly 1, that is a byte from 0x40 to
                // 0x7F; 0x80 and above do not exclude him.
                if (((u8_of(p, kLeftOut) >> 6) & 3) == 1) continue;
                run.develop(p);
            }
            if (Manager* m = run.manager(club.rating_manager)) {
                const auto old = m->get_at<records::U16>(286, "develop_players");
                // The sum wraps in 16 bits and is then read as signed, so that a negative result
                // reaches the clamp as one: 3 with a change of -5 becomes -2 and is stored as 0,
                // while 98 + 5 is stored as 100.
                const auto sum = static_cast<std::int16_t>(static_cast<std::uint16_t>(old + static_cast<std::uint32_t>(club.change_sum)));
                m->put_at<records::U16>(286, static_cast<std::uint16_t>(std::clamp<std::int32_t>(sum, 0, 100)), "develop_players");
            }
        }
    }
}

}  // namespace qz::development
