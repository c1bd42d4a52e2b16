#include "support/installation/statistics_club.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "support/extra_lists.hpp"
#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

struct StatisticsClubTopic {
    std::size_t category;
    std::uint16_t page_kind;
    const char* caption;
};

// Entries of categories the statistics area leaves empty; the slot code is its topics' one.
constexpr std::array<StatisticsClubTopic, 3> kStatisticsClubTopics = {{
    {6, kDemoClubSeasonsKind, "Saisonbilanz"},
    {6, 7, "Trikotverkauf"},
    {5, 3, "Heimspiele"},
}};
constexpr std::uint16_t kStatisticsClubSlot = 1;
static_assert([] {
    std::array<std::size_t, 8> n{};
    for (const StatisticsClubTopic& t : kStatisticsClubTopics) ++n[t.category];
    return n == kDemoClubTopicCount;
}(), "kDemoClubTopicCount counts the topics");

}  // namespace

void statistics_club_dialogs(GameInstallationPlan& plan) {
    for (std::size_t k = 0; k < kStatisticsClubTopics.size(); ++k) {
        plan.texts.push_back({static_cast<std::uint16_t>(kDemoClubTopicTexts + k), file_text(kStatisticsClubTopics[k].caption)});
    }
    // Columns apart by the two characters backslash and t, as a classic text list holds them.
    plan.texts.push_back({kDemoClubSeasonsHeader, file_text("Saison\\tLiga\\tPlatz\\tPunkte\\tTore\\tStärke\\tGeld")});
    plan.texts.push_back({2659, file_text("Gegner\\tZuschauer\\tEinnahmen")});
    plan.texts.push_back({3013, file_text("Spieler\\tWert")});
}

void statistics_club_exe(PeBuilder& exe) {
    std::array<std::size_t, 8> used{};
    for (std::size_t k = 0; k < kStatisticsClubTopics.size(); ++k) {
        const StatisticsClubTopic& t = kStatisticsClubTopics[k];
        std::array<std::uint8_t, 12> entry{};
        const auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) entry[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put32(0, std::uint32_t{kStatisticsClubSlot} << 16);  // min_level 0
        put32(4, static_cast<std::uint32_t>(kDemoClubTopicTexts + k));
        put32(8, 2u | (std::uint32_t{t.page_kind} << 16));  // no selector
        const std::size_t at = 960 * t.category + 12 * used[t.category]++;
        exe.poke_bytes(kDemoStatisticsTopicTable + static_cast<std::uint32_t>(at), entry);
    }
}

void statistics_club_files(GameInstallationPlan&) {}

void statistics_club_world(WorldBuilder& world) {
    Extra& extra = world.extras.at(0);
    // Achievements: five wins in a row, 30 goals in the season, a pair against club 1.
    put_u8(extra, 3432 + 0, 5);
    put_u8(extra, 3432 + 7, 30);
    put_u16(extra, 3432 + 42, 2);
    put_u16(extra, 3432 + 44, 1);
    put_u16(extra, 3432 + 46, 1);
    // The chances of the two match days played, own and the opponents'.
    const std::array<std::uint8_t, 2> own = {11, 7};
    const std::array<std::uint8_t, 2> theirs = {5, 9};
    for (std::size_t k = 0; k < own.size(); ++k) {
        put_u8(extra, 2200 + k, own[k]);
        put_u8(extra, 2246 + k, theirs[k]);
    }
    // Two past seasons (24 bytes each): year, league level, place (bit 7 a mark), points, goals
    // for and against, strength and money.
    struct PastSeason {
        std::int16_t year;
        std::uint8_t level, place, points, goals_for, goals_against;
        std::int16_t strength;
        std::int32_t money;
    };
    const std::array<PastSeason, 2> seasons = {{{1996, 1, 0x83, 41, 48, 30, 610, 1'250'000},
                                                {1997, 0, 9, 38, 40, 44, 655, 2'400'000}}};
    put_i16(extra, 7720, static_cast<std::int16_t>(seasons.size()));
    for (std::size_t k = 0; k < seasons.size(); ++k) {
        const std::size_t at = 7724 + 24 * k;
        const PastSeason& s = seasons[k];
        put_i16(extra, at, s.year);
        put_u8(extra, at + 2, s.level);
        put_u8(extra, at + 3, s.place);
        put_u8(extra, at + 4, s.points);
        put_u8(extra, at + 5, s.goals_for);
        put_u8(extra, at + 6, s.goals_against);
        put_i16(extra, at + 8, s.strength);
        extra.put_at<records::I32>(static_cast<std::int64_t>(at + 12), s.money, "statistics_club_world");
    }
    // A byte history the club's curves draw (the 7-byte history is the training area's list), and
    // two persons of the person list.
    const std::array<std::uint8_t, 4> bytes = {40, 55, 62, 80};
    put_extra_byte_list(extra, static_cast<std::int16_t>(bytes.size()), bytes);
    put_extra_person(extra, 0, 1, 1, 2, {3, 1, 0, 2, 5, 9});
    put_extra_person(extra, 1, 2, 2, 1, {1, 0, 0, 1, 2, 4});
    // The money history and a plain history.
    const std::array<std::int32_t, 3> money = {-120'000, 300'000, 480'000};
    put_i16(extra, 8772, static_cast<std::int16_t>(money.size()));
    for (std::size_t k = 0; k < money.size(); ++k) {
        extra.put_at<records::I32>(static_cast<std::int64_t>(8776 + 4 * k), money[k], "statistics_club_world");
    }

    // Counted marks of the club's first three players on the two match days played.
    const Team& own_team = world.teams.at(static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint16_t id = own_team.get_at<records::U16>(static_cast<std::int64_t>(466 + 2 * i), "statistics_club_world");
        if (id == 0 || id >= world.players.size()) continue;
        for (std::size_t day = 0; day < 2; ++day) {
            put_u8(world.players[id], 761 + day, static_cast<std::uint8_t>(0x40 | ((4 + i + day) << 2)));
        }
    }
}

void statistics_club_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
