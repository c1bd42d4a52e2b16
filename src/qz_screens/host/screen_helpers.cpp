/*
 * Reads the current human's records out of the shared state, the world and the base data, fills
 * list controls and builds the rows that lists show. The lookups form chains: the bounds-checked
 * human leads to the human with a club, and from there to the club's overview or Team record. A
 * missing link comes back as a null pointer or an empty optional and is passed on, so a caller
 * tests just the last result. The pointers refer to records that the state, world or base data
 * still owns. The row builders keep the order of their input and carry original positions where
 * rows are filtered.
 */
#include "qz_screens/host/screen_helpers.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "qz_core/statistics/entries.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/rules/market.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/honours/market.hpp"

namespace qz::screen {

// The result also serves as an index into the view's states, which are matched to the template's
// controls by position. The view may hold fewer states, so callers compare the index with the
// states' size first.
std::optional<std::size_t> control_index(const DialogTemplate& dialog_template, std::uint16_t id) {
    const auto& controls = dialog_template.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id == id) return i;
    }
    return std::nullopt;
}

// An empty `what` is found at position 0, so `with` is then put in front of the text;
// `replace_all` leaves the text alone in that case.
std::string replace_first(std::string text, std::string_view what, std::string_view with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

std::string replace_all(std::string text, std::string_view what, std::string_view with) {
    // An empty `what` would match at every position and the loop below would never end.
    if (what.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains `what` cannot
    // loop: "aba" with "a" replaced by "aa" becomes "aabaa" and stops.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}
const HumanManager* current_human(const GameState& game) {
    return game.current_human < game.humans.size() ? &game.humans[game.current_human] : nullptr;
}

const HumanManager* current_human(const SharedState& state) { return state.game ? current_human(*state.game) : nullptr; }

HumanManager* current_human(SharedState& state) {
    // `as_const` selects the const overload; without it this function would call itself without
    // end. The cast then takes off the const added here. The other changeable lookups in this
    // namespace that use `as_const` work the same way.
    return const_cast<HumanManager*>(current_human(std::as_const(state)));
}

const HumanManager* current_club_human(const SharedState& state) {
    const HumanManager* human = current_human(state);
    return human != nullptr && human->has_club != 0 ? human : nullptr;
}

const ClubOverview* own_club_overview(const SharedState& state) {
    const HumanManager* human = current_club_human(state);
    if (human == nullptr) return nullptr;
    // `state.game` needs no check of its own: a human was found, which happens only with a game
    // present.
    const auto& overviews = state.game->club_overviews;
    const auto found = overviews.find(ClubKey{human->country, human->club});
    return found == overviews.end() ? nullptr : &found->second;
}

ClubOverview* own_club_overview(SharedState& state) {
    return const_cast<ClubOverview*>(own_club_overview(std::as_const(state)));
}

const Manager* current_manager(const SharedState& state) {
    if (!state.world || !state.game) return nullptr;
    // The human's index and the manager's index are different numbers. `human_slot` maps one to
    // the other, and the result is still compared with the manager list before it is used.
    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    if (!slot || *slot >= state.world->managers.size()) return nullptr;
    return &state.world->managers[*slot];
}

Manager* current_manager(SharedState& state) { return const_cast<Manager*>(current_manager(std::as_const(state))); }

const CountryData* base_country(const BaseData& base, std::uint64_t country) { return base.country_entry(country); }

const CountryData* base_country(const Game& game, std::uint64_t country) {
    const BaseData* base = game.base().get();
    return base != nullptr ? base_country(*base, country) : nullptr;
}

std::optional<std::string> base_club_name(const Game& game, std::uint64_t country, std::uint64_t club) {
    const CountryData* entry = base_country(game, country);
    // The club is compared in its full 64 bits before it is used as an index, so a large number
    // cannot shrink into a valid one.
    if (entry == nullptr || club >= entry->clubs.size()) return std::nullopt;
    return entry->clubs[club].name;
}

const Team* base_club_team(const BaseData& base, const World& world, std::uint64_t country, std::uint64_t club) {
    const CountryData* entry = base_country(base, country);
    // The cast below keeps 16 bits. Without this limit club 65536 would turn into club 0 and
    // return another club's record.
    if (entry == nullptr || club > 0xFFFF) return nullptr;
    return lookups::country_team(world, entry->nation_id, static_cast<std::uint16_t>(club));
}

Team* base_club_team_mut(const BaseData& base, World& world, std::uint64_t country, std::uint64_t club) {
    return const_cast<Team*>(base_club_team(base, std::as_const(world), country, club));
}

const Team* base_club_team(const Game& game, const World* world, std::uint64_t country, std::uint64_t club) {
    const BaseData* base = game.base().get();
    if (base == nullptr || world == nullptr) return nullptr;
    return base_club_team(*base, *world, country, club);
}

const Team* active_club_record(const Game& game, const SharedState& state) {
    const HumanManager* human = current_club_human(state);
    // The world has to be present before `&*state.world` below; dereferencing an empty holder just
    // to pass a pointer is not allowed.
    if (human == nullptr || !state.world) return nullptr;
    return base_club_team(game, &*state.world, human->country, human->club);
}

const Team* active_club_record(const ScreenContext& context) { return active_club_record(context.game, context.state); }

Team* active_club_record_mut(ScreenContext& context) {
    const Team* team = active_club_record(context);
    if (team == nullptr) return nullptr;
    // A team was found, so the world is known to be present and can be dereferenced without
    // another check.
    return lookups::country_team_mut(*context.state.world, team->country(), team->club_number());
}

ValuationInput contract_valuation_input(const PlayerView& view, const Player& player,
                                        std::span<const std::uint16_t> lineup, const Date& today) {
    const std::uint8_t position = view.identity.position_class;
    // The checks run from left to right, so `lineup` is read only at an index it has. With
    // position 4 the player counts as regular when lineup[4] equals his person link; position 11
    // or a shorter line-up gives 0.
    const bool regular = position <= 10 && position < lineup.size() && lineup[position] == player.person_link();
    ValuationInput input = players::valuation_input(player, age_on(view.identity.birth_date, today), regular ? 1 : 0);
    // These assignments come after `valuation_input` so that the view's strength and position
    // replace whatever it set.
    input.strength = view.identity.strength;
    input.position = position;
    return input;
}

// Today's date enters twice: whole for the player's age, and as the month alone for the value
// rules.
std::uint64_t player_contract_value(const Game& game, const PlayerView& view, const Player& player,
                                    std::span<const std::uint16_t> lineup, std::int32_t years, const Date& today) {
    const ValuationInput input = contract_valuation_input(view, player, lineup, today);
    if (!game.base()) return 0;  // a game made of values at hand, without rules
    return game.base()->rules.value.contract_value(input, years, today.month);
}

void set_list_items(View& view, const DialogTemplate& dialog_template, std::uint16_t control_id,
                    std::vector<std::string> items, std::span<const float> tab_stops) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        if (dialog_template.controls[i].id != control_id) continue;
        if (i >= view.states.size()) return;
        auto* list = view.states[i].as<widget::List>();
        if (list == nullptr) return;
        // Must stay ahead of the move below, because `items` can no longer be asked whether it is
        // empty once its contents have gone to the list.
        list->selected = items.empty() ? std::nullopt : std::optional<std::size_t>(0);
        list->first_row = 0;
        list->items = std::move(items);
        list->tab_stops.assign(tab_stops.begin(), tab_stops.end());
        return;
    }
}

bool is_overlay_dialog(std::uint16_t dialog) { return dialog == 381 || dialog == 483 || dialog == 504; }

std::vector<std::size_t> applicable_statistics_entries(std::span<const StatisticsEntry> entries,
                                                       const statistics::TopicContext& context,
                                                       std::int16_t value, std::size_t start) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (statistics::topic_applies(context, value, std::span<const std::uint8_t, 12>(entries[i]))) {
            // `start` lets a caller pass a slice of a larger table and get positions in the whole:
            // with start 20 and matches at 0 and 2 the result is 20 and 22.
            positions.push_back(start + i);
        }
    }
    return positions;
}

std::vector<std::string> text_range(const Game& game, std::uint16_t first, std::uint16_t last) {
    std::vector<std::string> texts;
    // The counter is wider than the ids on purpose: with `last` at 65535 a 16-bit counter would
    // wrap to 0 and the loop would not end.
    for (std::uint32_t id = first; id <= last; ++id) texts.push_back(game.text(static_cast<std::uint16_t>(id)));
    return texts;
}

std::vector<std::string> bit_texts(std::span<const std::uint16_t> words, std::size_t bit_count,
                                   std::span<const std::uint16_t> ids, const Game& game) {
    std::vector<std::string> texts;
    for (std::uint16_t word : words) {
        // The limit of 16 keeps the shift within the word when `bit_count` is larger.
        for (std::size_t b = 0; b < bit_count && b < 16; ++b) {
            if ((word >> b & 1u) == 0) continue;
            // Each word starts again at ids[0]. Word 5 has bits 0 and 2 set; with two ids it gives
            // the text of ids[0] and an empty string, so the number of texts still equals the
            // number of bits found.
            texts.push_back(b < ids.size() ? game.text(ids[b]) : std::string());
        }
    }
    return texts;
}

std::vector<std::string> grounds_item_rows(std::span<const std::uint8_t> grounds_record, const Game& game) {
    const auto items = grounds::item_table();
    std::vector<std::int32_t> counts;
    counts.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) counts.push_back(grounds::item_count(grounds_record, i));
    return grounds_item_rows(counts, items, game);
}

std::vector<std::string> grounds_item_rows(std::span<const std::int32_t> counts,
                                           std::span<const grounds::GroundsItem> items, const Game& game) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < items.size() && i < counts.size(); ++i) {
        if (counts[i] <= 0) continue;
        // Widened before the multiplication, so 50,000 items at 100,000 each give 5,000,000,000
        // rather than overflow 32 bits.
        const std::int64_t total = std::int64_t{counts[i]} * items[i].price;
        rows.push_back(fmt::format("{}\t{}\t{}", game.text(items[i].text_id), counts[i], money_text(game, total)));
    }
    return rows;
}

std::vector<MarketRecordRow> market_record_rows(std::span<const Share> shares, bool group, const MarketGrades& grades) {
    std::vector<MarketRecordRow> rows;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Share& share = shares[i];
        if (share.marker_is_one != group) continue;
        // `i` counts all shares, not rows. If shares 1 and 2 belong to the wanted group, rows 0
        // and 1 carry positions 1 and 2, which lead back to the right share.
        rows.push_back(MarketRecordRow{screens::honours::market::row_cells(share), i,
                                       market::grade_for_value(grades.thresholds, grades.values, share.change)});
    }
    return rows;
}

namespace {

// Calls `take` for every entry the folder's listing gives; a folder that cannot be listed gives
// none, and the listing ends where the platform cannot go on.
template <typename Take>
void each_entry(const std::filesystem::path& folder, Take take) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        // Looks at the error of the preceding increment before the iterator is dereferenced again.
        if (error) return;
        take(*it);
    }
}

}  // namespace

std::vector<screens::save::SaveEntry> saved_game_entries(const std::filesystem::path& folder) {
    std::vector<screens::save::SaveEntry> entries;
    each_entry(folder, [&](const std::filesystem::directory_entry& entry) {
        // Leaves only this call of the lambda; the walk goes on with the next entry. Testing the
        // extension first avoids reading headers of other files.
        if (!screens::save::has_save_extension(entry.path())) return;
        if (auto save = screens::save::read_header(entry)) entries.push_back(std::move(*save));
    });
    return entries;
}

std::vector<std::filesystem::directory_entry> saved_game_entries(const std::filesystem::path& folder,
                                                                 std::string_view extension) {
    std::vector<std::filesystem::directory_entry> entries;
    each_entry(folder, [&](const std::filesystem::directory_entry& entry) {
        if (auto kept = screens::save::entry_with_extension(entry, extension)) entries.push_back(std::move(*kept));
    });
    return entries;
}

}  // namespace qz::screen
