/*
 * Builds inputs for two targets, fuzz_sav and fuzz_data_files, as a selector byte followed by the
 * bytes of a sectioned text file. data_file_seeds fills SavNode trees from a small installation
 * plan, and write_sav turns them into bytes. Both targets share those five inputs, and
 * fuzz_data_files appends three more.
 */
#include <cstdint>
#include <vector>

#include "seeds.hpp"
#include "support/data_folder.hpp"
#include "support/sav_writer.hpp"
#include "support/scratch.hpp"

namespace seeds_sav {

// Takes the bytes by value, so the insertion shifts only its own copy: selector 0x10 with "ab"
// gives 10 61 62.
std::vector<std::uint8_t> with_selector(std::uint8_t selector, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), selector);
    return bytes;
}

static std::vector<std::vector<std::uint8_t>> data_file_seeds() {
    using namespace qz::testkit;
    InstallationPlan plan = small_installation();
    LeaguePlan league = plan.countries[0].leagues[0];
    league.clubs = {1, 2, 3, 4, 5, 6};

    SavNode german;
    std::vector<SavNode> block;
    for (const auto& club : plan.countries[0].clubs) block.push_back(club_section(club, 1));
    block.push_back(stadium_section({{13, "20000"}, {16, "1"}, {17, "5000"}, {20, "6"}}));
    german.children.push_back(sect("LAND", {"Land"}, block));

    SavNode bonus;
    bonus.children.push_back(sect("BONUS", {"1"}));
    bonus.children.push_back(sect("BONUSLAND", {"B", "3", "0", "65538", "0", "99"},
                                  {club_section(plan.countries[0].clubs[0], 99)}));

    // 1980 is a leap year, so 29.2. is a real date at the edge of the calendar.
    PlayerPlan player{"Hans", "Muster", 6, "29.2.1980", {{9, "8"}, {10, "6"}, {11, "14"}, {12, "16"}}};
    SavNode players;
    players.children.push_back(player_section(player));

    // The last input bypasses write_sav to mix CRLF with LF and to cross its sections: A is closed
    // while B is still open.
    return {
        with_selector(0x00, write_sav(league_file(league))),
        with_selector(0x10, write_sav(german)),
        with_selector(0x0B, write_sav(bonus)),
        with_selector(0x01, write_sav(players)),
        with_selector(0x00, qz::testkit::bytes_of("%SECT%A\r\n%SECT%B\nx\n%ENDSECT%A\n%ENDSECT%\n")),
    };
}

QZ_FUZZ_SEEDS("fuzz_data_files") {
    using namespace qz::testkit;
    auto seeds = data_file_seeds();
    SavNode laender;
    // Nests NATION inside NATION, with three values, then one, and a LAND with none between them.
    laender.children.push_back(sect("NATION", {}, {sect("NATION", {"Nordland", "1", "NL"}),
                                                   sect("LAND"), sect("NATION", {"Suedland"})}));
    SavNode internat;
    internat.children.push_back(sect("LAND", {}, {sect("VEREIN", {"47"})}));
    internat.children.push_back(sect("LAND", {}, {sect("STADION", {"1"})}));
    SavNode vivered;
    vivered.children.push_back(sect("MISC", {"2001"}));
    seeds.push_back(with_selector(0x00, write_sav(laender)));
    seeds.push_back(with_selector(0x00, write_sav(internat)));
    seeds.push_back(with_selector(0x00, write_sav(vivered)));
    return seeds;
}

QZ_FUZZ_SEEDS("fuzz_sav") { return data_file_seeds(); }

}  // namespace seeds_sav
