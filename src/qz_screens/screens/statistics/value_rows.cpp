/*
 * Builds the tab-joined rows of the player, person, transfer, honour and numbered value pages, and
 * orders a squad for the ranking pages. Each row builder formats one line at a time and appends it
 * through value_row_push, leaving rows already in the output untouched. The small helpers at the
 * top give the builders the same rank, managed club test, club name and initial. The order of the
 * cells is fixed by each format string, so a change there moves the page's columns.
 */
#include "qz_screens/screens/statistics/value_rows.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"

namespace qz::screens::statistics {

namespace {

constexpr Rgb kValueRowRed{255, 0, 0};
constexpr Rgb kValueRowBlue{0, 0, 255};

// The position is zero-based within the page: offset 20 and position 0 give rank 21.
std::int64_t value_row_rank(std::int64_t offset, std::size_t p) { return offset + static_cast<std::int64_t>(p) + 1; }

// Both country and club must match, since the club number is compared only within its country.
// Without a managed club no row matches.
bool value_row_managed(std::optional<ClubKey> managed, std::uint16_t country, std::int64_t club) {
    return managed && managed->country == country && std::int64_t{managed->club} == club;
}

std::string value_row_club(const Game& game, const World& world, std::uint16_t country, std::int64_t club) {
    return game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world);
}

// The first character of a name (one UTF-8 sequence); empty for an empty name.
std::string_view value_row_initial(std::string_view name) {
    if (name.empty()) return name;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so "Ö" (C3 96) is taken as two bytes
    // and not cut in half. The result is a view into the name, which must outlive it.
    std::size_t n = 1;
    while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
    return name.substr(0, n);
}

}  // namespace

void value_row_push(Rows& out, std::string text, Rgb colour) {
    widget::TableRow& row = out.emplace_back();
    row.text = std::move(text);
    row.text_colour = colour;
}

void player_value_rows(const World& world, std::span<const PlayerValue> entries, std::size_t limit, Rows& out) {
    const std::size_t n = std::min(entries.size(), limit);
    out.reserve(out.size() + n);
    for (std::size_t p = 0; p < n; ++p) {
        const PlayerValue& e = entries[p];
        // The stored id is read as the u16 it names, as the players list counts them.
        const auto name = lookups::player_name(world, static_cast<std::uint16_t>(e.player));
        // An id without a name still makes a row, with an empty first cell.
        value_row_push(out, fmt::format("{}\t{}", name.value_or(std::string()), e.value));
    }
}

void person_club_value_rows(const Game& game, const World& world,
                            std::span<const qz::statistics::PersonClubRow> entries, std::int64_t rank_offset, bool club,
                            std::uint16_t country, std::optional<ClubKey> managed, Rows& out) {
    out.reserve(out.size() + entries.size());
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const qz::statistics::PersonClubRow& e = entries[p];
        const std::string name = text_pair(world, e.first_name, e.surname);
        // The two layouts differ in the order of the values as well as in the club cells: with a
        // club value_c comes first, without one it comes last.
        if (club) {
            value_row_push(out,
                           fmt::format("{}.\t{}\t{}\t{}\t{}\t{}\t{}", value_row_rank(rank_offset, p), name,
                                       value_row_club(game, world, country, e.club), e.mark ? "*" : " ", e.value_c,
                                       e.value_a, e.value_b),
                           value_row_managed(managed, country, e.club) ? kValueRowBlue : Rgb{0, 0, 0});
        } else {
            // The closing tab makes the empty sixth cell.
            value_row_push(out, fmt::format("{}.\t{}\t{}\t{}\t{}\t", value_row_rank(rank_offset, p), name, e.value_a,
                                            e.value_b, e.value_c));
        }
    }
}

void person_club_count_rows(const Game& game, const World& world,
                            std::span<const qz::statistics::PlayerCountsRow> entries, std::int64_t rank_offset,
                            bool full_name, std::uint16_t country, std::size_t counts, int colour_mode,
                            std::optional<ClubKey> managed, Rows& out) {
    out.reserve(out.size() + entries.size());
    // Caps the index into the entry's counts at 5, whatever number the caller asks for.
    const std::size_t shown = std::min<std::size_t>(counts, 6);
    // One buffer serves all rows. The writes append to it, so it must be cleared after each row or
    // the next would begin with the previous row's text.
    fmt::memory_buffer text;
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const qz::statistics::PlayerCountsRow& e = entries[p];
        auto it = fmt::format_to(std::back_inserter(text), "{}.\t", value_row_rank(rank_offset, p));
        if (full_name) {
            it = fmt::format_to(it, "{}", text_pair(world, e.first_name, e.surname));
        } else {
            // Name index 0 stands for no name and is not looked up.
            const std::string first = e.first_name != 0 ? lookups::name(world, e.first_name) : std::string();
            const std::string surname = e.surname != 0 ? lookups::name(world, e.surname) : std::string();
            // Without a first name the surname stands alone, with no comma. The initial gets no
            // point here, unlike in the transfer rows.
            if (first.empty()) it = fmt::format_to(it, "{}", surname);
            else it = fmt::format_to(it, "{}, {}", surname, value_row_initial(first));
        }
        it = fmt::format_to(it, "\t{}", value_row_club(game, world, country, e.club));
        for (std::size_t c = 0; c < shown; ++c) it = fmt::format_to(it, "\t{}", e.counts[c]);
        Rgb colour{0, 0, 0};
        if (value_row_managed(managed, country, e.club)) colour = colour_mode == 1 ? kValueRowRed : kValueRowBlue;
        value_row_push(out, fmt::to_string(text), colour);
        text.clear();
    }
}

void person_mark_rows(const World& world, std::span<const qz::statistics::PersonMarkRow> entries,
                      std::int64_t rank_offset, Rows& out) {
    out.reserve(out.size() + entries.size());
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const qz::statistics::PersonMarkRow& e = entries[p];
        value_row_push(out, fmt::format("{}.\t{}\t{}\t{}", value_row_rank(rank_offset, p),
                                        text_pair(world, e.first_name, e.surname), e.value, e.mark ? "*" : " "));
    }
}

void value_average_rows(std::span<const std::int32_t> values, std::int64_t rank_offset, double divisor, Rows& out) {
    out.reserve(out.size() + values.size());
    for (std::size_t p = 0; p < values.size(); ++p) {
        // The total 51 over a divisor of 34 shows as 1.5. The test for 0 keeps infinity and NaN
        // out of the cell.
        const double average = divisor != 0.0 ? static_cast<double>(values[p]) / divisor : 0.0;
        value_row_push(out, fmt::format("{}.\t{}\t{}", value_row_rank(rank_offset, p), values[p], float_text(average, 1)));
    }
}

void player_ranking_rows(const World& world, std::span<const std::uint16_t> players, std::int64_t rank_offset,
                         const PlayerText& value, Rows& out) {
    out.reserve(out.size() + players.size());
    for (std::size_t p = 0; p < players.size(); ++p) {
        const std::uint16_t id = players[p];
        // Checked before the player list is indexed below. An id that is no player keeps its row
        // and rank, with name and value empty, so the ranks have no gaps.
        const bool known = id != 0 && id < world.players.size();
        const auto name = known ? lookups::player_name(world, id) : std::nullopt;
        // The value function may itself be empty. It is tested first because calling an empty
        // std::function throws.
        value_row_push(out, fmt::format("{}.\t{}\t{}", value_row_rank(rank_offset, p), name.value_or(std::string()),
                                        known && value ? value(world.players[id]) : std::string()));
    }
}

// Ids and keys are kept in two parallel lists, so every key is computed once and each swap must be
// made in both.
std::vector<std::uint16_t> rank_team_players(const Team& team, const PlayerBlocks& players,
                                             const std::function<bool(const Player&)>& keep,
                                             const std::function<std::int64_t(const Player&)>& key) {
    const auto squad = team.squad();
    std::vector<std::uint16_t> ids;
    std::vector<std::int64_t> keys;
    ids.reserve(squad.size());
    keys.reserve(squad.size());
    for (const std::uint16_t id : squad) {
        const bool player = id != 0 && id < players.size();
        // The filter is asked only about real players, so an id that is no player always stays in.
        // An empty filter keeps everyone.
        if (player && keep && !keep(players[id])) continue;
        ids.push_back(id);
        // Key 0 places an id that is no player ahead of players with negative keys. Without a key
        // function all keys are 0 and the squad order stays.
        keys.push_back(player && key ? key(players[id]) : 0);
    }
    // The classic exchange sort: each position against every later one, swapped when the later
    // key is larger. Equal keys can change places; the pages show them in this order.
    for (std::size_t j = 0; j + 1 < ids.size(); ++j) {
        // Keys 1, 1, 2 for A, B, C show the effect: C changes places with A, giving C, B, A, so B
        // now stands before A. A stable sort would give C, A, B. The bound j + 1 also keeps an
        // empty list from wrapping below zero.
        for (std::size_t k = j + 1; k < ids.size(); ++k) {
            if (keys[j] < keys[k]) {
                std::swap(keys[j], keys[k]);
                std::swap(ids[j], ids[k]);
            }
        }
    }
    return ids;
}

// A fee of 1205 gives "12.05 Mio", 100 gives "1.00 Mio" and 99 gives "990.000". The two-digit
// padding keeps 1205 from reading "12.5".
std::string transfer_fee_text(std::uint32_t fee) {
    if (fee >= 100) return fmt::format("{}.{:02} Mio", fee / 100, fee % 100);
    if (fee >= 1) return fmt::format("{}.000", 10 * fee);
    return "0";
}

void rows_texts_b(const Game& game, const World& world, std::span<const qz::statistics::TransferRow> entries,
                  std::int64_t rank_offset, Rows& out) {
    // Indexed by the position code. The text ids are not in ascending order, so they can't be
    // computed from the code.
    static constexpr std::array<std::uint16_t, 11> kPositionTexts = {1090, 1134, 1135, 1138, 1136, 1137,
                                                                     1140, 1139, 1141, 1142, 1143};
    std::size_t made = 0;
    for (const qz::statistics::TransferRow& e : entries) {
        // A first name index of 0 marks an unused entry. It is skipped without raising the rank,
        // so the ranks follow the rows made and not the entry positions.
        if (e.first_name == 0) continue;
        const std::string first = lookups::name(world, e.first_name);
        // A view into the string above, which therefore has to stay a named local until the row is
        // formatted.
        const std::string_view initial = value_row_initial(first);
        const std::string position =
            e.position < kPositionTexts.size() ? game.text(kPositionTexts[e.position]) : std::string();
        value_row_push(out, fmt::format("{}.\t{}, {}.\t{}\t{}\t{}\t{}\t{}", value_row_rank(rank_offset, made++),
                                        e.surname != 0 ? lookups::name(world, e.surname) : std::string(),
                                        initial.empty() ? std::string_view(" ") : initial, position, e.value,
                                        transfer_fee_text(e.fee),
                                        value_row_club(game, world, e.first_country, e.first_club),
                                        value_row_club(game, world, e.second_country, e.second_club)));
    }
}

void rows_money_b(const Game& game, const World& world, std::span<const league_blocks::SeasonFixture> matches,
                  std::uint16_t country, std::span<const std::int32_t> first, std::span<const std::int32_t> second,
                  Rows& out) {
    constexpr std::size_t kListValues = 23;
    std::size_t n = 0;
    for (const league_blocks::SeasonFixture& m : matches) {
        if (!m.home) continue;
        // The index counts home matches, not list positions: in away, home, away, home the fourth
        // match takes value 1 of both lists. A list that ends early gives 0, and the row is still
        // made.
        const std::int32_t a = n < kListValues && n < first.size() ? first[n] : 0;
        const std::int32_t b = n < kListValues && n < second.size() ? second[n] : 0;
        value_row_push(out, fmt::format("{}\t{}\t{}", value_row_club(game, world, country, m.opponent),
                                        thousands_text(a), money_text(game, b)));
        // Reached only for home matches, which keeps the values aligned with the rows.
        ++n;
    }
}

void season_honour_rows(const Game& game, const World& world, std::span<const qz::statistics::ClubMatchRow> entries,
                        Rows& out) {
    out.reserve(out.size() + entries.size());
    const BaseData* base = game.base().get();
    const auto nation = [base](std::uint16_t n) { return base ? std::string(base->nation_name(n)) : std::string(); };
    for (const qz::statistics::ClubMatchRow& e : entries) {
        // The honour entries keep the person's name index at 20 and two bytes at 22.
        const auto low = static_cast<std::uint8_t>(e.value_22 & 0xFF);
        // The low byte is the nation in brackets, the high byte the last cell: 0x0312 gives nation
        // 18 and the number 3.
        const auto high = static_cast<std::uint8_t>(e.value_22 >> 8);
        value_row_push(out, fmt::format("{}\t{}\t{} ({})\t{}", static_cast<std::int16_t>(e.season), nation(e.nation),
                                        lookups::name(world, e.value_20), nation(low), high));
    }
}

void numbered_amount_rows(std::span<const std::int32_t> amounts, std::size_t first, std::size_t end,
                          std::int64_t threshold, Rows& out) {
    // With `first` at or past the clamped end no row is made.
    end = std::min({end, amounts.size(), std::size_t{24}});
    for (std::size_t i = first; i < end; ++i) {
        // The number follows the position in the list, not the row: with `first` 12 the rows start
        // at "13.". An amount equal to the threshold is already red.
        value_row_push(out, fmt::format("{}.\t{}", i + 1, thousands_text(amounts[i])),
                       amounts[i] >= threshold ? kValueRowRed : Rgb{0, 0, 0});
    }
}

std::vector<std::string> collect_name_cells(const Game& game, std::uint16_t mask, unsigned first_bit,
                                            unsigned end_bit, std::span<const std::uint16_t> texts, std::size_t limit) {
    std::vector<std::string> cells;
    // The mask has 16 bits, so later ones are not tested. The limit counts texts collected, not
    // bits tested: mask 0x0005 over bits 0 to 2 with limit 1 gives only the text of bit 0.
    for (unsigned bit = first_bit; bit < std::min(end_bit, 16u) && cells.size() < limit; ++bit) {
        if ((mask & (1u << bit)) == 0) continue;
        // The text list is indexed by the bit number itself, not by its distance from `first_bit`.
        cells.push_back(game.text(bit < texts.size() ? texts[bit] : 0));
    }
    return cells;
}

}  // namespace qz::screens::statistics
