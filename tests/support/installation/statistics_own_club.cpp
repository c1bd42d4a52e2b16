/*
 * Adds twelve own-club topics to the statistics dialog of the demo installation, with their texts
 * and saved data for them. A topic's place in kOwnClubDemoTopics sets its caption number, which
 * the dialogs step stores with the text and the exe step writes into the table entry. The exe step
 * reads the table first and appends, so it has to run after steps that write fixed rows in the
 * same categories, such as statistics_rankings_exe for category 1. The world step finds or makes
 * the club's Extra record, fills its lists and series, then sets up a second manager.
 */
#include "support/installation/statistics_own_club.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The slot code whose flag the statistics area sets in the saved game.
constexpr std::uint16_t kOwnClubDemoSlot = 1;

struct OwnClubDemoTopic {
    std::size_t category;
    const char* caption;
    std::uint16_t selector_kind;  // 2: no selector, 14: the other humans' clubs
    std::uint16_t page_kind;
};
// A page kind means something only together with its category: kind 1 is the scorers' page in
// category 1 and the away matches in category 5. Within a category the table order is the row
// order. Captions run from 2890 to 2901, and those of statistics_history begin at 2910, so more
// than 20 topics would run into them.
constexpr std::array<OwnClubDemoTopic, 12> kOwnClubDemoTopics = {{
    {1, "Torschützen", 2, 1},
    {1, "Spielplan", 2, 25},
    {1, "Lieblingsgegner", 2, 10},
    {1, "Angstgegner", 2, 9},
    {1, "Spielerwechsel", 2, 8},
    {1, "Ergebnisse", 2, 22},
    {1, "Endspurt", 2, 26},
    {1, "Saisonverlauf", 2, 23},
    {3, "Chronik", 2, 18},
    {3, "Managervergleich", 14, 5},
    {5, "Auswärtsspiele", 2, 1},
    {5, "Heimspiele", 2, 5},
}};

// Fixed 22-byte goal entries and 20-byte move entries of the Extra record.
void own_club_demo_goal(Extra& extra, std::size_t i, const Player& player, std::uint16_t a, std::uint16_t b,
                        std::uint16_t c, std::int16_t matches) {
    // Entries start at 5520, so the third (i = 2) lies at 5564. The words at 2 and 4 are copied
    // from the player's 414 and 416, the same two the moves use for a name.
    const auto at = static_cast<std::size_t>(5520 + 22 * i);
    put_u8(extra, at, 1);
    put_u16(extra, at + 2, player.get_at<records::U16>(414, "own_club_demo_goal"));
    put_u16(extra, at + 4, player.get_at<records::U16>(416, "own_club_demo_goal"));
    put_u16(extra, at + 10, a);
    put_u16(extra, at + 12, b);
    put_u16(extra, at + 14, c);
    put_i16(extra, at + 16, matches);
}

struct OwnClubDemoMove {
    std::int16_t year;
    std::uint8_t number;
    std::uint8_t kind;
    std::uint8_t country;
    std::int16_t club;
    std::uint8_t position;
    std::int32_t amount;
};

}  // namespace

// Compares the table with demo_own_club_topics for categories 0 to 7, so a topic added or moved
// here needs the header's counts changed too, or the build stops. Categories must stay below 8, as
// the exe step indexes an array of eight with them.
static_assert([] {
    for (std::size_t c = 0; c < 8; ++c) {
        std::size_t n = 0;
        for (const OwnClubDemoTopic& t : kOwnClubDemoTopics) n += t.category == c ? 1 : 0;
        if (n != demo_own_club_topics(c)) return false;
    }
    return true;
}(), "demo_own_club_topics counts the table");

void statistics_own_club_dialogs(GameInstallationPlan& plan) {
    for (std::size_t k = 0; k < kOwnClubDemoTopics.size(); ++k) {
        plan.texts.push_back({static_cast<std::uint16_t>(kDemoOwnClubTopicTexts + k), file_text(kOwnClubDemoTopics[k].caption)});
    }
    const std::vector<RchText> texts = {
        {2414, file_text("Torschützen unter Ihrer Leitung")},
        {3041, "Spielplan der Saison"},
        {3039, "Die liebsten Gegner"},
        {3040, "Die unangenehmsten Gegner"},
        {2708, "Heimspiele"},
        {2709, file_text("Auswärtsspiele")},
        {2710, "Alle Spiele"},
        {2711, "Noch kein Angstgegner"},
        {2712, "Noch kein Lieblingsgegner"},
        {1776, "%1, %2.%3.%4"},
        {4709, "Chronik"},
        {2628, "Spielerwechsel"},
        {2695, "Kauf"},
        {2696, "Verkauf"},
        {2697, "Leihe"},
        {2700, "Jugend"},
        {2703, file_text("ablösefrei")},
        {2704, "eigene Jugend"},
        {3035, "-"},
        {3492, "vereinslos"},
        {3690, "Noch keine Spielerwechsel"},
        {2086, "Bilanz der Wechsel: %s"},
        {2956, "Managervergleich"},
        {2957, "Verein\\t"},
        {2958, "Manager\\t"},
        {2959, "Durchschnittsalter\\t"},
        {2960, "unter 22\\t"},
        {2961, "ab 33\\t"},
        {2963, file_text("Ausländer\\t")},
        {2968, "Torwart\\t"},
        {2969, "Abwehr\\t"},
        {2970, "Mittelfeld\\t"},
        {2971, "Angriff\\t"},
        {2972, "Gesamt\\t"},
        {2973, "Marktwert\\t"},
        {2974, "%d\\t%2.1f\\t%d\\t"},
        {2416, "Ergebnisse der Saison"},
        {2417, "Punkte\\t%d\\tdavon\\t%d"},
        {2418, "Gegner\\t%d\\tsonst\\t%d"},
        {3042, "Endspurt"},
        {2152, "gegen %s"},
        {2153, "bei %s"},
        {2654, "Heimspiele"},
        {2655, "Gegner daheim"},
        {2656, file_text("Auswärtsspiele")},
        {2657, "Gegner"},
        {2652, "in 1000"},
        {2419, "Saisonverlauf"},
        {3044, "Eigene Werte"},
        {3045, "Werte der Gegner"},
        {3046, "Wert"},
        {3047, "Spieltag"},
    };
    plan.texts.insert(plan.texts.end(), texts.begin(), texts.end());
}

void statistics_own_club_exe(PeBuilder& exe) {
    std::array<std::size_t, 8> used{};
    // The limit is 80 because the 960 bytes of a category hold 80 entries of 12. With only the two
    // ranking topics in category 1, used[1] becomes 2.
    for (std::size_t c = 0; c < used.size(); ++c) {
        // A zero caption word ends a category: the new topics go after the ones it holds.
        while (used[c] < 80 &&
               exe.peek_u32(static_cast<std::uint32_t>(kDemoStatisticsTopicTable + 960 * c + 12 * used[c] + 4)) != 0) {
            ++used[c];
        }
    }
    for (std::size_t k = 0; k < kOwnClubDemoTopics.size(); ++k) {
        const OwnClubDemoTopic& t = kOwnClubDemoTopics[k];
        if (used[t.category] >= 80) continue;
        // The increment moves on to the next row once this one is used: from used[1] = 2 the first
        // topic goes to 960 + 24 = 984 and the second to 996.
        const auto at = static_cast<std::uint32_t>(kDemoStatisticsTopicTable + 960 * t.category + 12 * used[t.category]++);
        exe.poke_u32(at, std::uint32_t{kOwnClubDemoSlot} << 16);  // min_level 0
        exe.poke_u32(at + 4, static_cast<std::uint32_t>(kDemoOwnClubTopicTexts + k));
        exe.poke_u32(at + 8, t.selector_kind | (std::uint32_t{t.page_kind} << 16));
    }
}

void statistics_own_club_files(GameInstallationPlan&) {}

void statistics_own_club_world(WorldBuilder& world) {
    Team& own = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub];
    std::size_t slot = own.get_at<records::U8>(149, "statistics_own_club_world");
    // Slot numbers count from 1, so 0 means no record; a number past the end of the list is
    // treated the same way.
    if (slot == 0 || slot > world.extras.size()) {
        // No record yet: the first one no club refers to.
        std::vector<bool> taken(world.extras.size() + 1, false);
        for (const Team& t : world.teams) {
            const std::size_t s = t.get_at<records::U8>(149, "statistics_own_club_world");
            if (s < taken.size()) taken[s] = true;
        }
        slot = 1;
        while (slot < taken.size() && taken[slot]) ++slot;
        // The search ends at size + 1 when no record is free: with three taken records slot is 4,
        // and one new record makes that number valid.
        if (slot > world.extras.size()) world.extras.emplace_back();
        put_u8(own, 149, static_cast<std::uint8_t>(slot));
    }
    // Bound only after the list may have grown; record number slot has index slot - 1.
    Extra& extra = world.extras[slot - 1];

    // The goal list: the first squad players' goals (league, cup, friendlies) and matches.
    const std::uint16_t squad = own.get_at<records::U16>(242, "statistics_own_club_world");
    const std::array<std::array<std::int16_t, 4>, 3> goals = {{{5, 1, 1, 9}, {3, 0, 2, 8}, {1, 0, 0, 0}}};
    // A squad of fewer than three players gives fewer entries, and an id outside the player list
    // leaves its entry untouched.
    for (std::size_t i = 0; i < goals.size() && i < squad; ++i) {
        const std::uint16_t id = own.get_at<records::U16>(static_cast<std::int64_t>(466 + 2 * i), "statistics_own_club_world");
        if (id >= world.players.size()) continue;
        own_club_demo_goal(extra, i, world.players[id], static_cast<std::uint16_t>(goals[i][0]),
                           static_cast<std::uint16_t>(goals[i][1]), static_cast<std::uint16_t>(goals[i][2]), goals[i][3]);
    }

    // Four player moves, oldest first: a buy, a sale, a youth player and a loan.
    const std::array<OwnClubDemoMove, 4> moves = {{
        {static_cast<std::int16_t>(kSavedSeasonYear - 1), 6, 1, static_cast<std::uint8_t>(kSavedNation), 3, 3, 1200},
        {static_cast<std::int16_t>(kSavedSeasonYear - 1), 255, 2, static_cast<std::uint8_t>(kSavedNation), 0, 4, 800},
        {static_cast<std::int16_t>(kSavedSeasonYear), 17, 6, 0, 0, 2, 0},
        {static_cast<std::int16_t>(kSavedSeasonYear), 9, 3, static_cast<std::uint8_t>(kSavedNation), 1, 3, 150},
    }};
    // The count sits right before the entries, which begin at 3520, and has to match the number
    // the loop writes.
    put_i16(extra, 3518, static_cast<std::int16_t>(moves.size()));
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const OwnClubDemoMove& m = moves[i];
        const std::size_t at = 3520 + 20 * i;
        put_i16(extra, at, m.year);
        put_u8(extra, at + 2, m.number);
        put_u8(extra, at + 3, m.kind);
        put_u8(extra, at + 8, m.country);
        put_i16(extra, at + 10, m.club);
        put_u8(extra, at + 13, m.position);
        put_i32(extra, at + 16, m.amount);
        // The names of squad players further down the list.
        const std::size_t place = 3 + i;
        // Places 3 to 6 come behind the three scorers at 0 to 2. In a smaller squad the two name
        // words stay as they are.
        if (place < squad) {
            const std::uint16_t id =
                own.get_at<records::U16>(static_cast<std::int64_t>(466 + 2 * place), "statistics_own_club_world");
            if (id < world.players.size()) {
                put_u16(extra, at + 4, world.players[id].get_at<records::U16>(414, "statistics_own_club_world"));
                put_u16(extra, at + 6, world.players[id].get_at<records::U16>(416, "statistics_own_club_world"));
            }
        }
    }

    // The season series and the per-match-day values of the club and its opponents (bit 7 a
    // flag), for every match day of the season.
    for (std::size_t d = 0; d < 46; ++d) {
        // The four series of 46 bytes lie end to end (2692 + 46 = 2738), so a larger d would run
        // into the next one. Here even days carry the flag: day 0 gives 0x85, day 1 gives 6.
        put_u8(extra, 2692 + d, static_cast<std::uint8_t>((d % 2 == 0 ? 0x80 : 0) | (5 + d % 4)));
        put_u8(extra, 2738 + d, static_cast<std::uint8_t>(3 + d % 5));
        put_u8(extra, 2784 + d, static_cast<std::uint8_t>(40 + 3 * (d % 7)));
        put_u8(extra, 2830 + d, static_cast<std::uint8_t>(60 - 2 * (d % 9)));
    }

    // A second human manager, of club 1 of the saved nation: the comparison's other column.
    Manager& second = world.managers.at(1);
    put_text(second, 0, "Erik");
    put_text(second, 10, "Brenner");
    put_u16(second, 30, kSavedNation);
    put_u16(second, 32, kDemoSecondHumanClub);
    put_u8(second, 34, 3);
    // Nation and club repeat what the manager record holds at 30 and 32, so the two places must be
    // changed together.
    put_u8(world.globals, 98, static_cast<std::uint8_t>(kSavedNation));
    put_u16(world.globals, 100, kDemoSecondHumanClub);
    put_i16(world.globals, 122, 2);
}

void statistics_own_club_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
