/*
 * Works out a club's European status by looking for its country and number at fixed offsets in
 * three save blocks. status_of first takes the answer of first_competition, then searches the
 * second competition; a hit there wins, and the first answer stands only when that search finds
 * nothing or is cut short. Past the first competition's opening pairings, the search runs from the
 * highest offset down, so a club found in several pairings is judged by the last one. The stage
 * counters then decide between playing and out.
 */
#include "qz_core/world/european_status.hpp"

#include <array>
#include <optional>

#include "qz_core/world/block_read.hpp"

namespace qz::european_status {

namespace rd = block_read;

namespace {

using Bytes = std::span<const std::uint8_t>;

struct Key {
    std::uint8_t country = 0;
    std::uint16_t club = 0;
    bool operator==(const Key&) const = default;
};

// A key that does not lie wholly inside its block reads as country 0, club 0.
Key key_at(Bytes b, std::uint64_t at) {
    if (!rd::fits(b, at, 4)) return {};
    return {b[at], rd::u16(b, at + 2)};
}

bool listed(Bytes b, std::uint64_t start, std::uint64_t step, std::uint64_t count, Key club) {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (key_at(b, start + step * i) == club) return true;
    }
    return false;
}

// The other side of a pairing (home key at 0, away key at 4) that holds the club.
std::optional<Key> opponent_in(Bytes b, std::uint64_t at, Key club) {
    const Key home = key_at(b, at);
    const Key away = key_at(b, at + 4);
    if (home == club) return away;
    if (away == club) return home;
    return std::nullopt;
}

// Only 1 and 8 have a text of their own; 2 to 7 share 1871.
std::uint16_t first_text(int x) { return x == 1 ? 1864 : x == 8 ? 1868 : 1871; }
std::uint16_t second_text(int y) {
    static constexpr std::array<std::uint16_t, 8> kTexts{1864, 1865, 1866, 1871,
                                                         1867, 1868, 1869, 1870};
    // y must be 1..8. The texts are not in numeric order: y = 4 gives 1871 and y = 5 gives 1867.
    return kTexts[static_cast<std::size_t>(y - 1)];
}

EuropeanStatus playing(std::uint16_t text, std::optional<Key> opponent, int competition) {
    EuropeanStatus s;
    s.kind = EuropeanStatus::Kind::Playing;
    s.text = text;
    s.opponent_known = opponent.has_value();
    if (opponent) {
        s.opponent_country = opponent->country;
        s.opponent_club = opponent->club;
    }
    s.competition = competition;
    return s;
}

EuropeanStatus out(std::uint16_t text, int competition) {
    EuropeanStatus s;
    s.kind = EuropeanStatus::Kind::Out;
    s.text = text;
    s.competition = competition;
    return s;
}

// A club must be in the entries list or in one of sixteen opening pairings, then in the list of
// 32, then in the list of 16; failing one of these tests gives kind None, not Out. While g1 is 1
// or 2 the opponent reported is the one from the opening pairings, or unknown for a club from the
// entries list.
EuropeanStatus first_competition(Bytes entries, Bytes first, Key club, int g1) {
    std::optional<Key> opponent;
    if (listed(entries, 18, 4, 16, club)) {
        if (g1 <= 0) return playing(first_text(2), std::nullopt, 0);
    } else {
        bool found = false;
        for (std::uint64_t k = 0; k < 16 && !found; ++k) {
            if (auto o = opponent_in(first, 14 * k, club)) {
                opponent = o;
                found = true;
            }
        }
        if (!found) return {};
        if (g1 <= 0) return playing(first_text(1), opponent, 0);
    }
    if (!listed(first, 2338, 12, 32, club)) return {};
    if (g1 == 1) return playing(first_text(2), opponent, 0);
    if (!listed(first, 2722, 12, 16, club)) return {};
    if (g1 == 2) return playing(first_text(3), opponent, 0);
    if (auto o = opponent_in(first, 2324, club)) return playing(first_text(8), o, 0);
    for (std::uint64_t at : {2310, 2296}) {
        if (auto o = opponent_in(first, at, club)) {
            // The club is not in the pairing at 2324, so from g1 = 7 on it is out; before that it
            // is still playing here.
            return g1 >= 7 ? out(first_text(7), 0) : playing(first_text(7), o, 0);
        }
    }
    for (std::uint64_t at : {2282, 2268, 2254, 2240}) {
        if (auto o = opponent_in(first, at, club)) {
            return g1 >= 6 ? out(first_text(6), 0) : playing(first_text(6), o, 0);
        }
    }
    return out(first_text(6), 0);
}

// Turns a pairing number into a round from 0 to 6: 1 to 49 give 0, 150 and 151 give 6. status_of
// deals with 152 before calling this.
int round_of(int n) {
    if (n >= 150) return 6;
    if (n >= 146) return 5;
    if (n >= 138) return 4;
    if (n >= 122) return 3;
    if (n >= 98) return 2;
    if (n >= 50) return 1;
    return 0;
}

}  // namespace

EuropeanStatus status_of(Bytes entries, Bytes first, Bytes second, std::uint8_t country,
                         std::uint16_t club_number, std::int16_t g1, std::int16_t g2) {
    const Key club{country, club_number};
    const EuropeanStatus in_first = first_competition(entries, first, club, g1);

    const int m = rd::i16(entries, 8);
    // m > 0 has to be tested before the cast, which would turn a negative count into a huge one.
    if (entries.size() >= 10 && g1 <= 0 && m > 0 && listed(entries, 274, 4, static_cast<std::uint64_t>(m), club)) {
        return playing(second_text(1), std::nullopt, 1);
    }
    // With g1 below 0, a club among these 82 keys gets the first competition's answer even if a
    // pairing of the second block holds it.
    if (g1 < 0 && listed(entries, 690, 4, 82, club)) return in_first;
    for (int n = 152; n >= 1; --n) {
        const auto o = opponent_in(second, 32 + 14 * static_cast<std::uint64_t>(n), club);
        if (!o) continue;
        if (n == 152) return playing(second_text(8), o, 1);
        const int r = round_of(n);
        // Pairing 147 is in round 5: with g2 at 5 the club is playing with text 1868, with g2 at 6
        // it is out with the same text.
        return r < g2 ? out(second_text(r + 1), 1) : playing(second_text(r + 1), o, 1);
    }
    return in_first;
}

EuropeanStatus european_status(const World& w, const Team& team) {
    const auto* second = w.block(single_block_name(kSecondCompetitionAddress));
    const auto* entries = w.block(single_block_name(kEntriesAddress));
    const auto* first = w.block(single_block_name(kFirstCompetitionAddress));
    if (!second || !entries || !first) return {};
    return status_of(*entries, *first, *second, team.country(), team.club_number(),
                     w.globals.get_at<records::I16>(1500, "european_status"),
                     w.globals.get_at<records::I16>(1502, "european_status"));
}

}  // namespace qz::european_status
