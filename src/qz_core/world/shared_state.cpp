/*
 * Builds the shared state and holds the small operations on it. Only clear_job_rows takes the lock
 * itself; the functions given a plain SharedState or GameState rely on the caller to hold it when
 * the object is the shared one.
 */
#include "qz_core/world/shared_state.hpp"

#include <algorithm>

namespace qz {

std::vector<std::size_t> playing_countries(const NewGameSetup& setup, const DataFiles& data) {
    std::vector<std::size_t> out;
    const auto main = setup.main_country;
    // The main country comes first and, unlike the further ones, is added without a look at the
    // country list.
    out.push_back(static_cast<std::size_t>(main));
    for (std::size_t i = 0; i < setup.further_countries.size(); ++i) {
        if (!setup.further_countries[i] || i == main) continue;
        if (i >= data.countries.size() || !data.countries[i]) continue;
        out.push_back(i);
    }
    return out;
}

void queue_file(SharedState& state, std::string name, std::vector<std::uint8_t> bytes) {
    auto& files = state.pending_files;
    // Must run before the push, which moves the name this comparison still reads.
    std::erase_if(files, [&](const PendingFile& f) { return f.name == name; });
    files.push_back(PendingFile{std::move(name), std::move(bytes)});
}

SharedStateHandle make_shared_state(PlayTime play_time) {
    SharedState state;
    state.play_time = play_time;
    // StateMutex cannot be copied, so it is built in place and shared through the handle.
    return std::make_shared<StateMutex>(std::move(state));
}

namespace cycle {

void clear_job_rows(StateMutex& state) {
    auto guard = state.lock();
    if (!guard->game) return;
    auto& humans = guard->game->humans;
    // The career start keeps current_human inside the list; a stray index changes nothing.
    if (guard->game->current_human < humans.size()) humans[guard->game->current_human].job_offers.clear();
}

std::vector<std::uint64_t> squad_in_position_order(const GameState& game) {
    if (game.current_human >= game.humans.size()) return {};
    const HumanManager& human = game.humans[game.current_human];
    if (human.has_club == 0) return {};
    const auto it = game.club_overviews.find(ClubKey{human.country, human.club});
    if (it == game.club_overviews.end()) return {};
    const auto& squad = it->second.squad;
    std::vector<std::uint64_t> slots(squad.size());
    for (std::uint64_t i = 0; i < slots.size(); ++i) slots[i] = i;
    // The slots start in ascending order and the sort is stable, so classes {3, 1, 3} give slots
    // {1, 0, 2}.
    std::stable_sort(slots.begin(), slots.end(), [&](std::uint64_t a, std::uint64_t b) {
        return squad[a].position_class < squad[b].position_class;
    });
    return slots;
}

}  // namespace cycle
}  // namespace qz
