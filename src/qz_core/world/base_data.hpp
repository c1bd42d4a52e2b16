// Everything read once from the classic installation that is not part of a savegame: the data
// folder, the season calendar template, and the rule and presale tables kept as initialised data
// inside the classic executable. Loaded at start, before any window exists, and read-only
// afterwards (shared by the screens and the game-cycle thread without a lock).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/rules.hpp"
#include "qz_core/world/rules/presale_tables.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct BaseData {
    DataFiles data_files;
    std::filesystem::path game_dir;
    CalendarTemplate calendar;
    RuleTables rules;
    PresaleTables presale;
    // The treatment table: one byte per injury kind (the Player byte 520), 1 where an injury of
    // that kind may go on the treatment plan, else 0. `load` makes it from the medical flags of
    // the rule tables, so that the medical screens, the contract view and the line-up read the
    // one table; a kind past its end reads as 0.
    std::vector<std::uint8_t> injury_bytes;
    // One byte per country number. Where the installation keeps them is not known yet, so
    // nothing fills them: every lookup falls past the end and reads as 0.
    std::vector<std::uint8_t> country_bytes;
    // The classic program's bytes at 0x876D00..0x876D67, which the player development of the
    // shortest leagues reads.
    std::array<std::uint8_t, 104> development_head{};
    // What the load did without, one line each, for its caller to report.
    std::vector<std::string> warnings;

    // Reads "<dir>/Data.qz" and "<dir>/brenlow3.exe" (both names used exactly); the first failure
    // ends the load with its error and nothing is kept.
    static Result<BaseData> load(const std::filesystem::path& game_dir);

    // The individual-training lookup: values of 1 and more pick a column (4 for 4 and more) of the
    // two-row training table; other values, and positions past the table, are returned as given.
    std::int16_t training_value(std::int16_t value, std::uint8_t row) const;

    // The nation's name; empty past the list of names.
    std::string_view nation_name(std::uint16_t nation_id) const;
    // The data folder's entry of a country; none past the country list or for an empty entry.
    const CountryData* country_entry(std::uint64_t country) const;
    // The first present country whose nation id equals the given one (as 16-bit values).
    std::optional<std::size_t> nation_index(std::int16_t nation_id) const;
    // The leagues that are played of a country: only the top league of any country other than the
    // asked one; for the asked country six (four for country 0 from a first season of 2000 on).
    std::span<const LeagueData> country_leagues(std::size_t country, std::size_t asked) const;
};

}  // namespace qz
