/*
 * Loads the data folder and the tables inside the executable into one `BaseData`, then answers
 * small lookups on it. `load` opens both sources first, since the calendar template is built from
 * the two together, and stops at the first required part that fails. The development bytes and the
 * page texts are not required: trouble there only adds a warning. The lookups change nothing and
 * answer out-of-range numbers with an empty result or the value given.
 */
#include "qz_core/world/base_data.hpp"

#include <algorithm>
#include <utility>

#include "qz_core/world/rules/development.hpp"
#include "qz_core/world/rules/page_texts.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/files.hpp"

namespace qz {

namespace {

// A part of the installation as the game directory spells it ("DATA.QZ"), else as written.
std::filesystem::path installed(const std::filesystem::path& game_dir, std::string_view relative) {
    auto found = files::path_ignoring_case(game_dir, relative);
    // Falling back to the plain path leaves it to the later open to report the missing file.
    return found ? std::move(*found) : game_dir / std::filesystem::path(std::string(relative));
}

}  // namespace

Result<BaseData> BaseData::load(const std::filesystem::path& game_dir) {
    auto data_files = load_data_files(installed(game_dir, "Data.qz"));
    if (!data_files) return std::move(data_files).error();

    // Errors pass on as they are: the platform's own for a missing or unreadable file, "path:
    // text" from the reader for a damaged one.
    auto exe = ExeImage::open(installed(game_dir, "brenlow3.exe"));
    if (!exe) return std::move(exe).error();

    BaseData base;
    base.game_dir = game_dir;
    auto calendar = calendar::load_calendar_template(*exe, *data_files);
    if (!calendar) return std::move(calendar).error();
    auto rules = load_exe_tables(*exe);
    if (!rules) return std::move(rules).error();
    auto presale = PresaleTables::load(*exe);
    if (!presale) return std::move(presale).error();
    // Only the development of the shortest leagues reads these bytes; a trimmed or patched
    // executable without them still loads, and they read as 0.
    if (auto head = exe->bytes(development::kImageAddress, development::kHeadSize)) {
        // Copies the shorter of the two lengths, so the array cannot be overrun and bytes not
        // delivered stay 0.
        std::copy_n(head->begin(), std::min(head->size(), base.development_head.size()), base.development_head.begin());
    } else {
        base.warnings.push_back("brenlow3.exe: " + head.error().message +
                                "; the player development of the shortest leagues reads 0 there");
    }

    if (std::string warning = page_texts::warning(page_texts::unended(*exe)); !warning.empty()) {
        base.warnings.push_back(std::move(warning));
    }

    // Moved only now because the calendar load above still reads `data_files`.
    base.data_files = std::move(*data_files);
    base.calendar = std::move(*calendar);
    base.rules = std::move(*rules);
    // Reads `base.rules`, so it must come after the move that fills it; the local `rules` has been
    // emptied by then.
    base.injury_bytes.reserve(base.rules.medical_flags.size());
    for (const bool treatable : base.rules.medical_flags) base.injury_bytes.push_back(treatable ? 1 : 0);
    base.presale = std::move(*presale);
    return base;
}

std::int16_t BaseData::training_value(std::int16_t value, std::uint8_t row) const {
    if (value <= 0) return value;
    std::size_t column = std::min<std::int16_t>(value, 4);
    // Each row has five columns. Row 1 with value 7 uses column 4 and position 9; row 2 with value
    // 1 gives position 11, past a two-row table, so 1 is returned unchanged. Column 0 is not
    // reached, as values below 1 have already returned.
    std::size_t position = std::size_t{row} * 5 + column;
    const auto& table = rules.training_values;
    if (position < table.size()) return static_cast<std::int16_t>(table[position]);
    return value;
}

std::string_view BaseData::nation_name(std::uint16_t nation_id) const {
    const auto& names = data_files.nation_names;
    return nation_id < names.size() ? std::string_view(names[nation_id]) : std::string_view();
}

const CountryData* BaseData::country_entry(std::uint64_t country) const {
    if (country >= data_files.countries.size()) return nullptr;
    const auto& entry = data_files.countries[country];
    return entry ? &*entry : nullptr;
}

std::optional<std::size_t> BaseData::nation_index(std::int16_t nation_id) const {
    for (std::size_t i = 0; i < data_files.countries.size(); ++i) {
        const auto& country = data_files.countries[i];
        // Compared as unsigned 16-bit values, so -1 matches a stored 65535. Empty entries are
        // skipped but still counted, which keeps the returned index usable with `country_entry`.
        if (country && country->nation_id == static_cast<std::uint16_t>(nation_id)) return i;
    }
    return std::nullopt;
}

std::span<const LeagueData> BaseData::country_leagues(std::size_t country, std::size_t asked) const {
    const CountryData* entry = country_entry(country);
    if (entry == nullptr) return {};
    const auto& leagues = entry->leagues;
    std::size_t n = 1;
    // The condition groups as (country 0 and year from 2000 on) ? 4 : 6, so each other asked
    // country gets 6.
    if (country == asked) n = country == 0 && data_files.first_season_year >= 2000 ? 4 : 6;
    // `first` must not be asked for more than there is: an asked country with three leagues gives
    // three.
    return std::span<const LeagueData>(leagues).first(std::min(n, leagues.size()));
}

}  // namespace qz
