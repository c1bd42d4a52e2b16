// The squad dialogs and what they share: the standard cells of a squad row, the active club's
// deals split by side, a player's valuation as of today, the one-season contract extension, the
// answer to an extension offer, and the dialog patch of the squad dialogs.
//
// The active club is the club of the current human of the running game; its overview is the
// `ClubOverview` the game state keeps for it. A player index is valid when a World exists and the
// index is neither 0 nor past the player slots. Every operation does nothing (or gives its
// neutral result) without a running game, a World, a club or its overview.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::squad {

// The caption and the player pop-up the patches give the squad dialogs.
inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kPopupId = 9950;

// Dialog 216: the empty caption 9935 in front, the pop-up list 9950 at the end.
void patch_dialog_216(rch::DialogMap& dialogs);

// Dialog 217: the empty caption 9935 in front, the pop-up list 9950 at the end.
void patch_dialog_217(rch::DialogMap& dialogs);

// The other squad dialogs, each only when the file has it: the caption 9935 in front, with the
// dialog's title for the relations (500), the transfer listing (292), the release (205), the
// question (305) and the notice (262), empty for the contract extensions (92), the next season
// (219) and the incoming players (300); the extensions and the next season also get the pop-up
// list 9950 at the end.
void patch_dialogs(rch::DialogMap& dialogs);

// The message dialogs about one player: 262 closes with done on a click on 3705; 305 with done
// on 4057 and with cancel on 4058. Anything else stays.
Transition message_event_262(const DialogTemplate& dialog_template, const UiEvent& event);
Transition message_event_305(const DialogTemplate& dialog_template, const UiEvent& event);

// A click on the OK button: a picture button showing picture 1272, or control id 1.
bool is_ok_click(const DialogTemplate& dialog_template, const UiEvent& event);

// The player pop-up of the squad dialogs that offer only the player information (92, 217, 219).
// A right click on a row of the list shows it there with the single entry Info; the next event
// of any kind only closes it, and when that event chooses the entry the player information opens
// with the list's rows to page through, last row first.
//
// The value of the list row under a right click when the pop-up could be shown there (and then
// shows); none for another event, a row past the list, or no pop-up.
std::optional<std::uint64_t> show_info_popup(ScreenContext& context, View& view, const UiEvent& event,
                                             std::uint16_t list_id);
// Hides the pop-up 9950 and forgets where it was shown; nothing without it.
void hide_popup(const DialogTemplate& dialog_template, View& view);
// Hides the pop-up; true when the event chose its Info entry.
bool close_info_popup(const DialogTemplate& dialog_template, View& view, const UiEvent& event);
// The row values of the list, last row first; empty without the list.
std::vector<std::uint64_t> browse_values(const DialogTemplate& dialog_template, const View& view,
                                         std::uint16_t list_id);
// The value of list row `row` counted from the first row shown; none past the rows.
std::optional<std::uint64_t> row_value_at(const widget::List& list, std::size_t row);

// The years left on a player's contract: the low byte of (last contract year - season year) as
// a signed number, below 0 once the contract has run out.
std::int32_t contract_years_signed(const Player& player, std::int32_t season_year);

// The value of a player's remaining contract for `years` years from today's month: his age on
// `today` and whether he is the position star of his position count (`stars`: the eleven star
// ids of the Globals record, by position).
std::int64_t contract_value_of(const Game& game, const PlayerView& view, const Player& player,
                               std::span<const std::uint16_t> stars, std::int32_t years, const Date& today);

// The value of each row's remaining contract (rows first..last of the overview, in order): 0 for
// a row without a usable player (no contract row, id 0, past the players, a manager, or a value
// not shown: bit 7 of byte 591); otherwise the contract value for the years left (the signed low
// byte of contract word - season year, at least 0) from today's month.
std::vector<std::int64_t> contract_values(const Game& game, const World& world, const ClubOverview& overview,
                                          std::span<const std::uint16_t> lineup, std::int32_t season_year,
                                          const Date& today, std::size_t first, std::size_t last);

// The eleven star ids of the Globals record, by position (the stars a contract value asks for).
std::array<std::uint16_t, 11> star_ids(const World& world);

// The rows of the contract list (dialog 217), one per row index in the order given: name,
// position, strength ("?" while set aside), value (`values[i]` of row i; text 2487 for a value not
// shown, "-" for a manager), the three salaries, asking price (only beside a value shown, and
// empty for none) and contract end (30 June of the last year; empty for a contract ending this
// season or without a record, "-" for a manager), joined by tabs.
std::vector<std::string> contract_row(const ScreenContext& context, const ClubOverview& overview,
                                      std::span<const std::int64_t> values, std::span<const std::size_t> rows,
                                      std::int32_t season_year);

// What a screen's row is made of: the three views of one player and his index in the World.
struct RowSource {
    const SquadEntry& identity;
    const PlayerContractView& contract;
    const LineupPlayer& summary;
    std::uint16_t player = 0;
};

// The side-position cell of a player: the texts of both side positions (the two bytes of word
// 510, low byte first) joined by "/", the one text, or a single blank without a first one.
std::string side_positions_text(const Game& game, const SquadEntry& who);

// The eleven standard cells of a squad row: name, position, secondary positions (" " for none,
// "a" or "a/b"), strength ("?" for a valid player whose strength is hidden: bit 6 of byte 593),
// base strength, strength with bonus in tenths, age on the date, nationality, condition and the
// strength parts A and B. `row_cells` counts the age on today, or on the first day of the 2025
// season without a running game.
std::vector<std::string> row_cells(const ScreenContext& context, const RowSource& source);

// The same for squad position `k` of the overview (below its number of players) on `today`. A
// position past the contract rows counts player 0, nationality 0 and no bonus; one past the
// summaries the default summary.
std::vector<std::string> overview_row_cells(const ScreenContext& context, const ClubOverview& overview, std::size_t k,
                                            const Date& today);

// The names of those ids that belong to the club's contract rows, skipping 0; a name the world
// does not have is empty.
std::vector<std::string> collect_player_names(std::span<const std::uint16_t> ids, const ClubOverview& overview,
                                              const World& world);

// The active club's deals in block order: those it sells in, and those it buys in by kind (0 or
// 1). A deal in which it is both sides counts as selling only. All empty without a running game,
// a World or an active club (a manager without a club, or a country the base data lacks).
struct ClubDeals {
    std::vector<lookups::FinanceEntry> selling;
    std::vector<lookups::FinanceEntry> buying_kind0;
    std::vector<lookups::FinanceEntry> buying_kind1;
};
ClubDeals club_deals(const ScreenContext& context);

// The club side of the contract rules for the active club: one member per pair of the overview's
// contract and identity rows, today's month, the league's match days to count (the second of its
// two league figures) and the club's league level.
ContractContext club_contract_context(const ScreenContext& context, const ClubOverview& overview, const Team& team);
// The matchdays already played in the club's league (the first of its two league figures).
std::int32_t club_matchdays_played(const World& world, const Team& team);

// A player's valuation as of today (his age today, the base strength of his summary as rating,
// whether he is the star of his position); none without a World, a running game, a valid index
// or a view of him.
std::optional<PlayerValuation> contract_terms(const ScreenContext& context, std::uint16_t player);

// The terms of his present contract as an offer: salary, bonuses, asking price, flags, years.
ContractTerms present_terms(const PlayerValuation& valuation);

// One more season on the contract of a player (a contract that has run out ends after the next
// season); the active club's overview row of the player shows the new years at once.
void extend_contract(SharedState& state, std::uint16_t player);

// The answer to an offer of one more season: 0 refused, 1 accepted, 2 impossible (no valuation,
// no running game, no active club, its overview or Team record). A chance draws once below 100.
int evaluate_extension_offer(ScreenContext& context, std::uint16_t player);

}  // namespace qz::screens::squad
