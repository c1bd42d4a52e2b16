/*
 * Turns plans held in memory into the files of a data folder: a plan becomes a tree of SavNode
 * sections, write_sav serializes the tree and write_fixture_file stores the result. The section
 * builders fill a map of default lines, lay the caller's overrides over it and pad the gaps with
 * "0". write_data_folder runs the builders country by country, and write_installation adds the
 * executable beside the folder. The functions share no mutable state; the one static is a constant
 * default plan that callers receive as a copy.
 */
#include "support/data_folder.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "qz_core/world/data_files.hpp"
#include "support/scratch.hpp"

namespace qz::testkit {
namespace fs = std::filesystem;
namespace {

// The result has at least `count` lines and grows when an override lies beyond them: with count 29
// and a highest key of 40 it has 41 lines. The map is sorted, so rbegin() holds the highest key
// and the indexing below stays in range.
std::vector<std::string> to_lines(const Lines& overrides, std::size_t count) {
    std::size_t n = count;
    if (!overrides.empty()) n = std::max(n, overrides.rbegin()->first + 1);
    std::vector<std::string> lines(n, "0");
    for (const auto& [i, text] : overrides) lines[i] = text;
    return lines;
}

// The stadium sections follow after all the clubs, in club order. Nothing added here names the
// club that a stadium belongs to, and a club without one leaves no gap.
SavNode country_file(const CountryPlan& country, bool is_bonus, const BonusPlan& bonus) {
    std::vector<SavNode> block;
    std::vector<SavNode> stadiums;
    for (const auto& club : country.clubs) {
        block.push_back(club_section(club, country.nation_id));
        if (club.stadium) stadiums.push_back(stadium_section(*club.stadium));
    }
    for (auto& s : stadiums) block.push_back(std::move(s));
    SavNode root;
    if (!is_bonus) {
        root.children.push_back(sect("LAND", {"Land"}, std::move(block)));
        return root;
    }
    // Leaving out "BONUS" does not drop the country itself: "BONUSLAND" is written either way, as
    // a sibling after it.
    if (bonus.bonus_section) root.children.push_back(sect("BONUS", {bonus.enabled ? "1" : "0"}));
    root.children.push_back(sect("BONUSLAND",
                                 {"Bonusland", std::to_string(bonus.first), "0", std::to_string(bonus.second), "0",
                                  std::to_string(bonus.nation_id)},
                                 std::move(block)));
    return root;
}

}  // namespace

// Circle method: club 1 keeps its place, the others move on by one each day, and the ring is
// paired from both ends inwards. For n = 4 the first half is (1,4) (2,3), then (3,1) (2,4), then
// (1,2) (3,4).
std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> round_robin(std::uint32_t n) {
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> days;
    if (n < 2) return days;
    std::vector<std::uint32_t> ring(n);
    for (std::uint32_t i = 0; i < n; ++i) ring[i] = i + 1;
    for (std::uint32_t r = 0; r + 1 < n; ++r) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> day;
        for (std::uint32_t j = 0; j < n / 2; ++j) {
            std::uint32_t a = ring[j], b = ring[n - 1 - j];
            // Home and away swap on odd days; otherwise club 1, which is fixed at ring position 0,
            // would play its whole first half at home.
            day.emplace_back(r % 2 ? b : a, r % 2 ? a : b);
        }
        days.push_back(day);
        // Moves the last entry to position 1 and shifts the rest right: 1 2 3 4 becomes 1 4 2 3.
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    // The bound is n - 1 and not days.size(), because `days` grows inside the loop. The second
    // half repeats the first in the same order with the sides swapped.
    for (std::uint32_t r = 0; r + 1 < n; ++r) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> back;
        for (auto [h, a] : days[r]) back.emplace_back(a, h);
        days.push_back(back);
    }
    return days;
}

SavNode player_section(const PlayerPlan& p) {
    Lines lines = {{0, p.first_text}, {1, p.second_text}, {6, "5"}, {8, std::to_string(p.main_code)}, {21, p.birth}};
    // Applied last, so an entry in `lines` beats the named fields: {8, "3"} replaces main_code.
    for (const auto& [i, t] : p.lines) lines[i] = t;
    return sect("SPIELER", to_lines(lines, 29));
}

SavNode club_section(const ClubPlan& club, std::optional<std::uint16_t> nation_line) {
    Lines lines = {{0, nation_line ? std::to_string(*nation_line) : "0"}, {1, club.name}};
    for (const auto& [i, t] : club.lines) lines[i] = t;
    SavNode node = sect("VEREIN", to_lines(lines, 30));
    for (const auto& p : club.players) node.children.push_back(player_section(p));
    return node;
}

SavNode stadium_section(const Lines& lines) { return sect("STADION", to_lines(lines, 29)); }

SavNode league_file(const LeaguePlan& league) {
    SavNode root;
    if (league.without_section) {
        root.children.push_back(sect("LIGEN", {league.name}));
        return root;
    }
    std::vector<std::string> lines;
    // Raw lines are taken verbatim: the name, the clubs and the fixture list of the plan are then
    // ignored, and nothing is padded.
    if (league.raw_lines) {
        lines = *league.raw_lines;
    } else {
        auto n = static_cast<std::uint32_t>(league.clubs.size());
        lines = {league.name, "0", std::to_string(n)};
        for (auto c : league.clubs) lines.push_back(std::to_string(c));
        // The fixtures hold positions in the club list above, not club numbers. For clubs 5, 6, 7,
        // 8 the first day is written as 1 4 2 3. Four clubs give 3 + 4 + 24 = 31 lines.
        for (const auto& day : round_robin(n)) {
            for (auto [h, a] : day) {
                lines.push_back(std::to_string(h));
                lines.push_back(std::to_string(a));
            }
            // With an odd n the pairs fill n - 1 lines, so this one brings each match day to n
            // lines: for five clubs, four numbers and a "0".
            if (n % 2) lines.push_back("0");
        }
    }
    root.children.push_back(sect("LIGA", std::move(lines)));
    return root;
}

// Changes just the ASCII letters, independent of the locale; digits, dots and other bytes pass
// through unchanged.
std::string cased(const std::string& name, NameCase name_case) {
    std::string out = name;
    for (char& c : out) {
        if (name_case == NameCase::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (name_case == NameCase::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

static InstallationPlan build_small_installation() {
    InstallationPlan plan;
    for (int i = 0; i < 120; ++i) plan.nations.push_back("Nation " + std::to_string(i));
    for (std::size_t c = 0; c < plan.countries.size(); ++c) {
        CountryPlan& country = plan.countries[c];
        country.nation_id = static_cast<std::uint16_t>(c + 1);
        std::size_t league_count = country_file_names(c).leagues.size();
        for (std::size_t l = 0; l < league_count; ++l) {
            LeaguePlan league;
            league.name = "Liga " + std::to_string(c) + "." + std::to_string(l + 1);
            for (int k = 0; k < 4; ++k) {
                ClubPlan club;
                club.name = "Club " + std::to_string(c) + "." + std::to_string(country.clubs.size() + 1);
                club.players = {PlayerPlan{"Tor", "Wart", 1, "3.4.1970", {}},
                                PlayerPlan{"Sturm", "Mann", 10, "12.11.1980", {}}};
                club.stadium = Lines{{13, "20000"}, {16, "1"}};
                country.clubs.push_back(club);
                // The size after push_back is the new club's number counted from 1. Numbering runs
                // on across the leagues of a country, so its second league holds clubs 5 to 8.
                league.clubs.push_back(static_cast<std::uint32_t>(country.clubs.size()));
            }
            country.leagues.push_back(league);
        }
    }
    plan.countries[11].nation_id = 0;
    plan.foreign_nations = {30, 31};
    plan.first_season_year = 1998;
    return plan;
}

// Built once a process and handed out as copies: every installation plan starts from it.
InstallationPlan small_installation() {
    static const InstallationPlan plan = build_small_installation();
    return plan;
}

// An existing folder is accepted and not emptied: a "Vivered.sav" from an earlier call stays when
// the new plan has no first season year.
void write_data_folder(const fs::path& folder, const InstallationPlan& plan) {
    fs::create_directories(folder);
    auto file = [&](const std::string& name) { return folder / cased(name, plan.name_case); };

    SavNode nation_block = sect("NATION");
    // The names sit one level down: an outer "NATION" without lines holds one inner "NATION" per
    // entry, and the position in the plan is the order in the file.
    for (const auto& n : plan.nations) nation_block.children.push_back(sect("NATION", {n, "x", n + " 2"}));
    SavNode laender;
    laender.children.push_back(nation_block);
    write_fixture_file(file("Laender.sav"), write_sav(laender));

    for (std::size_t c = 0; c < plan.countries.size(); ++c) {
        const CountryFileNames& names = country_file_names(c);
        const CountryPlan& country = plan.countries[c];
        write_fixture_file(file(std::string(names.country)),
                    write_sav(country_file(country, c == kBonusCountry, plan.bonus)));
        // The shorter list decides: surplus leagues in the plan are dropped silently, and a plan
        // with too few leaves the remaining league files unwritten.
        for (std::size_t l = 0; l < names.leagues.size() && l < country.leagues.size(); ++l) {
            write_fixture_file(file(std::string(names.leagues[l])), write_sav(league_file(country.leagues[l])));
        }
    }

    SavNode internat;
    internat.children.push_back(sect("LAND", {"Welt"}));  // a land without clubs adds nothing
    for (auto id : plan.foreign_nations) {
        internat.children.push_back(sect("LAND", {"Land"}, {sect("VEREIN", {std::to_string(id), "Verein"})}));
    }
    write_fixture_file(file("Internat.sav"), write_sav(internat));

    if (plan.first_season_year) {
        SavNode vivered;
        vivered.children.push_back(sect("MISC", {std::to_string(*plan.first_season_year)}));
        write_fixture_file(file("Vivered.sav"), write_sav(vivered));
    }
}

void write_installation(const fs::path& dir, const InstallationPlan& plan,
                        const std::function<void(PeBuilder&)>& pokes) {
    // Goes first because create_directories also makes `dir`, the place where the executable is
    // stored next.
    write_data_folder(dir / "Data.qz", plan);
    write_fixture_file(dir / "brenlow3.exe", fake_classic_exe(pokes));
}

}  // namespace qz::testkit
