// Puts a world a target changed back as its base was, without building a new one: a copy of the
// world copies every block name and the block index, which costs more than the steps under test.
// A block the steps wrote (the player blocks and the save's blocks are shared with the base until
// written) stays this world's own: only its bytes that differ are put back, so the next input's
// writes do not copy the whole block again.
#pragma once

#include <cstddef>

#include "qz_core/world/world.hpp"

#include "record_input.hpp"

namespace qz::fuzzing {

// `now` must be a copy of `base` (the same blocks in the same order): code changes a block's data,
// never the list of blocks.
inline void reset_world(World& now, const World& base) {
    // Comparing a player block costs about as much as copying it: a block the last input did not
    // write is shared with the base again (all at once, the only way to share one), so that
    // only the blocks most inputs write stay this world's own.
    bool idle = false;
    for (std::size_t b = 0; b < base.players.block_count(); ++b) {
        const auto& was = base.players.block(b).bytes();
        if (&now.players.block(b).bytes() != &was && !restore(now.players.edit_block(b), was)) idle = true;
    }
    if (idle) now.players = base.players;
    now.teams = base.teams;
    now.managers = base.managers;
    now.extras = base.extras;
    now.trikot_blocks = base.trikot_blocks;
    now.planners = base.planners;
    now.second_planners = base.second_planners;
    now.individual_stores = base.individual_stores;
    now.notes = base.notes;
    now.names = base.names;
    now.persons = base.persons;
    now.stadium_table = base.stadium_table;
    now.second_stadium_table = base.second_stadium_table;
    now.globals = base.globals;
    now.countries = base.countries;
    now.luck = base.luck;
    for (std::size_t i = 0; i < base.save.blocks.size(); ++i) {
        const auto& was = base.save.blocks[i].data.bytes();
        if (&now.save.blocks[i].data.bytes() != &was) restore(now.save.blocks[i].data.edit(), was);
    }
}

}  // namespace qz::fuzzing
