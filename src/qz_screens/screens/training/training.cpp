#include "qz_screens/screens/training/training.hpp"

#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"

namespace qz::screens::training {

void patch_dialogs(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::patch_dialogs"); }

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
