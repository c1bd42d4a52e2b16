// The transfer market dialogs and what they share: the patches that give them their caption line
// and pop-up list, the cells that describe one player in their lists, the Info/Watch pop-up over
// a list row, the active manager's record, and the approach rules with their bid dialog (289 and
// 290) that every screen of the market goes through before it hands a player to the negotiation
// planner (412).
//
// The own club is the club of the current human of the running game (`screen::active_club_record`).
// None of the rules writes the world, apart from the watch action (which adds to the watch list
// or books the fee of watching again); a refusal is a message dialog 380 with a classic text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::market {

inline constexpr std::uint16_t kMessageDialog = 380;
inline constexpr std::uint16_t kQuestionDialog = 384;
inline constexpr std::uint16_t kPlannerDialog = 412;
inline constexpr std::uint16_t kInfoDialog = 399;
inline constexpr std::uint16_t kSmallBidDialog = 290;  // a listing with an asking price alone
inline constexpr std::uint16_t kBidDialog = 289;

inline constexpr std::uint16_t kListCaption = 9936;    // dialog 287
inline constexpr std::uint16_t kStarsCaption = 9937;   // dialog 462
inline constexpr std::uint16_t kMarketCaption = 9938;  // dialogs 25, 27, 28, 289, 290
inline constexpr std::uint16_t kPopupId = 9950;
inline constexpr std::uint16_t kAnimId = 1336;

// The modes of the planner requests and the purposes they carry.
inline constexpr std::uint16_t kApproachMode = 2;  // from the stars and the watched player
inline constexpr std::uint16_t kListingMode = 3;   // a listing in state 1
inline constexpr std::uint16_t kBidMode = 4;       // after the bid dialog
inline constexpr std::uint8_t kRulePurpose = 14;
inline constexpr std::uint8_t kScreenPurpose = 13;

// The check modes of the approach rules: from the stars, the watched player and the search; from
// the offers overview; from the market list.
enum class CheckMode : std::uint8_t { Other = 0, Offers = 1, List = 2 };

// The row colours of the market lists.
inline constexpr Rgb kOwnRow = {255, 0, 0};
inline constexpr Rgb kWatchedRow = {0, 160, 0};

// From day 217 a contract's last season is over for deals.
inline constexpr std::uint16_t kLastDealDay = 216;
// The texts the market lists share: a contract that ends, the first of the seven weekday names and
// the cell of a player without an offer day.
inline constexpr std::uint16_t kContractEndsText = 3311;
inline constexpr std::uint16_t kFirstWeekdayText = 1779;
inline constexpr std::uint16_t kNoDayText = 1029;

// Patches --------------------------------------------------------------------------------------

// Dialog 287: the caption 9936 in front, the pop-up list 9950 behind it.
void patch_dialog_287(rch::DialogMap& dialogs);
// Dialog 462: the caption 9937 in front.
void patch_dialog_462(rch::DialogMap& dialogs);
// Dialogs 25, 27 and 28: the caption 9938 in front; 25 and 27 the pop-up list 9950 behind it.
void patch_dialogs_25_27_28(rch::DialogMap& dialogs);
// Dialogs 289 and 290: the caption 9938 in front.
void patch_dialogs_289_290(rch::DialogMap& dialogs);

// The pop-up list control (kind 14, empty rectangle, no text) the market dialogs insert.
DialogControl popup_control();

// Shared pieces --------------------------------------------------------------------------------

// The Manager record of the active human manager; none without a World, a running game or a
// manager slot for its current human: the same lookup as `screen::current_manager`.
Manager* active_manager_record(SharedState& state);

// The own club: country and club number of the active human's club record.
struct OwnClub {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    friend bool operator==(const OwnClub&, const OwnClub&) = default;
};
std::optional<OwnClub> own_club_key(const ScreenContext& context);
// Whether the player's club word (country in the low byte, club in the high byte) names the club.
bool plays_for(const Player& player, const OwnClub& club);

// The money the own club may spend (the bank summary's credit line); 0 without an own club.
std::int64_t own_credit_line(const ScreenContext& context);

// The level class of a club: for a country of kind 1 or 2 its league level, at most 2 (2 for a
// club past the country's clubs or without a Team record); 0 for any other country.
int level_class(const World& world, std::uint8_t country, std::int16_t club);

// The date the market screens count with: today, or the first day of the 2025 season without a
// running game.
Date market_date(const SharedState& state);

// The eight cells of one player (name, position, side positions, strength or "?", base strength,
// place strength with one decimal, age, nation) with his view; none without a World or a view.
struct PlayerCells {
    std::vector<std::string> cells;
    PlayerView view;
};
std::optional<PlayerCells> player_cells(const ScreenContext& context, std::uint16_t player);

// The eleven position-star ids of the Globals record, as the contract value reads them.
std::array<std::uint16_t, 11> star_lineup(const World& world);

// The contract value of a player's years left on today (0 without a World, a view or years).
std::int64_t contract_value_now(const ScreenContext& context, std::uint16_t player);

// Shows the pop-up 9950 over the row of list `list_id` that a right click hit, with the given
// entry codes of the hub's pop-up (0 Info, 5 Watch); the row's player when it was shown.
std::optional<std::uint16_t> show_popup(ScreenContext& context, View& view, const UiEvent& event,
                                        std::uint16_t list_id, std::span<const std::uint8_t> entries);
// The same with the single entry Info.
std::optional<std::uint16_t> show_info_popup(ScreenContext& context, View& view, const UiEvent& event,
                                             std::uint16_t list_id);
// Hides the pop-up; the item of 9950 the event chose, if it chose one.
std::optional<std::size_t> close_popup(const ScreenContext& context, View& view, const UiEvent& event);
// Opens the player information on `player`, leaving the list's players (last row first) for it
// to step through.
Transition open_player_info(ScreenContext& context, const View& view, std::uint16_t list_id, std::uint16_t player);
// The first event after the Info pop-up was shown: it closes the pop-up; its item 0 opens the
// player information on the player.
Transition handle_info_popup(View& view, ScreenContext& context, const UiEvent& event, std::uint16_t list_id,
                             std::uint16_t player);
// The first event after the Info/Watch pop-up was shown: item 0 the player information, item 1
// the watch action; any other event only closes the pop-up.
Transition handle_info_watch_popup(View& view, ScreenContext& context, const UiEvent& event, std::uint16_t list_id,
                                   std::uint16_t player);

// The player id of row `row` (counted from the first row shown) of a list; none past its rows.
std::optional<std::uint16_t> row_player(const View& view, const DialogTemplate& dialog_template, std::uint16_t list_id,
                                        std::size_t row);

// Fills the list control with the id (when it is a list): the rows, their colours (none: black)
// and players; no row selected, the first row at the top.
void set_list_rows(View& view, const DialogTemplate& dialog_template, std::uint16_t list_id,
                   std::vector<std::string> rows, std::vector<std::optional<Rgb>> colours,
                   std::vector<std::uint64_t> values);

// A click on the OK button (picture 1272 or id 1), on the Cancel button (picture 1260 or id 2).
bool is_ok(const DialogTemplate& dialog_template, const UiEvent& event);
bool is_cancel(const DialogTemplate& dialog_template, const UiEvent& event);

// The message dialog 380 with a classic text.
Transition message(std::uint16_t text);
// Whether the transition opens one of the bid dialogs.
bool opens_bid_dialog(const Transition& transition);

// Approach rules -------------------------------------------------------------------------------

// The first rule that refuses an approach of the player, as its text id; none when allowed.
std::optional<std::uint16_t> approach_check(const ScreenContext& context, std::uint16_t player, CheckMode mode);

// What an approach of a listed player opens: the bid dialog, the planner or a refusal; none when
// the records to build it are missing.
std::optional<Transition> approach_listing(ScreenContext& context, std::uint16_t player,
                                           const transfers::TransferListing& listing);

// The bid dialog's request: dialog 290 for a listing in state 2 (asking price and the base fee),
// 289 otherwise (asking price, one and a half base fees, the second amount, the contract amount);
// the figures in that order with the player. None without a running game, a World or a view.
std::optional<CycleRequest> bid_dialog_request(const ScreenContext& context, std::uint16_t player,
                                               const transfers::TransferListing& listing);

// After the bid dialog answered done: the planner, or text 4073 when the credit line does not
// exceed the suggested amount; none once the player is no longer listed.
std::optional<Transition> after_bid_dialog(ScreenContext& context, std::uint16_t player);

// The negotiation planner's request for the player in a mode, or the message that refuses it;
// none when no planner may be opened.
std::optional<Transition> planner_request(const ScreenContext& context, std::uint16_t player, std::uint16_t mode);

// The planner entry of a request: offer flag, day (or the mode), player, mode, two flag bytes
// and the purpose.
args::PlannerEntry planner_entry(std::uint16_t offer_flag, std::uint16_t day, std::uint16_t player, std::uint16_t mode,
                                 bool first_flag, bool second_flag, std::uint8_t purpose);

// The planner request of the stars and watched-player screens (mode 2, purpose 13), after the
// approach rules of check mode 0.
Transition approach_by_planner(const ScreenContext& context, std::uint16_t player, bool first_flag, bool second_flag);

// The pop-up action Watch: puts the player on the own club's watch list. A player of the own
// squad gives text 3053; watching again books 10,000 and gives 3052; a full list gives 2436.
Transition watch_player(ScreenContext& context, std::uint16_t player);

// The fee of watching a player again, and of starting a scouting service.
inline constexpr std::int64_t kWatchAgainFee = 10'000;

// Bid dialogs --------------------------------------------------------------------------------

// Dialogs 290 and 289, opened by the figures of `bid_dialog_request`: the player's name and the
// amounts; OK answers done, Cancel cancel.
class BidScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::market
