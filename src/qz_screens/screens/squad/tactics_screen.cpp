/*
 * Shows and edits the tactics settings of the current human's club, which live as packed bytes in
 * the club's overview. `open` unpacks them into the controls and fills the match line and the four
 * player lists. Sliders, options and list picks are stored as they change and copied on to the
 * club's Team and Extra records; the multi-state buttons change just the view. Their values are
 * collected by `save_all` when the navigation bar closes the screen or a dialog opened from it
 * returns with Done. The lists depend on `candidates_`, which `fill_player_lists` must have built
 * before a row event can be understood.
 */
#include "qz_screens/screens/squad/tactics_screen.hpp"

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/cycle/season_start.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/extra.hpp"
#include "qz_core/world/history.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/office.hpp"
#include "qz_screens/screens/squad/readers.hpp"

namespace qz::screens::tactics {
namespace {

using screen::control_index;
using screen::control_state;
using screen::replace_first;

constexpr std::array<std::uint16_t, 1> kTacticsDialogs = {kTacticsDialog};

// Exclusive limit in days for the fixture search without a World: on day 10 a fixture on day 72
// still counts, one on day 73 does not.
constexpr std::uint64_t kFixtureRange = 63;
constexpr std::uint8_t kLeagueKind = 2;
constexpr std::int32_t kMostAmount = 1'000'000;
constexpr std::uint16_t kLevelFormat = 1595;
constexpr std::uint16_t kEntryFormat = 1510;
constexpr std::uint16_t kBetterPicture = 1807;
constexpr std::uint16_t kWorsePicture = 1810;
constexpr std::uint16_t kLevelChoice = 3762;

// The five multi-state buttons in the order the settings read them.
constexpr std::array<std::uint16_t, 5> kButtons = {3737, 3738, 3739, 3756, 3757};

// Ties a multi-state button to the label that spells out its state. The text table is named by a
// member pointer, so this constant table can exist before any base data is loaded; `refresh_label`
// applies it to the rules at hand.
struct ButtonLabel {
    std::uint16_t button;
    std::uint16_t label;
    std::vector<std::uint16_t> TacticsRules::*texts;
};
// Button 3757 has no entry, so stepping it changes its picture and no label.
const std::array<ButtonLabel, 4> kLabels{{
    {3737, 6278, &TacticsRules::texts_3737},
    {3738, 6277, &TacticsRules::texts_3738},
    {3739, 6276, &TacticsRules::texts_3739},
    {3756, 3754, &TacticsRules::texts_3756},
}};

// A control and its bit in `choice_word`. That word is shared: bits 0 and 1 belong to button 3756,
// bit 2 to button 3757, bits 3 to 6 to the two-item choices, bits 7 to 9 to the level choice and
// bits 10 to 12 to the flags. A new mask must stay clear of all of these.
struct FlagControl {
    std::uint16_t control;
    std::uint16_t mask;
};
// Two-item choices: item 0 sets the bit.
constexpr std::array<FlagControl, 4> kChoices{{{3742, 8}, {3745, 16}, {5523, 32}, {3751, 64}}};
// Flags: a selection sets the bit.
constexpr std::array<FlagControl, 3> kFlags{{{5517, 1024}, {6293, 2048}, {6294, 4096}}};

// A slider over a three-bit field of `option_word`, starting at bit `shift`. The position in the
// table below is also the index handed to `set_option`, so the entries must not be reordered on
// their own.
struct OptionSlider {
    std::uint16_t control;
    unsigned shift;
    std::int32_t max;
};
constexpr std::array<OptionSlider, 3> kOptionSliders{{{5520, 0, 6}, {5521, 3, 6}, {5522, 6, 4}}};

// The overview is borrowed from the game state, not owned: writing through the pointer changes the
// running game. It is looked up afresh for each event and not kept in the screen.
struct TacticsClub {
    ClubKey key;
    ClubOverview* overview = nullptr;
};

// The current human's club and its overview in the game state.
std::optional<TacticsClub> tactics_club(SharedState& state) {
    ClubOverview* own = screen::own_club_overview(state);
    if (own == nullptr) return std::nullopt;
    const HumanManager* human = screen::current_club_human(state);
    return TacticsClub{ClubKey{human->country, human->club}, own};
}

// Gives 0 for an index outside the dialog and for a control that is no state button; the stepping
// code copes with 0.
std::size_t button_count(const DialogTemplate& d, std::size_t index) {
    if (index >= d.controls.size()) return 0;
    const auto* button = d.controls[index].kind.get<rch::ControlKind::StateButton>();
    return button != nullptr ? button->pictures.size() : 0;
}

void set_button(const DialogTemplate& d, View& view, std::uint16_t id, std::uint64_t value) {
    if (auto* button = control_state<widget::Button>(d, view, id)) button->picture_index = static_cast<std::size_t>(value);
}

// Reads the button's current picture, so the button has to be set first. The fixed part of the
// label comes from the template and not from the view, which is why repeated refreshes do not pile
// up option texts. A missing button counts as state 0.
void refresh_label(const Game& game, const DialogTemplate& d, View& view, const ButtonLabel& l) {
    const BaseData* base = game.base().get();
    const auto label = control_index(d, l.label);
    if (!label || *label >= view.states.size()) return;
    const auto* button = control_state<widget::Button>(d, view, l.button);
    // Static because the reference below may be bound to it.
    static const std::vector<std::uint16_t> kNoTexts;
    const std::vector<std::uint16_t>& texts = base != nullptr ? base->rules.tactics.*(l.texts) : kNoTexts;
    view.set_text_at(*label, option_label(game, d.controls[*label].text, texts, button ? button->picture_index : 0));
}

void set_range(widget::Range& range, std::int32_t max, std::int32_t value) {
    range.min = 0;
    range.max = max;
    range.value = value;
}

// The slider's position after the event; 0 for a control that is no slider.
std::int32_t slider_position(const View& view, std::size_t index) {
    if (index >= view.states.size()) return 0;
    const auto* slider = view.states[index].as<widget::Slider>();
    return slider != nullptr ? slider->value : 0;
}

const StepScale& amount_scale(const Game& game) {
    // The function returns a reference, so the fallback scale has to outlive the call.
    static const StepScale kNone{};
    const BaseData* base = game.base().get();
    return base != nullptr ? base->rules.tactics.amount_scale : kNone;
}

std::string amount_text(const Game& game, std::uint32_t amount) {
    return money_text(game, static_cast<std::int32_t>(amount));
}

// The settings and picks go into the club's records: the Team fields always, the amount and the
// four picks' ids into the Extra record of a club that has one.
void write_through(ScreenContext& context, const TacticsClub& club) {
    SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    // Without a World the change stays in the overview alone.
    if (!state.world || base == nullptr) return;
    World& world = *state.world;
    const TacticsSettings s = TacticsSettings::from_bytes(club.overview->settings);
    // The picks are kept as country, club and slot; the records want player ids, so they are
    // resolved against the squads as they stand now.
    const auto ids = resolve_player_refs(world, *base, club.key, *club.overview, club.overview->designations);
    Team* team = screen::base_club_team_mut(*base, world, club.key.first, club.key.second);
    if (team == nullptr) return;
    s.store_into_team(*team);
    // The slot counts from 1: slot 3 is `extras[2]`, and 0 means that the club has no Extra
    // record.
    const std::size_t slot = team->extra_slot();
    if (slot == 0 || slot > world.extras.size()) return;
    std::uint64_t packed = 0;
    // Pick k takes bits 16k to 16k + 15. The ids {5, 0, 7, 0} give 0x700000005. The widening has
    // to come before the shift, as a shift by 48 does not fit an int.
    for (std::size_t k = 0; k < ids.size(); ++k) packed |= std::uint64_t{ids[k]} << (16 * k);
    s.store_word(world.extras[slot - 1], packed);
}

// Changes the settings in the club's overview and saves them.
template <typename Change>
void change_settings(ScreenContext& context, const TacticsClub& club, Change&& change) {
    TacticsSettings s = TacticsSettings::from_bytes(club.overview->settings);
    change(s);
    // Must be stored before `write_through`, which unpacks the settings from the overview again
    // instead of taking `s`.
    club.overview->settings = s.to_bytes();
    write_through(context, club);
}

// An empty result equals no concrete id, so callers can compare it directly without a test of
// their own.
std::optional<std::uint16_t> id_at(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

template <typename T, std::size_t N>
const T* find_control(const std::array<T, N>& table, std::optional<std::uint16_t> id) {
    for (const T& row : table) {
        if (id == row.control) return &row;
    }
    return nullptr;
}

// The head-to-head picture: the own club's wins minus its losses over both grounds.
void fill_record_picture(const ScreenContext& context, View& view, const ClubKey& own,
                         const std::optional<MatchHeader>& header) {
    const DialogTemplate& d = context.dialog_template;
    const auto at = control_index(d, kRecordPicture);
    if (!at || *at >= view.states.size()) return;
    std::optional<std::uint16_t> picture;
    const BaseData* base = context.game.base().get();
    if (header && context.state.world && base != nullptr) {
        const World& world = *context.state.world;
        const Team* ours = screen::base_club_team(*base, world, own.first, own.second);
        const Team* theirs = screen::base_club_team(*base, world, header->opponent.first, header->opponent.second);
        if (ours != nullptr && theirs != nullptr) {
            const auto a = history::home_record_against(world, base->calendar, *ours, *theirs);
            const auto b = history::home_record_against(world, base->calendar, *theirs, *ours);
            // The second record is seen from the opponent's home ground, so its losses are the own
            // club's wins. With 4 wins and 1 loss at home, and the opponent at 1 win and 2 losses
            // on its ground, the balance is (4 + 2) - (1 + 1) = 4.
            const std::int64_t balance = (std::int64_t{a.wins} + b.losses) - (std::int64_t{a.losses} + b.wins);
            // A balance from -2 to 2 sets no picture, and the control is then hidden below.
            if (balance >= 3) picture = kBetterPicture;
            if (balance <= -3) picture = kWorsePicture;
        }
    }
    ControlState& state = view.states[*at];
    state.hidden = !picture.has_value();
    if (auto* s = state.as<widget::Static>()) {
        s->picture = picture ? std::optional<Picture>(Picture{source::Graphic{*picture}, std::nullopt, false})
                             : std::nullopt;
    }
}

}  // namespace

// Finds the next opponent. With a World the Team record alone decides, and an empty result there
// does not fall back to the fixtures; these are searched when there is just a running game.
std::optional<MatchHeader> match_header(const ScreenContext& context, const ClubKey& own) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return std::nullopt;
    if (state.world) {
        const Team* team = screen::base_club_team(*base, *state.world, own.first, own.second);
        if (team == nullptr) return std::nullopt;
        const std::uint8_t country = team->next_opponent_country();
        const std::int16_t club = team->next_opponent_club();
        // Country 0 or a negative club number stands for no next opponent. This has to be tested
        // before the club number is cast to unsigned, where -1 would become a huge index.
        if (country == 0 || club < 0) return std::nullopt;
        // The record's country number is not an index; club keys use the index into the base
        // data's nations.
        const auto nation = base->nation_index(static_cast<std::int16_t>(country));
        if (!nation) return std::nullopt;
        // The match counts as a home match when the match info, read as signed, is 0 or less:
        // 0xFFFF is -1 and so means home.
        return MatchHeader{ClubKey{*nation, static_cast<std::uint64_t>(club)}, team->word_570(), team->next_match_kind(),
                           static_cast<std::int16_t>(team->next_match_info()) <= 0};
    }
    if (!state.game) return std::nullopt;
    const GameState& game = *state.game;
    const auto fixture =
        season::next_fixture_from_today(game, *base, base->calendar, static_cast<std::size_t>(own.first), own.second);
    if (!fixture || fixture->day >= game.day + kFixtureRange) return std::nullopt;
    // The opponent is whichever side of the fixture is not the own club. This path has no entry
    // number and reports every match as kind 2.
    const bool home = fixture->home == own;
    return MatchHeader{home ? fixture->away : fixture->home, 0, kLeagueKind, home};
}

// Takes the best source there is: the overview in the running game, then one built from the World,
// then the club's base data. Row indices are used as slots in the picks, so all three have to keep
// the squad's order.
std::vector<NameRow> squad_rows(const ScreenContext& context, const ClubKey& club) {
    const auto from_overview = [](const ClubOverview& o) {
        std::vector<NameRow> rows;
        rows.reserve(o.squad.size());
        for (std::size_t i = 0; i < o.squad.size(); ++i) {
            // A squad may have more rows than contracts; the surplus rows keep their names and get
            // id 0.
            rows.push_back(NameRow{o.squad[i], i < o.squad_contracts.size() ? o.squad_contracts[i].person_link
                                                                           : std::uint16_t{0}});
        }
        return rows;
    };
    const SharedState& state = context.state;
    if (state.game) {
        const auto it = state.game->club_overviews.find(club);
        if (it != state.game->club_overviews.end()) return from_overview(it->second);
    }
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return {};
    if (state.world) {
        // With a World that cannot give an overview the result stays empty; the base data is not
        // tried.
        if (const auto o = players::club_overview_at(*state.world, *base, club.first, club.second)) return from_overview(*o);
        return {};
    }
    const CountryData* nation = screen::base_country(*base, club.first);
    if (nation == nullptr || club.second >= nation->clubs.size()) return {};
    std::vector<NameRow> rows;
    // Base data knows no World ids, so these rows all carry 0.
    for (SquadEntry& entry : squad_entries(nation->clubs[club.second])) rows.push_back(NameRow{std::move(entry), 0});
    return rows;
}

// The second value is the Team's byte at 274, which the match line shows as the club's place. It
// is 0 when the name comes from the base data, and 0 is treated as not placed.
std::pair<std::string, std::uint8_t> club_line(const ScreenContext& context, const ClubKey& club) {
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return {};
    if (context.state.world) {
        if (const Team* team = screen::base_club_team(*base, *context.state.world, club.first, club.second)) return {team->name(), team->state_274()};
    }
    return {screen::base_club_name(context.game, club.first, club.second).value_or(std::string()), 0};
}

// One side of the match line. The own club's place decides for both sides: once it is placed,
// each side shows its own place, an opponent's 0 included.
std::string side_text(const Game& game, const std::string& name, std::uint8_t place, bool home, bool placed) {
    return placed ? office::placed_side_text(game, name, home, place) : office::fixture_side_text(game, name, home, 0);
}

// A value past the end of the table leaves the part after the colon empty, so a table that is
// empty or too short does no harm to the label.
std::string option_label(const Game& game, const std::string& label, std::span<const std::uint16_t> texts,
                         std::uint64_t value) {
    const std::string option = value < texts.size() ? game.text(texts[value]) : std::string();
    return fmt::format("{}: {}", label, option);
}

// Turns the four picks into player ids. An empty pick, an unknown club or a slot past the end of
// the squad gives 0 at that place, so the result keeps its four positions.
std::array<std::uint16_t, 4> resolve_player_refs(const World& world, const BaseData& base, const ClubKey& own,
                                                 const ClubOverview& overview,
                                                 const std::array<std::optional<Designation>, 4>& refs) {
    std::array<std::uint16_t, 4> ids{};
    for (std::size_t k = 0; k < refs.size(); ++k) {
        if (!refs[k]) continue;
        const Designation& r = *refs[k];
        // Slots of the own club count the overview's contract rows, those of another club the
        // squad in its Team record; each has to be looked up in the list it was numbered by.
        if (ClubKey{r.country, r.club} == own) {
            if (r.slot < overview.squad_contracts.size()) ids[k] = overview.squad_contracts[r.slot].person_link;
            continue;
        }
        if (const Team* team = screen::base_club_team(base, world, r.country, r.club)) {
            const std::vector<std::uint16_t> squad = team->squad();
            if (r.slot < squad.size()) ids[k] = squad[r.slot];
        }
    }
    return ids;
}

// Reads the settings from the controls as they stand in the view. This is the step that stores the
// multi-state buttons, whose clicks leave the settings alone.
void save_all(ScreenContext& context, const View& view) {
    const auto club = tactics_club(context.state);
    if (!club) return;
    const BaseData* base = context.game.base().get();
    const auto values = readers::tactics_choices(context.dialog_template, view);
    static const TacticsRules kNoRules{};
    change_settings(context, *club, [&](TacticsSettings& s) { s.set_from_view(base ? base->rules.tactics : kNoRules, values); });
}

std::span<const std::uint16_t> TacticsScreen::dialogs() const { return kTacticsDialogs; }

// Lists 0 and 1 show the own club, 2 and 3 the opponent. For each list `candidates_` records which
// pick every row stands for, and `event` relies on it to translate a selected row.
void TacticsScreen::fill_player_lists(ScreenContext& context, View& view, const ClubKey& own,
                                      const std::optional<MatchHeader>& header, const ClubOverview& overview) {
    const DialogTemplate& d = context.dialog_template;
    const std::vector<NameRow> own_rows = squad_rows(context, own);
    const std::vector<NameRow> opponent_rows = header ? squad_rows(context, header->opponent) : std::vector<NameRow>{};
    for (std::size_t i = 0; i < kPlayerLists.size(); ++i) {
        const bool opponent = i >= 2;
        const std::vector<NameRow>& rows = opponent ? opponent_rows : own_rows;
        const ClubKey key = opponent ? (header ? header->opponent : ClubKey{}) : own;
        std::vector<std::size_t> picked;
        if (i == 1) {
            // The second list offers just the rows that pass the card test for this match; without
            // a match it has no candidates and shows the one entry for no player.
            if (header) picked = collect_available_players(context, header->kind, 0, rows.size());
        } else if (!opponent || header) {
            for (std::size_t r = 0; r < rows.size(); ++r) picked.push_back(r);
        }
        // Rebuilt before the control is looked up, so the candidates match the present squads even
        // if the dialog lacks the list.
        std::vector<Designation>& candidates = candidates_[i];
        candidates.clear();
        for (const std::size_t r : picked) candidates.push_back(Designation{key.first, key.second, r});

        auto* list = control_state<widget::List>(d, view, kPlayerLists[i]);
        if (list == nullptr) continue;
        // Without an opponent these lists are emptied completely and do not even get the entry for
        // no player.
        if (opponent && !header) {
            list->items.clear();
            list->selected.reset();
            continue;
        }
        // Item 0 means no player, so item n belongs to candidate n - 1. This shift by one is
        // repeated in the selection below and in the row event.
        std::vector<std::string> items{context.game.text(kNoPlayerText)};
        append_player_names(items, picked, rows, context);
        list->items = std::move(items);
        std::size_t selection = 0;
        if (const auto& ref = overview.designations[i]) {
            const auto it = std::find(candidates.begin(), candidates.end(), *ref);
            // With candidates at slots 4, 7 and 9 a saved pick of slot 7 has index 1 and selects
            // item 2. A saved pick that is no longer offered shows item 0, but the pick itself
            // stays in the overview.
            if (it != candidates.end()) selection = static_cast<std::size_t>(it - candidates.begin()) + 1;
        }
        list->selected = selection;
    }
}

void TacticsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    // Done before the club is looked up, so the navigation bar is set even when the rest of the
    // dialog cannot be filled.
    hub::set_navigation_bar(context, view, kTacticsButton);
    const auto club = tactics_club(context.state);
    if (!club) return;
    const BaseData* base = game.base().get();
    static const TacticsRules kNoRules{};
    const TacticsRules& rules = base != nullptr ? base->rules.tactics : kNoRules;
    const TacticsSettings s = TacticsSettings::from_bytes(club->overview->settings);

    set_button(d, view, 3737, s.choice_a);
    set_button(d, view, 3738, s.choice_c);
    set_button(d, view, 3739, s.option_text_id(rules));  // the code's position on the button
    set_button(d, view, 3756, s.choice_word & 3u);
    set_button(d, view, 3757, (s.choice_word >> 2) & 1u);
    // Needs the button states set above, as each label is derived from its button's picture.
    for (const ButtonLabel& l : kLabels) refresh_label(game, d, view, l);

    // Bits 7 to 9 hold the selected item: a word of 640 selects item 5.
    if (auto* level = control_state<widget::Options>(d, view, kLevelChoice)) level->selected = (s.choice_word >> 7) & 7;
    for (const FlagControl& c : kChoices) {
        // The order looks reversed but is not: the first item, 0, stands for the set bit and 1 for
        // the clear one.
        if (auto* o = control_state<widget::Options>(d, view, c.control)) o->selected = (s.choice_word & c.mask) != 0 ? 0 : 1;
    }
    for (const FlagControl& c : kFlags) {
        // These options have no second item, so a clear bit is shown as no selection, -1.
        if (auto* o = control_state<widget::Options>(d, view, c.control)) o->selected = (s.choice_word & c.mask) != 0 ? 0 : -1;
    }
    for (const OptionSlider& c : kOptionSliders) {
        if (auto* slider = control_state<widget::Slider>(d, view, c.control)) {
            // Each field is three bits wide: an `option_word` of 234 puts the sliders at 2, 5 and
            // 3.
            set_range(*slider, c.max, static_cast<std::int32_t>((s.option_word >> c.shift) & 7u));
        }
    }
    if (auto* slider = control_state<widget::Slider>(d, view, kAmountSlider)) {
        const StepScale& scale = amount_scale(game);
        // The slider counts steps of the amount scale and not money, so both its end and its
        // position are converted. The text beside it shows the amount itself.
        set_range(*slider, qz::discipline::steps_for_amount(scale, kMostAmount),
                  qz::discipline::steps_for_amount(scale, static_cast<std::int32_t>(s.amount)));
    }
    view.set_text(d, kAmountText, amount_text(game, s.amount));
    view.set_text(d, kLevelText, replace_first(game.text(kLevelFormat), "%s", std::to_string(s.level / 10)));

    const std::optional<MatchHeader> header = match_header(context, club->key);
    const std::string own_name = club_line(context, club->key).first;
    std::string match;
    if (!header) {
        match = own_name;
    } else {
        const auto [opponent_name, opponent_place] = club_line(context, header->opponent);
        // Kinds 10 and 14 show the bare names, without the marks for home, away or place.
        if (header->kind == 10 || header->kind == 14) {
            match = fmt::format("{} - {}", own_name, opponent_name);
        } else {
            const std::uint8_t own_place = club_line(context, club->key).second;
            // Places are shown for kind 2 alone, and when the own place is 0 the opponent's is
            // held back too, even if it is 5.
            const bool placed = header->kind == kLeagueKind && own_place != 0;
            // The own club stands first in both forms, also away; the home flag is passed on
            // inverted for the opponent.
            match = fmt::format("{} - {}", side_text(game, own_name, own_place, header->home, placed),
                                side_text(game, opponent_name, opponent_place, !header->home, placed));
        }
    }
    view.set_text(d, kMatchLine, std::move(match));
    std::string entry;
    if (header && context.state.world) {
        if (const auto brief = lookups::numbered_person_brief(*context.state.world, header->entry)) {
            // The order of the replacements matters: each takes the first marker left, so the
            // first %d receives `byte_5` and the second `byte_6`.
            entry = replace_first(game.text(kEntryFormat), "%s", brief->last_name);
            entry = replace_first(std::move(entry), "%d", std::to_string(brief->byte_5));
            entry = replace_first(std::move(entry), "%d", std::to_string(brief->byte_6));
        }
    }
    view.set_text(d, kEntryLine, std::move(entry));
    fill_player_lists(context, view, club->key, header, *club->overview);
    fill_record_picture(context, view, club->key, header);
    view.enable_all_targets(d);
}

Transition TacticsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    // Handled before everything else, because leaving the screen has to work without a club or an
    // overview.
    if (const auto* item = std::get_if<ev::Item>(&event); item && id_at(d, item->control) == hub::kNavigationBarId) {
        Transition t = hub::navigate(context, view, item->item, kTacticsButton);
        // A navigation that closes the screen saves now, while the view still holds the button
        // states. One that opens a child postpones the saving to `returned`, and the flag
        // remembers that.
        if (std::holds_alternative<transition::Close>(t)) save_all(context, view);
        child_pending_ = std::holds_alternative<transition::Open>(t);
        return t;
    }

    // The multi-state buttons step forward on a click and back on a secondary click; only the
    // view changes until the screen is left.
    std::optional<std::size_t> stepped;
    bool back = false;
    if (const auto* click = std::get_if<ev::Click>(&event)) stepped = click->control;
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        // A secondary click may hit something other than a control; it then steps nothing.
        if (const auto* control = std::get_if<element::Control>(&secondary->element)) {
            stepped = control->control;
            back = true;
        }
    }
    if (stepped) {
        const auto id = id_at(d, *stepped);
        // Any other click ends here as well; the remaining controls are served through their own
        // kinds of event further down.
        if (!id || std::find(kButtons.begin(), kButtons.end(), *id) == kButtons.end()) return transition::Stay{};
        auto* button = *stepped < view.states.size() ? view.states[*stepped].as<widget::Button>() : nullptr;
        if (button == nullptr) return transition::Stay{};
        const std::size_t count = button_count(d, *stepped);
        const std::size_t value = button->picture_index;
        if (back) {
            // Wraps around at both ends: with 3 pictures a step back from 0 gives 2 and a step
            // forward from 2 gives 0. A count of 0 is tested apart, since count - 1 would wrap to
            // a huge value.
            button->picture_index = value == 0 ? (count == 0 ? 0 : count - 1) : value - 1;
        } else {
            button->picture_index = value + 1 < count ? value + 1 : 0;
        }
        for (const ButtonLabel& l : kLabels) {
            if (l.button == *id) refresh_label(game, d, view, l);
        }
        return transition::Stay{};
    }

    const auto club = tactics_club(context.state);
    // The amount's text follows its slider even without the club's entry.
    const auto slider_moved = [&](std::size_t control) -> std::optional<std::size_t> {
        return std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
                       std::holds_alternative<ev::SetValue>(event)
                   ? std::optional<std::size_t>(control)
                   : std::nullopt;
    };
    if (const auto moved = slider_moved(events::control(event))) {
        const auto id = id_at(d, *moved);
        // The slider in the view already stands at its new place, so the position is read from
        // there and not worked out from the event.
        const std::int32_t position = slider_position(view, *moved);
        if (id == kAmountSlider) {
            const std::int32_t amount = qz::discipline::amount_for_steps(amount_scale(game), position);
            if (club) change_settings(context, *club, [&](TacticsSettings& s) { s.amount = static_cast<std::uint32_t>(amount); });
            view.set_text(d, kAmountText, amount_text(game, static_cast<std::uint32_t>(amount)));
            return transition::Stay{};
        }
        for (std::size_t k = 0; k < kOptionSliders.size(); ++k) {
            if (id == kOptionSliders[k].control && club) {
                // `k` serves as the option's number, so it has to follow the order of the slider
                // table.
                change_settings(context, *club, [&](TacticsSettings& s) { s.set_option(k, position); });
            }
        }
        return transition::Stay{};
    }
    // From here on each branch writes through the overview pointer, so nothing below may run
    // without a club.
    if (!club) return transition::Stay{};

    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto id = id_at(d, row->control);
        for (std::size_t i = 0; i < kPlayerLists.size(); ++i) {
            if (id != kPlayerLists[i]) continue;
            const auto* list = row->control < view.states.size() ? view.states[row->control].as<widget::List>() : nullptr;
            std::optional<Designation> pick;
            // The test for at least 1 comes first, because the index is unsigned and 0 - 1 would
            // wrap. Item 0, no selection or an item beyond the candidates clears the pick; item 3
            // takes candidate 2.
            if (list != nullptr && list->selected && *list->selected >= 1 && *list->selected - 1 < candidates_[i].size()) {
                pick = candidates_[i][*list->selected - 1];
            }
            club->overview->designations[i] = pick;
            // The settings are unchanged, so this skips `change_settings`; the pick must already
            // be in the overview, where `write_through` reads it.
            write_through(context, *club);
        }
        return transition::Stay{};
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto id = id_at(d, item->control);
        if (const FlagControl* choice = find_control(kChoices, id)) {
            change_settings(context, *club, [&](TacticsSettings& s) {
                // The cast narrows the result back to 16 bits, as the operators work on int and
                // the inverted mask has its upper bits set.
                s.choice_word = static_cast<std::uint16_t>(item->item == 0 ? s.choice_word | choice->mask
                                                                           : s.choice_word & ~choice->mask);
            });
        } else if (const FlagControl* flag = find_control(kFlags, id)) {
            const auto* options = item->control < view.states.size() ? view.states[item->control].as<widget::Options>()
                                                                      : nullptr;
            // A flag has a single item, so the item number does not tell on from off; the
            // selection left in the view does, with -1 for off.
            const bool on = options != nullptr && options->selected >= 0;
            change_settings(context, *club, [&](TacticsSettings& s) {
                s.choice_word = static_cast<std::uint16_t>(on ? s.choice_word | flag->mask : s.choice_word & ~flag->mask);
            });
        } else if (id == kLevelChoice) {
            change_settings(context, *club, [&](TacticsSettings& s) {
                // The old three bits are cleared before the new ones go in, otherwise 5 followed
                // by 2 would leave 7. The mask keeps a larger item number out of the flag bits
                // above: 9 is stored as 1.
                s.choice_word = static_cast<std::uint16_t>((s.choice_word & ~(7u << 7)) | ((item->item & 7u) << 7));
            });
        }
    }
    return transition::Stay{};
}

Transition TacticsScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // The flag is taken and cleared first, so it counts for one answer, whatever that answer is.
    const bool pending = child_pending_;
    child_pending_ = false;
    // A child opened from the navigation bar that ends with Done closes this screen too, and this
    // is then the last chance to save the button states. Any other answer leaves the screen open
    // with its view unchanged.
    if (pending && std::holds_alternative<answer::Done>(answer)) {
        save_all(context, view);
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::tactics
