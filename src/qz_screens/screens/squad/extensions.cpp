/*
 * Lists the players of the current human's club whose contracts can come up for extension and
 * carries out the extension when one is agreed. The list has two modes: mode 0 shows contracts
 * that are running out, mode 1 the players who carry the asking flag. A row event leads in mode 0
 * to an offer that is evaluated at once, in mode 1 to a question dialog whose answer decides.
 * Whoever opens a message or the question first notes the reason in `pending_`, and `returned`
 * uses that note to pick the follow-up and refill the list.
 */
#include "qz_screens/screens/squad/extensions.hpp"

#include <string>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/opponent_list.hpp"
#include "qz_screens/screens/squad/player_dialogs.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::squad {
namespace {

constexpr std::array<std::uint16_t, 1> kExtensionsDialogs = {kExtensionsDialog};

constexpr std::uint16_t kExtensionsMessage = 380;
constexpr std::uint16_t kExtensionsInfo = 399;
constexpr std::uint16_t kModeRefusedText = 4299;
constexpr std::uint16_t kAcceptedText = 4178;
constexpr std::uint16_t kRefusedText = 3110;
constexpr std::uint16_t kAsksText = 1028;
constexpr std::uint16_t kDoesNotAskText = 1029;

// The first two masks belong to `flags_318`, the next two to `flags_591`; testing one against the
// other field would read unrelated bits.
constexpr std::uint16_t kBlockedForExtension = 0x100;
constexpr std::uint16_t kExtensionsAsksFlag = 0x2000;
constexpr std::uint8_t kRefusedOffer = 0x40;
constexpr std::uint8_t kExtensionsSpecialContract = 0x80;
constexpr std::uint32_t kLowSatisfactionFlag = 0x20;
constexpr std::int64_t kLowSatisfaction = 80;
constexpr std::int64_t kHighSatisfaction = 120;

const char* const kExtensionsAccessor = "contract extensions";

Transition extensions_stay() { return transition::Stay{}; }
Transition extensions_message(DialogArgs args) {
    return transition::Open{CycleRequest{kExtensionsMessage, std::move(args)}};
}

// Id 0 counts as no player. Code that indexes `world.players` with an id from a list or a stored
// member relies on this check first.
bool extensions_valid(const World& world, std::uint16_t player) {
    return player != 0 && player < world.players.size();
}

// Both limits are exclusive: 79 is low, 80 and 120 fall in the middle band, 121 is high. A refusal
// changes the colour only in the middle band, and it shows only in mode 1, because mode 0 leaves
// refused players out.
Rgb satisfaction_colour(std::int64_t s, bool refused) {
    if (s < kLowSatisfaction) return kLowSatisfactionRow;
    if (s > kHighSatisfaction) return kHighSatisfactionRow;
    return refused ? kRefusedRow : kOtherRow;
}

// The satisfaction of a player with his present contract, with the active club as his club.
std::optional<std::int64_t> satisfaction_of(ScreenContext& context, std::uint16_t player) {
    const BaseData* base = context.game.base().get();
    const ClubOverview* overview = discipline::current_club_overview(context.state);
    const Team* team = screen::active_club_record(context);
    if (base == nullptr || overview == nullptr || team == nullptr) return std::nullopt;
    const auto terms = contract_terms(context, player);
    if (!terms) return std::nullopt;
    return base->rules.contract.contract_satisfaction(*terms, club_contract_context(context, *overview, *team));
}

}  // namespace

// Gives the x position for the mood picture. Without a tab stop the rows are still built, only
// without pictures.
std::optional<float> first_tab_stop(const DialogControl& control) {
    const auto* list = control.kind.get<rch::ControlKind::List>();
    if (list == nullptr || list->tab_stops.empty()) return std::nullopt;
    return list->tab_stops.front().position;
}

// Rebuilds the whole list from the World and the club overview. If a record or the list control is
// missing it returns before touching anything, so the previous rows stay.
void fill_extensions_list(ScreenContext& context, View& view, std::uint16_t mode) {
    SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    const ClubOverview* overview = discipline::current_club_overview(state);
    const Team* team = screen::active_club_record(context);
    if (!state.world || !state.game || base == nullptr || overview == nullptr || team == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const auto at = screen::control_index(d, kExtensionsList);
    if (!at || *at >= view.states.size()) return;
    auto* list = view.states[*at].as<widget::List>();
    if (list == nullptr) return;

    const Game& game = context.game;
    const World& world = *state.world;
    const std::int32_t season_year = world.globals.season_year();
    const Date today = qz::calendar::current_date(*state.game);
    const ContractContext club = club_contract_context(context, *overview, *team);
    const std::optional<float> picture_x = first_tab_stop(d.controls[*at]);

    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> pictures;
    std::vector<std::uint64_t> values;
    // The same k addresses the contract rows and the squad rows, so the walk ends with the shorter
    // of the two.
    for (std::size_t k = 0; k < overview->squad_contracts.size() && k < overview->squad.size(); ++k) {
        const std::uint16_t id = overview->squad_contracts[k].person_link;
        if (!extensions_valid(world, id)) continue;
        const Player& p = world.players[id];
        const std::int32_t years = contract_years_signed(p, season_year);
        const bool asks = (p.flags_318() & kExtensionsAsksFlag) != 0;
        const bool refused = (p.flags_591() & kRefusedOffer) != 0;
        // Mode 1 looks at the asking flag alone, whatever the remaining years or an earlier
        // refusal. Otherwise a player with 1, 0 or negative years qualifies, one with 2 does not,
        // and a refused offer rules him out.
        const bool candidate = mode == 1 ? asks : years <= 1 && !refused;
        // These exclusions hold in both modes. The test on `bits_593` compares the top two bits as
        // a pair: 0x7F masks to 0x40 and is left out, while 0xC0 has both bits set and passes.
        if ((p.flags_318() & kBlockedForExtension) != 0 || (p.flags_591() & kExtensionsSpecialContract) != 0 ||
            (p.bits_593() & 0xC0) == 0x40 || p.get_at<records::U8>(300, kExtensionsAccessor) != 0 || !candidate ||
            qz::transfers::player_in_transfer(world, static_cast<std::int16_t>(id)) ||
            !players::player_view(world, *base, id)) {
            continue;
        }
        // Every skip happens before the first push. Rows, colours, pictures and values are matched
        // by index, so a row must add exactly one entry to all four.
        const auto terms = contract_terms(context, id);
        if (!terms) continue;

        std::vector<std::string> cells = overview_row_cells(context, *overview, k, today);
        std::string row = comparison::opponent_list_row(cells);
        row += '\t';
        // The product is formed in 64 bits, since 3,000,000 thousands already give 3,000,000,000,
        // more than a signed 32-bit number holds.
        row += money_text(game, std::int64_t{p.value_thousands()} * 1000);
        row += '\t';
        // Contracts end on 30 June: with season year 2000 and 2 years left the cell shows 30 June
        // 2002. Zero or negative years show a dash.
        row += years > 0 ? hub::date_text(game, Date{season_year + years, 6, 30}) : std::string("-");
        row += '\t';
        row += game.text(asks ? kAsksText : kDoesNotAskText);
        rows.push_back(std::move(row));
        colours.push_back(satisfaction_colour(base->rules.contract.contract_satisfaction(*terms, club), refused));
        std::vector<std::pair<float, std::uint16_t>> picture;
        // Classes above 3 share the last picture, so a class of 7 reads entry 3. Without a tab
        // stop an empty entry is still pushed to keep the indexes aligned.
        if (picture_x) picture.emplace_back(*picture_x, kMoodPictures[std::min<std::uint64_t>(terms->mood_class, 3)]);
        pictures.push_back(std::move(picture));
        // The row value is the player id, which is how `event` gets from a clicked row back to the
        // player.
        values.push_back(id);
    }
    list->items = std::move(rows);
    list->row_colours = std::move(colours);
    list->row_pictures = std::move(pictures);
    list->row_values = std::move(values);
    // Scroll position and selection refer to the old rows and would point at other players after a
    // refill.
    list->first_row = 0;
    list->selected.reset();
}

std::span<const std::uint16_t> ContractExtensionsScreen::dialogs() const { return kExtensionsDialogs; }

void ContractExtensionsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    popup_open_ = false;
    popup_player_ = 0;
    pending_ = ExtensionsPending::None;
    asked_player_ = 0;
    mode_ = 0;
    if (context.state.game) view.set_text(d, kCaptionId, hub::caption_text(context.game, context.state, d.title));
    // The option group and `mode_` must agree, so both start at 0 before the first fill.
    if (auto* modes = screen::control_state<widget::Options>(d, view, kExtensionsModes)) modes->selected = 0;
    fill_extensions_list(context, view, mode_);
    view.enable_all_targets(d);
}

Transition ContractExtensionsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    // While the popup is open it takes the next event whatever that is, so a click meant for it
    // cannot also make an offer or switch the mode.
    if (popup_open_) {
        popup_open_ = false;
        if (!close_info_popup(d, view, event)) return extensions_stay();
        std::vector<std::uint16_t> ids;
        // The ids in the list are put into the shared state before the dialog opens on the
        // remembered player. `pending_` is not set on this path, so `returned` leaves the list as
        // it is.
        for (const std::uint64_t v : browse_values(d, view, kExtensionsList)) ids.push_back(static_cast<std::uint16_t>(v));
        state.player_numbers = std::move(ids);
        return transition::Open{CycleRequest{kExtensionsInfo, args::Number{popup_player_}}};
    }
    if (const auto row = show_info_popup(context, view, event, kExtensionsList)) {
        popup_open_ = true;
        popup_player_ = static_cast<std::uint16_t>(*row);
        return extensions_stay();
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (screen::control_index(d, kExtensionsModes) != item->control) return extensions_stay();
        const std::uint16_t wanted = item->item == 1 ? 1 : 0;
        if (wanted == 1 && state.game) {
            const int month = qz::calendar::current_date(*state.game).month;
            // In May and June mode 1 is turned down. `mode_` is not changed here; `returned` puts
            // both the option group and the mode back to 0 once the message is closed.
            if (month == 5 || month == 6) {
                pending_ = ExtensionsPending::ModeRefused;
                return extensions_message(args::Text{kModeRefusedText});
            }
        }
        mode_ = wanted;
        fill_extensions_list(context, view, mode_);
        return extensions_stay();
    }
    if (std::holds_alternative<ev::Click>(event)) {
        if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
        return extensions_stay();
    }
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || screen::control_index(d, kExtensionsList) != row->control) return extensions_stay();
    const auto* list = screen::control_state<widget::List>(d, view, kExtensionsList);
    const auto value = list != nullptr ? row_value_at(*list, row->row) : std::nullopt;
    if (!value) return extensions_stay();
    const auto player = static_cast<std::uint16_t>(*value);
    if (mode_ == 1) {
        // The list is a snapshot of its last fill, so the asking flag is read again from the
        // player before the question opens.
        if (!state.world || !extensions_valid(*state.world, player) ||
            (state.world->players[player].flags_318() & kExtensionsAsksFlag) == 0) {
            return extensions_stay();
        }
        pending_ = ExtensionsPending::Question;
        asked_player_ = player;
        return transition::Open{CycleRequest{kQuestionDialog, args::Number{player}}};
    }
    // An answer of 2 ends the matter with no message and no change; 1 extends the contract, and
    // any other value counts as a refusal.
    const int answer = evaluate_extension_offer(context, player);
    if (answer == 2) return extensions_stay();
    pending_ = ExtensionsPending::OfferAnswer;
    if (answer == 1) {
        extend_contract(state, player);
        return extensions_message(args::TextWithPlayer{kAcceptedText, player});
    }
    Player& p = state.world->players[player];
    // The bit is added to the others, so 0x01 becomes 0x41. It takes the player out of mode 0 at
    // the refill in `returned`, and he stays out as long as the bit is set.
    p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() | kRefusedOffer));
    return extensions_message(args::Text{kRefusedText});
}

Transition ContractExtensionsScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // The reason is copied and cleared first, so it serves one answer only and cannot be applied
    // again to a later dialog.
    const ExtensionsPending pending = pending_;
    pending_ = ExtensionsPending::None;
    SharedState& state = context.state;
    switch (pending) {
        case ExtensionsPending::None: break;
        case ExtensionsPending::OfferAnswer: fill_extensions_list(context, view, mode_); break;
        case ExtensionsPending::Question:
            // Any answer other than `Done` changes nothing: the player keeps his asking flag and
            // remains a candidate in the refilled list.
            if (std::holds_alternative<answer::Done>(answer) && state.world &&
                extensions_valid(*state.world, asked_player_)) {
                const BaseData* base = context.game.base().get();
                // Satisfaction is measured before `extend_contract` runs, so it judges the
                // contract he had when he asked. If it cannot be worked out, the low satisfaction
                // flag is skipped but the extension still goes ahead.
                const auto s = satisfaction_of(context, asked_player_);
                Player& p = state.world->players[asked_player_];
                if (s && *s < kLowSatisfaction && base != nullptr) p.set_flag_bits(base->rules.discipline.flag_group_masks, kLowSatisfactionFlag);
                // Only the asking bit is cleared, so 0x2100 becomes 0x0100. Without this the
                // refill in mode 1 would list him again.
                p.set_flags_318(static_cast<std::uint16_t>(p.flags_318() & ~kExtensionsAsksFlag));
                extend_contract(state, asked_player_);
            }
            fill_extensions_list(context, view, mode_);
            break;
        case ExtensionsPending::ModeRefused:
            if (auto* modes = screen::control_state<widget::Options>(context.dialog_template, view, kExtensionsModes)) {
                modes->selected = 0;
            }
            mode_ = 0;
            fill_extensions_list(context, view, mode_);
            break;
    }
    return extensions_stay();
}

}  // namespace qz::screens::squad
