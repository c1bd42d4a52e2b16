#include "qz_screens/screens/office/office.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/log.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::office {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 2> kDialogs = {483, 504};
constexpr std::uint8_t kNationalEntry = 15;

const HumanManager* current_human(const SharedState& state) {
    if (!state.game || state.game->current_human >= state.game->humans.size()) return nullptr;
    return &state.game->humans[state.game->current_human];
}

// A club as the base data knows it: its name and the world's Team record (null without one).
struct SideClub {
    std::optional<std::string> name;
    const Team* team = nullptr;
};

SideClub side_club(const BaseData& base, const World* world, std::uint64_t country, std::uint64_t club) {
    SideClub side;
    if (country >= base.data_files.countries.size()) return side;
    const auto& entry = base.data_files.countries[country];
    if (!entry) return side;
    if (club < entry->clubs.size()) side.name = entry->clubs[club].name;
    if (world != nullptr && club <= 0xFFFF) {
        side.team = lookups::country_team(*world, entry->nation_id, static_cast<std::uint16_t>(club));
    }
    return side;
}

std::optional<std::uint8_t> entry_of(std::uint16_t id) {
    const auto it = std::find_if(kButtons.begin(), kButtons.end(), [&](const auto& b) { return b.first == id; });
    return it == kButtons.end() ? std::nullopt : std::optional<std::uint8_t>(it->second);
}

std::string fixture_line(const Game& game, const GameState& state, const World* world, const HumanManager& human) {
    const BaseData* base = game.base().get();
    if (base == nullptr || human.has_club == 0) return {};
    const SideClub own = side_club(*base, world, human.country, human.club);
    const auto fixture = season::next_fixture_from_today(state, *base, base->calendar, human.country, human.club);
    if (!fixture) return own.name.value_or(std::string());
    const bool home = fixture->home == ClubKey{human.country, human.club};
    const ClubKey other_key = home ? fixture->away : fixture->home;
    const SideClub other = side_club(*base, world, other_key.first, other_key.second);
    const auto level = [](const SideClub& c) { return c.team != nullptr ? int{c.team->state_274()} : 0; };
    return fmt::format("{} - {}", fixture_side_text(game, own.name.value_or(std::string()), home, level(own)),
                       fixture_side_text(game, other.name.value_or(std::string()), !home, level(other)));
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    for (const auto& [number, offset] : {std::pair<std::uint16_t, std::pair<float, float>>{483, {11.0f, 27.0f}},
                                         std::pair<std::uint16_t, std::pair<float, float>>{504, {9.0f, 22.0f}}}) {
        auto it = dialogs.find(number);
        if (it == dialogs.end()) continue;
        const auto anchor = control_index(it->second, kCrestAnchor);
        if (!anchor) continue;
        const rch::Rect& r = it->second.controls[*anchor].rect;
        DialogControl crest;
        crest.kind.payload = rch::ControlKind::Static{};
        crest.id = kCrestId;
        const float x = r.left + offset.first;
        const float y = r.top + offset.second;
        crest.rect = rch::Rect{x, y, x + 32, y + 32};
        it->second.controls.push_back(std::move(crest));
    }
}

Availability entry_availability(const Game& game, const SharedState& state, std::uint8_t entry) {
    const HumanManager* human = current_human(state);
    if (human == nullptr) return Availability::NoGame;
    const BaseData* base = game.base().get();
    if (human->has_club == 0 && base != nullptr && entry < base->rules.navigation_bar.needs_club.size() &&
        base->rules.navigation_bar.needs_club[entry]) {
        return Availability::NeedsClub;
    }
    const GameState& g = *state.game;
    if (g.day % 7 == 6 && (entry == 3 || entry == 5)) return Availability::Closed;
    if (g.season_change != 0 && ((entry >= 8 && entry <= 13) || entry == kNationalEntry)) return Availability::Closed;
    if (entry == kNationalEntry && human->national_team == 0) return Availability::Closed;
    return Availability::Open;
}

std::string fixture_side_text(const Game& game, std::string_view club, bool home, int level) {
    if (level != 0) {
        std::string text = screen::replace_first(game.text(home ? 4242 : 4243), "%s", club);
        return screen::replace_first(std::move(text), "%d", std::to_string(level));
    }
    return screen::replace_first(game.text(home ? 3664 : 3665), "%s", club);
}

std::span<const std::uint16_t> OfficeScreen::dialogs() const { return kDialogs; }

void OfficeScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const SharedState& state = context.state;
    const Game& game = context.game;
    const HumanManager* human = current_human(state);
    if (human != nullptr) {
        const World* world = state.world ? &*state.world : nullptr;
        const BaseData* base = game.base().get();
        const std::string date = hub::date_text(game, qz::calendar::current_date(*state.game));
        std::optional<std::string> club;
        if (human->has_club != 0 && base != nullptr) club = side_club(*base, world, human->country, human->club).name;
        view.set_text(d, kManagerLine,
                      club ? fmt::format(" {} {} ({}), {}", human->first_name, human->last_name, *club, date)
                           : fmt::format(" {} {}, {}", human->first_name, human->last_name, date));
        view.set_text(d, kFixtureLine, fixture_line(game, *state.game, world, *human));

        std::optional<Picture> crest;
        if (human->has_club != 0 && base != nullptr && human->club <= 0xFFFF) {
            if (auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, world, human->country,
                                                      static_cast<std::uint16_t>(human->club))) {
                crest = Picture{source::File{std::move(*path)}, std::nullopt, false};
            }
        }
        if (const auto i = control_index(d, kCrestId); i && *i < view.states.size()) view.set_picture_at(*i, crest);

        for (const auto& [id, entry] : kButtons) {
            if (auto* button = control_state<widget::Button>(d, view, id)) {
                button->inactive = entry_availability(game, state, entry) != Availability::Open;
            }
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::Office, {});
    // The continue button ends the turn: it stays usable with the destinations.
    if (const auto i = control_index(d, kContinue)) {
        const TargetKey key = ev::Click{*i};
        view.disabled.erase(std::remove(view.disabled.begin(), view.disabled.end(), key), view.disabled.end());
    }
}

Transition OfficeScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size() || !d.controls[click->control].id) {
        return transition::Stay{};
    }
    const std::uint16_t id = *d.controls[click->control].id;
    if (id == kContinue) return hub::navigate(context, view, hub::kContinueButton, hub::kButtons);
    const auto entry = entry_of(id);
    if (!entry || entry_availability(context.game, context.state, *entry) != Availability::Open) {
        return transition::Stay{};
    }
    if (const auto dialog = hub::button_dialog(*entry)) return transition::Close{answer::Switch{*dialog}};
    logger("qz_screens::screens::office")->info("the object {}: not built yet", id);
    return transition::Stay{};
}

Transition OfficeScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    return screen::close_when_done(answer);
}

}  // namespace qz::screens::office
