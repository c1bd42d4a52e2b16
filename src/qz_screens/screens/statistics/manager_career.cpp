/*
 * Builds the text rows of the career table from one ManagerStats record and shows them under a
 * fixed heading. The page takes the active club's record, manager_career_rows reads it through the
 * accessors in ms, and the small helpers turn ids, codes and packed scores into text. A row is one
 * string in which each tab moves on to the next column stop, so the texts, the tabs added here and
 * the stop lists have to agree. Rows appear in the order they are added, and the world is only
 * read.
 */
#include "qz_screens/screens/statistics/manager_career.hpp"

#include <array>
#include <string>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

namespace ms = ::qz::statistics;

constexpr auto kCareerRight = ColumnAlign::right;
constexpr std::uint32_t career_stop(std::uint32_t left, std::uint32_t width, ColumnAlign align = ColumnAlign::left) {
    return column_word(left, align, width);
}
const std::vector<std::uint32_t> kCareerStandard = {career_stop(0, 120), career_stop(120, 0)};
// Fits the rows of career_event: the heading text stands at 0, then the first score right-aligned
// at 112, the colon at 130, the second score at 135, the name at 150 and the bracketed ordinal
// right-aligned at 300.
const std::vector<std::uint32_t> kCareerEvents = {career_stop(0, 112),   career_stop(112, 15, kCareerRight),
                                                  career_stop(130, 0),   career_stop(135, 15),
                                                  career_stop(150, 0),   career_stop(300, 30, kCareerRight)};
const std::vector<std::uint32_t> kCareerFigures = {career_stop(0, 120), career_stop(120, 40), career_stop(160, 40)};
constexpr std::array<std::uint32_t, 1> kCareerHeadingStops = {career_stop(0, 0)};

constexpr std::uint16_t kCareerHeading = 2977;
// Indexed by the rating. The ids do not run in sequence (rating 6 gives 2599, rating 7 gives
// 2591), so they cannot be computed from a base id.
constexpr std::array<std::uint16_t, 15> kCareerRatingTexts = {2585, 2586, 2587, 2588, 2589, 2590, 2599, 2591,
                                                              2592, 2593, 2594, 2595, 2596, 2597, 2598};
// Indexed by the note kind, 1 to 5; the 0 in front only fills the slot of kind 0, which
// career_note rejects.
constexpr std::array<std::uint16_t, 6> kCareerNoteTexts = {0, 2602, 2603, 2604, 2605, 2606};

// A classic text with its backslash-t pairs as tabs.
std::string career_text(const Game& game, std::uint32_t id) {
    // Without this test the cast would wrap a larger id round to some other text.
    if (id > 0xFFFF) return {};
    return text_with_tabs(game.text(static_cast<std::uint16_t>(id)));
}

// The tabs are replaced before the values go in, so text_with_tabs never sees a player or league
// name.
std::string career_fill(const Game& game, std::uint32_t id, std::vector<std::string> values) {
    return fill_placeholders(career_text(game, id), values);
}

// An unknown player gives an empty string, so the row around it is still built.
std::string career_player(const World& world, std::uint16_t id) {
    return lookups::player_name(world, id).value_or(std::string());
}

std::string career_ordinal(std::uint32_t n) { return std::to_string(n) + "."; }

// The first (0) or second (1) of the Countries record's two texts, without the tab replacement.
std::string career_country_text(const World& world, std::size_t which) { return world.countries.texts()[which]; }

// The competition of the last match: the league of club A for a code below 63, else the text
// its kind and sub-kind bits choose.
std::string career_competition(const ms::ManagerStats& stats, const Game& game, const World& world) {
    // The comparison is signed, so a word with its top bit set also takes the league branch.
    const std::int32_t c = ms::manager_word_32(stats);
    if (c < 63) {
        const ms::ClubRefs refs = ms::manager_club_refs(stats);
        std::optional<LeagueBlock> league;
        if (const Team* team = lookups::country_team(world, refs.country_a, refs.club_a)) {
            league = league_blocks::league_block(world, refs.country_a, team->league());
        }
        // A missing team or league still gives the league text, with an empty name and "0." for
        // the match day.
        if (!league) return career_fill(game, 2458, {std::string(), "0."});
        return career_fill(game, 2458,
                           {league->name(), career_ordinal(static_cast<std::uint8_t>(league->matchdays_played()))});
    }
    const std::uint32_t code = static_cast<std::uint32_t>(c);
    // These kinds are decided by bits 24 to 30 alone; 0x10000005 gives text 2479 whatever its
    // lower bits hold.
    switch (code & 0x7F000000u) {
        case 0x01000000u: return career_text(game, 3611);
        case 0x10000000u: return career_text(game, 2479);
        case 0x20000000u: return career_text(game, 2485);
        case 0x30000000u: return career_text(game, 2478);
        case 0x40000000u: return career_text(game, 2477);
        default: break;
    }
    // The remaining kinds also look at bits 8 to 10: 0x50000100 passes the first switch without a
    // match and takes the second Countries text here. Kinds 0x60 and 0x70 match only while those
    // three bits are 0; any other combination gives an empty string.
    switch (code & 0x7F000700u) {
        case 0x50000100u: return career_country_text(world, 1);
        case 0x50000200u: return career_text(game, 2481);
        case 0x50000400u:
        case 0x50000700u: return career_country_text(world, 0);
        case 0x60000000u: return career_text(game, 2484);
        case 0x70000000u: return career_text(game, 2483);
        default: return {};
    }
}

std::string career_pairing(const ms::ManagerStats& stats, const Game& game, const World& world) {
    const ms::ClubRefs r = ms::manager_club_refs(stats);
    const std::string a = game.club_name(static_cast<std::uint8_t>(r.country_a), static_cast<std::int16_t>(r.club_a), &world);
    const std::string b = game.club_name(static_cast<std::uint8_t>(r.country_b), static_cast<std::int16_t>(r.club_b), &world);
    // The limit of 63 is the one career_competition uses for league matches, so both must change
    // together. Only league matches carry the bracketed text behind each club.
    if (ms::manager_word_32(stats) >= 63) return a + " - " + b;
    return a + " (" + club_text_1058(world, game, r.country_a, r.club_a) + ") - " + b + " (" +
           club_text_1058(world, game, r.country_b, r.club_b) + ")";
}

// The name of human manager `p` (1..4) while he takes part; text 1996 otherwise.
std::string career_manager_name(const Game& game, const World& world, std::uint16_t p) {
    // `p` counts from 1 and the slots from 0; the range test comes first so that 0 cannot wrap in
    // the subtraction.
    if (p >= 1 && p <= 4) {
        const std::size_t k = p - 1u;
        if (world.globals.human_slots()[k] > 0 && k < world.managers.size()) {
            return world.managers[k].first_name() + " " + world.managers[k].last_name();
        }
    }
    return career_text(game, 1996);
}

// An empty result tells the caller to add no row. The kind test also bounds the index into
// kCareerNoteTexts and leaves kind 5 as the only one to reach the default case, where person_p is
// a manager number from 1 to 4 and not a player id.
std::string career_note(const ms::ManagerNote& note, const Game& game, const World& world) {
    if (note.kind < 1 || note.kind > 5) return {};
    const std::uint16_t text = kCareerNoteTexts[note.kind];
    const std::string m = career_ordinal(note.number);
    switch (note.kind) {
        case 1:
            if (note.person_p == 0 || note.person_q == 0) return {};
            return career_fill(game, text, {career_player(world, note.person_p), career_player(world, note.person_q), m});
        case 2:
        case 3:
            if (note.person_p == 0) return {};
            return career_fill(game, text, {career_player(world, note.person_p), m});
        case 4:
            if (note.person_p == 0) return {};
            return career_fill(game, text, {career_player(world, note.person_p)});
        default: return career_fill(game, text, {career_manager_name(game, world, note.person_p), m});
    }
}

// The score packs two numbers, the first in the low byte: 0x0102 reads as 2 and 1 and shows "2 :
// 1". Kinds 0 and 5 have whole texts of their own, other kinds below 100 show score, name and
// ordinal, kind 100 shows no score, and kinds above 100 drop the ordinal.
std::string career_event(const ms::ManagerEvent& e, const Game& game, const World& world) {
    const std::string a = std::to_string(e.score & 0xFF);
    const std::string b = std::to_string(e.score >> 8);
    const std::string n = career_player(world, e.player);
    const std::string o = career_ordinal(e.ordinal);
    if (e.kind == 0) return career_fill(game, 2608, {a, b, n, o});
    if (e.kind == 5) return career_fill(game, 2607, {a, b, n, o});
    if (e.kind < 100) return a + "\t:\t" + b + "\t" + n + "\t(" + o + ")";
    if (e.kind == 100) return career_fill(game, 2981, {n, std::string()});
    return a + "\t:\t" + b + "\t" + n;
}

std::string career_money_or_dash(const Game& game, std::int32_t v) { return v != 0 ? money_text(game, v) : "-"; }

}  // namespace

std::vector<widget::TableRow> manager_career_rows(const ms::ManagerStats& stats, const Game& game,
                                                  const World& world) {
    std::vector<widget::TableRow> rows;
    const auto add = [&rows](std::string text, const std::vector<std::uint32_t>& stops) {
        widget::TableRow row;
        row.text = std::move(text);
        row.column_words = stops;
        row.text_colour = Rgb{0, 0, 0};
        rows.push_back(std::move(row));
    };
    // The leading tab leaves the first column empty and puts the competition at stop 120.
    std::string competition(1, '\t');
    competition += career_competition(stats, game, world);
    add(std::move(competition), kCareerStandard);

    // Bit 0x80 wins when both bits are set; with neither the suffix is empty.
    const std::uint8_t flags = stats.bytes[12];
    const std::string suffix = (flags & 0x80) != 0   ? career_text(game, 1889)
                               : (flags & 0x40) != 0 ? career_text(game, 1890)
                                                     : std::string();
    const auto goals = ms::manager_word_14(stats);
    add(career_text(game, 2978) + career_pairing(stats, game, world) + "   " + std::to_string(goals.first) + ":" +
            std::to_string(goals.second) + " " + suffix,
        kCareerStandard);

    if (const ms::SecondScore second = ms::manager_flag_12(stats); second.present) {
        add(career_fill(game, 2979, {std::to_string(second.first), std::to_string(second.second)}), kCareerStandard);
    }

    const auto events = ms::manager_list_30(stats);
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Player 0 marks an empty entry. It is passed over and does not end the list, so later
        // entries are still shown.
        if (events[i].player == 0) continue;
        // Rows after the first entry start with a tab in place of the heading text, which puts
        // their score in the second column.
        add((i == 0 ? career_text(game, 2980) : std::string("\t")) + career_event(events[i], game, world), kCareerEvents);
    }
    const auto notes = ms::manager_list_10(stats);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::string text = career_note(notes[i], game, world);
        if (text.empty()) continue;
        add((i == 0 ? career_text(game, 2982) : std::string("\t")) + text, kCareerStandard);
    }

    // Only the compared figure is printed; the capacity just picks the text. With a capacity of
    // 30000, a figure of 30000 takes text 2983 and 29999 takes 2984. A club without a stadium
    // counts as capacity 0.
    const std::int32_t compared = ms::manager_word_52(stats);
    const auto [country_c, club_c] = ms::manager_club_ref_40(stats);
    const StadiumSummary* stadium = lookups::club_stadium(world, country_c, club_c);
    const std::int32_t capacity = stadium != nullptr ? stadium->capacity : 0;
    add(career_fill(game, compared >= capacity ? 2983 : 2984, {std::to_string(compared)}), kCareerStandard);

    const std::uint8_t choice = ms::manager_text_choice(stats);
    // Choices 0 and 1 share text 2538; from 2 on the id follows the choice, so 2 gives 2539 and 3
    // gives 2540.
    add(career_text(game, 2985) + career_text(game, choice < 2 ? 2538u : 2537u + choice), kCareerStandard);

    add(career_text(game, 2986), kCareerFigures);
    const auto figures = ms::manager_career_values(stats);
    for (std::size_t k = 0; k < 4; ++k) {
        // Each row takes two neighbouring values: k = 0 fills text 2987 with figures 0 and 1, k =
        // 3 fills text 2990 with figures 6 and 7.
        add(career_fill(game, static_cast<std::uint32_t>(2987 + k),
                        {std::to_string(figures[2 * k]), std::to_string(figures[2 * k + 1])}),
            kCareerFigures);
    }

    add(career_fill(game, 2991, {money_text(game, ms::manager_money_60(stats))}), kCareerStandard);
    const auto money = ms::manager_three_values(stats);
    for (std::size_t k = 0; k < money.size(); ++k) {
        // A pair of zeros gets no row, but the text id still follows k, so the pairs after it keep
        // their own texts. If only one of the two is zero, it shows as "-".
        if (money[k].first == 0 && money[k].second == 0) continue;
        add(career_fill(game, static_cast<std::uint32_t>(2992 + k),
                        {career_money_or_dash(game, money[k].first), career_money_or_dash(game, money[k].second)}),
            kCareerStandard);
    }

    const std::uint16_t rating = ms::manager_rating_index(stats);
    // A rating past the end of the table leaves the value empty and keeps the row.
    add(career_fill(game, 2995,
                    {rating < kCareerRatingTexts.size() ? career_text(game, kCareerRatingTexts[rating]) : std::string()}),
        kCareerStandard);

    const auto brief = lookups::numbered_person_brief(world, ms::manager_entry_1102(stats));
    // The rank is read as a signed number: 3 gives text 2554, while 0 and negative values fall
    // back to 2551.
    const std::int16_t rank = static_cast<std::int16_t>(ms::manager_rank_text(stats));
    add(career_text(game, 2997) +
            career_fill(game, 2996,
                        {brief ? brief->last_name : std::string(),
                         career_text(game, rank >= 1 ? 2551u + static_cast<std::uint32_t>(rank) : 2551u)}),
        kCareerStandard);

    // This text is a printf format filled by hand: with 45, "%d%%" first becomes "45%%", and the
    // loop then reduces each doubled percent sign to one, giving "45%". A percentage of 0 gets no
    // row.
    if (const std::uint8_t percent = ms::manager_percentage(stats); percent != 0) {
        std::string text = career_text(game, 2998);
        if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(percent));
        std::string once;
        for (std::size_t i = 0; i < text.size(); ++i) {
            once += text[i];
            if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
        }
        add(std::move(once), kCareerStandard);
    }

    // The word is shown as a signed 16-bit number, so 0xFFFE reads "-2".
    add(career_fill(game, 2999, {std::to_string(static_cast<std::int16_t>(ms::manager_word_1548(stats))), std::string()}),
        kCareerStandard);
    if (const std::uint16_t player = ms::manager_player_1552(stats); player != 0) {
        add(career_fill(game, 3000, {career_player(world, player), std::string()}), kCareerStandard);
    }
    return rows;
}

// Returns false only without a world. A missing club or record still counts as a shown page, with
// the heading over an empty table.
bool manager_career_page(std::size_t first_row, ScreenContext& context, View& view) {
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    table_fill(view, d, context.game.text(kCareerHeading), kCareerHeadingStops);
    std::vector<widget::TableRow> rows;
    if (const Team* club = screen::active_club_record(context)) {
        if (const auto stats = ms::manager_stats_of_team(world, *club)) rows = manager_career_rows(*stats, context.game, world);
    }
    // Without a record the table is emptied, so no rows of the page before stay under this heading.
    show_table(first_row, view, d, {}, std::move(rows));
    return true;
}

}  // namespace qz::screens::statistics
