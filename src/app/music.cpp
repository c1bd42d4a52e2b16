/*
 * Plays background music one track at a time, decoding each on a worker so that frames go on
 * meanwhile. Startup builds `MusicState`; afterwards requests from the game are taken, a next
 * track is chosen after a spell of silence, and a finished decode becomes a `Playing` entity.
 * `MusicState::task` is the gate between these steps: while it is set, no other decode starts.
 * `MusicState::last` links them too, as it names the track being decoded and steers the next
 * choice.
 */
#include "app/music.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "app/screen.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::music {
namespace {

auto log() { return engine::logger("brenlow_3_1::music"); }

constexpr float kTrackVolume = 0.6f;
constexpr std::uint32_t kPauseSeconds = 7;
constexpr std::uint8_t kTracks = 16;

void stop_playing(engine::SystemContext& cx) {
    for (const engine::Entity e : cx.world().with<Playing>()) cx.commands().despawn(e);
}

void start_task(MusicState& state, std::uint8_t track) {
    // The task owns its copies: it runs on a worker and touches nothing else.
    state.task = engine::compute_pool().spawn([archive = state.archive, masks = state.archive_masks, track] {
        return decode_track(archive, *masks, track);
    });
}

std::uint8_t random_track(MusicState& state) {
    for (;;) {
        auto t = static_cast<std::uint8_t>(next(state.rng) % kTracks);
        // Tracks 2 and 14 never play at random; 3 and 15 twice as often in their place.
        if (t == 2) t = 3;
        if (t == 14) t = 15;
        // Tested after the substitutions, so that a drawn 2 following track 3 counts as a repeat
        // and is drawn again.
        if (!state.last || t != *state.last) return t;
    }
}

std::uint8_t mood_track(MusicState& state) {
    // Plays the list through in shuffled order before shuffling anew, so each entry comes up once
    // per round. An empty list with index 0 also lands here.
    if (state.mood_index >= state.mood_list.size()) {
        state.mood_list = {1, 4, 6, 7, 11, 13, 15};
        // A Fisher–Yates shuffle: entry i swaps with one of 0 to i. The start value 6 is the last
        // index of the seven tracks above and must change with the list.
        for (std::size_t i = 6; i >= 1; --i) {
            const auto j = static_cast<std::size_t>(next(state.rng) % (i + 1));
            std::swap(state.mood_list[i], state.mood_list[j]);
        }
        state.mood_index = 0;
    }
    std::uint8_t t = state.mood_list[state.mood_index++];
    // Track 14 takes the place of 15 one time in five.
    if (t == 15) t = next(state.rng) % 5 == 0 ? 14 : 15;
    return t;
}

std::optional<std::uint8_t> playlist_track(const MusicState& state, std::uint32_t mask) {
    // The search begins after the last track and wraps round in the second loop. With bits 1, 4
    // and 9 set, 4 is followed by 9, and 9 by 1. A single set bit repeats its track, and a mask
    // with none of the low sixteen bits gives no track.
    const unsigned start = state.last ? *state.last + 1u : 0u;
    for (unsigned t = start; t < kTracks; ++t)
        if (mask & (1u << t)) return static_cast<std::uint8_t>(t);
    for (unsigned t = 0; t < kTracks; ++t)
        if (mask & (1u << t)) return static_cast<std::uint8_t>(t);
    return std::nullopt;
}

}  // namespace

// A xorshift step that updates the state in place and returns it. The state must not be zero: it
// would stay zero, and random_track would loop forever once track 0 was the last one.
std::uint64_t next(std::uint64_t& x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

std::uint64_t clock_seed() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    // Setting the lowest bit rules out the zero seed that `next` cannot leave; a clock set before
    // the epoch yields 1.
    return nanoseconds < 0 ? 1 : static_cast<std::uint64_t>(nanoseconds) | 1u;
}

// Advances the generator or the mood list but leaves `last` alone; the caller records the track it
// starts.
std::optional<std::uint8_t> choose_track(MusicState& state) {
    switch (state.mode.kind) {
        case MusicMode::Kind::Off:
            return std::nullopt;
        case MusicMode::Kind::Random:
            return random_track(state);
        case MusicMode::Kind::Mood:
            return mood_track(state);
        case MusicMode::Kind::Playlist:
            return playlist_track(state, state.mode.mask);
    }
    return std::nullopt;
}

qz::Result<std::vector<std::uint8_t>> decode_track(const std::filesystem::path& archive, MusicMasks& masks,
                                                   std::uint8_t track) {
    // Guards the index into `kTrackNames` below.
    if (track >= kTracks) return qz::invalid_data("no such track");
    auto found = masks.of(archive);
    if (!found) return std::move(found).error();
    return read_ima_adpcm_wav(archive, kTrackNames[track], *found);
}

void load_music_settings(engine::SystemContext& cx) {
    const auto* dir = cx.res<GameDir>();
    const std::filesystem::path game_dir = dir != nullptr ? dir->path : std::filesystem::path{};
    const MusicConfig config = read_music_config(game_dir);
    log()->info("music: {}", config.mode.debug());
    MusicState state;
    const auto archive = qz::game::find_path(game_dir, kMusicArchive);
    // An archive that is not found is not reported here; the path is first used when a track is
    // decoded.
    state.archive = archive ? *archive : game_dir / kMusicArchive;
    state.mode = config.mode;
    state.rng = clock_seed();
    cx.world().insert_resource(SoundEffects{config.sounds});
    cx.world().insert_resource(std::move(state));
}

void apply_music_requests(engine::SystemContext& cx) {
    auto* host = cx.res_mut_unmarked<qz::ScreenHost>();
    auto* state = cx.res_mut<MusicState>();
    if (host == nullptr || state == nullptr) return;

    // Each request is taken under its own short lock, and only when the lock is free at once:
    // while the game cycle holds it for a long step the request waits for a later frame.
    std::optional<std::uint64_t> track;
    // The exchange empties the request as it reads it, so one request acts only once. The lock is
    // released at the end of this statement, before any entity or task is touched.
    if (auto guard = host->try_lock_state()) track = std::exchange((*guard)->music_play, std::nullopt);
    // A request beyond the sixteen tracks names nothing to play.
    if (track && *track < kTracks && !state->task) {
        stop_playing(cx);
        // Recorded before the decode ends because play_decoded_track takes the track's name from
        // it. A requested track starts whatever the mode, and the playlist carries on after it.
        state->last = static_cast<std::uint8_t>(*track);
        start_task(*state, *state->last);
    }

    std::optional<qz::MusicSettings> settings;
    if (auto guard = host->try_lock_state()) settings = std::exchange((*guard)->music_settings, std::nullopt);
    if (!settings) return;
    // A new mode counts from the next choice on; the current track plays to its end unless the
    // mode is Off.
    state->mode = MusicMode::from_code(settings->mode, settings->value);
    cx.world().insert_resource(SoundEffects{settings->choice != 0});
    log()->info("music: {}", state->mode.debug());
    if (state->mode.kind == MusicMode::Kind::Off) stop_playing(cx);
}

void choose_next_track(engine::SystemContext& cx) {
    auto* state = cx.res_mut<MusicState>();
    if (state == nullptr || state->mode.kind == MusicMode::Kind::Off || state->task) return;
    const auto* time = cx.res<engine::Time>();
    state->tick += time != nullptr ? time->delta_f32() : 0.0f;
    if (state->tick < 1.0f) return;
    // Subtracting keeps the remainder: 1.02 leaves 0.02, so the seconds counted do not drift with
    // the frame rate.
    state->tick -= 1.0f;

    if (!cx.world().with<Playing>().empty()) {
        state->idle = 0;
        return;
    }
    // Counts whole seconds without a `Playing` entity; the seventh in a row leads to a choice.
    // Time spent decoding is not counted, as the function returns early then.
    if (++state->idle < kPauseSeconds) return;
    state->idle = 0;
    const auto track = choose_track(*state);
    // An empty playlist ends here. `idle` is already back at zero, so the next attempt comes after
    // another seven seconds.
    if (!track) return;
    state->last = *track;
    start_task(*state, *track);
}

void play_decoded_track(engine::SystemContext& cx) {
    auto* state = cx.res_mut<MusicState>();
    if (state == nullptr || !state->task) return;
    auto done = state->task->poll();
    if (!done) return;
    state->task.reset();
    // `last` still names this track, since neither place that sets it does so while a task is
    // pending.
    const std::string name = state->last ? std::string(kTrackNames[*state->last]) : std::string();

    std::string error;
    if (done->has_value()) {
        if (auto sound = engine::add_wav(cx.world(), done->value(), error)) {
            log()->info("music: {}", name);
            // The previous sound is dropped only once the new one has been added, so decoded
            // tracks do not pile up in memory and a failed add leaves the stored handle valid.
            if (auto* sounds = cx.res_mut<engine::Assets<engine::Sound>>(); sounds != nullptr && state->sound)
                sounds->remove(*state->sound);
            state->sound = *sound;
            cx.commands().spawn().insert(Playing{}).insert(
                engine::AudioPlayer{*sound, engine::PlaySettings{false, kTrackVolume}, true});
            return;
        }
    } else {
        error = done->error().message;
    }
    log()->warn("music: {}: {}; no music", name, error);
    // Without this, choose_next_track would try again and log the same warning after every pause.
    // A later settings request can turn the music back on.
    state->mode = MusicMode::off();
}

void plugin(engine::App& app) {
    app.add_systems(engine::Schedule::Startup,
                    engine::SystemNode(load_music_settings).named("music::load_music_settings"));
    // The whole group rests during the intro, so the pause before the first track is counted only
    // afterwards.
    app.add_systems(engine::Schedule::Update,
                    engine::group({engine::SystemNode(apply_music_requests).named("music::apply_music_requests"),
                                   engine::SystemNode(choose_next_track).named("music::choose_next_track"),
                                   engine::SystemNode(play_decoded_track).named("music::play_decoded_track")})
                        .run_if(engine::not_(engine::in_state(Screen::intro()))));
}

}  // namespace brenlow_3_1::music
