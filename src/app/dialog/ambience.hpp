// The ambient sound loops of a dialog (the street, people and water of the club grounds): every
// frame the playing loops are made equal to the wish list of the top open screen's view. Loops
// follow the wish, not the dialog: a loop that the next dialog wants as well plays on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"

namespace brenlow_3_1::dialog::ambience {

// The loop an entity plays: the sound file's path inside the classic installation.
struct Ambience {
    std::string path;
};

// The sounds read so far, for the whole run: the asset, or none for a file that could not be
// read (it is not tried again).
struct SoundCache {
    std::map<std::string, std::optional<engine::Handle<engine::Sound>>> sounds;
};

// The wish the playing loops were last made equal to; none before the first frame and while
// there is no audio output.
struct AppliedWish {
    std::optional<std::vector<std::pair<std::string, std::uint8_t>>> loops;
};

// Starts the wanted loops that do not play, sets the volume of those that do (wish byte v is the
// linear volume v / 100), stops the rest. Nothing is wanted while sound effects are off. A frame
// whose wish is the one in effect returns at once; a frame without an audio output does nothing
// and leaves the wish to the first frame that has one.
void sync_ambience(engine::SystemContext& cx);

}  // namespace brenlow_3_1::dialog::ambience
