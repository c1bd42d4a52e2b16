/*
 * Runs three dialogs for finding players: browsing the clubs of a country (306), a search form
 * (154) and the list of its hits (155). The form collects the criteria one control at a time, runs
 * the search on its button and leaves the hits in the shared state, which the result dialog reads
 * when it opens; the search must therefore fill them first. List rows carry ids as their values,
 * and a click on a player in either player list ends in an approach. In both list dialogs a right
 * click marks the next event as the pop-up's answer.
 */
#include "qz_screens/screens/market/search.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::search {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kBrowseDialogs = {306};
constexpr std::array<std::uint16_t, 1> kSearchDialogs = {154};
constexpr std::array<std::uint16_t, 1> kResultDialogs = {155};
constexpr std::uint16_t kResultDialog = 155;
constexpr std::array<std::uint8_t, 2> kSearchPopupEntries = {0, 5};  // Info, Watch

constexpr std::uint16_t kBrowseFirstCountry = 1;
constexpr std::uint16_t kBrowseLastCountry = 116;
constexpr std::uint16_t kLastPlayerId = 17000;
constexpr std::uint16_t kBlockedFlag = 0x100;
// Byte 593 is read in three ways. Its top two bits as 01 keep a player out of the browsed squad,
// both bits set (192 or more) hide his strength in dialog 306, and in dialog 155 bit 6 alone hides
// it.
constexpr std::uint8_t kHiddenStrengthBit = 0x40;
constexpr std::uint8_t kUnknownStrengthFrom = 192;
constexpr std::uint16_t kFirstLateDay = 217;
constexpr std::uint16_t kContractEndsText = 3311;
constexpr std::uint16_t kSquadCaptionText = 4432;
constexpr std::uint16_t kFirstNationalityText = 2271;
constexpr std::uint16_t kLastNationalityText = 2277;
// This number and the next serve both as the index of the region's text and as the scope handed to
// the search.
constexpr std::uint8_t kFurtherRegionsText = 6;
constexpr std::uint8_t kOtherRegionsText = 7;
constexpr std::uint8_t kMaxLevel = 4;
constexpr std::uint16_t kLevelPictureAtZero = 2541;  // down to 2537 for level 4
constexpr std::int64_t kPriceUnit = 10'000;
// Counted in characters, not bytes.
constexpr std::size_t kNameCharacters = 19;
// Players of a kind the search leaves out: bits 6-7 of byte 593 equal to 01.
constexpr std::uint8_t kSetAsideMark = 0x40;
// The colour words the result list gives its rows (the classic colour order: red in the low
// byte): a player who cannot be approached stands out.
constexpr std::uint32_t kUnavailableColour = 65281;
constexpr std::uint32_t kAvailableColour = 1;

// Red is the lowest byte: 65281 is 0xFF01 and gives red 1, green 255, blue 0, while the word 1
// gives almost black.
Rgb colour_of(std::uint32_t word) {
    return Rgb{static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word >> 16)};
}

bool valid_player(const World& world, std::uint16_t player) { return player != 0 && player < world.players.size(); }

// Reads one raw byte of the player's record. In these dialogs 508 is the strength, 509 the
// position and 593 holds the marks for hidden or left out players.
std::uint8_t byte_of(const Player& p, std::int64_t offset) { return p.get_at<records::U8>(offset, "search screens"); }

// The row of an option list shown in a combo: its text id and bit number.
using OptionRow = std::pair<std::uint32_t, std::uint32_t>;

// None without base data or past the last list, so callers show an empty combo.
const std::vector<OptionRow>* option_list(const Game& game, std::size_t k) {
    const BaseData* base = game.base().get();
    if (base == nullptr || k >= base->rules.search.pair_lists.size()) return nullptr;
    return &base->rules.search.pair_lists[k];
}

std::vector<std::string> option_texts(const Game& game, std::size_t k) {
    std::vector<std::string> texts;
    if (const auto* list = option_list(game, k)) {
        // The texts keep the order of the list, so a combo row can be used directly as the row of
        // option_bit.
        for (const auto& [text, bit] : *list) texts.push_back(game.text(static_cast<std::uint16_t>(text)));
    }
    return texts;
}

// The bit number of row r of option list k; none past the list.
std::optional<std::uint32_t> option_bit(const Game& game, std::size_t k, std::size_t r) {
    const auto* list = option_list(game, k);
    if (list == nullptr || r >= list->size()) return std::nullopt;
    return (*list)[r].second;
}

void fill_combo(const DialogTemplate& d, View& view, std::uint16_t id, std::vector<std::string> items,
                std::optional<std::size_t> selected) {
    auto* combo = control_state<widget::Combo>(d, view, id);
    if (combo == nullptr) return;
    combo->items = std::move(items);
    // A choice past the last item becomes no choice, so an empty list does not end up with row 0
    // selected.
    combo->selected = selected && *selected < combo->items.size() ? selected : std::nullopt;
    combo->first_row = 0;
}

std::optional<std::size_t> combo_choice(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto* combo = control_state<widget::Combo>(d, view, id);
    return combo != nullptr ? combo->selected : std::nullopt;
}

std::vector<std::string> region_texts(const std::vector<RegionOption>& regions) {
    std::vector<std::string> texts;
    for (const RegionOption& r : regions) texts.push_back(r.text);
    return texts;
}

// Sets the spin and the picture together, since the picture is the visible form of the level; its
// number falls as the level rises.
void show_level(const DialogTemplate& d, View& view, std::uint8_t level) {
    if (auto* spin = control_state<widget::Spin>(d, view, kLevelSpin)) {
        spin->min = 0;
        spin->max = kMaxLevel;
        spin->value = level;
    }
    if (const auto i = control_index(d, kLevelPicture); i && *i < view.states.size()) {
        view.set_picture_at(*i, Picture{source::Graphic{static_cast<std::uint16_t>(kLevelPictureAtZero - level)},
                                        std::nullopt, false});
    }
}

std::uint8_t stepped_level(std::uint8_t level, const UiEvent& event) {
    const auto* step = std::get_if<ev::SpinStep>(&event);
    if (step == nullptr) return level;
    // The step is taken as an int, so going down from 0 gives -1 and is clamped to 0; in a byte it
    // would wrap to 255. Direction 0 steps down, any other value up.
    const int next = level + (step->direction == 0 ? -1 : 1);
    return static_cast<std::uint8_t>(std::clamp(next, 0, int{kMaxLevel}));
}

// Whether a check item (an option group) or a check box is now checked.
bool is_checked(const ControlState& state) {
    // In an option group -1 stands for nothing selected, so index 0 already counts as checked.
    if (const auto* options = state.as<widget::Options>()) return options->selected >= 0;
    if (const auto* check = state.as<widget::Check>()) return check->checked;
    return false;
}

void uncheck(ControlState& state) {
    if (auto* options = state.as<widget::Options>()) options->selected = -1;
    if (auto* check = state.as<widget::Check>()) check->checked = false;
}

template <typename T> void set_bit(T& field, unsigned bit, bool on) {
    // The casts bring the promoted int back to the field's type. Clearing bit 1 of binary 1010
    // leaves 1000.
    const auto mask = static_cast<T>(1u << bit);
    field = static_cast<T>(on ? field | mask : field & ~mask);
}

// The check items of the search form: which criteria field and bit each sets.
enum class CheckField : std::uint8_t { Strength, Age, Position, Goals };
struct CheckBit {
    std::uint16_t id;
    CheckField field;
    std::uint8_t bit;
};
// The ids do not run in step with the bits (2619 sets position bit 2, 2618 bit 3), so a bit cannot
// be computed from an id.
constexpr CheckBit kCheckBits[] = {
    {2603, CheckField::Strength, 1},  {2604, CheckField::Strength, 2},  {2605, CheckField::Strength, 3},
    {2606, CheckField::Strength, 4},  {2607, CheckField::Strength, 5},  {2608, CheckField::Strength, 6},
    {2609, CheckField::Strength, 7},  {2610, CheckField::Strength, 8},  {6038, CheckField::Strength, 9},
    {6039, CheckField::Strength, 10}, {6173, CheckField::Strength, 11}, {6174, CheckField::Strength, 12},
    {6175, CheckField::Strength, 13}, {2611, CheckField::Age, 0},       {2612, CheckField::Age, 1},
    {2613, CheckField::Age, 2},       {2614, CheckField::Age, 3},       {2615, CheckField::Age, 4},
    {2616, CheckField::Age, 5},       {2617, CheckField::Position, 1},  {2619, CheckField::Position, 2},
    {2618, CheckField::Position, 3},  {2620, CheckField::Position, 4},  {2621, CheckField::Position, 5},
    {2624, CheckField::Position, 6},  {2622, CheckField::Position, 7},  {2623, CheckField::Position, 8},
    {2625, CheckField::Position, 9},  {2626, CheckField::Position, 10}, {6040, CheckField::Goals, 1},
    {6166, CheckField::Goals, 2},     {6169, CheckField::Goals, 3},     {6170, CheckField::Goals, 4},
    {6171, CheckField::Goals, 5},     {6172, CheckField::Goals, 6},
};
constexpr std::uint16_t kContractCheck = 6041;
// The check boxes of the extra flags and their bit values.
constexpr std::pair<std::uint16_t, std::uint8_t> kExtraChecks[] = {{6042, 1}, {6287, 128}, {6288, 64}};

std::uint16_t& criteria_field(dremlor::SearchCriteria& c, CheckField field) {
    switch (field) {
        case CheckField::Strength: return c.strength_mask;
        case CheckField::Age: return c.age_groups;
        case CheckField::Position: return c.position_mask;
        case CheckField::Goals: break;
    }
    return c.goal_groups;
}

std::string contract_year_text(const ScreenContext& context, std::int32_t year, bool as_date) {
    if (!as_date) return std::to_string(year);
    // As a date, a contract year stands for 30 June of that year.
    return hub::date_text(context.game, Date{year, 6, 30});
}

// The text with its placeholders filled one after the other, each searched after the previous
// replacement, so that a name holding a placeholder stays as it is.
std::string fill_in_order(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> parts) {
    std::size_t from = 0;
    for (const auto& [what, with] : parts) {
        const auto at = text.find(what, from);
        // A placeholder the text lacks is passed over and the search position stays, so the later
        // parts still find theirs.
        if (at == std::string::npos) continue;
        text.replace(at, what.size(), with);
        from = at + with.size();
    }
    return text;
}

// The league name the caption of 306 gives a club of a simulated country.
std::string league_name(const World& world, std::uint8_t country, std::uint8_t league) {
    const int main = world.globals.main_country();
    int n = league;
    // For a country of kind 1 the league is first mapped to a name slot. In main country 16,
    // league 10 gives slot 4 and league 5 is capped to 3; in another main country they give 3 and
    // 2. In a country that is not the main one, league 10 gives slot 1 and the rest slot 0. Other
    // kinds use the league as it is.
    if (world.countries.kind(country) == 1) {
        if (country == main) {
            const int cap = main == 16 ? 3 : 2;
            n = league == 10 ? cap + 1 : std::min<int>(league, cap);
        } else {
            n = league == 10 ? 1 : 0;
        }
    }
    return world.countries.slot_text(country, n);
}

}  // namespace

// Prepares the templates before use: four get a caption, and the two with player lists also get
// the pop-up control. The control is appended, so a second run would add it twice.
void patch_dialogs(rch::DialogMap& dialogs) {
    for (const std::uint16_t number : {306, 154, 155, 156}) {
        auto it = dialogs.find(number);
        if (it == dialogs.end()) continue;
        DialogTemplate& d = it->second;
        patches::insert_caption(d, kSearchCaption, d.title);
        if (number == 306 || number == 155) d.controls.push_back(market::popup_control());
    }
}

Transition approach_player(const ScreenContext& context, std::uint16_t player, bool first_flag, bool second_flag) {
    return market::approach_by_planner(context, player, first_flag, second_flag);
}

// Builds the region rows in a fixed order: the main country's options, its leagues, the extra
// countries under a heading and the remaining regions. The form finds country and scope by the row
// number, so the texts must be shown in exactly this order.
std::vector<RegionOption> region_options(const ScreenContext& context) {
    std::vector<RegionOption> rows;
    const BaseData* base = context.game.base().get();
    if (!context.state.world || base == nullptr) return rows;
    const World& world = *context.state.world;
    const Globals& g = world.globals;
    const SearchTables& tables = base->rules.search;
    const auto region_text = [&](std::size_t c) {
        return c < tables.texts.size() ? context.game.text(tables.texts[c]) : std::string();
    };
    const std::int16_t main = g.main_country();
    const auto m = static_cast<std::uint8_t>(main);
    for (const std::uint8_t c : dremlor::options_for(tables, main)) rows.push_back({region_text(c), 0, c});
    const int levels = main >= 0 && main < kCountryCount ? world.countries.league_levels(main) : 0;
    // League i is coded as scope 100 + i. The limit of 100 leagues keeps the code at 199 or below,
    // so it fits the byte.
    for (int i = 0; i < levels && i < 100; ++i) {
        const auto block = league_blocks::league_block(world, m, static_cast<std::uint8_t>(i));
        // A league without a block still gets its row, with an empty name, so that the rows after
        // it do not shift.
        rows.push_back({block ? block->name() : std::string(), m, static_cast<std::uint8_t>(100 + i)});
    }
    const int further = std::min<int>(g.extra_country_count(), kMaxExtraCountries);
    // The heading appears only when at least one extra country follows it.
    if (further >= 1) {
        rows.push_back({region_text(kFurtherRegionsText), 0, kFurtherRegionsText});
        const auto extra = g.extra_countries();
        for (int k = 0; k < further; ++k) {
            const auto x = static_cast<std::uint8_t>(extra[static_cast<std::size_t>(k)]);
            const auto block = league_blocks::league_block(world, x, 0);
            rows.push_back({block ? block->name() : std::string(), x, 0});
        }
    }
    rows.push_back({region_text(kOtherRegionsText), 0, kOtherRegionsText});
    return rows;
}

std::uint32_t option_bit_value(std::uint32_t bit) {
    // The flag only tells which kind of ability is meant and is removed before the shift. Number 5
    // gives 32 with or without it; a number of 32 or more gives 0, because shifting that far is
    // undefined.
    const std::uint32_t n = bit & ~kSecondKindFlag;
    return n < 32 ? 1u << n : 0;
}

std::vector<std::pair<std::string, std::uint64_t>> club_rows(const ScreenContext& context, std::uint8_t country) {
    std::vector<std::pair<std::string, std::uint64_t>> rows;
    if (!context.state.world || country >= kCountryCount) return rows;
    const World& world = *context.state.world;
    const auto own = market::own_club_key(context);
    const std::int16_t clubs = world.countries.club_count(country);
    for (std::int16_t k = 0; k < clubs; ++k) {
        // The own club is left out, so its players cannot be approached from here.
        if (own && own->country == country && own->club == k) continue;
        rows.emplace_back(context.game.club_name(country, k, &world),
                          std::uint64_t{country} << 16 | static_cast<std::uint16_t>(k));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return name_lower_less(a.first, b.first); });
    return rows;
}

std::vector<std::uint16_t> browse_squad(const World& world, const Team& team) {
    std::vector<std::uint16_t> ids;
    for (const std::uint16_t id : team.squad()) {
        // Ids above 17000 are skipped even if the player table is longer.
        if (id > kLastPlayerId || !valid_player(world, id)) continue;
        const Player& p = world.players[id];
        if ((p.flags_318() & kBlockedFlag) != 0 || (p.bits_593() & 0xC0) == kSetAsideMark) continue;
        ids.push_back(id);
    }
    // Sorts by position upwards, then by strength downwards: position 2 with strength 8 comes
    // before position 2 with strength 6, and both before position 3 with strength 9.
    const auto before = [&](std::uint16_t a, std::uint16_t b) {
        const Player& x = world.players[a];
        const Player& y = world.players[b];
        const std::uint8_t px = byte_of(x, 509);
        const std::uint8_t py = byte_of(y, 509);
        return px < py || (px == py && byte_of(x, 508) > byte_of(y, 508));
    };
    // This exchange sort is not stable: players equal in position and strength can change places,
    // so a stable sort could show another order.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (before(ids[j], ids[i])) std::swap(ids[i], ids[j]);
        }
    }
    return ids;
}

std::string squad_caption(const ScreenContext& context, const Team& team, bool has_players) {
    const World& world = *context.state.world;
    const std::string club = context.game.club_name(team.country(), static_cast<std::int16_t>(team.club_number()), &world);
    if (!has_players) return club;
    std::int64_t sum = 0;
    std::int64_t count = 0;
    // The average covers the whole squad, including players the list leaves out and those whose
    // strength is shown as "?".
    for (const std::uint16_t id : team.squad()) {
        if (!valid_player(world, id)) continue;
        sum += byte_of(world.players[id], 508);
        ++count;
    }
    const double average = count > 0 ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
    // The comma belongs to the league part, so a club of an inactive country ends without a stray
    // separator.
    const std::string league =
        world.globals.is_active_country(team.country()) ? ", " + league_name(world, team.country(), team.league()) : "";
    // The text holds "%s" twice, so the order of the parts decides: the club fills the first, the
    // league the one after the average.
    return fill_in_order(context.game.text(kSquadCaptionText),
                         {{"%s", club}, {"%.1f", decimals::one_decimal(average)}, {"%s", league}});
}

std::string contract_cell(const ScreenContext& context, const Player& player, bool as_date) {
    const World& world = *context.state.world;
    const std::int32_t year = world.globals.season_year();
    // With season year 2001 and 2 years left the cell shows 2003. In the last year it shows the
    // year until day 217 and the ending text from then on; with no years left it is "-".
    const std::int32_t left = squad::contract_years_signed(player, year);
    if (left <= 0) return "-";
    if (left == 1 && world.globals.season_day() >= kFirstLateDay) return context.game.text(kContractEndsText);
    return contract_year_text(context, year + left, as_date);
}

// Adds up the days band by band, each later band at a higher rate. 100 days cost 50 + 2 * 25 + 5 *
// 25 = 225 units. The last band ends at day 365, so the cost never exceeds 25,000, and negative
// days cost nothing.
std::int64_t order_cost_units(std::int64_t days) {
    const std::int64_t d = std::max<std::int64_t>(days, 0);
    const auto part = [d](std::int64_t from, std::int64_t width) { return std::clamp<std::int64_t>(d - from, 0, width); };
    return std::min<std::int64_t>(d, 50) + 2 * part(50, 25) + 5 * part(75, 80) + 10 * part(155, 50) + 50 * part(205, 80) +
           100 * part(285, 50) + 500 * part(335, 30);
}

// Dialog 306 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> ClubBrowseScreen::dialogs() const { return kBrowseDialogs; }

void ClubBrowseScreen::show_clubs(ScreenContext& context, View& view) {
    const auto rows = club_rows(context, country_);
    std::vector<std::string> names;
    std::vector<std::uint64_t> values;
    for (const auto& [name, value] : rows) {
        names.push_back(name);
        values.push_back(value);
    }
    market::set_list_rows(view, context.dialog_template, kClubList, std::move(names), {}, std::move(values));
}

void ClubBrowseScreen::show_squad(ScreenContext& context, View& view) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    // Returning here leaves the squad list and its caption as they were.
    if (!state.game || !state.world || base == nullptr || club_ < 0) return;
    const World& world = *state.world;
    const Team* team = lookups::country_team(world, club_country_, static_cast<std::uint16_t>(club_));
    if (team == nullptr) return;
    const Game& game = context.game;
    const Date today = qz::calendar::current_date(*state.game);
    std::vector<std::string> rows;
    std::vector<std::uint64_t> values;
    for (const std::uint16_t id : browse_squad(world, *team)) {
        const auto view_of = players::player_view(world, *base, id);
        // Skipping comes before either vector grows, so that a row and its id keep the same index.
        if (!view_of) continue;
        const Player& p = world.players[id];
        std::string row = person_name_text(context, *view_of, id) + '\t';
        row += hub::position_text(game, byte_of(p, 509)) + '\t';
        row += (byte_of(p, 593) >= kUnknownStrengthFrom ? std::string("?") : std::to_string(byte_of(p, 508))) + '\t';
        row += std::to_string(age_on(view_of->identity.birth_date, today)) + '\t';
        row += std::string(base->nation_name(view_of->contract.nationality)) + '\t';
        row += contract_cell(context, p, false) + '\t';
        // A price of 0 means that there is none, so it shows "-" and not an amount.
        row += p.asking_price() == 0 ? std::string("-") : money_text(game, std::int64_t{p.asking_price()} * kPriceUnit);
        rows.push_back(std::move(row));
        values.push_back(id);
    }
    // Must be read before the rows are moved into the list, after which the vector can no longer
    // be relied on.
    const bool has_players = !rows.empty();
    market::set_list_rows(view, context.dialog_template, kClubSquad, std::move(rows), {}, std::move(values));
    view.set_text(context.dialog_template, kSquadCaption, squad_caption(context, *team, has_players));
}

void ClubBrowseScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    popup_pending_ = false;
    // With no club remembered, the first click loads a squad even if it hits the club shown the
    // last time the dialog was open.
    has_club_ = false;
    if (screen::active_club_record(context) != nullptr) {
        view.set_text(d, kBrowseMoney, finances::money_words(context.game, market::own_credit_line(context)));
    }
    countries_.clear();
    country_ = 0;
    if (!context.state.world) return;
    const World& world = *context.state.world;
    const BaseData* base = context.game.base().get();
    const std::int16_t main = world.globals.main_country();
    std::vector<std::string> names;
    std::optional<std::size_t> selected;
    for (std::uint16_t c = kBrowseFirstCountry; c <= kBrowseLastCountry; ++c) {
        if (!world.globals.is_active_country(c) && !world.countries.flag_at(c)) continue;
        // The size before the push is the index the country is about to get, so the combo starts
        // on the main country.
        if (c == main) selected = countries_.size();
        countries_.push_back(static_cast<std::uint8_t>(c));
        // Without base data the name is empty, but the row stays, so that combo rows and
        // countries_ keep the same indexes.
        names.emplace_back(base != nullptr ? base->nation_name(c) : std::string_view());
    }
    fill_combo(d, view, kCountryCombo, std::move(names), selected);
    view.set_text(d, 4065, {});
    view.set_text(d, 4066, {});
    country_ = static_cast<std::uint8_t>(main);
    show_clubs(context, view);
    view.enable_all_targets(d);
}

Transition ClubBrowseScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // Checked before everything else, since the event after a pop-up is its answer; the exchange
    // limits this to one event.
    if (std::exchange(popup_pending_, false)) {
        return market::handle_info_watch_popup(view, context, event, kClubSquad, popup_player_);
    }
    if (market::is_ok(d, event)) return transition::Close{answer::Done{}};
    if (std::holds_alternative<ev::SecondaryClick>(event)) {
        if (const auto player = market::show_popup(context, view, event, kClubSquad, kSearchPopupEntries)) {
            popup_pending_ = true;
            popup_player_ = *player;
        }
        return transition::Stay{};
    }
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr) return transition::Stay{};
    if (control_index(d, kCountryCombo) == row->control) {
        const auto chosen = combo_choice(d, view, kCountryCombo);
        if (chosen && *chosen < countries_.size()) {
            country_ = countries_[*chosen];
            show_clubs(context, view);
        }
        return transition::Stay{};
    }
    // Picks the list the event came from; any other control gives null and is ignored below.
    const auto* list = [&]() -> const widget::List* {
        if (control_index(d, kClubList) == row->control) return control_state<widget::List>(d, view, kClubList);
        if (control_index(d, kClubSquad) == row->control) return control_state<widget::List>(d, view, kClubSquad);
        return nullptr;
    }();
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    const std::uint64_t value = list->row_values[*list->selected];
    // The meaning of the value depends on the list: a packed country and club in the club list, a
    // player id in the squad list.
    if (control_index(d, kClubList) == row->control) {
        const auto country = static_cast<std::uint8_t>(value >> 16);
        const auto club = static_cast<std::int16_t>(value & 0xFFFF);
        // Clicking the club already shown does not build its squad again. The country is compared
        // too, since club numbers repeat between countries.
        if (!has_club_ || country != club_country_ || club != club_) {
            has_club_ = true;
            club_country_ = country;
            club_ = club;
            show_squad(context, view);
        }
        return transition::Stay{};
    }
    return approach_player(context, static_cast<std::uint16_t>(value), true, false);
}

// Dialog 154 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> PlayerSearchScreen::dialogs() const { return kSearchDialogs; }

void PlayerSearchScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    // Criteria and controls are reset together. Later events change only the one field they
    // concern, so a box left checked would show a criterion the search does not have.
    criteria_ = dremlor::SearchCriteria{};
    level_ = 2;
    // The level is kept twice, for the spin and for the search; both must change together.
    criteria_.class_limit = static_cast<std::int8_t>(level_);
    regions_ = region_options(context);
    fill_combo(d, view, kRegionCombo, region_texts(regions_), 0);
    fill_combo(d, view, kNationalityCombo, screen::text_range(game, kFirstNationalityText, kLastNationalityText), 0);
    fill_combo(d, view, kTraitCombo, option_texts(game, 0), std::nullopt);
    fill_combo(d, view, kAbilityCombo, option_texts(game, 1), std::nullopt);
    show_level(d, view, level_);
    const auto uncheck_id = [&](std::uint16_t id) {
        if (const auto i = control_index(d, id); i && *i < view.states.size()) uncheck(view.states[*i]);
    };
    for (const CheckBit& c : kCheckBits) uncheck_id(c.id);
    uncheck_id(kContractCheck);
    for (const auto& [id, value] : kExtraChecks) uncheck_id(id);
}

Transition PlayerSearchScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const std::size_t control = events::control(event);
    if (control >= d.controls.size() || control >= view.states.size()) return transition::Stay{};
    const std::optional<std::uint16_t> id = d.controls[control].id;
    if (!id) return transition::Stay{};
    // The view already holds the new state when the event arrives, so this is the state after the
    // click.
    const bool checked = is_checked(view.states[control]);
    if (std::holds_alternative<ev::Item>(event)) {
        for (const CheckBit& c : kCheckBits) {
            if (c.id == *id) set_bit(criteria_field(criteria_, c.field), c.bit, checked);
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::CheckToggle>(event)) {
        if (*id == kContractCheck) criteria_.contract_ending = checked ? 1 : 0;
        // Each box owns one bit value, so switching one leaves the others' bits alone.
        for (const auto& [check, value] : kExtraChecks) {
            if (check == *id) {
                criteria_.extra_flags = static_cast<std::uint8_t>(checked ? criteria_.extra_flags | value
                                                                          : criteria_.extra_flags & ~value);
            }
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Row>(event)) {
        const auto row = combo_choice(d, view, *id);
        if (*id == kNationalityCombo) {
            // The row number itself is the mode, so the order of the nationality texts must not
            // change.
            criteria_.nationality_mode = static_cast<std::uint8_t>(row.value_or(0));
        } else if (*id == kRegionCombo) {
            // A row that is missing or out of range sets country and scope to 0, so no earlier
            // region lingers.
            const bool known = row && *row < regions_.size();
            criteria_.country = known ? regions_[*row].country : 0;
            criteria_.scope = known ? regions_[*row].scope : 0;
        } else if (*id == kTraitCombo) {
            const auto bit = row ? option_bit(game, 0, *row) : std::nullopt;
            criteria_.traits = bit && *bit != kNoBit ? option_bit_value(*bit) : 0;
        } else if (*id == kAbilityCombo) {
            const auto bit = row ? option_bit(game, 1, *row) : std::nullopt;
            const bool restricted = bit && *bit != kNoBit;
            // One combo serves two masks. A row with the second kind flag and number 4 sets the
            // keeper mask to 16 and the field mask to 0; without the flag it is the other way
            // round. Both are written each time, so switching rows clears the old choice.
            const bool second_kind = restricted && (*bit & kSecondKindFlag) != 0;
            criteria_.field_abilities = restricted && !second_kind ? option_bit_value(*bit) : 0;
            criteria_.keeper_abilities = second_kind ? option_bit_value(*bit) : 0;
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::SpinStep>(event) && *id == kLevelSpin) {
        level_ = stepped_level(level_, event);
        criteria_.class_limit = static_cast<std::int8_t>(level_);
        show_level(d, view, level_);
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Click>(event)) {
        if (*id == 2) return transition::Close{answer::Cancel{}};
        SharedState& state = context.state;
        if (*id != kSearchButton || !state.game || !state.world) return transition::Stay{};
        std::string name;
        if (const auto i = control_index(d, kSearchName); i && *i < view.states.size()) {
            const std::string& typed = view.control_text(*i);
            std::size_t end = 0;
            // Moves end on by one whole character at a time, so the cut at 19 characters cannot
            // split a multi-byte letter.
            for (std::size_t n = 0; n < kNameCharacters && end < typed.size(); ++n) next_utf8(typed, end);
            name = typed.substr(0, end);
        }
        criteria_.name_pattern = std::move(name);
        const Team* own = screen::active_club_record(context);
        criteria_.own_nationality = own != nullptr ? own->country() : 0;
        const auto hits = dremlor::search_players(*state.world, criteria_, qz::calendar::current_date(*state.game));
        // The old hits go even if the new search finds nothing, so the result dialog does not show
        // stale players.
        state.search_results.clear();
        for (const dremlor::SearchHit& hit : hits) {
            // The third number packs the country low and the league high: country 3, league 2 is
            // 0x0203.
            state.search_results.push_back(
                {hit.player, hit.club, static_cast<std::uint16_t>(hit.country | std::uint16_t{hit.league} << 8)});
        }
        // Opened even without hits; the list is then empty.
        return transition::Open{CycleRequest{kResultDialog, args::Plain{}}};
    }
    return transition::Stay{};
}

// Dialog 155 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> SearchResultsScreen::dialogs() const { return kResultDialogs; }

void SearchResultsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    popup_pending_ = false;
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.game || !state.world || base == nullptr) return;
    const World& world = *state.world;
    const Game& game = context.game;
    const Date today = qz::calendar::current_date(*state.game);
    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> values;
    for (const auto& hit : state.search_results) {
        // Only the player id of a hit is used. Club and country come from his record when the
        // dialog opens.
        const std::uint16_t id = hit[0];
        const auto view_of = players::player_view(world, *base, id);
        if (!view_of) continue;
        const Player& p = world.players[id];
        const auto country = static_cast<std::uint8_t>(p.club() & 0xFF);
        const auto club = static_cast<std::int16_t>(p.club() >> 8);
        std::string row = person_name_text(context, *view_of, id) + '\t';
        row += hub::position_text(game, view_of->identity.position_class) + '\t';
        row += squad::side_positions_text(game, view_of->identity) + '\t';
        // Here bit 6 alone decides, so a value such as 0x40 hides the strength, which it would not
        // in dialog 306.
        row += ((p.bits_593() & kHiddenStrengthBit) != 0 ? std::string("?") : std::to_string(byte_of(p, 508))) + '\t';
        row += std::to_string(lineup::base_strength(view_of->summary)) + '\t';
        row += std::to_string(age_on(view_of->identity.birth_date, today)) + '\t';
        row += std::string(base->nation_name(view_of->contract.nationality)) + '\t';
        row += game.club_name(country, club, &world) + '\t';
        // Classes count from 0 but are shown from 1.
        row += std::to_string(market::level_class(world, country, club) + 1) + '\t';
        row += contract_cell(context, p, true);
        rows.push_back(std::move(row));
        // The mark changes only the colour. The row can still be clicked, and the approach itself
        // settles the outcome.
        colours.push_back(colour_of(byte_of(p, 300) != 0 ? kUnavailableColour : kAvailableColour));
        values.push_back(id);
    }
    market::set_list_rows(view, context.dialog_template, kResultList, std::move(rows), std::move(colours), std::move(values));
}

Transition SearchResultsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // As in dialog 306, the pop-up's answer is taken before OK or a row is considered.
    if (std::exchange(popup_pending_, false)) {
        return market::handle_info_watch_popup(view, context, event, kResultList, popup_player_);
    }
    if (market::is_ok(d, event)) return transition::Close{answer::Done{}};
    if (std::holds_alternative<ev::SecondaryClick>(event)) {
        if (const auto player = market::show_popup(context, view, event, kResultList, kSearchPopupEntries)) {
            popup_pending_ = true;
            popup_player_ = *player;
        }
        return transition::Stay{};
    }
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || control_index(d, kResultList) != row->control) return transition::Stay{};
    const auto* list = control_state<widget::List>(d, view, kResultList);
    // The selection is checked against the values, since the id is read from there.
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    // Passes false as the first flag, where the squad list of dialog 306 passes true.
    return approach_player(context, static_cast<std::uint16_t>(list->row_values[*list->selected]), false, false);
}

}  // namespace qz::screens::search
