/*
 * Creates job offers for human managers without a club and plays out the rounds of bargaining over
 * them. set_up_offers gathers the clubs that may offer, shuffles them and hands up to three to
 * each manager through make_offer, which sets the club's terms and somewhat higher starting
 * demands. negotiate_round then moves one offer's terms towards the demands while its annoyance
 * count rises or falls, and closes the offer when that gets too high. The random draws come from
 * one shared generator, so their order and number are part of the result.
 */
#include "qz_core/players/jobs.hpp"

#include <algorithm>
#include <limits>

#include "qz_core/log.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/fatal.hpp"

namespace qz::jobs {
namespace {

// The nation ids whose leagues make offers, and the club class of the smaller ones.
bool league_offers(std::uint16_t nation_id, std::size_t league) {
    // League indexes count from 0, so nation 14 offers from its third league down, nation 16 from
    // its fourth, and the last three from their second alone.
    switch (nation_id) {
        case 14: return league >= 2;
        case 16: return league >= 3;
        case 20:
        case 28:
        case 63: return league == 1;
        default: return false;
    }
}

constexpr std::size_t kMaxShuffled = 32'768;

// Must name the same ids as league_offers: an id missing here stops the set-up early, and one
// missing there yields no candidates.
bool offering_nation(std::uint16_t nation_id) {
    return nation_id == 14 || nation_id == 16 || nation_id == 20 || nation_id == 28 || nation_id == 63;
}

// The tables are read at fixed sizes from the executable; a shorter one is a broken build.
template <class T> T table_entry(const std::vector<T>& table, std::size_t i) {
    if (i >= table.size()) fatal("job rule tables");
    return table[i];
}

// The limits and steps match the slider's sections, so an amount rounded with them falls exactly
// on a slider position.
std::int64_t grid_step(std::int64_t v) {
    if (v < 11) return 1;
    if (v <= 100) return 5;
    if (v <= 1000) return 10;
    if (v <= 5000) return 50;
    if (v <= 10000) return 100;
    if (v <= 50000) return 200;
    return 500;
}

// Raises by about a tenth, computed as a fifth of the result and then multiplied by 5. For x =
// 1030, y is 226, five times that is 1130, and the step of 50 brings it to 1100. Negative amounts
// give 0.
std::int64_t raised(std::int64_t x) {
    const std::int64_t y = x * 11 / 50;
    std::int64_t step = 1;
    if (x * 11 >= 150) {
        if (y <= 20) step = 5;
        else if (y <= 200) step = 10;
        else if (y <= 1000) step = 50;
        else if (y <= 2000) step = 100;
        else if (y <= 10000) step = 200;
        else step = 500;
    }
    const std::int64_t v = 5 * std::max<std::int64_t>(y, 0);
    return v - v % step;
}

// Stops the program when the country is missing, so make_offer can read the country's record after
// this call without a check of its own.
const ClubEntry& club_of(const DataFiles& nations, const OfferingClub& club) {
    if (club.nation_row >= nations.countries.size() || !nations.countries[club.nation_row]) {
        fatal("the club's country");
    }
    const CountryData& nation = *nations.countries[club.nation_row];
    // A league that lists a club past the nation's club list (damaged data) offers as a club
    // with all figures 0.
    static const ClubEntry kNoFigures{};
    return club.club_slot < nation.clubs.size() ? nation.clubs[club.club_slot] : kNoFigures;
}

// Cuts off the fraction at each use, so chained factors can't be merged or reordered without
// changing amounts.
std::int64_t scaled(std::int64_t v, std::int64_t num, std::int64_t den) { return v * num / den; }

enum class Compare { Below, Equal, Above };

struct TermCompare {
    Compare kind = Compare::Equal;
    std::int64_t gap = 0;
};

// A demand more than a hundred times the offer counts as exactly that: the gap of an absurd
// demand would otherwise cost one draw per hundred points of it.
constexpr std::int64_t kMostGap = 10000;

// Works on the demand as a percentage r of the offer. A demand of 120 against 100 is Above with
// gap 30, one of 80 is Below with gap 30, and 1005 against 1000 still counts as Equal. An offer of
// 0 or less gives Above with gap 60 whatever the demand.
TermCompare compare(std::int64_t demand, std::int64_t offer) {
    if (offer <= 0) return {Compare::Above, 60};
    const std::int64_t whole = demand / offer;
    std::int64_t r = 0;
    if (whole > kMostGap) r = kMostGap + 90;
    else if (whole < -kMostGap) r = -kMostGap;
    else if (offer > std::numeric_limits<std::int64_t>::max() / 100) r = whole * 100 + (demand % offer) / (offer / 100);
    else r = whole * 100 + (demand % offer) * 100 / offer;  // demand x 100 / offer without overflow
    if (r > 100) return {Compare::Above, std::min(r - 90, kMostGap)};
    if (r == 100) return {Compare::Equal, 0};
    return {Compare::Below, 110 - r};
}

void lower(std::int32_t& n) { n = std::max(n - 1, 0); }

}  // namespace

JobTerms round_terms(const JobTerms& amounts) {
    JobTerms out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::int64_t v = std::max<std::int64_t>(amounts[i], 0);
        // For example, 1234 has the step 50 and becomes 1200.
        out[i] = v - v % grid_step(v);
    }
    return out;
}

JobTerms raise_terms(const JobTerms& amounts) {
    JobTerms out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = raised(amounts[i]);
    return out;
}

// Each section starts where the one before ends: position 40 is (40 - 28) x 10 + 100 = 220.
std::int64_t slider_to_amount(std::int64_t p) {
    if (p < 0) return 0;
    if (p <= 10) return p;
    if (p <= 28) return (p - 10) * 5 + 10;
    if (p <= 118) return (p - 28) * 10 + 100;
    if (p <= 198) return (p - 118) * 50 + 1000;
    if (p <= 248) return (p - 198) * 100 + 5000;
    if (p <= 448) return (p - 248) * 200 + 10000;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Positions whose amount would overflow give the largest value instead.
    if (p - 448 > (kMax - 50000) / 500) return kMax;
    return (p - 448) * 500 + 50000;
}

// Reverses slider_to_amount for amounts on the grid; others go down to the position below, so 220
// and 224 both give 40.
std::int64_t amount_to_slider(std::int64_t v) {
    if (v < 0) return 0;
    if (v <= 10) return v;
    if (v <= 100) return (v - 10) / 5 + 10;
    if (v <= 1000) return (v - 100) / 10 + 28;
    if (v <= 5000) return (v - 1000) / 50 + 118;
    if (v <= 10000) return (v - 5000) / 100 + 198;
    if (v <= 50000) return (v - 10000) / 200 + 248;
    return (v - 50000) / 500 + 448;
}

// Draws the terms, spread, years, option and demanded years in a fixed order. The two unused draws
// belong to that sequence, and removing them would shift what later callers get from the
// generator.
JobOffer make_offer(const DataFiles& nations, const JobRules& rules, const OfferingClub& club, std::int32_t a,
                    GameRng& rng) {
    const ClubEntry& entry = club_of(nations, club);
    const std::uint16_t nation_id = nations.countries[club.nation_row]->nation_id;
    // Nations 28 and 63 have a table row of their own; elsewhere the third league and those below
    // it share row 2.
    const std::size_t cls = nation_id == 28 || nation_id == 63 ? 3 : static_cast<std::size_t>(std::min<std::uint64_t>(club.league, 2));

    std::array<std::int64_t, 4> x{};
    for (std::size_t t = 0; t < 4; ++t) {
        const U16Triple row = table_entry(rules.term_tables[t], cls);
        // A row holds a base, a step and a number of steps: 10, 5 and 4 give 10, 15, 20 or 25.
        x[t] = row[0] + std::int64_t{row[1]} * rng.below(row[2]);
    }
    const std::int64_t spread = rng.below(5);
    // The divisor runs from 18 to 22, so x[3] = 2 with a spread of 2 gives 20000 / 20 = 1000.
    const std::int64_t n = x[3] == 0 ? 100 : x[3] * 10000 / (18 + spread);

    const std::int64_t balance = entry.figure_13;
    std::int64_t o = 0;
    if (balance < -3000000) o = x[0] * 750;
    else if (balance < -1000000) o = x[0] * 900;
    else if (balance <= 1000000) o = x[0] * 1000;
    else if (balance <= 8000000) o = x[0] * 1100;
    else o = x[0] * 1250;

    // The club's weight: the manager's standing, then the club's kinds and flags. Of the club's
    // data-folder figures, line 19 (the board's kind) is kind A, line 15 (the fans' kind) kind B,
    // line 22 the flags and line 27 the option value.
    const std::int64_t kind_a = entry.figure_19;
    const std::int64_t kind_b = entry.figure_15;
    const std::int64_t flags = entry.figure_22;
    const std::int64_t option = entry.figure_27;
    std::int64_t q = 2 * std::clamp(a, 0, 12) + 70;
    // A standing of 8 gives 86; 9 gives 88 and then 105 after the raise; 12 gives 94, then 112,
    // then 134.
    if (a > 11) q = scaled(scaled(q, 12, 10), 12, 10);
    else if (a >= 9) q = scaled(q, 12, 10);
    if (kind_a == 0) q = scaled(q, 12, 10);
    else if (kind_a == 1) q = scaled(q, 11, 10);
    if ((flags & 7) == 1) q = scaled(q, 13, 10);
    if ((flags & 0x40) != 0) q = scaled(q, 12, 10);
    // Positions count from 0, so this reaches the first six clubs of the league's list.
    if (club.position <= 5 && (flags & 7) != 4) q = scaled(q, 11, 10);
    std::int64_t w = q;
    // The twentieth is cut off before it is multiplied: q = 105 gives 105 + 3 x 5 = 120. The
    // weight w then acts as a percentage in the terms.
    if (kind_b == 0) w = q + 3 * (q / 20);
    else if (kind_b == 1) w = q + q / 10;
    else if (kind_b == 2) w = q + q / 20;

    // This draw also decides club option A further down, so the two are linked: with a standing of
    // 4 or less, a one-year offer has option A at 0.
    const std::uint32_t y = rng.below(100);
    std::int32_t years = 0;
    if (a <= 4) years = y < 40 ? 1 : y < 90 ? 2 : 3;
    else if (a <= 9) years = y < 15 ? 1 : y < 85 ? 2 : 3;
    else years = y < 60 ? 2 : y < 90 ? 3 : 4;

    const auto& ranks = club.league == 0 ? rules.rank_top_league : rules.rank_other_leagues;
    std::uint64_t r = table_entry(ranks, static_cast<std::size_t>(std::min<std::uint64_t>(club.rank, 11)));
    // A club without a recorded place arrives with rank 0, so below the top league it gets at
    // least 2 as well.
    if (club.league != 0 && club.rank < 3) r = std::max<std::uint64_t>(r, 2);
    std::int64_t term4 = n * w / 100;
    if (r == 11) term4 *= 3;
    const std::uint64_t role = r == 2 ? (option > 0 ? 4 : 2) : r;

    const bool option_b = rng.below(50) == 0;
    rng.below(10);  // drawn and not used
    rng.below(10);

    const JobTerms terms{scaled(o, 11, 10) * w / 100, x[1] * w, x[2] * w, x[3] * w * 10, term4};
    JobOffer offer;
    // Both sides start from the same terms: 1000 is offered as 1000 and demanded as 1100.
    offer.club_terms = round_terms(terms);
    offer.demands = raise_terms(terms);
    offer.club_role = role;
    offer.demanded_role = role;
    offer.offered_years = years;
    offer.club_option_a = y < 50 ? 0 : y < 80 ? 1 : 2;
    offer.club_option_b = option_b;
    offer.demanded_years = 2 + static_cast<std::int32_t>(rng.below(2));
    offer.demanded_option_a = 0;
    offer.demanded_option_b = true;
    offer.nation_row = club.nation_row;
    offer.club_slot = club.club_slot;
    offer.league = club.league;
    offer.open = true;
    return offer;
}

void set_up_offers(GameState& game, const BaseData& base) { set_up_offers(game, base.data_files, base.rules.jobs); }

// Replaces the offers of humans without a club. The early returns leave existing offers as they
// are, whereas an empty candidate list gives those humans an empty list of offers.
void set_up_offers(GameState& game, const DataFiles& nations, const JobRules& rules) {
    std::vector<std::size_t> clubless;
    for (std::size_t h = 0; h < game.humans.size(); ++h) {
        if (game.humans[h].has_club == 0) clubless.push_back(h);
    }
    if (clubless.empty()) return;
    const std::uint64_t row = game.country;
    if (row >= nations.countries.size() || !nations.countries[row]) return;
    const CountryData& nation = *nations.countries[row];
    if (!offering_nation(nation.nation_id)) return;

    // The nation's played leagues: six, four for row 0 from a first season of 2000 on.
    const std::size_t played = row == 0 && nations.first_season_year >= 2000 ? 4 : 6;
    std::vector<OfferingClub> candidates;
    for (std::size_t l = 0; l < std::min(played, nation.leagues.size()); ++l) {
        if (!league_offers(nation.nation_id, l)) continue;
        const auto& clubs = nation.leagues[l].clubs;
        for (std::size_t i = 0; i < clubs.size(); ++i) candidates.push_back(OfferingClub{row, clubs[i], l, i, 0});
    }

    // Shuffle: draw places until every candidate has come up once. A draw never reaches 32,768,
    // so a damaged data folder's longer list is held at that many.
    if (candidates.size() > kMaxShuffled) {
        static OnceWarning huge_league("qz_core::players");
        huge_league("the job offers' league lists {} clubs, more than a draw reaches; the first {} are shuffled",
                    candidates.size(), kMaxShuffled);
        candidates.resize(kMaxShuffled);
    }
    const std::size_t n = candidates.size();
    std::vector<bool> placed(n, false);
    std::vector<OfferingClub> order;
    order.reserve(n);
    while (order.size() < n) {
        const std::size_t i = game.rng.below(static_cast<std::uint32_t>(n));
        // Repeated places are drawn again, so the number of draws used varies from one set-up to
        // the next.
        if (placed[i]) continue;
        placed[i] = true;
        order.push_back(candidates[i]);
    }
    // Five clubs are kept per manager without a club, more than the three that each can take.
    if (order.size() > 5 * clubless.size()) order.resize(5 * clubless.size());
    const auto count = static_cast<std::uint32_t>(order.size());

    // Shared by all the managers, so no club offers to two of them.
    std::vector<bool> taken(order.size(), false);
    for (std::size_t o = 0; o < clubless.size(); ++o) {
        HumanManager& human = game.humans[clubless[o]];
        std::vector<std::size_t> picks;
        auto take = [&](std::size_t i) {
            taken[i] = true;
            picks.push_back(i);
        };
        if (human.skip_near_top_pick == 0) {
            std::vector<std::size_t> near_top;
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (!taken[i] && order[i].position < 5) near_top.push_back(i);
            }
            // One pick comes from the free clubs in the first five positions, unless the manager's
            // flag turns it off.
            if (!near_top.empty()) take(near_top[game.rng.below(static_cast<std::uint32_t>(near_top.size()))]);
        }
        if (count > 0) {
            // Draws that hit a taken club are lost, and later managers find more clubs taken, so
            // the limit grows: 5 for the first, 10 for the second.
            for (std::size_t d = 0; d < 5 * (o + 1) && picks.size() < 3; ++d) {
                const std::size_t i = game.rng.below(count);
                if (!taken[i]) take(i);
            }
        }
        // Adds a single club, the first free one, so a manager can still end with fewer than three
        // offers.
        if (picks.size() < 3) {
            const auto first = std::find(taken.begin(), taken.end(), false);
            if (first != taken.end()) take(static_cast<std::size_t>(first - taken.begin()));
        }
        std::vector<JobOffer> offers;
        for (std::size_t i : picks) {
            OfferingClub club = order[i];
            const auto rank = game.league_places.find(ClubKey{club.nation_row, club.club_slot});
            club.rank = rank == game.league_places.end() ? 0 : rank->second.place;
            offers.push_back(make_offer(nations, rules, club, human.standing, game.rng));
        }
        human.job_offers = std::move(offers);
    }
}

// Plays one round and returns true when it closes the offer. Terms, years, role and options are
// settled in turn, and `n` carries the annoyance through all of them before it is stored at the
// end.
bool negotiate_round(JobOffer& offer, const JobRules& rules, std::int32_t a, std::int64_t resistance,
                     bool skip_raise_checks, GameRng& rng) {
    if (offer.rounds < 20) ++offer.rounds;
    const std::int32_t start = offer.annoyance;
    std::int32_t n = start;

    std::array<TermCompare, 5> cmp{};
    std::array<bool, 5> generous{};
    for (std::size_t i = 0; i < 5; ++i) {
        // All comparisons are made before any term moves, because the raise checks further down
        // need the gaps from the start of the round.
        cmp[i] = compare(offer.demands[i], offer.club_terms[i]);
        // A term counts as generous when the demand is at most 95 percent of the offer; the fifth
        // term is left out.
        generous[i] = i < 4 && cmp[i].kind == Compare::Below && cmp[i].gap >= 15;
    }

    for (std::size_t i = 0; i < 5; ++i) {
        const int repeats = i == 0 ? 3 : 1;
        const std::int64_t d = offer.demands[i];
        std::int64_t& c = offer.club_terms[i];
        const std::int64_t gap = cmp[i].gap;
        switch (cmp[i].kind) {
            case Compare::Below:
                c = d;
                for (int k = 0; k < repeats && n > 0; ++k) {
                    // A demand below the offer is accepted at once and may calm the club: a gap of
                    // 30 is a 30 percent chance, and from 80 on it is certain and uses no draw.
                    if (gap >= 80 || static_cast<std::int64_t>(rng.below(100)) < gap) --n;
                }
                break;
            case Compare::Equal:
                c = d;
                break;
            case Compare::Above:
                if (gap <= 60) {
                    for (int k = 0; k < repeats; ++k) {
                        // A gap of 30 annoys with a 35 percent chance per try. The first term has
                        // three tries, but the break limits the rise to one.
                        if (static_cast<std::int64_t>(rng.below(100)) < gap + 5) {
                            ++n;
                            break;
                        }
                    }
                    // A percentage raise can't move an offer of 0, so it first gets a starting
                    // value: a demand of 200 gives 51.
                    if (c == 0) c = d / 4 + 1;
                    c += c * (4 + rng.below(5)) / 100;
                    c = std::min(c, d);
                } else {
                    std::int64_t g = gap;
                    std::int64_t last_start = g;
                    for (int k = 0; k < repeats; ++k) {
                        last_start = g;
                        // Not reset between passes. A gap of 260 takes two draws down to 60, and
                        // the line after the loop then adds one for certain, as it does for
                        // anything from 20 up.
                        while (g > 100) {
                            if (rng.below(10) != 0) ++n;
                            g -= 100;
                        }
                        if (static_cast<std::int64_t>(rng.below(100)) < 5 * g) ++n;
                    }
                    // Uses the gap as it stood when the last pass began. At 260 a term with one
                    // pass rises by 16 to 26 percent, while the first term is down to 60 by its
                    // third pass and rises by 7 to 15.
                    const std::int64_t raise = last_start >= 150 ? 16 + rng.below(11) : 7 + rng.below(9);
                    c += c * raise / 100;
                    c = std::min(c, d);
                }
                break;
        }
    }

    if (!skip_raise_checks) {
        for (std::size_t i = 0; i < 5; ++i) {
            // Only a demand above the highest one recorded is charged, so lowering it and
            // returning to the old amount costs nothing here.
            if (offer.demands[i] <= offer.recorded_demands[i]) continue;
            for (std::size_t j = 0; j < 4; ++j) {
                if (j == i || !generous[j] || n <= 0) continue;
                // Generosity in another term can make up for the raise, with the chance given by
                // that term's gap.
                if (cmp[j].gap > 99 || static_cast<std::int64_t>(rng.below(100)) < cmp[j].gap) --n;
            }
            ++n;
            offer.recorded_demands[i] = offer.demands[i];
        }
    }

    if (n >= 4) {
        const std::uint32_t d = rng.below(100);
        if (d < 40 && offer.offered_years != offer.demanded_years) {
            // The years move by one towards the demand, except that a demand of 0 is taken over at
            // once.
            if (offer.demanded_years == 0) offer.offered_years = 0;
            else offer.offered_years += offer.offered_years < offer.demanded_years ? 1 : -1;
            if (rng.below(2) != 0) ++n;
        }
    }

    if (offer.rounds >= 4) {
        if (!skip_raise_checks) {
            if (offer.recorded_role < offer.demanded_role) ++n;
            offer.recorded_role = offer.demanded_role;
        }
        if (offer.club_role < offer.demanded_role) {
            // The chance is the sum in thirtieths: resistance 3 and standing 6 agree in 9 of 30
            // cases.
            if (static_cast<std::int64_t>(rng.below(30)) < std::max<std::int64_t>(resistance, 0) + std::max(a, 0)) {
                offer.club_role = table_entry(rules.role_up, static_cast<std::size_t>(std::min<std::uint64_t>(offer.club_role, 11)));
            }
        } else if (offer.demanded_role < offer.club_role && offer.club_role < 10) {
            // Resistance 1 lets the role go down for draws 3 to 6, four in seven; from resistance
            // 5 on it can't happen.
            if (static_cast<std::int64_t>(rng.below(7)) > resistance + 1) {
                offer.club_role = table_entry(rules.role_down, static_cast<std::size_t>(offer.club_role));
                lower(n);
            }
        }
    }

    if (offer.rounds >= 2) {
        if (offer.demanded_option_b) {
            if (rng.below(100) < 20) {
                offer.club_option_b = true;
                ++n;
            }
        } else {
            // Giving up option B is accepted at once and calms the club, while asking for it
            // succeeds one time in five and annoys.
            offer.club_option_b = false;
            lower(n);
        }
        if (offer.demanded_option_a == 1) {
            offer.club_option_a = 1;
            lower(n);
        } else if (rng.below(100) <= 19) {
            offer.club_option_a = 0;
            ++n;
        }
    }

    if (n < start) {
        const std::uint32_t d = rng.below(200);
        // Applies only when the round has lowered the count overall: a standing of 12 takes off
        // one more in 12 of 200 cases.
        if (static_cast<std::int64_t>(d) < std::max(a, 0) && n > 0) --n;
    }

    // From the fourth round on, each round adds one by itself, so long bargaining drives the count
    // towards the limit of 15.
    if (offer.rounds >= 4) ++n;
    offer.annoyance = n;
    if (n >= 15) {
        offer.open = false;
        return true;
    }
    return false;
}

}  // namespace qz::jobs
