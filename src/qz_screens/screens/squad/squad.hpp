// The squad dialogs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/date.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::squad {

// Dialog 216.
void patch_dialog_216(rch::DialogMap& dialogs);

// Dialog 217.
void patch_dialog_217(rch::DialogMap& dialogs);

// Dialogs 500 and 92.
void patch_dialogs(rch::DialogMap& dialogs);

// The message dialogs about one player: 262 closes with done on a click on 3705; 305 with done
// on 4057 and with cancel on 4058. Anything else stays.
Transition message_event_262(const DialogTemplate& dialog_template, const UiEvent& event);
Transition message_event_305(const DialogTemplate& dialog_template, const UiEvent& event);

// The value of each row's remaining contract (rows first..last of the overview, in order): 0 for
// a row without a usable player (no contract row, id 0, past the players, a manager, or a value
// not shown: bit 7 of byte 591); otherwise the contract value for the years left (the signed low
// byte of contract word - season year, at least 0) from today's month.
std::vector<std::int64_t> contract_values(const Game& game, const World& world, const ClubOverview& overview,
                                          std::span<const std::uint16_t> lineup, std::int32_t season_year,
                                          const Date& today, std::size_t first, std::size_t last);

// The rows of the contract list (dialog 217), one per row index in the order given: name,
// position, strength ("?" while set aside), value (`values[i]` of row i; text 2487 for a value not
// shown, "-" for a manager), the three salaries, asking price ("-" for none; empty for a hidden
// value or a manager) and contract end (30 June of the last year; "-" for a contract ending this
// season and for a manager), joined by tabs.
std::vector<std::string> contract_row(const ScreenContext& context, const ClubOverview& overview,
                                      std::span<const std::int64_t> values, std::span<const std::size_t> rows,
                                      std::int32_t season_year);

// The eleven standard cells of a squad row for squad position `k` of the overview (below its
// number of players), on `today`: name, position, secondary positions, strength ("?" for a
// player whose strength is hidden), base strength, strength with bonus in tenths, age,
// nationality, condition and the strength parts A and B. A position past the contract rows
// counts player 0, nationality 0 and no bonus; one past the summaries the default summary.
std::vector<std::string> overview_row_cells(const ScreenContext& context, const ClubOverview& overview, std::size_t k,
                                            const Date& today);

// The names of those ids that belong to the club's contract rows, skipping 0; a name the world
// does not have is empty.
std::vector<std::string> collect_player_names(std::span<const std::uint16_t> ids, const ClubOverview& overview,
                                              const World& world);

}  // namespace qz::screens::squad
