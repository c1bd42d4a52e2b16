/*
 * Fills a `LineupRules` by hand, with zones and place kinds as parallel lists and formation points
 * generated inside the matching strips. Each defence and midfield record points at a kind of its
 * own, so the strip in which a player lands tells which record was used.
 */
#include "support/lineup_pitch.hpp"

#include <vector>

namespace qz::testkit {

namespace {

// With y running 1..n, up to 17 points stay inside a strip; kind 3 with n = 4 gives (95, 1) to
// (95, 4).
std::vector<WordPair> pairs_at(int kind, int n) {
    std::vector<WordPair> out;
    for (int i = 0; i < n; ++i) {
        const PitchPoint p = strip_point(kind, 1 + i);
        out.emplace_back(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y));
    }
    return out;
}

}  // namespace

LineupRules strip_pitch() {
    LineupRules r;
    for (int i = 0; i <= 10; ++i) r.x_boundaries.push_back(static_cast<std::uint16_t>(30 * i));
    r.y_boundaries = {0, 100, 200};
    r.zones.push_back({6, 2, 6, 2, 1});
    r.zone_place_kinds.push_back(1);
    for (std::uint8_t k = 1; k <= 10; ++k) {
        r.zones.push_back({k, 0, k, 0, k});
        r.zone_place_kinds.push_back(k);
    }
    r.zones.push_back({1, 1, 1, 1, 0});
    r.zone_place_kinds.push_back(15);
    r.place_classes.assign(21, 0);
    // Kinds 11 to 20 keep class 0, kind 15 among them.
    for (std::uint8_t k = 0; k <= 10; ++k) r.place_classes[k] = k;
    r.suitability_a.assign(121, 1);
    r.suitability_b.assign(121, 1);
    r.class_values.assign(11, 0);
    r.line_weights.assign(13, 25u | 25u << 8 | 25u << 16 | 25u << 24);
    for (auto& t : r.ability_tables) t.assign(16, U16Triple{});
    r.nation_table.assign(128, 0);
    r.nation_table[kPitchHomeNation] = 1;

    auto& a = r.autolineup;
    a.quotas = {0, 1, 4, 4, 2, 2, 2, 2, 4, 4, 3};
    a.defence.resize(3);
    // Four defenders sit at index 1 and four midfielders, below, at index 2; the other rows stay
    // empty.
    a.defence[1] = {AutolineupRow{{0, 4, 0, 0}, pairs_at(3, 4)}, AutolineupRow{{-1, 0, 0, 0}, pairs_at(2, 4)}};
    a.midfield.resize(5);
    a.midfield[2] = {AutolineupRow{{0, 0, 2, 2}, pairs_at(7, 4)}, AutolineupRow{{0, 0, 4, 0}, pairs_at(8, 4)},
                     AutolineupRow{{-1, 0, 0, 0}, pairs_at(9, 4)}};
    a.attack_rows = {pairs_at(10, 1), pairs_at(10, 2), pairs_at(10, 3)};
    return r;
}

}  // namespace qz::testkit
