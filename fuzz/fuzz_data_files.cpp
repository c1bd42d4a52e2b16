// The data-folder readers on the sectioned text of any bytes: nations, foreign nations, the
// first season year, a country (with its clubs, stadiums and players) and a league file. Each
// gives its records or its error; none may fail otherwise, hang or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/world/data_files.hpp"
#include "qz_files/sav.hpp"

namespace fuzz_data_files {

QZ_FUZZ_TARGET(data_files)(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the country file number and the repetitions of the fixture list.
    const std::size_t number = data[0] % qz::kCountryFiles;
    const std::uint32_t repetitions = (data[0] >> 4) % 2 + 1;
    const auto file = qz::sav::SavFile::parse(std::span(data + 1, size - 1));

    qz::DataFiles files;
    if (qz::nations_from_sav(file, files)) {
        if (files.nation_names.size() != files.nation_second_texts.size()) std::abort();
    }
    (void)qz::foreign_nations_from_sav(file);
    (void)qz::first_season_year_from_sav(file);

    if (auto league = qz::league_from_sav(file, repetitions)) {
        if (league->schedule.size() % repetitions != 0) std::abort();
        for (const auto& day : league->schedule) {
            for (auto [home, away] : day) {
                if (home >= league->clubs.size() || away >= league->clubs.size()) std::abort();
            }
        }
    }
    if (auto country = qz::country_from_sav(file, number)) {
        if (country->bonus.has_value() != (number == qz::kBonusCountry)) std::abort();
        for (const auto& club : country->clubs) {
            for (const auto& p : club.players) {
                if (p.main_position < 1 || p.main_position > 10) std::abort();
                if (__builtin_popcount(p.bits_11) + __builtin_popcount(p.bits_12) > 3) std::abort();
            }
        }
    }
    return 0;
}

}  // namespace fuzz_data_files
