/*
 * Turns the .sav files of a data folder into a DataFiles value. load_data_files reads the nations
 * first, then the numbered country files with their leagues, then the foreign nations and the
 * first season year. Finding and reading files is kept apart from the from_sav functions, which
 * work on parsed sections and often replace missing lines with defaults. A club combines a VEREIN
 * section, its SPIELER children and the STADION section of the same place in the order. A missing
 * or unreadable file ends the load with an error, except for Vivered.sav.
 */
#include "qz_core/world/data_files.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "qz_core/world/date.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/files.hpp"

namespace qz {
namespace fs = std::filesystem;
namespace {

Error listing_error(const std::error_code& ec) {
    return Error{ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Io,
                 ec.message()};
}

// The fallback stands in when the line gives no number, so with the default an absent line and a
// written 0 look alike to callers.
std::int64_t int_or(const sav::Section& s, std::size_t i, std::int64_t fallback = 0) {
    return s.int_at(i).value_or(fallback);
}

std::string line_or_empty(const sav::Section& s, std::size_t i) {
    return i < s.lines.size() ? s.lines[i] : std::string();
}

// Limits before narrowing: 300 becomes 255 here, while a bare cast would give 44. lo and hi must
// themselves lie within 0..255.
std::uint8_t clamp_u8(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return static_cast<std::uint8_t>(std::clamp(v, lo, hi));
}

// Sums that outside numbers could push past 64 bits wrap instead of overflowing.
std::int64_t wrap_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrap_mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Codes 6 and 8 change places; the others stay.
constexpr std::array<std::uint8_t, 11> kPositionCodes = {0, 1, 2, 3, 4, 5, 8, 7, 6, 9, 10};

// Side positions start at 2: the numbers 0 and 1, those above 10 and a missing line give 0,
// meaning none. A 6 gives 8.
std::uint8_t side_position(std::optional<std::int64_t> line) {
    std::int64_t v = line.value_or(0);
    return v >= 2 && v <= 10 ? kPositionCodes[static_cast<std::size_t>(v)] : 0;
}

// By this rule 1996 and 2000 are leap years and 1900 is not.
bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
int days_in_month(std::int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// Digits at the front of `text` (between min and max of them), consumed.
std::optional<std::int64_t> take_digits(std::string_view& text, std::size_t min, std::size_t max) {
    // Reading stops after max digits and leaves the rest in text, so the caller finds a surplus
    // digit where it expects a dot. With fewer than min digits text stays untouched.
    std::size_t n = 0;
    std::int64_t v = 0;
    while (n < text.size() && n < max && text[n] >= '0' && text[n] <= '9') {
        v = v * 10 + (text[n] - '0');
        ++n;
    }
    if (n < min) return std::nullopt;
    text.remove_prefix(n);
    return v;
}

// The place in the list is the country file number, 0 to 11, and load_country_file appends the
// leagues in the order given here. Reordering would tie the numbers to other files.
const std::vector<CountryFileNames>& all_country_file_names() {
    static const std::vector<CountryFileNames> names = {
        {"LandDeut.sav", {"Liga1Deu.sav", "Liga2Deu.sav", "LigaRLNO.sav", "LigaRLOs.sav", "LigaRLSu.sav", "LigaRLSW.sav"}},
        {"LandEngl.sav", {"Liga1Eng.sav", "Liga2Eng.sav", "Liga3Eng.sav", "Liga4Eng.sav"}},
        {"LandFran.sav", {"Liga1Fra.sav", "Liga2Fra.sav"}},
        {"LandItal.sav", {"Liga1Ita.sav", "Liga2Ita.sav"}},
        {"LandSpan.sav", {"Liga1Spa.sav", "Liga2Spa.sav"}},
        {"LandPort.sav", {"Liga1Por.sav"}},
        {"LandHoll.sav", {"Liga1hol.sav"}},
        {"LandOest.sav", {"Liga1Oes.sav"}},
        {"LandScho.sav", {"Liga1Sch.sav"}},
        {"LandSchw.sav", {"Liga1Swz.sav"}},
        {"LandTuer.sav", {"Liga1Tue.sav"}},
        {"Bonus1.sav", {"Liga1Bon.sav"}},
    };
    return names;
}

}  // namespace

Result<fs::path> find_file_nocase(const fs::path& folder, std::string_view name) {
    // The check comes before the join, because a name with path parts could lead out of the
    // folder.
    if (!files::is_plain_name(name)) {
        return invalid_data(fmt::format("\"{}\" is not a plain file name", name));
    }
    std::error_code ec;
    fs::path exact = folder / fs::path(std::string(name));
    // The exact spelling is tried first: it saves listing the folder and wins where two names
    // differ only in case.
    if (fs::is_regular_file(exact, ec)) return exact;

    fs::directory_iterator it(folder, ec);
    if (ec) return listing_error(ec);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // A listing that fails midway ends the search, which then reports the name as not found.
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (files::same_name_ignoring_case(entry, name)) return folder / it->path().filename();
    }
    return not_found(std::string(name) + " not found");
}

// Accepts day.month.year, such as 3.5.1970, with white space around it. Other input, including
// text after the year or a day the month does not have, such as 29.2.1900, gives an empty date.
DateOfBirth DateOfBirth::parse(std::string_view text) {
    std::string_view t = sav::trim_white(text);
    auto day = take_digits(t, 1, 2);
    if (!day || t.empty() || t[0] != '.') return {};
    t.remove_prefix(1);
    auto month = take_digits(t, 1, 2);
    if (!month || t.empty() || t[0] != '.') return {};
    t.remove_prefix(1);
    // Nine digits at most, so the year fits the 32-bit field.
    auto year = take_digits(t, 1, 9);
    if (!year || !t.empty()) return {};
    // The month is tested first; the short circuit keeps days_in_month from indexing with a month
    // outside 1..12.
    if (*month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, static_cast<int>(*month))) {
        return {};
    }
    return DateOfBirth{CalendarDate{static_cast<std::int32_t>(*year), static_cast<std::uint8_t>(*month),
                                    static_cast<std::uint8_t>(*day)}};
}

std::uint32_t DateOfBirth::age_on(const CalendarDate& on) const {
    // An unknown date of birth counts as age 0.
    if (!date) return 0;
    const Date born{date->year, date->month, date->day};
    return static_cast<std::uint32_t>(qz::age_on(born, Date{on.year, on.month, on.day}));
}

BasePlayer BasePlayer::from_sav(const sav::Section& s) {
    BasePlayer p;
    p.first_text = std::string(sav::trim_white(line_or_empty(s, 0)));
    p.second_text = std::string(sav::trim_white(line_or_empty(s, 1)));

    auto v6 = s.int_at(6);
    p.value_6 = v6 ? clamp_u8(*v6, 1, 12) : 1;

    // Numbers 0 to 10 are translated, so 6 is stored as 8. Others are only limited to a byte: 12
    // stays 12 and -3 becomes 0, and ClubEntry::from_sav drops players with such positions.
    std::int64_t main = int_or(s, 8);
    p.main_position = main >= 0 && main <= 10 ? kPositionCodes[static_cast<std::size_t>(main)]
                                              : clamp_u8(main, 0, 255);
    p.second_position = side_position(s.int_at(9));
    // Positions are compared after translation, and a repeated one is cleared to 0, so a position
    // other than 0 appears once among the three.
    if (p.second_position == p.main_position) p.second_position = 0;
    p.third_position = side_position(s.int_at(10));
    if (p.third_position == p.main_position || p.third_position == p.second_position) p.third_position = 0;

    // At most three of the bits of lines 11 and 12 (each shifted down by one) are kept, walking
    // the positions upwards and line 11's bit before line 12's at each position.
    auto a = static_cast<std::uint64_t>(int_or(s, 11) >> 1) & 0xFFFF;
    auto b = (static_cast<std::uint64_t>(int_or(s, 12) >> 1) & ~a) & 0xFFFF;
    int taken = 0;
    for (int bit = 0; bit < 16; ++bit) {
        std::uint16_t mask = static_cast<std::uint16_t>(1u << bit);
        if ((a & mask) && taken < 3) {
            p.bits_11 |= mask;
            ++taken;
        }
        if ((b & mask) && taken < 3) {
            p.bits_12 |= mask;
            ++taken;
        }
    }

    p.value_13 = int_or(s, 13);
    p.value_14 = int_or(s, 14);
    p.birth_date = DateOfBirth::parse(line_or_empty(s, 21));
    p.value_28 = clamp_u8(int_or(s, 28), 0, 255);
    return p;
}

// Adds up four groups of four lines: three numbers and a code from 1 to 7 that picks a percentage.
// The numbers 1000, 2000 and 500 with code 6 count for 50 percent and give 1750; a missing code
// counts as 100 percent.
std::int64_t stadium_capacity(const sav::Section& st) {
    static constexpr std::int64_t kFactors[7] = {100, 100, 100, 100, 80, 50, 20};
    std::int64_t capacity = 0;
    for (std::size_t first : {13u, 17u, 21u, 25u}) {
        // Limited before the 1 is taken off, so that the smallest number cannot wrap to the top.
        const auto factor_line = st.int_at(first + 3);
        const std::int64_t index = factor_line ? std::clamp<std::int64_t>(*factor_line, 1, 7) - 1 : 0;
        std::int64_t factor = kFactors[index];
        std::int64_t sum = wrap_add(wrap_add(int_or(st, first), int_or(st, first + 1)), int_or(st, first + 2));
        // The division is done per group, so fractions are cut off four times and not once from
        // the total.
        capacity = wrap_add(capacity, wrap_mul(sum, factor) / 100);
    }
    // A total below 3000, also a negative one or that of a section without numbers, is replaced by
    // 6000, the value a club without a stadium gets.
    return capacity < 3000 ? 6000 : capacity;
}

ClubEntry ClubEntry::from_sav(const sav::Section& club, const sav::Section* stadium) {
    ClubEntry c;
    c.name = line_or_empty(club, 1);
    for (const auto& child : club.children) {
        if (child.name != "SPIELER") continue;
        BasePlayer p = BasePlayer::from_sav(child);
        // Players whose main position is not 1 to 10 are left out without an error, so the list
        // can be shorter than the number of SPIELER sections.
        if (p.main_position >= 1 && p.main_position <= 10) c.players.push_back(std::move(p));
    }
    c.figure_13 = wrap_mul(int_or(club, 13), 10000);
    c.figure_19 = int_or(club, 19);
    c.figure_15 = int_or(club, 15);
    c.figure_29 = int_or(club, 29);
    c.figure_22 = int_or(club, 22);
    c.figure_27 = int_or(club, 27);
    c.stadium_capacity = stadium ? qz::stadium_capacity(*stadium) : 6000;
    c.figure_21 = int_or(club, 21);
    return c;
}

const CountryFileNames& country_file_names(std::size_t number) {
    // This must come before the indexing, which has no range check of its own.
    if (number >= kCountryFiles) fatal("a country file number above 11");
    return all_country_file_names()[number];
}

Result<LeagueData> league_from_sav(const sav::SavFile& file, std::uint32_t repetitions) {
    const sav::Section* liga = file.child("LIGA");
    if (!liga) return invalid_data("no LIGA section");
    const auto& lines = liga->lines;

    // A league cannot list more clubs than its section has lines; a larger count would only
    // make empty match days, in numbers that could exhaust memory.
    std::int64_t declared = std::max<std::int64_t>(liga->int_at(2).value_or(0), 0);
    std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(declared, static_cast<std::int64_t>(lines.size())));

    LeagueData league;
    league.name = line_or_empty(*liga, 0);
    for (std::size_t i = 0; i < n; ++i) {
        auto club = liga->int_at(3 + i);
        // Club numbers count from 1 in the file and from 0 in LeagueData. Skipped numbers make the
        // list shorter than n, while the match days are still located through n.
        if (club && *club > 0) league.clubs.push_back(static_cast<std::uint32_t>(*club - 1));
    }

    std::vector<MatchDay> days;
    if (n >= 2) {
        // Enough days for two meetings of each pair: 18 clubs give 34 days of 9 matches. With an
        // odd n, the last of a day's n lines is not read.
        std::size_t day_count = 2 * (n - 1);
        std::size_t matches = n / 2;
        auto position = [&](std::size_t line) -> std::optional<std::uint32_t> {
            auto v = liga->int_at(line);
            // The file names a club by its place in the list, counted from 1. A place beyond the
            // clubs kept gives no value, and the match is dropped below.
            if (!v || *v < 1 || static_cast<std::uint64_t>(*v) > league.clubs.size()) return std::nullopt;
            return static_cast<std::uint32_t>(*v - 1);
        };
        days.resize(day_count);
        for (std::size_t r = 0; r < day_count; ++r) {
            std::size_t base = 3 + n + r * n;
            if (base >= lines.size()) break;  // the remaining days have no lines: empty
            for (std::size_t j = 0; j < matches && base + 2 * j < lines.size(); ++j) {
                auto home = position(base + 2 * j);
                auto away = position(base + 2 * j + 1);
                if (home && away) days[r].emplace_back(*home, *away);
            }
        }
    }
    // The whole season is appended once per repetition: 34 days become 68 with two, and 0 leaves
    // the schedule empty.
    for (std::uint32_t k = 0; k < repetitions; ++k) {
        league.schedule.insert(league.schedule.end(), days.begin(), days.end());
    }
    return league;
}

Result<LeagueData> load_league_file(const fs::path& path, std::uint32_t repetitions) {
    auto file = sav::SavFile::read(path);
    if (!file) return std::move(file).error();
    auto league = league_from_sav(*file, repetitions);
    // league_from_sav does not know the path, so it is added to the error here.
    if (!league) return with_path(league.error(), files::display(path));
    return league;
}

std::optional<CountryData> country_from_sav(const sav::SavFile& root, std::size_t number) {
    if (number >= kCountryFiles) fatal("a country file number above 11");
    CountryData country;
    if (number == kBonusCountry) {
        const sav::Section* bonus = root.child("BONUS");
        bool enabled = bonus && bonus->int_at(0).value_or(0) != 0;
        const sav::Section* land = root.child("BONUSLAND");
        std::int64_t nation = land ? land->int_at(5).value_or(0) : 0;
        if (!enabled || !land || nation <= 0) return std::nullopt;
        country.bonus = BonusFigures{land->int_at(1).value_or(0), land->int_at(3).value_or(0)};
        country.nation_id = static_cast<std::uint16_t>(nation);
    } else {
        const sav::Section* land = root.child("LAND");
        const sav::Section* verein = land ? land->child("VEREIN") : nullptr;
        country.nation_id = static_cast<std::uint16_t>(verein ? verein->int_at(0).value_or(0) : 0);
    }

    // The clubs may sit under LAND, under BONUSLAND or directly at the root, tried in that order.
    const sav::Section* block = root.child("LAND");
    if (!block) block = root.child("BONUSLAND");
    if (!block) block = &root;
    std::vector<const sav::Section*> stadiums;
    for (const auto& c : block->children) {
        if (c.name == "STADION") stadiums.push_back(&c);
    }
    // Clubs and stadiums are matched by order alone: the third VEREIN gets the third STADION,
    // wherever they stand among the children. Clubs beyond the last stadium get a null pointer.
    std::size_t k = 0;
    for (const auto& c : block->children) {
        if (c.name != "VEREIN") continue;
        country.clubs.push_back(ClubEntry::from_sav(c, k < stadiums.size() ? stadiums[k] : nullptr));
        ++k;
    }
    return country;
}

std::uint32_t league_repetitions(std::uint16_t nation_id) { return nation_id == 47 || nation_id == 57 ? 2 : 1; }

Result<std::optional<CountryData>> load_country_file(const fs::path& folder, std::size_t number) {
    const CountryFileNames& names = country_file_names(number);
    auto path = find_file_nocase(folder, names.country);
    if (!path) return std::move(path).error();
    auto file = sav::SavFile::read(*path);
    if (!file) return std::move(file).error();
    std::optional<CountryData> country = country_from_sav(*file, number);
    // An absent bonus country returns here as a success, before its league files are looked for,
    // so those may be missing.
    if (!country) return country;

    std::uint32_t repetitions = league_repetitions(country->nation_id);
    // One missing or unreadable league file fails the whole country.
    for (std::string_view league_name : names.leagues) {
        auto league_path = find_file_nocase(folder, league_name);
        if (!league_path) return std::move(league_path).error();
        auto league = load_league_file(*league_path, repetitions);
        if (!league) return std::move(league).error();
        country->leagues.push_back(std::move(*league));
    }
    return country;
}

Result<void> nations_from_sav(const sav::SavFile& laender, DataFiles& data) {
    const sav::Section* nations = laender.child("NATION");
    if (!nations) return invalid_data("Laender.sav has no nations");
    for (const auto& nation : nations->children) {
        if (nation.name != "NATION") continue;
        // Both lists grow together, with an empty string for a missing line, so one index fits
        // both.
        data.nation_names.push_back(line_or_empty(nation, 0));
        data.nation_second_texts.push_back(line_or_empty(nation, 2));
    }
    return {};
}

std::vector<std::uint16_t> foreign_nations_from_sav(const sav::SavFile& internat) {
    std::vector<std::uint16_t> nations;
    for (const auto& land : internat.children) {
        if (land.name != "LAND") continue;
        const sav::Section* verein = land.child("VEREIN");
        // Countries without a club or a number are left out, so a place in the result need not
        // match the place in the file.
        if (!verein) continue;
        if (auto id = verein->int_at(0)) nations.push_back(static_cast<std::uint16_t>(*id));
    }
    return nations;
}

std::int32_t first_season_year_from_sav(const sav::SavFile& vivered) {
    const sav::Section* misc = vivered.child("MISC");
    if (misc) {
        if (auto year = misc->int_at(0)) return static_cast<std::int32_t>(*year);
    }
    return kDefaultFirstSeasonYear;
}

Result<DataFiles> load_data_files(const fs::path& folder) {
    DataFiles data;

    auto laender_path = find_file_nocase(folder, "Laender.sav");
    if (!laender_path) return std::move(laender_path).error();
    auto laender = sav::SavFile::read(*laender_path);
    if (!laender) return std::move(laender).error();
    QZ_TRY_VOID(nations_from_sav(*laender, data));

    // The index is the country file number; an absent bonus country leaves its place without a
    // value.
    for (std::size_t number = 0; number < kCountryFiles; ++number) {
        auto country = load_country_file(folder, number);
        if (!country) return std::move(country).error();
        data.countries[number] = std::move(*country);
    }

    auto internat_path = find_file_nocase(folder, "Internat.sav");
    if (!internat_path) return std::move(internat_path).error();
    auto internat = sav::SavFile::read(*internat_path);
    if (!internat) return std::move(internat).error();
    data.foreign_nations = foreign_nations_from_sav(*internat);

    // "Vivered.sav" is optional: without it (or when it cannot be read) the first season is 1998.
    data.first_season_year = kDefaultFirstSeasonYear;
    if (auto vivered_path = find_file_nocase(folder, "Vivered.sav")) {
        if (auto vivered = sav::SavFile::read(*vivered_path)) {
            data.first_season_year = first_season_year_from_sav(*vivered);
        }
    }
    return data;
}

}  // namespace qz
