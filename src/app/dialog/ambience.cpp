#include "app/dialog/ambience.hpp"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "app/music.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::dialog::ambience {
namespace {

auto log() { return engine::logger("brenlow_3_1::dialog::ambience"); }

using Wishes = std::vector<std::pair<std::string, std::uint8_t>>;

float linear_volume(std::uint8_t v) { return static_cast<float>(v) / 100.0f; }

const std::pair<std::string, std::uint8_t>* first_wish(const Wishes& wanted, std::string_view path) {
    for (const auto& wish : wanted)
        if (wish.first == path) return &wish;
    return nullptr;
}

// The asset of the sound at `path`, read on first use; none when it failed (then or before).
std::optional<engine::Handle<engine::Sound>> cached_sound(engine::World& world, const qz::Game& game,
                                                          const std::string& path) {
    auto* cache = world.resource_mut<SoundCache>();
    if (auto it = cache->sounds.find(path); it != cache->sounds.end()) return it->second;
    std::optional<engine::Handle<engine::Sound>> sound;
    auto bytes = game.find_file(path);
    std::string error;
    if (!bytes) {
        error = bytes.error().message;
    } else {
        sound = engine::add_wav(world, *bytes, error);
    }
    if (!sound) log()->warn("{}: {}", path, error);
    world.resource_mut<SoundCache>()->sounds.emplace(path, sound);
    return sound;
}

}  // namespace

void sync_ambience(engine::SystemContext& cx) {
    const auto* host = cx.res<qz::ScreenHost>();
    const auto* game = cx.res<qz::Game>();
    if (host == nullptr || game == nullptr || host->stack().empty()) return;
    engine::World& world = cx.world();
    if (!world.has_resource<SoundCache>()) world.insert_resource(SoundCache{});
    if (!world.has_resource<AppliedWish>()) world.insert_resource(AppliedWish{});

    // Most frames wish what the last one did: compared in place, nothing copied or built.
    static const Wishes kSilence;
    const auto* effects = cx.res<music::SoundEffects>();
    const Wishes& wanted = effects != nullptr && !effects->on ? kSilence : host->top_view().ambient_loops;
    auto* applied = world.resource_mut<AppliedWish>();
    auto* output = cx.res_mut_unmarked<engine::AudioOutput>();
    // Without an audio output no sound can be read or played: the wish stays unapplied, to be
    // applied on the first frame that has the output (and no file is marked as failed for it).
    if (output == nullptr || output->audio == nullptr) {
        applied->loops.reset();
        return;
    }
    if (applied->loops == wanted) return;
    applied->loops = wanted;

    std::set<std::string> kept;
    for (const engine::Entity e : world.with<Ambience>()) {
        const std::string& path = world.get<Ambience>(e)->path;
        const auto* wish = first_wish(wanted, path);
        if (wish == nullptr) {
            cx.commands().despawn(e);
            continue;
        }
        const auto* sink = world.get<engine::AudioSink>(e);
        if (sink != nullptr) output->audio->set_volume(sink->playback, linear_volume(wish->second));
        kept.insert(path);
    }

    for (const auto& [path, v] : wanted) {
        if (kept.contains(path)) continue;
        const auto sound = cached_sound(world, *game, path);
        if (!sound) continue;
        cx.commands().spawn().insert(Ambience{path}).insert(
            engine::AudioPlayer{*sound, engine::PlaySettings{true, linear_volume(v)}, false});
    }
}

}  // namespace brenlow_3_1::dialog::ambience
