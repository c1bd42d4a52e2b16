// Club names and the club phrases of classic texts: the `Game` operations that name clubs from
// the running game and fill the "V" placeholders from the base data.
#include <algorithm>
#include <optional>
#include <string>

#include "qz_core/world/lookups.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"

namespace qz {
namespace {

constexpr std::uint16_t kNoCountryText = 4079;
constexpr std::uint16_t kUnnamedClubText = 3491;
constexpr std::uint16_t kUnlistedClubText = 3492;
constexpr std::int16_t kNationalTeam = 200;
constexpr std::int32_t kExtraClubs = 40;
constexpr std::size_t kPhraseColumns = 5;
constexpr unsigned kPhraseCount = 20;

std::optional<std::string> named(std::optional<std::string> name) {
    if (name && name->empty()) return std::nullopt;
    return name;
}

// The full case mapping of one character, for the scripts a classic text can hold (Latin-1,
// Latin Extended-A, the other letters of Windows-1252) and the basic Greek and Cyrillic letters.
// Characters without a mapping stay as they are.
std::u32string to_upper(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return {static_cast<char32_t>(c - 0x20)};
    if (c == 0xDF) return U"SS";
    if (c == 0xFF) return {0x178};
    if (c == 0xB5) return {0x39C};
    if (c == 0x131) return U"I";
    if (c == 0x17F) return U"S";
    if (c == 0x149) return {0x2BC, U'N'};
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return {static_cast<char32_t>(c & ~1u)};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return {static_cast<char32_t>(c % 2 == 0 ? c - 1 : c)};
    if (c == 0x3C2) return {0x3A3};
    if (c >= 0x3B1 && c <= 0x3C9) return {static_cast<char32_t>(c - 0x20)};
    if (c >= 0x430 && c <= 0x44F) return {static_cast<char32_t>(c - 0x20)};
    if (c >= 0x450 && c <= 0x45F) return {static_cast<char32_t>(c - 0x50)};
    return {c};
}

std::u32string to_lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return {static_cast<char32_t>(c + 0x20)};
    if (c == 0x178) return {0xFF};
    if (c == 0x130) return {U'i', 0x307};
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return {static_cast<char32_t>(c | 1u)};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return {static_cast<char32_t>(c % 2 == 1 ? c + 1 : c)};
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return {static_cast<char32_t>(c + 0x20)};
    if (c >= 0x410 && c <= 0x42F) return {static_cast<char32_t>(c + 0x20)};
    if (c >= 0x400 && c <= 0x40F) return {static_cast<char32_t>(c + 0x50)};
    return {c};
}

// The phrase with its first character in upper or lower case, the rest unchanged.
std::string with_first_case(const std::string& phrase, bool upper) {
    std::size_t rest = 0;
    const char32_t first = next_utf8(phrase, rest);
    std::string out;
    for (char32_t c : upper ? to_upper(first) : to_lower(first)) append_utf8(out, c);
    out.append(phrase, rest);
    return out;
}

}  // namespace

std::string Game::club_name(std::uint8_t country, std::int16_t club, const World* world) const {
    if (country == 0) return text(kNoCountryText);
    if (club == kNationalTeam) return std::string(base_ ? base_->nation_name(country) : std::string_view());
    if (!world) return {};

    // Countries past the country tables have neither clubs nor a kind: only listed clubs, and
    // no listed-club base either.
    const bool tables = country < kCountryCount;
    const std::int32_t n = tables ? world->countries.club_count(country) : 0;
    const std::uint8_t kind = tables ? world->countries.kind(country) : 0;

    const auto listed = [&]() -> std::string {
        if (!tables || world->countries.listed_club_base(country) == 0) return text(kUnlistedClubText);
        // Club numbers of listed clubs are positive; a negative one can name none.
        const auto name = club < 0 ? std::nullopt
                                   : named(lookups::listed_club_name(*world, country, static_cast<std::uint16_t>(club)));
        return name ? *name : text(kUnlistedClubText);
    };

    if (club >= 0 && club < n) {
        if (kind != 1 && kind != 2) return listed();
        const Team* team = lookups::country_team(*world, country, static_cast<std::uint16_t>(club));
        return team ? team->name() : std::string();
    }
    if (kind == 1) {
        if (club >= n && club < n + kExtraClubs) {
            const auto name = named(lookups::extra_club_name(*world, country, static_cast<std::uint64_t>(club - n)));
            if (name) return *name;
        }
        return text(kUnnamedClubText);
    }
    if (kind == 2) return text(kUnnamedClubText);
    return listed();
}

std::string Game::expand_text(std::string_view input, std::size_t row, std::size_t column) const {
    std::string club;
    std::size_t phrase_column = 4;
    if (base_) {
        const auto& countries = base_->data_files.countries;
        if (row < countries.size() && countries[row] && column < countries[row]->clubs.size()) {
            club = countries[row]->clubs[column].name;
            // A club's level is the position (top first) of the first of its country's leagues
            // that lists it; a club in no league takes the lowest column.
            const auto& leagues = countries[row]->leagues;
            for (std::size_t level = 0; level < leagues.size(); ++level) {
                const auto& clubs = leagues[level].clubs;
                if (std::find(clubs.begin(), clubs.end(), column) != clubs.end()) {
                    phrase_column = std::min<std::size_t>(level, 4);
                    break;
                }
            }
        }
    }

    std::string out;
    out.reserve(input.size());
    std::size_t i = 0;
    while (i < input.size()) {
        const char c = input[i];
        if (c != 'V' && c != 'v') {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        unsigned number = 0;
        while (j < input.size() && j < i + 3 && input[j] >= '0' && input[j] <= '9') {
            number = number * 10 + static_cast<unsigned>(input[j] - '0');
            ++j;
        }
        if (j == i + 1 || number == 0 || number > kPhraseCount) {
            out.push_back(c);  // the digits, if any, follow as ordinary text
            ++i;
            continue;
        }

        const std::size_t entry = (number - 1) * kPhraseColumns + phrase_column;
        const std::uint32_t t = base_ && entry < base_->rules.club_phrases.size() ? base_->rules.club_phrases[entry] : 0;
        std::string phrase = t == 0 ? std::string("1") : t <= 0xFFFF ? text(static_cast<std::uint16_t>(t)) : std::string();
        if (!phrase.empty() && phrase[0] != '1') phrase = with_first_case(phrase, c == 'V');
        if (const auto one = phrase.find('1'); one != std::string::npos) {
            phrase.replace(one, 1, club);
        } else {
            phrase += ' ';
            phrase += club;
        }
        out += phrase;
        i = j;
    }
    return out;
}

}  // namespace qz
