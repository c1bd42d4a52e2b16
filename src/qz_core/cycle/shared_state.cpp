/*
 * Lists the countries of a new game and makes small changes to the shared state, some on a state
 * the caller passes, one under its own lock.
 */
#include "qz_core/cycle/shared_state.hpp"

#include <algorithm>

namespace qz {

std::vector<std::size_t> playing_countries(const NewGameSetup& setup, const DataFiles& data) {
    std::vector<std::size_t> out;
    const auto main = setup.main_country;
    out.push_back(static_cast<std::size_t>(main));
    for (std::size_t i = 0; i < setup.further_countries.size(); ++i) {
        // The main country already stands first, so it must not be added twice.
        if (!setup.further_countries[i] || i == main) continue;
        if (i >= data.countries.size() || !data.countries[i]) continue;
        out.push_back(i);
    }
    return out;
}

void queue_file(SharedState& state, std::string name, std::vector<std::uint8_t> bytes) {
    auto& files = state.pending_files;
    // Dropping the earlier entry keeps one file per name; the new bytes go to the end of the
    // queue.
    std::erase_if(files, [&](const PendingFile& f) { return f.name == name; });
    files.push_back(PendingFile{std::move(name), std::move(bytes)});
}

SharedStateHandle make_shared_state(PlayTime play_time) {
    SharedState state;
    state.play_time = play_time;
    return std::make_shared<StateMutex>(std::move(state));
}

namespace cycle {

// Takes the lock itself, so call it without holding one.
void clear_job_rows(StateMutex& state) {
    auto guard = state.lock();
    if (!guard->game) return;
    auto& humans = guard->game->humans;
    // The career start keeps current_human inside the list; a stray index changes nothing.
    if (guard->game->current_human < humans.size()) humans[guard->game->current_human].job_offers.clear();
}

}  // namespace cycle
}  // namespace qz
