// Writes a classic data folder ("Data.qz") and a whole small installation (data folder and a
// fake "brenlow3.exe") from values that the test states. The default installation is small but
// complete: every file the base data needs, twelve countries with their leagues, clubs with a
// stadium and players.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/pe_builder.hpp"
#include "support/sav_writer.hpp"

namespace qz::testkit {

// Lines by number; missing lines below the highest given one are written as "0".
using Lines = std::map<std::size_t, std::string>;

struct PlayerPlan {
    std::string first_text = "Hans";
    std::string second_text = "Muster";
    int main_code = 1;  // line 8
    std::string birth = "1.7.1975";  // line 21
    Lines lines;  // further lines or overrides (6, 9..14, 28 ...)
};

struct ClubPlan {
    std::string name = "Club";
    std::vector<PlayerPlan> players = {PlayerPlan{}};
    Lines lines;                   // overrides of the club section's lines (13, 15, 19 ...)
    std::optional<Lines> stadium;  // none: no "STADION" section for this club
};

struct LeaguePlan {
    std::string name = "Liga";
    std::vector<std::uint32_t> clubs;  // club numbers counted from 1 in the country file
    // When set, the section "LIGA" gets exactly these lines instead of the generated ones
    // (name, spare, count, clubs and a double round robin).
    std::optional<std::vector<std::string>> raw_lines;
    bool without_section = false;  // the file has no "LIGA" section
};

struct CountryPlan {
    std::uint16_t nation_id = 1;
    std::vector<ClubPlan> clubs;
    std::vector<LeaguePlan> leagues;  // one per league file of the country, in order
};

struct BonusPlan {
    bool enabled = false;       // "BONUS" line 0 is 1 (else 0)
    bool bonus_section = true;  // write the "BONUS" section at all
    std::int64_t nation_id = 99;  // "BONUSLAND" line 5
    std::int64_t first = 0;       // "BONUSLAND" line 1
    std::int64_t second = 0;      // "BONUSLAND" line 3
};

enum class NameCase { AsListed, Upper, Lower };

struct InstallationPlan {
    std::vector<std::string> nations;
    std::array<CountryPlan, 12> countries;  // entry 11: clubs and leagues of the bonus country
    BonusPlan bonus;
    std::vector<std::uint16_t> foreign_nations;
    std::optional<std::int32_t> first_season_year;  // none: no "Vivered.sav"
    NameCase name_case = NameCase::AsListed;
};

// Twelve countries, each league of four clubs with a stadium and two players; nation ids 1..11
// for countries 0..10; the bonus country disabled; "Vivered.sav" with 1998.
InstallationPlan small_installation();

// The fixture list of a double round robin of n clubs (n even): 2 (n - 1) match days of n / 2
// (home, away) positions counted from 1.
std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> round_robin(std::uint32_t n);

// The section trees of the files, for tests that write single files.
SavNode player_section(const PlayerPlan& player);
SavNode club_section(const ClubPlan& club, std::optional<std::uint16_t> nation_line);
SavNode stadium_section(const Lines& lines);
SavNode league_file(const LeaguePlan& league);

// The file name as written under the chosen case.
std::string cased(const std::string& name, NameCase name_case);

// Writes every file of the data folder into `folder` (created).
void write_data_folder(const std::filesystem::path& folder, const InstallationPlan& plan);

// Writes `dir`/Data.qz and `dir`/brenlow3.exe (the fake classic executable, with `pokes`).
void write_installation(const std::filesystem::path& dir, const InstallationPlan& plan,
                        const std::function<void(PeBuilder&)>& pokes = {});

}  // namespace qz::testkit
