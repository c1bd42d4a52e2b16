// Everything the game-cycle thread and the user-interface side both touch, behind one mutex: the
// running game and its world, the new game being set up, values that one dialog leaves for the
// next, requests to the music player, the files to write at exit and the play-time record.
//
// The records are plain values owned by the state; none refers back to the mutex. Any holder of
// the lock may read and change any field; who writes what is a convention of the callers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/job_offer.hpp"
#include "qz_core/world/play_time.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

// One human manager being set up for a new game.
struct HumanSetup {
    bool choose_club = false;
    std::uint64_t club_country = 0;  // position in the base data's country list
    std::uint64_t club = 0;
    std::string first_name;
    std::string last_name;
    std::uint64_t difficulty = 0;
    std::uint16_t national_team = 0;  // flag
    std::uint16_t nation = 0;
    std::int32_t level = 0;
    std::array<std::int32_t, 7> abilities{};
    std::int32_t strength = 0;
    std::int32_t position = 0;
    std::int32_t birth_day = 0;
    std::int32_t birth_month = 0;
    std::int32_t birth_year = 0;
};

enum class CareerKind : std::uint64_t { RealManager = 0, ClubChoice = 1, FixedDuration = 2 };

// The new game being set up; the setup dialogs fill it and the new-game step reads it.
struct NewGameSetup {
    std::vector<HumanSetup> humans;  // in setup order
    // The rows the club choice offers, one per list row: the leagues as (country, league
    // position), the clubs of the selected league by club number, and the national teams as
    // (tag, nation id), tag 0 being the row for no national team.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> league_rows;
    std::vector<std::uint64_t> club_rows;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> nation_rows;
    std::uint64_t main_country = 0;  // position in the base data's country list
    CareerKind career_kind = CareerKind::RealManager;
    std::uint64_t duration_index = 5;  // 0..8
    std::uint64_t current_human = 0;
    std::array<bool, kCountryFiles> further_countries{};  // flag i: country i is simulated too
};

// The countries a setup plays: the main country, then every flagged country in ascending order
// that is not the main country and is present in the country list.
std::vector<std::size_t> playing_countries(const NewGameSetup& setup, const DataFiles& data);


struct Formation {
    std::string name;
    std::vector<std::uint8_t> settings;
};

// One week of a human's season plan.
struct WeekPlan {
    std::string first_text;
    std::string second_text;
    std::uint64_t template_number = 0;
    std::uint16_t player = 0;
    bool done = false;
    std::int32_t first_average = 0;
    std::int32_t second_average = 0;
};

inline constexpr std::size_t kWeekPlans = 50;

// A training plan template of a human: its name and the 21 setting bytes of a training block.
struct PlanTemplate {
    std::string name;
    TrainingBlock settings{};
};

struct HumanManager {
    std::uint64_t has_club = 0;  // 0 or 1
    std::uint64_t country = 0;   // country index of the club
    std::uint64_t club = 0;
    std::string first_name;
    std::string last_name;
    std::uint64_t skip_near_top_pick = 0;  // not 0: the job offers skip the pick near the top
    std::vector<JobOffer> job_offers;
    std::vector<Formation> formations;
    std::vector<PlanTemplate> plan_templates;
    std::vector<WeekPlan> week_plans = std::vector<WeekPlan>(kWeekPlans);
    std::uint64_t level = 0;  // 0..4
    std::uint16_t national_team = 0;  // flag: also coaches a national team
    std::uint16_t nation = 0;
    std::int32_t rating = 0;
    std::int32_t further_value = 0;
    std::int32_t standing = 0;  // 0..100
    std::uint8_t office_alt = 0;
    std::uint8_t training_alt = 0;
    std::uint8_t office_kind = 0;  // 0 office hub, 1 office overlay, 2 menu text
    std::array<std::uint8_t, 4> settings{};
};

struct PendingPayment {
    std::uint64_t value = 0;
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::int32_t amount = 0;
};

// Friendly candidates of the week; the empty state is all zero.
struct FriendlyCacheEntry {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::int32_t value = 0;
    bool used = false;
    std::uint8_t item_count = 0;  // at most 10
    std::array<std::uint64_t, 10> items{};
};

inline constexpr std::size_t kFriendlyCacheEntries = 30;

struct LeaguePlace {
    std::uint64_t place = 0;
    std::uint64_t target = 0;
};

// The running game; beside each field what a save does with it, in the words of `ClubOverview`'s.
struct GameState {
    std::vector<HumanManager> humans;  // in slot order; saved: the Manager records; job offers running
    std::vector<PendingPayment> pending_payments;  // running: a load starts without any
    std::uint16_t message_text = 0;  // running
    std::optional<std::string> message_argument;  // running
    std::array<FriendlyCacheEntry, kFriendlyCacheEntries> friendly_cache{};  // running: a load starts it empty
    std::uint64_t day = 0;  // saved: Globals 76; day of the season, 0 on its first day
    std::uint64_t current_human = 0;  // running
    std::uint64_t country = 0;  // records: the main country: position in the data folder's country list
    std::map<ClubKey, LeaguePlace> league_places;  // running: only a new game fills it
    ClubOverviews club_overviews;  // saved, field by field; one per club that a human manages or managed
    GameRng rng;  // running: a load draws its own states
    std::int32_t season_year = 0;  // records: Globals 66; the year in which the season starts
    std::uint8_t first_week = 0;  // records: Globals 1514
    std::uint8_t season_change = 0;  // running: set only while a season change runs, when nothing is saved
    std::uint8_t skip_weekly = 0;  // running: clear in a loaded game, whose weekly steps are due
};

struct NetworkDate {
    std::uint32_t day = 15;
    std::uint32_t month = 5;
    std::int32_t year = 1975;
};

struct PendingFile {
    std::string name;  // plain file name inside the game directory
    std::vector<std::uint8_t> bytes;
};

struct MusicSettings {
    std::uint16_t mode = 0;
    std::uint16_t choice = 0;
    std::uint32_t value = 0;
};

// What the stadium page tells the grounds pages about the club's three stadium records, which
// stand on the three large building sites: their names, how each is drawn on its site (12 bytes
// each) and its capacity, and the record in use with its position (the club's own site).
struct SiteInfo {
    std::array<std::string, 3> names;
    std::optional<std::vector<std::uint8_t>> record;
    std::uint64_t own_site = 0;
    std::array<std::array<std::uint8_t, 12>, 3> foundations{};
    std::array<std::int32_t, 3> capacities{};
};

struct SharedState {
    std::optional<std::uint64_t> music_play;
    NewGameSetup setup;
    std::array<std::string, 2> network_texts;
    std::uint64_t network_choice = 2;
    NetworkDate network_date;
    std::vector<std::array<std::uint16_t, 3>> search_results;
    std::vector<PendingFile> pending_files;  // written in this order at exit
    std::vector<std::pair<std::uint64_t, std::int32_t>> career_ends;
    std::optional<GameState> game;
    std::optional<std::string> save_name;
    std::optional<World> world;
    std::optional<std::vector<std::uint64_t>> player_refs;
    std::optional<std::vector<std::uint16_t>> player_numbers;
    std::optional<std::pair<std::vector<std::uint8_t>, std::uint8_t>> stadium_work;
    std::optional<std::vector<std::uint8_t>> merchandise_work;
    std::optional<std::vector<std::uint8_t>> stadium_record;
    std::optional<SiteInfo> site_info;
    std::optional<std::pair<std::vector<std::uint8_t>, std::array<std::uint8_t, 8>>> grounds_summary;
    PlayTime play_time;
    std::optional<MusicSettings> music_settings;
    std::uint8_t start_mode = 0;  // 0 new, 1 load, 2 network, 3 list then network, 4 network dialog
};

// Queues a file for the exit writer. A file of the same name queued earlier is dropped, so the
// last contents win and the file is written once, in the place of its latest queuing.
void queue_file(SharedState& state, std::string name, std::vector<std::uint8_t> bytes);

// The mutex around the shared state. Locking gives a guard; the lock is released when the guard
// goes, also when its holder leaves by an exception, so the state stays usable for the other
// side after a failure on one side.
class StateMutex {
public:
    class Guard {
    public:
        SharedState& operator*() const { return *state_; }
        SharedState* operator->() const { return state_; }

    private:
        friend class StateMutex;
        Guard(std::mutex& mutex, SharedState& state) : lock_(mutex), state_(&state) {}
        Guard(std::unique_lock<std::mutex> lock, SharedState& state) : lock_(std::move(lock)), state_(&state) {}
        std::unique_lock<std::mutex> lock_;
        SharedState* state_;
    };

    explicit StateMutex(SharedState initial = {}) : state_(std::move(initial)) {}
    StateMutex(const StateMutex&) = delete;
    StateMutex& operator=(const StateMutex&) = delete;

    [[nodiscard]] Guard lock() { return Guard(mutex_, state_); }
    // The guard when the mutex is free at once; none while another thread holds it.
    [[nodiscard]] std::optional<Guard> try_lock() {
        std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
        if (!lock.owns_lock()) return std::nullopt;
        return Guard(std::move(lock), state_);
    }

private:
    std::mutex mutex_;
    SharedState state_;
};

using SharedStateHandle = std::shared_ptr<StateMutex>;

// A fresh shared state with its defaults and the given play-time record.
SharedStateHandle make_shared_state(PlayTime play_time);

namespace cycle {

// Under the lock: when a game exists, the job offers of its current human are emptied.
void clear_job_rows(StateMutex& state);

// What the player-information dialogs page through when no `player_refs` list was left for
// them: the squad slots of the current human's club overview, ordered by position class 1 to 10
// (squad order within a class); empty without a game, a club or an overview.
std::vector<std::uint64_t> squad_in_position_order(const GameState& game);

}  // namespace cycle
}  // namespace qz
