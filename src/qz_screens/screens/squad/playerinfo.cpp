/*
 * Shows one person at a time on four linked dialog pages and lets the user step through a list of
 * people. Opening the screen builds that list from player ids or from rows of the own squad, and
 * refresh turns the current entry into a page record, writes the shared header and calls the tab
 * function of the page in view. The arrows either move within the list and refresh, or close the
 * dialog with a request for the neighbouring page. A page may lack the world or the player record,
 * so the drawing code checks for them and then shows less.
 */
#include "qz_screens/screens/squad/playerinfo.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include <fmt/format.h>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::playerinfo {
namespace {

using screen::control_index;
using screen::control_state;
using screen::replace_first;
using screen::replace_all;

// The order matters: next_page steps through this array, so it sets the sequence of the page
// arrows.
constexpr std::array<std::uint16_t, 4> kDialogs = {kCurrentPage, kSeasonPage, kCareerPage, kPrivatePage};
// Person links of managers count from here, so link 17001 is slot 0 of the world's managers and
// 17003 is slot 2.
constexpr std::uint16_t kManagerIdsFrom = 17001;
constexpr std::uint16_t kFacePicture = 5481;

// The control ids of the header lines on one page. Each page has its own ids for the same three
// lines, and write_header picks the row by dialog number.
struct HeaderIds {
    std::uint16_t dialog, name, age, strength;
};
constexpr std::array<HeaderIds, 4> kHeaders{{
    {kCurrentPage, 4825, 4826, 4827},
    {kSeasonPage, 4851, 4852, 4853},
    {kCareerPage, 4883, 4884, 4885},
    {kPrivatePage, 4886, 5496, 4887},
}};

std::uint8_t u8(const Player& p, std::int64_t offset) { return p.get_at<records::U8>(offset, "playerinfo"); }
std::uint16_t u16(const Player& p, std::int64_t offset) { return p.get_at<records::U16>(offset, "playerinfo"); }

void set_check(const DialogTemplate& t, View& view, std::uint16_t id, bool ticked) {
    if (auto* check = control_state<widget::Check>(t, view, id)) check->checked = ticked;
}

// A text of a table of text ids; empty past the table.
std::string table_text(const Game& game, std::span<const std::uint16_t> table, std::size_t i) {
    return i < table.size() ? game.text(table[i]) : std::string();
}

const ScreenTextTables& tables_of(const Game& game) {
    // Static, because a reference to it is returned when no base data is loaded. Its tables are
    // then the default ones, and the size checks at the lookups cover short tables.
    static const ScreenTextTables kNone;
    return game.base() ? game.base()->rules.screen_texts : kNone;
}

std::string person_name_at(const PlayerPage& page, std::size_t i) {
    const auto& names = tables_of(page.game).texts_8a23b0;  // 8 groups of 100 names
    // The index is 100 times a group byte plus a name byte and can reach 25,755, far beyond the
    // names, so the check is needed for odd records.
    return i < names.size() ? names[i] : std::string();
}

std::vector<std::string> names_of(const PlayerPage& page, std::initializer_list<std::int64_t> offsets) {
    std::vector<std::string> out;
    if (page.world == nullptr || page.player == nullptr) return out;
    for (const std::int64_t at : offsets) {
        // Links without a name are left out and the rest close up, so the result can be shorter
        // than the list of offsets and positions do not tell which link a name came from.
        if (auto name = lookups::player_name(*page.world, u16(*page.player, at))) out.push_back(std::move(*name));
    }
    return out;
}

// The header lines and the face picture.
void write_header(const PlayerPage& page, View& view, std::uint16_t dialog) {
    const auto* ids = std::find_if(kHeaders.begin(), kHeaders.end(), [&](const HeaderIds& h) { return h.dialog == dialog; });
    const DialogTemplate& t = page.dialog_template;
    if (ids != kHeaders.end()) {
        std::string name = fmt::format("{} {}", page.identity.other_name, page.identity.name);
        // A negative status word means its top bit is set. The person then also has a single name,
        // which goes in quotes between the other two.
        if (page.world != nullptr && page.player != nullptr && page.player->status_word() < 0) {
            name = fmt::format("{} \"{}\" {}", page.identity.other_name,
                               lookups::name(*page.world, page.player->single_name_ref()), page.identity.name);
        }
        view.set_text(t, ids->name, std::move(name));
        const std::int32_t age = age_on(page.identity.birth_date, page.today);
        // The line takes two values through different placeholders: "%d" the age on the current
        // game date and "%s" the birth date.
        std::string age_line = replace_first(page.text(4034), "%d", std::to_string(age));
        age_line = replace_first(std::move(age_line), "%s", date_text(page.game, page.identity.birth_date));
        view.set_text(t, ids->age, std::move(age_line));
        view.set_text(t, ids->strength, replace_first(page.text(1595), "%s", std::to_string(page.identity.strength)));
    }
    if (page.player != nullptr) {
        const std::optional<Picture> picture = face_picture(page.game, *page.player);
        if (const auto i = control_index(t, kFacePicture); i && *i < view.states.size()) view.set_picture_at(*i, picture);
    }
}

}  // namespace

std::optional<Picture> face_picture(const Game& game, const Player& player) {
    const std::uint16_t w = player.word_506();
    // Three 3-bit fields of the word form one table index: bits 0-2 count 28 each, bits 12-14
    // count 7 each and bits 8-10 count 1 each. For 0x2103 that is 3 * 28 + 2 * 7 + 1 = 99. The
    // fields can reach 252, hence the check against the table's size.
    const std::size_t face = (w & 7u) * 28u + ((w >> 12) & 7u) * 7u + ((w >> 8) & 7u);
    const auto& faces = tables_of(game).words_888870;
    if (face >= faces.size()) return std::nullopt;
    return Picture{source::Graphic{faces[face]}, std::nullopt, false};
}

void patch_dialogs(rch::DialogMap& dialogs) {
    for (const std::uint16_t n : kDialogs) {
        auto it = dialogs.find(n);
        // Uses the dialog's own title as the caption; a page missing from the map is skipped.
        if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, it->second.title);
    }
}

void PlayerPage::set_bar(View& view, std::uint16_t control_id, std::int64_t value, std::int64_t maximum) const {
    const auto i = control_index(dialog_template, control_id);
    // A maximum of 0 or less is refused here because it divides further down.
    if (!i || *i >= view.states.size() || maximum <= 0) return;
    auto* picture = view.states[*i].as<widget::Static>();
    if (picture == nullptr) return;
    const rch::Rect& r = dialog_template.controls[*i].rect;
    const auto height = static_cast<std::int64_t>(r.bottom - r.top);
    const auto width = static_cast<std::int64_t>(r.right - r.left);
    const std::int64_t v = std::clamp<std::int64_t>(value, 0, maximum);
    // The height is scaled and rounded down: a value of 90 on a scale of 120 in a control 50 high
    // gives 37. Clamping first keeps the bar inside its control even when the value exceeds the
    // maximum.
    const std::int64_t h = height * v / maximum;
    // A bar without height removes its picture, so the bar of the person shown before does not
    // stay.
    if (h <= 0) {
        picture->picture.reset();
        return;
    }
    // The limits apply to the value itself, not to its share of the maximum: 75 picks the same
    // graphic on a scale of 100 as on one of 120.
    const std::uint16_t graphic = v < 60 ? 2654 : v < 80 ? 2653 : 2655;
    picture->picture = Picture{source::Graphic{graphic},
                               PicturePart{0, 0, static_cast<std::uint32_t>(std::max<std::int64_t>(width, 0)),
                                           static_cast<std::uint32_t>(h)},
                               false};
}

void PlayerPage::set_list(View& view, std::uint16_t control_id, std::vector<std::string> texts) const {
    if (auto* list = control_state<widget::List>(dialog_template, view, control_id)) {
        list->items = std::move(texts);
        // Selection and scroll position belonged to the previous person's texts.
        list->selected.reset();
        list->first_row = 0;
    }
}

const std::string& PlayerPage::text(std::uint16_t id) const { return game.text(id); }

std::string date_text(const Game& game, const std::optional<Date>& date) {
    // An unknown date gives an empty string instead of a text with open placeholders.
    if (!date) return {};
    std::string t = game.text(1997);
    t = replace_all(std::move(t), "%1", std::to_string(date->day));
    t = replace_all(std::move(t), "%2", std::to_string(date->month));
    return replace_all(std::move(t), "%3", std::to_string(date->year));
}

std::string availability_text(const Game& game, const Player* player, const PlayerContractView& status) {
    const std::int32_t d = status.days_until_442;
    // Nothing left to wait for: one of two fixed texts is returned, and the injury is not looked
    // up.
    if (d <= 0) return game.text(status.byte_446_set ? 1320 : 1318);
    // Without a player record the kind is 0, which leads to the branch counting in weeks.
    const std::size_t kind = player != nullptr ? u8(*player, 520) : 0;
    const std::string injury = table_text(game, tables_of(game).ids_8a8758, kind);
    std::uint16_t template_id = 0;
    std::string number;
    // Kinds above 69 are worded with the plain count, and a count of 1 has a text of its own that
    // gets no number.
    if (kind > 69) {
        template_id = d == 1 ? 1875 : 1319;
        if (d != 1) number = std::to_string(d);
    } else if (d >= 8) {
        template_id = 1321;
        // Rounds up to whole weeks: 8 and 14 both give 2, 15 gives 3. Counts from 1 to 7 use the
        // separate text below, without a number.
        number = std::to_string((d + 6) / 7);
    } else {
        template_id = 2913;
    }
    // The first "%1", then the first "%s" take the injury; the first "%2" the number.
    std::string t = replace_first(game.text(template_id), "%1", injury);
    t = replace_first(std::move(t), "%s", injury);
    return replace_first(std::move(t), "%2", number);
}

std::string match_count_text(const Game& game, std::int64_t n) {
    if (n == 0) return game.text(4141);
    if (n == 1) return game.text(4142);
    return replace_first(game.text(4143), "%d", std::to_string(n));
}

void set_paint_shapes(View& view, const DialogTemplate& dialog_template, std::uint16_t control_id,
                      std::vector<PaintFill> fills, std::vector<PaintLine> lines) {
    if (auto* paint = control_state<widget::Paint>(dialog_template, view, control_id)) {
        // Both lists are replaced as a whole, so shapes from an earlier drawing do not pile up.
        paint->fills = std::move(fills);
        paint->lines = std::move(lines);
    }
}

void refresh(ScreenContext& context, View& view, std::span<const PageEntry> entries, std::size_t position) {
    SharedState& state = context.state;
    const ClubOverview* own = screen::own_club_overview(std::as_const(state));
    // This check must come before the next two lines, which dereference the manager and the game
    // without a test of their own.
    if (own == nullptr) return;
    const HumanManager& human = *screen::current_club_human(state);
    const GameState& game = *state.game;
    const ClubOverview& overview = *own;
    // Also covers an empty list, where position 0 is already out of range; the view then stays as
    // it is.
    if (position >= entries.size()) return;
    const PageEntry entry = entries[position];
    const World* world = state.world ? &*state.world : nullptr;
    const BaseData* base = context.game.base().get();

    // The page holds references and pointers into the context and the world, so it is meant for
    // this one call and must not be stored.
    PlayerPage page{.game = context.game, .dialog_template = context.dialog_template};
    page.world = world;
    page.game_state = &game;
    page.today = qz::calendar::current_date(game);

    std::optional<std::size_t> row;
    if (entry.kind == PageEntry::PlayerId) {
        // A player id is first looked for in the own squad, because a match can use the overview's
        // ready values. Anyone else is built from the world and base data.
        for (std::size_t i = 0; i < overview.squad_contracts.size(); ++i) {
            if (overview.squad_contracts[i].person_link == entry.value) {
                row = i;
                break;
            }
        }
        if (!row) {
            // The range test protects the narrowing below: without it, 65,537 would turn into id 1
            // and show another player.
            if (world == nullptr || base == nullptr || entry.value > 0xFFFF) return;
            const auto id = static_cast<std::uint16_t>(entry.value);
            const auto view_of = players::player_view(*world, *base, id);
            if (!view_of) return;
            page.identity = view_of->identity;
            page.summary = view_of->summary;
            page.status = view_of->contract;
            if (id > 0 && id < world->players.size()) {
                page.player = &world->players[id];
                const std::uint16_t club = page.player->club();
                // The club word packs two numbers, the nation in the low byte and the club in the
                // high byte: 0x0512 means nation number 18 and club 5. An unknown nation becomes
                // -1.
                const auto nation = base->nation_index(static_cast<std::int16_t>(club & 0xFF));
                page.nation = nation ? static_cast<std::int64_t>(*nation) : -1;
                page.club = club >> 8;
            }
        }
    } else {
        row = entry.value;
    }
    if (row) {
        // The overview's lists are read in parallel by row. A row outside the squad means the
        // entry list does not fit this club, and there is nothing sensible to show.
        if (*row >= overview.squad.size()) fatal("playerinfo: a squad row outside the club overview");
        page.nation = static_cast<std::int64_t>(human.country);
        page.club = human.club;
        page.identity = overview.squad[*row];
        // The list of values may be shorter than the squad; a fixed default summary then keeps the
        // strength figures computable.
        page.summary = *row < overview.squad_values.size()
                           ? overview.squad_values[*row]
                           : LineupPlayer{5000, {5000, 0, 0}, 100, 10, 0, 0};
        page.status = *row < overview.squad_contracts.size() ? overview.squad_contracts[*row] : PlayerContractView{};
        const std::uint16_t id = page.status.person_link;
        // Without a valid link the player pointer stays null, and the private tab then stops after
        // its summary bars.
        if (world != nullptr && id > 0 && id < world->players.size()) page.player = &world->players[id];
    }

    write_header(page, view, view.dialog);
    // The entry says who is shown, the open dialog says which page is drawn, so the same entry
    // serves all four tabs.
    switch (view.dialog) {
        case kCurrentPage: player_current_tab(page, view); break;
        case kCareerPage: player_career_tab(page, view); break;
        case kPrivatePage: player_private_tab(page, view); break;
        case kSeasonPage: player_season_tab(page, view); break;
        default: break;
    }
}

void player_private_tab(const PlayerPage& page, View& view) {
    const DialogTemplate& t = page.dialog_template;
    const Game& game = page.game;
    const LineupPlayer& s = page.summary;

    // The first three figures come from the summary alone, so they are drawn before the check for
    // a player record.
    const std::int32_t level = lineup::strength_part_a(s);
    view.set_text(t, 5507, std::to_string(level));
    page.set_bar(view, 5504, level, 100);
    const std::int32_t partial = lineup::strength_part_b(s);
    view.set_text(t, 5508, std::to_string(partial));
    page.set_bar(view, 5505, partial, 100);
    view.set_text(t, 5509, std::to_string(s.condition));
    page.set_bar(view, 5506, s.condition, 120);

    if (page.player == nullptr) return;
    const Player& p = *page.player;
    const ScreenTextTables& tables = tables_of(game);
    const auto status = static_cast<std::uint32_t>(p.status_word());

    view.set_text(t, 5650, (status & 0x20000) != 0 ? game.text(4033) : std::string());
    const std::uint8_t b606 = u8(p, 606);
    // The byte at 614 picks a block of 100 names, and the name bytes below are offsets added to
    // it: group 2 with byte 37 gives name 237.
    const std::size_t group = 100u * u8(p, 614);
    // Byte 606 holds two fields: bits 0-1 and bits 2-4. A value of 13 gives 1 for the first and 3
    // for the second, and 0 in the first field means there is nobody to name.
    if ((b606 & 3) != 0) {
        view.set_text(t, 5648, table_text(game, tables.words_888c08, b606 & 3));
        view.set_text(t, 4961, person_name_at(page, group + u8(p, 611)));
        view.set_text(t, 4962, table_text(game, tables.words_888c10, (b606 >> 2) & 7));
    } else {
        view.set_text(t, 5648, game.text(4031));
        // Written empty on purpose, as the controls may still show the person viewed before.
        view.set_text(t, 4961, {});
        view.set_text(t, 4962, {});
    }
    view.set_text(t, 4963, u8(p, 612) != 0 ? person_name_at(page, group + u8(p, 612)) : std::string());
    // The stored count is signed and may be out of range; clamping keeps it within the five
    // controls and the five name bytes from 616 to 620.
    const std::int32_t relatives = std::clamp<std::int32_t>(p.get_at<records::I16>(470, "playerinfo"), 0, 5);
    constexpr std::array<std::uint16_t, 5> kRelatives{4956, 4957, 4958, 4959, 4960};
    for (std::int32_t k = 0; k < 5; ++k) {
        // Lines beyond the count are emptied, not skipped, so that no name of another person
        // remains.
        view.set_text(t, kRelatives[static_cast<std::size_t>(k)],
                      k < relatives ? person_name_at(page, group + u8(p, 616 + k)) : std::string());
    }
    const std::uint16_t link = p.person_link();
    const bool manager = link > kNoPersonLink;
    std::string origin;
    // The size test has to come before the table is read. An entry of 0 means no text, and
    // managers get none at all.
    if (!manager && u8(p, 621) < tables.words_8a8c7e.size() && tables.words_8a8c7e[u8(p, 621)] != 0) {
        origin = game.text(tables.words_8a8c7e[u8(p, 621)]);
    }
    view.set_text(t, 4977, std::move(origin));

    // The first two lists read the same links as the squad relations dialog, but without its limit
    // to players of the own squad.
    page.set_list(view, 4942, names_of(page, {472, 474, 476}));
    page.set_list(view, 4943, names_of(page, {478, 480, 482}));
    page.set_list(view, 4940, names_of(page, {492, 494}));
    page.set_list(view, 4941, names_of(page, {488, 490}));
    const auto single = [&](std::int64_t at) {
        if (page.world == nullptr) return std::string();
        return lookups::player_name(*page.world, u16(p, at)).value_or(std::string());
    };
    view.set_text(t, 4938, single(484));
    view.set_text(t, 4939, single(486));

    const std::uint8_t b607 = u8(p, 607);
    set_check(t, view, 4936, (status >> 5 & 1) != 0);
    set_check(t, view, 4944, (status >> 11 & 1) != 0);
    // Either of bits 2 and 3 is enough for the tick.
    set_check(t, view, 4937, (b607 & 0x0C) != 0);
    if (!manager) {
        set_check(t, view, 4933, (b607 & 3) != 0);
        set_check(t, view, 4934, (status >> 13 & 1) != 0);
        set_check(t, view, 4935, (status >> 7 & 1) != 0);
    } else {
        // For managers the record's flags are not used for these three boxes: the first depends on
        // the standing of the manager in this slot, the other two are fixed.
        const std::size_t slot = link - kManagerIdsFrom;
        const bool low_standing = page.world != nullptr && slot < page.world->managers.size() &&
                                  page.world->managers[slot].standing_total() < 65;
        set_check(t, view, 4933, low_standing);
        set_check(t, view, 4934, false);
        set_check(t, view, 4935, true);
    }

    auto e = p.effective_abilities();
    // Done before the rows are drawn, so the first row and its bar show 100 for a manager.
    if (manager) e[0] = 100;
    // Each pair is a text control and its bar. Position k in this table is ability k, so
    // reordering the pairs would show values under the wrong headings.
    constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 7> kAbilityRows{
        {{4969, 5497}, {4964, 5498}, {4965, 5499}, {4966, 5500}, {4967, 5501}, {4968, 5502}, {4970, 5503}}};
    for (std::size_t k = 0; k < kAbilityRows.size(); ++k) {
        view.set_text(t, kAbilityRows[k].first, std::to_string(e[k]));
        page.set_bar(view, kAbilityRows[k].second, e[k], 120);
    }

    if (manager) {
        view.set_text(t, 6003, {});
        return;
    }
    std::size_t mood = 0;
    // The first three abilities decide first: 90 + 85 + 90 = 265 is below 270 and gives 3 whatever
    // the others are. Otherwise the sum of all seven counts: below 670 gives 2, 670 to 700 gives
    // 1, above that 0.
    if (e[0] + e[1] + e[2] - 200 < 70) {
        mood = 3;
    } else {
        const std::int32_t total = e[0] + e[1] + e[2] + e[3] + e[4] + e[5] + e[6] - 500;
        mood = total < 170 ? 2 : total <= 200 ? 1 : 0;
    }
    std::string first = table_text(game, tables.ids_8a8734, mood);
    // Finds the lowest of the first three abilities; on a tie the smaller index wins, so 95, 80,
    // 80 gives 1.
    const std::size_t k = e[2] < std::min(e[1], e[0]) ? 2 : e[1] < e[0] ? 1 : 0;
    const std::uint32_t flags = p.flags_400();
    const std::uint32_t masked = (k < tables.values_888bfc.size() ? tables.values_888bfc[k] : 0) & flags;
    const auto lowest = [](std::uint32_t v) { return static_cast<std::size_t>(std::countr_zero(v)); };
    std::optional<std::size_t> c;
    // Bits are sought in four steps: low half within the mask, low half at all, high half within
    // the mask, high half at all. With flags 0x00100008 and mask 0x00100000 the result is bit 3,
    // because any low bit goes before a masked high one. Each test for non-zero also ensures
    // countr_zero finds a bit inside its half.
    if ((masked & 0xFFFF) != 0) {
        c = lowest(masked & 0xFFFF);
    } else if ((flags & 0xFFFF) != 0) {
        c = lowest(flags & 0xFFFF);
    } else if ((masked >> 16) != 0) {
        c = 16 + lowest(masked >> 16);
    } else if ((flags >> 16) != 0) {
        c = 16 + lowest(flags >> 16);
    }
    if (c) {
        const std::string second = table_text(game, tables.ids_888b38, *c);
        std::size_t pos = 0;
        std::size_t chars = 0;
        // Counts characters and not bytes, as one accented letter takes several bytes in UTF-8. A
        // text shorter than two characters is not appended.
        while (pos < second.size() && chars < 2) {
            next_utf8(second, pos);
            ++chars;
        }
        // The joining text depends on the half the bit came from: 4999 for bits 0 to 15, 5000 for
        // bits 16 to 31.
        if (chars >= 2) first = fmt::format("{} {}{}", first, game.text(*c < 16 ? 4999 : 5000), second);
    }
    view.set_text(t, 6003, std::move(first));
}

std::vector<std::string> collect_texts_a(const Game& game, std::uint16_t first_word, std::uint16_t second_word,
                                         bool goalkeeper, std::size_t limit) {
    const ScreenTextTables& tables = tables_of(game);
    const auto& ids = goalkeeper ? tables.ids_888820 : tables.ids_8887e0;
    const std::size_t bits = goalkeeper ? 9 : 16;
    std::vector<std::string> out;
    // Both words use the same table, so a bit set in both gives its text twice. The limit counts
    // over the two words together, and the first word is served first.
    for (const std::uint16_t word : {first_word, second_word}) {
        for (std::size_t b = 0; b < bits && out.size() < limit; ++b) {
            if ((word >> b & 1) == 0) continue;
            // Tested only for set bits, so a table shorter than the bit count is fine until a
            // record uses a bit that has no text.
            if (b >= ids.size()) fatal("playerinfo: an ability bit outside the text table");
            out.push_back(game.text(ids[b]));
        }
    }
    return out;
}

std::vector<std::string> collect_ability_texts(const Game& game, std::uint16_t first_word, std::uint16_t second_word,
                                               std::size_t limit) {
    const ScreenTextTables& tables = tables_of(game);
    const std::array<const std::vector<std::uint16_t>*, 2> ids{&tables.ids_8a8550, &tables.ids_8a8590};
    const std::array<std::uint16_t, 2> words{first_word, second_word};
    std::vector<std::string> out;
    for (std::size_t k = 0; k < 2; ++k) {
        for (std::size_t b = 0; b < 16 && out.size() < limit; ++b) {
            // Unlike collect_texts_a, each word has its own table here, and a bit past the table
            // adds an empty text instead of ending the program. That empty text still counts
            // towards the limit.
            if ((words[k] >> b & 1) != 0) out.push_back(table_text(game, *ids[k], b));
        }
    }
    return out;
}

std::uint16_t next_page(std::uint16_t dialog, bool forward) {
    const auto it = std::find(kDialogs.begin(), kDialogs.end(), dialog);
    const std::size_t i = it == kDialogs.end() ? 0 : static_cast<std::size_t>(it - kDialogs.begin());
    // Going back adds size - 1 instead of subtracting 1, which would wrap below zero: from index 0
    // it gives (0 + 3) % 4 = 3, the last page. A dialog that is not in the list is treated as
    // index 0.
    return kDialogs[(i + (forward ? 1 : kDialogs.size() - 1)) % kDialogs.size()];
}

std::span<const std::uint16_t> PlayerInfoScreen::dialogs() const { return kDialogs; }

void PlayerInfoScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    SharedState& state = context.state;
    entries_.clear();
    current_ = 0;
    // The two arrow groups step and turn; choosing an arrow marks nothing.
    for (const std::uint16_t id : {kPlayerArrows, kPageArrows}) {
        if (auto* arrows = control_state<widget::Options>(context.dialog_template, view, id)) arrows->locked = true;
    }
    if (const auto* number = std::get_if<args::Number>(&args)) {
        // A list left in the shared state is used once and then cleared, so a later opening for a
        // single player does not step through an old selection.
        if (state.player_numbers) {
            for (const std::uint16_t id : *state.player_numbers) entries_.push_back({PageEntry::PlayerId, id});
            state.player_numbers.reset();
        } else {
            entries_.push_back({PageEntry::PlayerId, number->number});
        }
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            // If the requested player is not in the list, current_ stays 0 and the first entry is
            // shown.
            if (entries_[i].value == number->number) {
                current_ = i;
                break;
            }
        }
    } else if (const auto* ref = std::get_if<args::PersonRef>(&args)) {
        // The rows below refer to the own club's overview, so without one no entries are made and
        // nothing is drawn.
        if (screen::own_club_overview(std::as_const(state)) == nullptr) return;
        const GameState& game = *state.game;
        std::vector<std::uint64_t> rows;
        if (state.player_refs) {
            // Same one-time handover as for the player numbers; without it the whole squad is
            // offered in position order.
            rows = std::move(*state.player_refs);
            state.player_refs.reset();
        } else {
            rows = cycle::squad_in_position_order(game);
        }
        for (const std::uint64_t r : rows) entries_.push_back({PageEntry::SquadRow, r});
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            // The reference is compared with squad rows, not player ids; the two kinds of entry
            // must not be mixed up.
            if (entries_[i].value == ref->reference) {
                current_ = i;
                break;
            }
        }
    }
    refresh(context, view, entries_, current_);
}

Transition PlayerInfoScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& t = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (click->control < t.controls.size()) {
            const DialogControl& c = t.controls[click->control];
            const auto* button = c.kind.get<rch::ControlKind::Button>();
            // Two ways to close: a button with this picture, whatever its id, or the control with
            // id 1.
            if ((button != nullptr && button->picture == 1272) || c.id == 1) return transition::Close{answer::Done{}};
        }
        return transition::Stay{};
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (control_index(t, kPageArrows) == item->control) {
            // The pages are separate dialogs, so turning a page closes this one and names the
            // next. Item 0 goes back, any other goes forward.
            return transition::Close{answer::Switch{next_page(view.dialog, item->item != 0)}};
        }
        if (control_index(t, kPlayerArrows) == item->control) {
            const std::size_t n = entries_.size();
            if (n == 0) return transition::Stay{};
            // Wraps at both ends: with three entries, going back from 0 gives (0 + 2) % 3 = 2. The
            // test for an empty list above prevents a division by zero.
            current_ = item->item != 0 ? (current_ + 1) % n : (current_ + n - 1) % n;
            refresh(context, view, entries_, current_);
        }
        return transition::Stay{};
    }
    // Events of this kind redraw the same entry from the current data without moving in the list.
    if (events::kind(event) == 13) refresh(context, view, entries_, current_);
    return transition::Stay{};
}

}  // namespace qz::screens::playerinfo
