/*
 * Keeps the room allocation as one flat list of player numbers: places 2r and 2r + 1 are the two
 * beds of room r, and the last entry is the place outside. Opening fills the list from the world,
 * a drop swaps two entries, and a click on control 1 hands the beds back to the world. Names,
 * colours and drag pictures are derived from the list by refresh, which therefore has to run after
 * a change. A list of any length other than kPlaces means that no club was loaded; drawing,
 * dropping and writing then do nothing.
 */
#include "qz_screens/screens/training/rooms.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "qz_core/players/rooms.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/club_marks.hpp"

namespace qz::screens::training::rooms {
namespace {

constexpr std::array<std::uint16_t, 1> kRoomsDialogs = {kDialog};
constexpr std::uint16_t kEmptyPlaceText = 3311;
constexpr std::uint16_t kClosedPlaceText = 4695;
constexpr std::uint16_t kOutsideControl = 4824;
constexpr std::uint16_t kInfoDialog = 399;

// None has two causes here: an index past the template's controls, or a control that has no id.
std::optional<std::uint16_t> rooms_control_id(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

std::optional<std::size_t> rooms_place_of_index(const DialogTemplate& d, std::size_t index) {
    const auto id = rooms_control_id(d, index);
    return id ? place_of_control(*id) : std::nullopt;
}

// An element that is not a control, or a control that is not a place, gives none, so event can
// treat both as a miss.
std::optional<std::size_t> rooms_place_at(const DialogTemplate& d, const ElementRef& element) {
    const auto* control = std::get_if<element::Control>(&element);
    if (control == nullptr) return std::nullopt;
    return rooms_place_of_index(d, control->control);
}

// Both markers share the number range of the players, so code that looks up a person asks here
// first.
bool rooms_holds_player(std::uint16_t id) { return id != kEmptyPlace && id != kClosedPlace; }

}  // namespace

// Place 9 gives kMiddle[1] = 4911, place 20 gives 4892 + 6 = 4898 and place 30 gives 4912 + 2 =
// 4914. A number past the last place also gives the outside control, so callers keep below
// kPlaces.
std::uint16_t place_control(std::size_t place) {
    constexpr std::array<std::uint16_t, 6> kMiddle = {4910, 4911, 4908, 4909, 4906, 4907};
    if (place < 8) return static_cast<std::uint16_t>(4810 + place);
    if (place < 14) return kMiddle[place - 8];
    if (place < 28) return static_cast<std::uint16_t>(4892 + (place - 14));
    if (place < 40) return static_cast<std::uint16_t>(4912 + (place - 28));
    return kOutsideControl;
}

// Searches through place_control instead of keeping a second table, so the two directions cannot
// disagree. No two places share an id, so the first hit is the only one.
std::optional<std::size_t> place_of_control(std::uint16_t id) {
    for (std::size_t place = 0; place < kPlaces; ++place) {
        if (place_control(place) == id) return place;
    }
    return std::nullopt;
}

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, it->second.title);
}

std::span<const std::uint16_t> RoomsScreen::dialogs() const { return kRoomsDialogs; }

void RoomsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    // Emptied before the early return below: a screen opened again without a club must not keep
    // the places of an earlier squad.
    places_.clear();
    disable_filters::apply(view, d, disable_filters::Rule::TrainingRooms, disable_filters::ScreenFacts{});
    const ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr || !context.state.world) return;
    std::vector<std::uint16_t> ids;
    ids.reserve(overview->squad_contracts.size());
    for (const PlayerContractView& row : overview->squad_contracts) ids.push_back(row.person_link);
    const players::RoomAllocation allocation = players::room_allocation(*context.state.world, ids);
    // The beds have to come first and the single outside entry last, since that is how place
    // numbers, rooms and kOutsidePlace index the list.
    places_.assign(allocation.beds.begin(), allocation.beds.end());
    places_.push_back(allocation.selected);
    refresh(context, view);
}

void RoomsScreen::refresh(ScreenContext& context, View& view) const {
    if (places_.size() != kPlaces || !context.state.world) return;
    const DialogTemplate& d = context.dialog_template;
    const World& world = *context.state.world;
    const BaseData* base = context.game.base().get();
    const Team* team = screen::active_club_record(context);
    const std::uint8_t country = team != nullptr ? team->country() : std::uint8_t{0};
    const std::span<const std::uint8_t> table =
        base != nullptr ? std::span<const std::uint8_t>(base->rules.lineup.nation_table) : std::span<const std::uint8_t>();
    // The drag list: a place that holds a player carries the drag picture, which follows the
    // pointer while his name is dragged. Every place is a click target all the same, so that a
    // name let go over an empty or closed place has that place as its target.
    std::erase_if(view.overlays, [&](const std::pair<std::size_t, std::uint16_t>& entry) {
        // Only the pictures on place controls are dropped, other overlays stay. Without this step
        // each refresh would add the pictures again and leave one on a place its player has left.
        return rooms_place_of_index(d, entry.first).has_value();
    });
    // Draws one place; a mark colours its text, none gives the text back its usual colour.
    const auto show = [&](std::size_t place, std::optional<std::uint32_t> mark) {
        const auto index = screen::control_index(d, place_control(place));
        if (!index || *index >= view.states.size()) return;
        const std::uint16_t id = places_[place];
        if (rooms_holds_player(id)) view.overlays.emplace_back(*index, kDragPicture);
        std::string name;
        if (id == kEmptyPlace) {
            name = context.game.text(kEmptyPlaceText);
        } else if (id == kClosedPlace) {
            name = context.game.text(kClosedPlaceText);
        } else {
            // A number the world has no name for shows as an empty text, not as an empty place.
            name = lookups::player_name(world, id).value_or(std::string());
        }
        view.set_text_at(*index, std::move(name));
        if (auto* text = view.states[*index].as<widget::Text>()) {
            text->clickable = true;
            text->own_colour = mark.has_value();
            if (mark) {
                // The lowest byte of the mark is the first colour component: 0x336699 gives 0x99,
                // 0x66, 0x33.
                text->colour = {static_cast<std::uint8_t>(*mark), static_cast<std::uint8_t>(*mark >> 8),
                                static_cast<std::uint8_t>(*mark >> 16)};
            }
        }
    };
    for (std::size_t r = 0; r < kPlaces / 2; ++r) {
        // The first bed fills the low 16 bits and the second the high ones: players 5 and 9 give 5
        // + 9 x 65536 = 589829. Empty and closed markers go in unchanged.
        const std::uint32_t pair = std::uint32_t{places_[2 * r]} | std::uint32_t{places_[2 * r + 1]} << 16;
        const std::uint32_t mark = players::room_pair_mark(world, pair, country, table);
        show(2 * r, mark);
        show(2 * r + 1, mark);
    }
    // The outside place has no partner to be compared with, hence no mark.
    show(kOutsidePlace, std::nullopt);
}

Transition RoomsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* drop = std::get_if<ev::Drop>(&event)) {
        const auto from = rooms_place_at(d, drop->dragged);
        const auto to = drop->target ? rooms_place_at(d, *drop->target) : std::nullopt;
        // The outside place may receive a name but not give one: whoever lies there comes back
        // when another player is dropped on him.
        if (!from || !to || *from == kOutsidePlace || places_.size() != kPlaces || !rooms_holds_player(places_[*from])) {
            return transition::Stay{};
        }
        // A swap keeps every entry in the list exactly once. Dropped on an empty place, the player
        // leaves the empty marker behind; dropped on a closed one, the closed marker moves to his
        // old place.
        std::swap(places_[*from], places_[*to]);
        refresh(context, view);
        return transition::Stay{};
    }
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        const auto place = rooms_place_at(d, secondary->element);
        const ClubOverview* overview = special::current_club(context.state);
        if (!place || *place == kOutsidePlace || places_.size() != kPlaces || overview == nullptr) return transition::Stay{};
        const std::uint16_t id = places_[*place];
        for (std::size_t i = 0; i < overview->squad_contracts.size(); ++i) {
            if (!rooms_holds_player(id) || overview->squad_contracts[i].person_link != id) continue;
            std::vector<std::uint64_t> rows(overview->squad_contracts.size());
            // The list names each squad row in order, so position i in player_refs and row i of
            // the squad are the same player, and i can be passed on as the reference.
            for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = k;
            context.state.player_refs = std::move(rows);
            return transition::Open{CycleRequest{kInfoDialog, args::PersonRef{i}}};
        }
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::Click>(&event); click != nullptr && rooms_control_id(d, click->control) == 1) {
        if (places_.size() == kPlaces && context.state.world) {
            std::array<std::uint16_t, 2 * players::kRooms> beds{};
            // Copies the beds only; the player in the outside place is not among the numbers
            // handed over.
            std::copy_n(places_.begin(), beds.size(), beds.begin());
            players::assign_rooms(*context.state.world, beds);
        }
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::training::rooms
