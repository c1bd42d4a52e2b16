#include "seeds.hpp"

#include "support/world_builder.hpp"

QZ_FUZZ_SEEDS("fuzz_world") {
    qz::testkit::WorldBuilder w;
    w.players[1].set_club((2 << 8) | 1);
    w.globals.set_word_at(qz::kGlobalsAddress + 66, 1998);
    w.names = {"", "Anton", "Berta"};
    w.stadiums[0] = qz::testkit::stadium_bytes("Arena", "Nord", 40000);

    // One record a byte short, so that the loader's size check is near.
    auto short_team = w.compact_save_builder();
    const std::vector<std::uint8_t> team(qz::Team::kSize - 1, 0);
    short_team.set_verbatim("0x1a72ff8[5]", qz::testkit::run_compressed_block(team));

    return {w.compact_file_bytes(), short_team.bytes(), qz::testkit::SaveBuilder().bytes()};
}
