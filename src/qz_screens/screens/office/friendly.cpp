/*
 * Lists the friendly offers for one day and turns a picked row into an arranged match. Opening
 * asks the core to arrange offers for the requesting team, formats each as a row and fills in the
 * names of the other human clubs that are free. A row event is mapped back to an offer and handed
 * to the core, whose verdict decides whether the dialog closes. The day and offers live in state_,
 * and row_order_ is rebuilt with them, so open has to run before an event can accept anything.
 */
#include "qz_screens/screens/office/friendly.hpp"

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::friendly {
namespace {

using screen::control_state;

namespace core = ::qz::friendly;

constexpr std::array<std::uint16_t, 1> kDialogs = {72};
constexpr std::uint16_t kFreeText = 1772;
constexpr std::uint16_t kVenueOneText = 1786;
constexpr std::uint16_t kVenueZeroText = 1787;

// Events carry a control's position in the template, not its id, so both are compared here. A
// position past the end is simply no match, which spares callers a range test on the template.
bool is_control(const DialogTemplate& dialog_template, std::size_t index, std::uint16_t id) {
    return index < dialog_template.controls.size() && dialog_template.controls[index].id == id;
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    // A map without dialog 72 is left unchanged.
    auto it = dialogs.find(72);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, patches::kCaptionId, it->second.title);
}

std::string offer_row(const Game& game, const World& world, const core::FriendlyOffer& offer) {
    const int level = lookups::club_league_level(world, offer.country, offer.club);
    // Levels count from 0 and the row from 1: 0 shows as 1, 1 as 2, and 2 or anything higher as 3.
    const int shown = level < 2 ? level + 1 : 3;
    const std::string& venue = game.text(offer.venue == 1 ? kVenueOneText : kVenueZeroText);
    // Fees are held in thousands, so 25 is shown as 25000; the product is formed in 64 bits. A fee
    // of 0 shows the free text instead of an amount.
    const std::string fee =
        offer.fee != 0 ? money_text(game, std::int64_t{offer.fee} * 1000) : std::string(game.text(kFreeText));
    return fmt::format("{}\t{}\t{}\t{}", game.club_name(offer.country, offer.club, &world), shown, venue, fee);
}

std::vector<std::pair<std::uint8_t, std::uint16_t>> free_human_clubs(const World& world,
                                                                    const CalendarTemplate& calendar,
                                                                    const std::optional<core::ClubPair>& own,
                                                                    std::int64_t day) {
    std::vector<std::pair<std::uint8_t, std::uint16_t>> kept;
    for (const auto& [country, club] : world_reads::human_clubs(world)) {
        // The limit counts clubs kept, not clubs looked at, so a skipped club does not use up a
        // place.
        if (kept.size() >= kMaxHumanClubs) break;
        // Brings the number into the signed form open uses for its ClubPair, so that like is
        // compared with like.
        const auto number = static_cast<std::int16_t>(club);
        // Country and number must both match; a club with the same number in another country stays
        // in the list.
        if (own && own->country == country && own->club == number) continue;
        if (core::date_taken(world, calendar, country, number, day)) continue;
        kept.emplace_back(country, club);
    }
    return kept;
}

std::span<const std::uint16_t> FriendlyScreen::dialogs() const { return kDialogs; }

void FriendlyScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    state_.offers.clear();
    row_order_.clear();
    state_.day = 0;
    if (const auto* value = std::get_if<args::FriendlyValue>(&args)) {
        // Just the low 16 bits carry the day: 0x10005 gives day 5. Other arguments leave day 0.
        state_.day = static_cast<std::uint16_t>(value->value & 0xFFFFu);
    }

    const BaseData* base = context.game.base().get();
    const Team* requester = core::requester_team(base, context.state);
    std::optional<core::ClubPair> own;
    // Without a requesting team no offers are arranged and own stays empty, so the free list below
    // leaves out no club.
    if (requester != nullptr) {
        own = core::ClubPair{requester->country(), static_cast<std::int16_t>(requester->club_number())};
        GameState& game = *context.state.game;
        state_.offers = core::arrange(game.friendly_cache, *context.state.world, base->calendar, own->country,
                                      own->club, state_.day, game.rng);
    }
    if (!context.state.world) return;
    const World& world = *context.state.world;

    std::vector<std::string> rows;
    rows.reserve(state_.offers.size());
    for (std::size_t i = 0; i < state_.offers.size(); ++i) {
        rows.push_back(offer_row(context.game, world, state_.offers[i]));
        // Rows follow the order of the offers, so this map is the identity for now; event goes
        // through it, and a different row order would have to be recorded here.
        row_order_.push_back(i);
    }
    if (auto* list = control_state<widget::List>(d, view, kOffers)) {
        list->items = std::move(rows);
        list->selected.reset();
        // event adds first_row to the clicked row, so the scroll position must start afresh with
        // the new rows.
        list->first_row = 0;
    }

    // The free list tests the screen's day as it stands, without the season's day offset.
    std::vector<std::pair<std::uint8_t, std::uint16_t>> kept;
    if (base != nullptr) kept = free_human_clubs(world, base->calendar, own, state_.day);
    // Name fields without a club are written too, as empty text, so that no earlier name stays
    // behind.
    for (std::size_t i = 0; i < kHumanNames.size(); ++i) {
        std::string name;
        if (i < kept.size()) name = context.game.club_name(kept[i].first, static_cast<std::int16_t>(kept[i].second), &world);
        view.set_text(d, kHumanNames[i], std::move(name));
    }
    if (auto* group = control_state<widget::Options>(d, view, kHumanClubs)) {
        const std::size_t items = group->texts.size();
        group->disabled.assign(items, false);
        // Two neighbouring options belong to each club name: with two clubs kept, options 0 to 3
        // are enabled and the rest disabled.
        for (std::size_t i = 0; i < items; ++i) group->disabled[i] = i / 2 >= kept.size();
        group->selected = -1;
    }
    disable_filters::apply(view, d, disable_filters::Rule::Friendlies, disable_filters::ScreenFacts{false, kept.size()});
}

// Clicks can close the dialog but never take an offer; that needs a row event, on the row or on
// one of its cells, whose column is ignored.
Transition FriendlyScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (is_control(d, click->control, 1) || is_control(d, click->control, kClose)) {
            return transition::Close{answer::Cancel{}};
        }
        return transition::Stay{};
    }
    std::size_t control = 0;
    std::size_t row = 0;
    if (const auto* r = std::get_if<ev::Row>(&event)) {
        control = r->control;
        row = r->row;
    } else if (const auto* c = std::get_if<ev::RowCell>(&event)) {
        control = c->control;
        row = c->row;
    } else {
        return transition::Stay{};
    }
    // The view's states are a separate list from the template's controls, so the position is
    // tested against both.
    if (!is_control(d, control, kOffers) || control >= view.states.size()) return transition::Stay{};
    const auto* list = view.states[control].as<widget::List>();
    if (list == nullptr) return transition::Stay{};
    // Rows are counted from the top visible line: row 2 with first_row 3 is entry 5. A position
    // past the last entry changes nothing.
    const std::size_t at = row + list->first_row;
    if (at >= row_order_.size()) return transition::Stay{};
    // When the core does not accept the offer, the dialog stays open for another choice.
    if (core::accept_offer(state_, context.game.base().get(), context.state, row_order_[at])) {
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::friendly
