/*
 * Draws the manager's office and sends clicks on its buttons to other dialogs. The crest control
 * is added to the dialog templates beforehand, and open then looks it up by id to place the
 * picture. Open fills the texts, greys out buttons whose entry the hub reports as closed, and lets
 * the filter run last but for the continue button. A click is turned into an entry number, checked
 * with the hub again, and answered by closing with a switch to the entry's dialog. The fixture
 * line is a free function because the office menu shows the same text.
 */
#include "qz_screens/screens/office/office.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/log.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::office {
namespace {

using screen::control_index;
using screen::control_state;
using screen::current_human;

constexpr std::array<std::uint16_t, 2> kDialogs = {483, 504};

// Searches the button table by control id. The continue button is not in that table, so event has
// to deal with it before calling this.
std::optional<std::uint8_t> entry_of(std::uint16_t id) {
    const auto it = std::find_if(kButtons.begin(), kButtons.end(), [&](const auto& b) { return b.first == id; });
    return it == kButtons.end() ? std::nullopt : std::optional<std::uint8_t>(it->second);
}

// One side of the fixture line: the club's base-data name and the league place of its team.
std::string side_of(const Game& game, const World* world, const ClubKey& club, bool home) {
    const Team* team = screen::base_club_team(game, world, club.first, club.second);
    // A club without a team passes level 0, which selects the wording without a place. A club
    // without a name passes an empty one.
    return fixture_side_text(game, screen::base_club_name(game, club.first, club.second).value_or(std::string()), home,
                             team != nullptr ? int{team->state_274()} : 0);
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    for (const auto& [number, offset] : {std::pair<std::uint16_t, std::pair<float, float>>{483, {11.0f, 27.0f}},
                                         std::pair<std::uint16_t, std::pair<float, float>>{504, {9.0f, 22.0f}}}) {
        auto it = dialogs.find(number);
        if (it == dialogs.end()) continue;
        const auto anchor = control_index(it->second, kCrestAnchor);
        // A dialog that lacks the anchor is skipped, and the loop goes on with the other one.
        if (!anchor) continue;
        const rch::Rect& r = it->second.controls[*anchor].rect;
        DialogControl crest;
        crest.kind.payload = rch::ControlKind::Static{};
        crest.id = kCrestId;
        const float x = r.left + offset.first;
        const float y = r.top + offset.second;
        // With the anchor's corner at (100, 200), the crest in 483 covers (111, 227) to (143,
        // 259). The rectangle must be finished before push_back, which may move the controls and
        // leave the reference r dangling.
        crest.rect = rch::Rect{x, y, x + 32, y + 32};
        // Appending keeps the index of every existing control. Nothing looks for a crest already
        // there, so a second call on the same map would add another.
        it->second.controls.push_back(std::move(crest));
    }
}

std::string fixture_side_text(const Game& game, std::string_view club, bool home, int level) {
    // The text for level 0 gets the name only, so a single replacement is enough.
    if (level == 0) return screen::replace_first(game.text(home ? 3664 : 3665), "%s", club);
    // The number first, then the name, which is not searched again: a name holding "%d" stays.
    std::string text = screen::replace_first(game.text(home ? 4242 : 4243), "%d", std::to_string(level));
    return screen::replace_first(std::move(text), "%s", club);
}

// Three outcomes: nothing at all without a manager, club or base data; the club's name and no
// opponent when no fixture lies ahead; otherwise both sides and the opponent's key. Callers should
// test the opponent, not the text, to learn whether there is a fixture.
FixtureLine fixture_line(const Game& game, const SharedState& state) {
    const HumanManager* human = current_human(state);
    const BaseData* base = game.base().get();
    if (human == nullptr || base == nullptr || human->has_club == 0) return {};
    const World* world = state.world ? &*state.world : nullptr;
    const ClubKey own{human->country, human->club};
    const auto fixture = season::next_fixture_from_today(*state.game, *base, base->calendar, own.first, own.second);
    if (!fixture) return {screen::base_club_name(game, own.first, own.second).value_or(std::string()), std::nullopt};
    const bool home = fixture->home == own;
    const ClubKey opponent = home ? fixture->away : fixture->home;
    // The manager's own club is written first even when it plays away. Home or away shows only in
    // the wording of each side, so the two calls must get opposite flags.
    return {fmt::format("{} - {}", side_of(game, world, own, home), side_of(game, world, opponent, !home)), opponent};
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
        // Stays empty when the base data has no name for the club, and the manager line then uses
        // the form without brackets.
        if (human->has_club != 0) club = screen::base_club_name(game, human->country, human->club);
        view.set_text(d, kManagerLine,
                      club ? fmt::format(" {} {} ({}), {}", human->first_name, human->last_name, *club, date)
                           : fmt::format(" {} {}, {}", human->first_name, human->last_name, date));
        view.set_text(d, kFixtureLine, fixture_line(game, state).text);

        std::optional<Picture> crest;
        // The crest lookup takes a 16-bit club number. Without the range test club 65536 would be
        // cut to 0 and show another club's crest.
        if (human->has_club != 0 && base != nullptr && human->club <= 0xFFFF) {
            if (auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, world, human->country,
                                                      static_cast<std::uint16_t>(human->club))) {
                crest = Picture{source::File{std::move(*path)}, std::nullopt, false};
            }
        }
        // Runs with an empty crest as well, so the control is given no picture when none was
        // found. A dialog without the added control is simply skipped.
        if (const auto i = control_index(d, kCrestId); i && *i < view.states.size()) view.set_picture_at(*i, crest);

        for (const auto& [id, entry] : kButtons) {
            if (auto* button = control_state<widget::Button>(d, view, id)) {
                // This only sets how the button appears; event asks the hub again before it
                // switches.
                button->inactive = hub::entry_closed(game, state, entry);
            }
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::Office, {});
    // The continue button ends the turn: it stays usable with the destinations.
    if (const auto i = control_index(d, kContinue)) {
        const TargetKey key = ev::Click{*i};
        // The erase has to follow the filter, because it removes the continue click from the list
        // the filter has just worked on. Every matching key goes, not just the first.
        view.disabled.erase(std::remove(view.disabled.begin(), view.disabled.end(), key), view.disabled.end());
    }
}

Transition OfficeScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::Click>(&event);
    // The id test is needed as well as the range test, since the id is read without a further
    // check just below.
    if (click == nullptr || click->control >= d.controls.size() || !d.controls[click->control].id) {
        return transition::Stay{};
    }
    const std::uint16_t id = *d.controls[click->control].id;
    if (id == kContinue) return hub::navigate(context, view, hub::kContinueButton, hub::kButtons);
    const auto entry = entry_of(id);
    // A click on a control outside the button table and a click on a closed entry are treated
    // alike: the office stays open.
    if (!entry || hub::entry_closed(context.game, context.state, *entry)) {
        return transition::Stay{};
    }
    // An open entry with no dialog behind it is logged by control id, and the screen stays.
    if (const auto dialog = hub::button_dialog(*entry)) return transition::Close{answer::Switch{*dialog}};
    logger("qz_screens::screens::office")->info("the object {}: not built yet", id);
    return transition::Stay{};
}

Transition OfficeScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    return screen::close_when_done(answer);
}

}  // namespace qz::screens::office
