#include "qz_screens/screens/training/training.hpp"

#include <algorithm>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"

namespace qz::screens::training {

void patch_dialogs(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::patch_dialogs"); }

void apply_plan_to_club(SharedState& state, const BaseData* base, const std::array<std::uint8_t, 21>& units,
                        std::uint32_t weekday) {
    if (!state.game || state.game->current_human >= state.game->humans.size()) return;
    const HumanManager& human = state.game->humans[state.game->current_human];
    if (human.has_club != 1) return;
    const auto found = state.game->club_overviews.find(ClubKey{human.country, human.club});
    if (found == state.game->club_overviews.end()) return;
    ClubOverview& overview = found->second;

    ::qz::training::WeekSlots week{};
    for (std::size_t d = 0; d < week.size(); ++d) std::copy_n(units.begin() + 3 * d, 3, week[d].begin());
    ::qz::training::set_week_slots(overview.training_week, 0, week, weekday);

    if (!state.world || base == nullptr || human.country >= base->data_files.countries.size()) return;
    const auto& country = base->data_files.countries[human.country];
    if (!country || human.club > 0xFFFF) return;
    World& world = *state.world;
    if (world.countries.kind(country->nation_id) == 2) return;
    Team* team = lookups::country_team_mut(world, country->nation_id, static_cast<std::uint16_t>(human.club));
    if (team == nullptr) return;
    team->set_training_word(overview.training_word);
    const std::uint8_t slot = team->extra_slot();  // 1-based, 0 = none
    if (slot == 0 || slot > world.extras.size()) return;
    std::array<std::uint8_t, 126> schedule{};
    for (std::size_t r = 0; r < overview.training_week.size(); ++r) {
        std::copy(overview.training_week[r].begin(), overview.training_week[r].end(), schedule.begin() + 21 * r);
    }
    world.extras[slot - 1u].write_block_592(schedule);
}

std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> ability_name_keys(const Game& game, bool goalkeeper) {
    const BaseData* base = game.base().get();
    const std::vector<std::uint16_t>* table = nullptr;
    if (base != nullptr) table = goalkeeper ? &base->rules.screen_texts.ids_888820 : &base->rules.screen_texts.ids_8887e0;
    const std::size_t count = goalkeeper ? 9 : 16;
    std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t id = table != nullptr && i < table->size() ? (*table)[i] : 0;
        keys.emplace_back(encode_windows_1252(game.text(id)), i);
    }
    return keys;
}

}  // namespace qz::screens::training
