// The classic data folder "Data.qz": nations, the twelve countries with their clubs, stadiums,
// players and leagues, the foreign nations and the first season year. Read once at start into
// DataFiles (part of BaseData) and never written back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_files/result.hpp"
#include "qz_files/sav.hpp"

namespace qz {

// The data-folder file of that name, its letters compared without regard to case when the exact
// name is not there. Missing: kind not found, "<name> not found". A folder that cannot be listed
// gives the platform's error.
Result<std::filesystem::path> find_file_nocase(const std::filesystem::path& folder, std::string_view name);

struct CalendarDate {
    std::int32_t year = 0;
    std::uint8_t month = 0;  // 1..12
    std::uint8_t day = 0;    // 1..31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct DateOfBirth {
    std::optional<CalendarDate> date;  // none: no valid date was stored

    // "day.month.year" (one or two digits for day and month); none when it is no valid date.
    static DateOfBirth parse(std::string_view text);
    // Whole years of age on that date; 0 without a birth date or before it.
    std::uint32_t age_on(const CalendarDate& on) const;
};

// One player section "SPIELER" of a club.
struct BasePlayer {
    std::string first_text;
    std::string second_text;
    std::int64_t value_13 = 0;  // bit set
    std::int64_t value_14 = 0;  // bit set
    std::uint16_t bits_11 = 0;  // with bits_12: at most three bits set together
    std::uint16_t bits_12 = 0;
    DateOfBirth birth_date;
    std::uint8_t value_6 = 1;  // 1..12
    std::uint8_t main_position = 0;
    std::uint8_t second_position = 0;  // 0 = none
    std::uint8_t third_position = 0;   // 0 = none
    std::uint8_t value_28 = 0;
    std::uint8_t spare = 0;

    static BasePlayer from_sav(const sav::Section& section);
};

// One club section "VEREIN" with its stadium section "STADION".
struct ClubEntry {
    std::string name;
    std::vector<BasePlayer> players;  // only players with a main position 1..10
    std::int64_t figure_13 = 0;       // line 13 × 10000
    std::int64_t figure_19 = 0;
    std::int64_t figure_15 = 0;
    std::int64_t figure_29 = 0;
    std::int64_t figure_22 = 0;
    std::int64_t figure_27 = 0;
    std::int64_t stadium_capacity = 6000;
    std::int64_t figure_21 = 0;

    static ClubEntry from_sav(const sav::Section& club, const sav::Section* stadium);
};

// The seats of a stadium section; 6000 when they come to fewer than 3000.
std::int64_t stadium_capacity(const sav::Section& stadium);

using Match = std::pair<std::uint32_t, std::uint32_t>;  // (home, away) positions in the league
using MatchDay = std::vector<Match>;

struct LeagueData {
    std::string name;
    std::vector<std::uint32_t> clubs;  // positions in the country's club list
    std::vector<MatchDay> schedule;    // pairs of positions in `clubs`
};

struct BonusFigures {
    std::int64_t first = 0;   // "BONUSLAND" line 1: the calendar offset
    std::int64_t second = 0;  // "BONUSLAND" line 3: the flag word
};

struct CountryData {
    std::optional<BonusFigures> bonus;  // only the bonus country (number 11) has them
    std::vector<ClubEntry> clubs;       // position = club number within the country
    std::vector<LeagueData> leagues;    // top level first
    std::uint16_t nation_id = 0;
};

inline constexpr std::size_t kCountryFiles = 12;
inline constexpr std::size_t kBonusCountry = 11;
inline constexpr std::int32_t kDefaultFirstSeasonYear = 1998;

struct DataFiles {
    std::vector<std::string> nation_names;  // position = nation id
    std::vector<std::string> nation_second_texts;
    std::array<std::optional<CountryData>, kCountryFiles> countries;  // only 11 can be absent
    std::vector<std::uint16_t> foreign_nations;
    std::int32_t first_season_year = kDefaultFirstSeasonYear;
};

// The country file and the league files, in order, of country `number` (0..11).
struct CountryFileNames {
    std::string_view country;
    std::vector<std::string_view> leagues;
};
const CountryFileNames& country_file_names(std::size_t number);

Result<DataFiles> load_data_files(const std::filesystem::path& folder);
// Absent only for a disabled bonus country. A number above 11 is a programming fault.
Result<std::optional<CountryData>> load_country_file(const std::filesystem::path& folder, std::size_t number);
// `repetitions` (1 or 2): how often the fixture list is played.
Result<LeagueData> load_league_file(const std::filesystem::path& path, std::uint32_t repetitions);

// The readers of parsed files behind the loaders above, for callers that already hold the file.
Result<LeagueData> league_from_sav(const sav::SavFile& file, std::uint32_t repetitions);
// The country without its leagues; absent for a disabled bonus country.
std::optional<CountryData> country_from_sav(const sav::SavFile& file, std::size_t number);
// The nation names and second texts of "Laender.sav" appended to `data`.
Result<void> nations_from_sav(const sav::SavFile& laender, DataFiles& data);
// The foreign nations of "Internat.sav".
std::vector<std::uint16_t> foreign_nations_from_sav(const sav::SavFile& internat);
// The first season year of "Vivered.sav" (1998 when it names none).
std::int32_t first_season_year_from_sav(const sav::SavFile& vivered);
// How often a country's fixture lists are played: twice for the nations 47 and 57.
std::uint32_t league_repetitions(std::uint16_t nation_id);

}  // namespace qz
