/*
 * Moves squad slots among the places of a line-up and tells who starts and who is a substitute.
 * Both kinds of place go through one lookup that yields null for a number outside the array, and a
 * move reports a change by comparing the places with a copy taken beforehand. Coordinates belong
 * to the place, not to the player, so no move touches them.
 */
#include "qz_core/world/lineup_slots.hpp"

namespace qz {
namespace {

using Place = std::optional<std::uint64_t>;

constexpr std::int32_t kStarting = 0;
constexpr std::int32_t kSubstitute = 1;

// The place of that kind and number, or none when the line-up has no such place.
Place* place_of(Lineup& lineup, std::int32_t kind, std::uint64_t number) {
    if (kind == kStarting && number < lineup.places.size()) return &lineup.places[number];
    if (kind == kSubstitute && number < lineup.substitutes.size()) return &lineup.substitutes[number];
    return nullptr;
}

bool same_places(const Lineup& a, const Lineup& b) { return a.places == b.places && a.substitutes == b.substitutes; }

}  // namespace

bool Lineup::move_player(std::int32_t source_kind, std::uint64_t source, std::int32_t target_kind,
                         std::uint64_t target) {
    const Lineup before = *this;
    const bool out_of_lineup = target_kind == 2 || target_kind == -1;
    if (source_kind != kStarting && source_kind != kSubstitute) {
        if (target_kind != kStarting && target_kind != kSubstitute) return false;
        // Clearing comes first: done after the write, it would empty the target as well. The
        // player leaves his old places even when the target place does not exist, and the target's
        // former occupant drops out of the line-up.
        remove_player(source);
        if (Place* to = place_of(*this, target_kind, target)) *to = source;
        return !same_places(before, *this);
    }
    Place* from = place_of(*this, source_kind, source);
    // An empty substitute place cannot start a move; an empty starting place can, and draws the
    // target's occupant into it.
    if (source_kind == kSubstitute && (from == nullptr || !from->has_value())) return false;
    if (out_of_lineup) {
        if (from != nullptr) from->reset();
        return !same_places(before, *this);
    }
    Place* to = place_of(*this, target_kind, target);
    if (to == nullptr || from == nullptr) return false;
    std::swap(*from, *to);
    return !same_places(before, *this);
}

void Lineup::remove_player(std::uint64_t slot) {
    for (Place& p : places) {
        if (p == slot) p.reset();
    }
    for (Place& p : substitutes) {
        if (p == slot) p.reset();
    }
}

bool Lineup::is_starter(std::uint64_t slot) const {
    for (const Place& p : places) {
        if (p == slot) return true;
    }
    return false;
}

bool Lineup::is_substitute(std::uint64_t slot) const {
    for (const Place& p : substitutes) {
        if (p == slot) return true;
    }
    return false;
}

std::array<std::pair<std::optional<std::uint64_t>, PitchPoint>, 11> Lineup::starting_places() const {
    std::array<std::pair<std::optional<std::uint64_t>, PitchPoint>, 11> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {places[i], coordinates[i]};
    return out;
}

}  // namespace qz
