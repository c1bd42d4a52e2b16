/*
 * Runs the screen where a human manager spends private money on illegal dealings, club payments
 * and private spending. open fills the controls from the manager, club and world records and
 * closes what was tried before. Slider events set money aside per row in state_.amounts, and
 * refresh_slider_ranges keeps each slider within what is left. A click on a row's button goes to
 * tried_dealing or pay_out, a rival purchase to rival_dealing. Dealings change flags and money at
 * once and open a message dialog; returned hides the finished row afterwards, so hide_list has to
 * be filled before the message opens.
 */
#include "qz_screens/screens/finances/illegal.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/market/market.hpp"

namespace qz::screens::illegal {
namespace {

constexpr std::array<std::uint16_t, 1> kIllegalDialogs = {kDialog};
// Opened after a dealing in rows 0 to 3 and after a rival purchase or its refusal; its answer
// arrives in returned.
constexpr std::uint16_t kMessageDialog = 380;
// Text of the first entry in each combo here. Index 0 therefore means that nothing is picked, and
// real entries start at index 1.
constexpr std::uint16_t kFirstItemText = 4945;
constexpr std::uint16_t kPortraitFallback = 2632;
constexpr std::uint16_t kHelpButton = 5417;
// Place in the club record that pay_out reads and writes as a signed 32-bit value.
constexpr std::int64_t kAccountField = 1160;

// Rival options: price and deal flag, by option number.
constexpr std::array<std::pair<std::int64_t, std::uint32_t>, 3> kRivalOptions = {{
    {400'000, 1u << 31},
    {300'000, 1u << 29},
    {200'000, 1u << 30},
}};

// Gives no id both for a control index past the template and for a control without an id, so
// callers can compare the result with a constant without a bounds check.
std::optional<std::uint16_t> illegal_id(const DialogTemplate& d, std::size_t control) {
    return control < d.controls.size() ? d.controls[control].id : std::nullopt;
}

void illegal_hide(const DialogTemplate& d, View& view, std::uint16_t id, bool hidden = true) {
    // The loop goes on after a match, so controls that share an id change together. Both sizes are
    // checked because the view's states are indexed by template position.
    for (std::size_t i = 0; i < d.controls.size() && i < view.states.size(); ++i) {
        if (d.controls[i].id == id) view.states[i].hidden = hidden;
    }
}

// Shows a button; one that was hidden comes back drawn only while the pointer is over it.
void illegal_show_button(const DialogTemplate& d, View& view, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    if (!i || *i >= view.states.size()) return;
    // Only a button that really was hidden switches to hover drawing; one already in view keeps
    // its look while its slider moves on. A click in event turns hover drawing off again.
    if (view.states[*i].hidden) {
        if (auto* button = view.states[*i].as<widget::Button>()) button->only_when_hovered = true;
    }
    view.states[*i].hidden = false;
}

// Replaces the whole list, so the scroll position and the open state of the old list are reset
// with it. A selected index past the new items leaves nothing selected.
void illegal_set_combo(const DialogTemplate& d, View& view, std::uint16_t id, std::vector<std::string> items,
                       std::size_t selected) {
    if (auto* combo = screen::control_state<widget::Combo>(d, view, id)) {
        combo->items = std::move(items);
        combo->selected = selected < combo->items.size() ? std::optional<std::size_t>(selected) : std::nullopt;
        combo->first_row = 0;
        combo->open = false;
    }
}

std::optional<std::size_t> illegal_combo_selection(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto* combo = screen::control_state<widget::Combo>(d, view, id);
    return combo != nullptr ? combo->selected : std::nullopt;
}

void illegal_clear_options(const DialogTemplate& d, View& view, std::uint16_t id) {
    if (auto* options = screen::control_state<widget::Options>(d, view, id)) options->selected = -1;
}

// A missing control gives the same -1 as a group with nothing selected, so callers need only one
// test.
std::int64_t illegal_options_selection(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto* options = screen::control_state<widget::Options>(d, view, id);
    return options != nullptr ? options->selected : -1;
}

std::string illegal_percent(double value) { return fmt::format("{:.1f}%", value); }

// Turns a share into spin steps of a thousandth, so 0.02 becomes 20 and stands for 2.0%.
std::int32_t illegal_spin_value(float share, std::int32_t min, std::int32_t max) {
    // In the record's own precision: 0.02 read back gives 20, not 19.
    const double v = std::trunc(static_cast<double>(share * 1000.0f));
    // NaN becomes 0 and huge values are bounded first, because casting a double outside the int32
    // range is undefined behaviour.
    const double bounded = std::isnan(v) ? 0.0 : std::clamp(v, -2147483648.0, 2147483647.0);
    // The upper bound is raised to min if it lies below it, since std::clamp needs its bounds in
    // order.
    return std::clamp(static_cast<std::int32_t>(bounded), min, std::max(min, max));
}

// The squad ids of a club without the empty places; none for a negative club or no record.
std::vector<std::uint16_t> illegal_squad(const World& world, std::uint8_t country, std::int16_t club) {
    std::vector<std::uint16_t> out;
    if (club < 0) return out;
    const Team* team = lookups::country_team(world, country, static_cast<std::uint16_t>(club));
    if (team == nullptr) return out;
    for (const std::uint16_t id : team->squad()) {
        if (id != 0) out.push_back(id);
    }
    return out;
}

// The next opponent's club record, or null if there is none. A negative club has to be caught
// before the cast, which would turn -1 into club 65535.
const Team* illegal_opponent(const World& world, const Team& club) {
    const std::int16_t opponent = club.next_opponent_club();
    if (opponent < 0) return nullptr;
    return lookups::country_team(world, club.next_opponent_country(), static_cast<std::uint16_t>(opponent));
}

// Puts the heading entry first and then one name per id, so combo entry k belongs to ids[k - 1]. A
// player without a name gets an empty entry instead of being left out, which would shift all later
// entries against their ids.
std::vector<std::string> illegal_names(const Game& game, const World& world, std::span<const std::uint16_t> ids) {
    std::vector<std::string> out = {game.text(kFirstItemText)};
    for (const std::uint16_t id : ids) out.push_back(lookups::player_name(world, id).value_or(std::string{}));
    return out;
}

// Player u16 304 of the squad's players, skipping empty places and ids past the player table.
std::vector<std::uint16_t> illegal_opponent_values(const World& world, std::span<const std::uint16_t> squad) {
    std::vector<std::uint16_t> out;
    for (const std::uint16_t id : squad) {
        if (id == 0 || id >= world.players.size()) continue;
        out.push_back(world.players[id].value_thousands());
    }
    return out;
}

// A negative balance is shown as 0; the stored money is not touched.
void illegal_set_money_line(const Game& game, const DialogTemplate& d, View& view, std::int32_t money) {
    view.set_text(d, kPrivateMoney, money_text(game, std::max(money, 0)));
}

// Only the dealing buttons, OK and help answer clicks; item targets stay usable.
void illegal_target_filter(const DialogTemplate& d, View& view) {
    // The test returns true for a target to be switched off. Targets that are not clicks and
    // clicks on other kinds of control return false and stay on. A button without an id counts as
    // id 0 and is switched off.
    view.disable_targets(d, [&d](const TargetKey& key) {
        const auto* click = std::get_if<ev::Click>(&key);
        if (click == nullptr || click->control >= d.controls.size()) return false;
        if (d.controls[click->control].kind.id() != rch::ControlKind::Id::Button) return false;
        const auto id = d.controls[click->control].id.value_or(0);
        return !((id >= 5551 && id <= 5557) || id == 1 || id == kHelpButton);
    });
}

// Finds the kRows index for a slider. The same index is used in state_.amounts and in the branches
// below: 0 is the official, 1 an opposing player, 2 the next opponent, 3 a club from the illegal
// list, 4 the club payment and 5 private spending.
std::optional<std::size_t> illegal_row_of_slider(const DialogTemplate& d, std::size_t control) {
    const auto id = illegal_id(d, control);
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        if (id == kRows[r].slider) return r;
    }
    return std::nullopt;
}

std::optional<std::size_t> illegal_row_of_button(std::uint16_t id) {
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        if (id == kRows[r].button) return r;
    }
    return std::nullopt;
}

}  // namespace

// Gives the dialog an empty caption that open later fills through kCaptionId with the title and
// the manager's names. It has to run on the dialog map before the screen is opened; a map without
// this dialog is left as it is.
void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, std::string{});
}

// Converts a slider position to money in three step sizes: 100 each up to position 100, 1,000 each
// up to 190, then 10,000 each. The pieces meet without a jump: 100 gives 10,000, 190 gives 100,000
// and 200 gives 200,000.
std::int64_t slider_amount(std::int64_t p) {
    if (p <= 100) return 100 * p;
    if (p <= 190) return 10'000 + 1'000 * (p - 100);
    return 100'000 + 10'000 * (p - 190);
}

// The inverse of slider_amount, rounded down to the last position the money covers. 12,500 gives
// 100 + 2 = 102, which is worth 12,000. The steps and limits must change together with those in
// slider_amount, or a slider could set aside more than there is. A negative input can give a
// negative position, which refresh_slider_ranges raises to 0.
std::int64_t slider_maximum(std::int64_t v) {
    if (v <= 10'000) return v / 100;
    if (v <= 100'000) return 100 + (v - 10'000) / 1'000;
    return 190 + (v - 100'000) / 10'000;
}

// Multiplier for the prices of the official and, in some matches, of the next opponent. The nation
// is tested first, so nation 28 gets 15 even in league 0.
std::int64_t dealing_factor(std::uint8_t nation, std::uint8_t league) {
    if (nation == 28 || nation == 63) return 15;
    if (league == 0) return 10;
    if (league == 1) return 4;
    return 2;
}

// Without the flag the answer is no whatever the amount. From 30,000 times the factor on, the
// answer is a certain yes: with factor 4 that is 120,000. Both answers come before the draw, so
// they leave the random sequence where it was.
OfficialAnswer official_accepts(std::int64_t amount, bool flag, std::int64_t factor, GameRng& rng) {
    if (!flag) return {false, false};
    if (amount >= 30'000 * factor) return {true, true};
    const std::int64_t d = rng::below_or_n(rng, 100);
    return {(amount * 10) / 1'250'000 * factor - 100 > d, false};
}

// Resizes by picking the nearest source pixel, without blending. Source positions are 16.16 fixed
// point and taken at the middle of each target pixel. An empty source, or one with too few bytes
// for its size, gives a picture of the wanted size filled with zeros.
RgbaImage rescale_by_maps(const RgbaImage& picture, std::uint32_t width, std::uint32_t height) {
    RgbaImage out;
    out.width = width;
    out.height = height;
    out.pixels.assign(std::size_t{width} * height * 4, 0);
    if (picture.width == 0 || picture.height == 0 || picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) {
        return out;
    }
    // The max avoids a division by zero for an empty target, whose loops then never run. Going
    // from 2 to 4 columns gives rx = 32768, and target columns 0, 1, 2, 3 read source columns 0,
    // 0, 1, 1.
    const std::uint64_t rx = (std::uint64_t{picture.width} << 16) / std::max<std::uint32_t>(width, 1);
    const std::uint64_t ry = (std::uint64_t{picture.height} << 16) / std::max<std::uint32_t>(height, 1);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The min keeps the row inside the source, so the copy below cannot read past the checked
        // pixels.
        const std::uint64_t sy = std::min<std::uint64_t>((y * ry + ry / 2) >> 16, picture.height - 1);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint64_t sx = std::min<std::uint64_t>((x * rx + rx / 2) >> 16, picture.width - 1);
            const std::size_t from = (sy * picture.width + sx) * 4;
            const std::size_t to = (std::size_t{y} * width + x) * 4;
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        out.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return out;
}

// Adds with saturation instead of wrapping: 2,000,000,000 plus 500,000,000 gives 2,147,483,647.
// The delta is bounded first so that the 64-bit sum itself cannot overflow. It serves the club
// account and the private total as well as private money.
std::int32_t add_private_money(std::int32_t money, std::int64_t delta) {
    const std::int64_t bounded = std::clamp<std::int64_t>(delta, std::numeric_limits<std::int32_t>::min() * 2LL,
                                                          std::numeric_limits<std::int32_t>::max() * 2LL);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{money} + bounded,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::span<const std::uint16_t> IllegalDealingsScreen::dialogs() const { return kIllegalDialogs; }

void IllegalDealingsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    // Drops amounts, lists and pending hides of an earlier visit before anything is filled in.
    state_ = IllegalState{};
    const HumanManager* human = screen::current_human(context.state);
    if (human == nullptr) return;
    const std::string club_name =
        human->has_club != 0 ? screen::base_club_name(game, human->country, human->club).value_or(std::string{}) : std::string{};
    view.set_text(d, kCaptionId, fmt::format("{} {} {} ({})", d.title, human->first_name, human->last_name, club_name));

    const Team* team = screen::active_club_record(context);
    const Manager* manager = screen::current_manager(context.state);
    // The caption is already set here, since it needs only the human manager. Everything below
    // needs the world and both records.
    if (!context.state.world || team == nullptr || manager == nullptr) return;
    const World& world = *context.state.world;
    const std::uint32_t flags = manager->deal_flags();

    const auto official = lookups::numbered_person_name(world, team->word_570());
    view.set_text(d, kOfficialLine, finances::format_printf(game.text(4514), {official.value_or(std::string{})}));

    // The flags live in the manager record, so a row that was tried stays closed when the screen
    // is opened again.
    if (flags & kOfficialTried) {
        for (const std::uint16_t id : {kRows[0].button, kRows[0].slider, kRows[0].amount}) illegal_hide(d, view, id);
    } else {
        view.set_text(d, kRows[0].amount, money_text(game, 0));
    }

    // The clubs of the own country's illegal list, each open side once.
    std::vector<std::string> pair_items = {game.text(kFirstItemText)};
    std::size_t pair_selected = 0;
    const std::uint8_t nation = team->country();
    const auto stored_pair = static_cast<std::uint32_t>(manager->deal_pair());
    const auto records = lookups::illegal_list(world);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const lookups::IllegalEntry& r = records[i];
        // Skips empty entries and keeps only those where both clubs belong to the nation of the
        // manager's club.
        if (r.byte_0 == 0 || r.byte_0 != nation || r.byte_4 != nation) continue;
        const std::array<std::pair<std::uint8_t, std::int16_t>, 2> sides = {{{r.byte_0, r.word_2}, {r.byte_4, r.word_6}}};
        for (std::uint8_t side = 0; side < 2; ++side) {
            // Bit 0 closes the first club of the entry and bit 1 the second, so a value of 2 still
            // offers the first.
            if ((r.word_1140 >> side) & 1) continue;
            const auto [country, club] = sides[side];
            pair_items.push_back(game.club_name(country, club, &world));
            // Keeps the place in the list rather than the club; the Row event looks the club up
            // again from the index and side.
            state_.pairs.emplace_back(i, side);
            // The stored choice packs the club into the upper 16 bits and the country into the low
            // ones: club 5 in country 3 is 5 * 65536 + 3 = 327683. The cast to 16 bits keeps a
            // negative club from spreading its sign through the upper bits.
            if ((static_cast<std::uint32_t>(static_cast<std::uint16_t>(club)) << 16 | country) == stored_pair) {
                // The pair has just been added, so the count of pairs is also its combo index: the
                // heading at index 0 makes up for counting from one.
                pair_selected = state_.pairs.size();
            }
        }
    }
    const bool pairs_closed = (flags & kPairTried) != 0 || state_.pairs.empty();
    illegal_set_combo(d, view, kPairCombo, std::move(pair_items), pair_selected);
    // The combo is only locked, not hidden, so the chosen club can still be read after the
    // attempt.
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kPairCombo)) combo->locked = pairs_closed;
    if (pairs_closed) {
        for (const std::uint16_t id : {kRows[3].button, kRows[3].slider, kRows[3].amount}) illegal_hide(d, view, id);
    } else {
        view.set_text(d, kRows[3].amount, money_text(game, 0));
    }

    view.set_text(d, kOpponentLine,
                  finances::format_printf(game.text(4515), {game.club_name(team->next_opponent_country(),
                                                                           team->next_opponent_club(), &world)}));
    // Rows 1 and 2 are offered only when the next match is of kind 2.
    const bool match_kind_2 = team->next_match_kind() == 2;
    if (match_kind_2 && (flags & kOpponentTried) == 0) {
        view.set_text(d, kRows[2].amount, money_text(game, 0));
    } else {
        for (const std::uint16_t id : {kRows[2].button, kRows[2].slider, kRows[2].amount}) illegal_hide(d, view, id);
    }

    bool players_listed = false;
    if (match_kind_2 && (flags & kPlayerTried) == 0) {
        state_.opponent_players = illegal_squad(world, team->next_opponent_country(), team->next_opponent_club());
        illegal_set_combo(d, view, kPlayerCombo, illegal_names(game, world, state_.opponent_players), 0);
        // An empty squad closes the player row just like an earlier attempt, because there would
        // be nobody to choose.
        players_listed = !state_.opponent_players.empty();
        if (players_listed) view.set_text(d, kRows[1].amount, money_text(game, 0));
    }
    if (!players_listed) {
        for (const std::uint16_t id : {kRows[1].button, kRows[1].slider, kPlayerCombo, kRows[1].amount}) {
            illegal_hide(d, view, id);
        }
    }

    // The other human managers, unless a rival option was bought this season.
    if ((flags & kRivalBought) == 0) {
        // Collects the occupied human slots except the current one. The slot number is also the
        // index into world.managers, hence the limit by its size. If the own slot is not found, no
        // slot is left out.
        const auto own = lookups::human_slot(world, context.state.game->current_human);
        const auto slots = world.globals.human_slots();
        const std::size_t count = std::min<std::size_t>(world.managers.size(), 4);
        for (std::size_t s = 0; s < count && s < slots.size(); ++s) {
            if (slots[s] > 0 && own != s) state_.rivals.push_back(s);
        }
    }
    if (state_.rivals.empty()) {
        illegal_hide(d, view, kRivals);
    } else if (auto* options = screen::control_state<widget::Options>(d, view, kRivals)) {
        // Option k stands for state_.rivals[k]. Options beyond the last rival lose their text and
        // are disabled, so they do not offer a rival that does not exist.
        options->disabled.assign(options->texts.size(), false);
        for (std::size_t k = 0; k < options->texts.size(); ++k) {
            if (k < state_.rivals.size()) {
                const Manager& rival = world.managers[state_.rivals[k]];
                options->texts[k] = fmt::format("{} {}", rival.first_name(), rival.last_name());
            } else {
                options->texts[k].clear();
                options->disabled[k] = true;
            }
        }
        options->selected = -1;
    }

    view.set_text(d, kRows[4].amount, money_text(game, 0));
    view.set_text(d, kRows[5].amount, money_text(game, 0));
    view.set_text(d, kPrivateMoney, money_text(game, manager->private_money()));
    view.set_text(d, kClubWorth, finances::money_words(game, ::qz::finances::net_worth(*team)));

    // Share a is shown directly, share b as what remains of 50%: a stored 0.02 reads 2.0% for a
    // and 48.0% for b.
    const float share_a = manager->share_a();
    const float share_b = manager->share_b();
    view.set_text(d, kShareAText, illegal_percent(static_cast<double>(share_a) * 100.0));
    view.set_text(d, kShareBText, illegal_percent(50.0 - static_cast<double>(share_b) * 100.0));
    if (auto* spin = screen::control_state<widget::Spin>(d, view, kShareASpin)) {
        spin->min = 0;
        // Spin steps are tenths of a percent, so the limit is 3.0% in leagues 0 and 1 and 5.0% in
        // the others.
        spin->max = team->league() <= 1 ? 30 : 50;
        spin->value = illegal_spin_value(share_a, spin->min, spin->max);
    }
    if (auto* spin = screen::control_state<widget::Spin>(d, view, kShareBSpin)) {
        spin->min = 0;
        spin->max = 50;
        spin->value = illegal_spin_value(share_b, spin->min, spin->max);
    }

    // The buttons start hidden because no money is set aside yet; moving a slider brings the
    // button of its row back.
    for (const std::uint16_t id : {5551, 5552, 5553, 5554, 5555, 5556, 5557, 5550, 6414, 5543}) illegal_hide(d, view, id);
    refresh_slider_ranges(d, view, context.state);
    illegal_target_filter(d, view);
}

// Each row can set aside at most what the other rows have not.
void IllegalDealingsScreen::refresh_slider_ranges(const DialogTemplate& d, View& view, const SharedState& state) const {
    const Manager* manager = screen::current_manager(state);
    // Starts from the private money and takes off what every row has set aside. A row's own amount
    // is added back for its maximum. With 50,000 and row 0 at 20,000, 30,000 is free: row 0 may go
    // to position 140, worth 50,000, and row 1 to 120, worth 30,000.
    std::int64_t free = manager != nullptr ? manager->private_money() : 0;
    for (const std::int64_t a : state_.amounts) free -= a;
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        auto* slider = screen::control_state<widget::Slider>(d, view, kRows[r].slider);
        if (slider == nullptr) continue;
        const std::int64_t maximum = slider_maximum(state_.amounts[r] + free);
        slider->min = 0;
        slider->max = static_cast<std::int32_t>(std::clamp<std::int64_t>(maximum, 0, std::numeric_limits<std::int32_t>::max()));
        // With nothing left to give the slider drops to 0; otherwise its position is kept unless
        // it lies above the new maximum.
        slider->value = maximum < 1 ? 0 : std::clamp(slider->value, 0, slider->max);
    }
}

Transition IllegalDealingsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;

    // Sliders.
    std::optional<std::size_t> slider_control;
    if (const auto* step = std::get_if<ev::Step>(&event)) slider_control = step->control;
    else if (const auto* track = std::get_if<ev::SliderTrack>(&event)) slider_control = track->control;
    else if (const auto* set = std::get_if<ev::SetValue>(&event)) slider_control = set->control;
    if (slider_control) {
        const auto row = illegal_row_of_slider(d, *slider_control);
        if (!row || *slider_control >= view.states.size()) return transition::Stay{};
        const auto* slider = view.states[*slider_control].as<widget::Slider>();
        if (slider == nullptr) return transition::Stay{};
        // The position is read from the control's state, not from the event. The amount must be
        // stored before the ranges are refreshed, as they are worked out from state_.amounts.
        state_.amounts[*row] = slider_amount(slider->value);
        refresh_slider_ranges(d, view, context.state);
        view.set_text(d, kRows[*row].amount, money_text(game, state_.amounts[*row]));
        // A row set back to 0 loses its button, so an attempt needs money set aside first.
        if (state_.amounts[*row] < 1) illegal_hide(d, view, kRows[*row].button);
        else illegal_show_button(d, view, kRows[*row].button);
        illegal_target_filter(d, view);
        return transition::Stay{};
    }

    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto id = illegal_id(d, item->control);
        if (id == kRivals) return rival_chosen(context, view);
        if (id == kRivalOptionsA || id == kRivalOptionsB) rival_option_chosen(d, view, *id);
        return transition::Stay{};
    }

    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto id = illegal_id(d, row->control);
        const auto k = illegal_combo_selection(d, view, id.value_or(0));
        Manager* manager = market::active_manager_record(context.state);
        // Picking the heading entry stores nothing, so the record keeps the earlier choice.
        // tried_dealing therefore tests the combo itself and not just the record.
        if (!k || *k == 0 || manager == nullptr || !context.state.world) return transition::Stay{};
        if (id == kPlayerCombo && *k - 1 < state_.opponent_players.size()) {
            manager->set_trainee_id(state_.opponent_players[*k - 1]);
        } else if (id == kPairCombo && *k - 1 < state_.pairs.size()) {
            const auto records = lookups::illegal_list(*context.state.world);
            // Entry 0 is the heading, so entry k is pair k - 1.
            const auto [index, side] = state_.pairs[*k - 1];
            if (index < records.size()) {
                const lookups::IllegalEntry& r = records[index];
                const std::uint8_t country = side == 0 ? r.byte_0 : r.byte_4;
                const std::int16_t club = side == 0 ? r.word_2 : r.word_6;
                // Uses the same packing that open compares against, which lets the choice be
                // selected again on the next visit.
                manager->set_deal_pair(static_cast<std::uint32_t>(static_cast<std::uint16_t>(club)) << 16 | country);
            }
        } else if (id == kRivalPlayers && *k - 1 < state_.rival_players.size()) {
            manager->set_deal_value_b(state_.rival_players[*k - 1]);
        }
        return transition::Stay{};
    }

    if (const auto* step = std::get_if<ev::SpinStep>(&event)) {
        const auto id = illegal_id(d, step->control);
        Manager* manager = screen::current_manager(context.state);
        auto* spin = step->control < view.states.size() ? view.states[step->control].as<widget::Spin>() : nullptr;
        if (manager == nullptr || spin == nullptr) return transition::Stay{};
        if (id == kShareASpin) {
            // The spin's own value is taken over here: 25 is stored as 0.025 and shown as 2.5%.
            manager->set_share_a(static_cast<float>(spin->value) / 1000.0f);
            view.set_text(d, kShareAText, illegal_percent(spin->value / 10.0));
        } else if (id == kShareBSpin) {
            // This spin shows the club's part: its step runs against the diverted share.
            const std::int64_t s = step->direction == 0 ? -1 : 1;
            // Starts from the record instead of the spin's value, which is overwritten below. The
            // full int32 range leaves the bounding to the clamp that follows the step.
            const std::int64_t before = illegal_spin_value(manager->share_b(), std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max());
            const auto v = static_cast<std::int32_t>(std::clamp<std::int64_t>(before - s, spin->min, std::max(spin->min, spin->max)));
            spin->value = v;
            manager->set_share_b(static_cast<float>(v) / 1000.0f);
            view.set_text(d, kShareBText, illegal_percent((500 - v) / 10.0));
        }
        return transition::Stay{};
    }

    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    if (click->control < view.states.size()) {
        if (auto* button = view.states[click->control].as<widget::Button>()) button->only_when_hovered = false;
    }
    const auto id = illegal_id(d, click->control);
    if (!id) return transition::Stay{};
    // Amounts still set aside live only in state_ and were never taken from the private money, so
    // closing the screen costs nothing.
    if (*id == 1) return transition::Close{answer::Done{}};
    if (*id == kRivalBuy) return rival_dealing(context, view);
    const auto row = illegal_row_of_button(*id);
    if (!row) return transition::Stay{};
    // Rows 4 and 5 cannot be refused and need no message; rows 0 to 3 are attempts with an
    // outcome.
    if (*row >= 4) {
        pay_out(context, view, *row);
        return transition::Stay{};
    }
    return tried_dealing(context, view, *row);
}

// Decides one attempt in rows 0 to 3. Each branch picks the message, adds its flags and names the
// controls to hide; the shared end stores the flags and takes the money only if the offer was
// accepted.
Transition IllegalDealingsScreen::tried_dealing(ScreenContext& context, View& view, std::size_t row) {
    const DialogTemplate& d = context.dialog_template;
    // Rows 1 and 3 need a choice in their combo. The test comes before the amount is cleared, so a
    // click without a choice keeps the money set aside.
    if (row == 1 && illegal_combo_selection(d, view, kPlayerCombo).value_or(0) == 0) return transition::Stay{};
    if (row == 3 && illegal_combo_selection(d, view, kPairCombo).value_or(0) == 0) return transition::Stay{};
    const std::int64_t amount = state_.amounts[row];
    // Released here whatever the outcome: a refused amount becomes free for the other rows again,
    // and a paid one is not counted twice once the private money has dropped.
    state_.amounts[row] = 0;
    const Team* team = screen::active_club_record(context);
    Manager* manager = screen::current_manager(context.state);
    if (team == nullptr || !context.state.game || !context.state.world || manager == nullptr) return transition::Stay{};
    World& world = *context.state.world;
    GameRng& rng = context.state.game->rng;
    const std::int64_t f = dealing_factor(team->country(), team->league());
    std::uint32_t flags = manager->deal_flags();
    bool paid = false;
    DialogArgs message = args::Text{};

    if (row == 0) {
        const bool flag = lookups::numbered_person_flag(world, team->word_570());
        const OfficialAnswer answer = official_accepts(amount, flag, f, rng);
        if (answer.accepted) {
            const std::uint32_t k = rng::below_or_n(rng, 3);
            // One draw picks both the flag bit and the text: a draw of 1 sets bit 27 and shows
            // 4550. 0x80 is set on refusal too, while 0x40 marks acceptance only.
            flags |= (1u << (28 - k)) | 0xC0u;
            paid = true;
            message = args::TwoTexts{static_cast<std::uint16_t>(answer.certain ? 4552 : 0), static_cast<std::uint16_t>(4549 + k)};
        } else {
            const std::uint32_t k = rng::below_or_n(rng, 5);
            flags |= 0x80u;
            message = args::Text{static_cast<std::uint16_t>(4553 + k)};
        }
        state_.hide_list = {kRows[0].button, kRows[0].slider, kRows[0].amount};
    } else if (row == 2) {
        const auto day = static_cast<std::int16_t>(team->next_match_day());
        const Team* opponent = illegal_opponent(world, *team);
        bool hot = false;
        if (opponent != nullptr) {
            if (const auto block = league_blocks::league_block(world, opponent->country(), opponent->league())) {
                const std::int16_t club = team->next_opponent_club();
                const std::uint8_t value = league_blocks::illegal_value(*block, static_cast<std::uint16_t>(club));
                hot = value >= 9 && value <= 12;
            }
        }
        std::int64_t threshold = 500'000;
        // The price rises only for a list value from 9 to 12 and after day 300; other attempts
        // make no draw here. A draw of 3 with factor 10 gives (300,000 + 500,000) * 10 =
        // 8,000,000.
        if (hot && day > 300) threshold = (std::int64_t{rng::below_or_n(rng, 6)} * 100'000 + 500'000) * f;
        // The offer has to exceed the threshold; exactly 500,000 is refused when that is the
        // price.
        if (amount > threshold) {
            const std::uint32_t k = rng::below_or_n(rng, 2);
            message = args::Text{static_cast<std::uint16_t>(k == 0 ? 4604 : 4603)};
            // Manager slots count from 1, and 0 means none. If the opponent has a manager record,
            // that manager receives the amount the current one is about to lose.
            const std::uint32_t m = opponent != nullptr ? opponent->manager_slot() & 0xFFu : 0u;
            if (m != 0 && m - 1 < world.managers.size()) {
                Manager& other = world.managers[m - 1];
                other.set_private_money(add_private_money(other.private_money(), amount));
            }
            flags |= 0x30u;
            paid = true;
        } else {
            const std::uint32_t k = rng::below_or_n(rng, 3);
            message = args::Text{static_cast<std::uint16_t>(4605 + k)};
            flags |= 0x20u;
        }
        state_.hide_list = {kRows[2].button, kRows[2].slider, kRows[2].amount};
    } else if (row == 1) {
        const std::uint16_t player = manager->trainee_id();
        bool accepted = true;
        // Only a player whose value_628 is 85 or more sets a price; the others take any amount.
        // Category 4 asks for more than 100,000 + 4 * 20,000 = 180,000. The id is checked before
        // it is used as an index.
        if (player != 0 && player < world.players.size() && world.players[player].value_628() >= 85) {
            accepted = amount > 100'000 + 20'000 * std::int64_t{world.players[player].category()};
        }
        if (accepted) {
            const std::uint32_t k = rng::below_or_n(rng, 2);
            message = args::Text{static_cast<std::uint16_t>(k == 0 ? 4613 : 4612)};
            flags |= 0x0Cu;
            paid = true;
        } else {
            const std::uint32_t k = rng::below_or_n(rng, 3);
            message = args::Text{static_cast<std::uint16_t>(4614 + k)};
            flags |= 0x08u;
        }
        state_.hide_list = {kRows[1].button, kRows[1].slider, kPlayerCombo, kRows[1].amount};
    } else {
        const Team* opponent = illegal_opponent(world, *team);
        const std::vector<std::uint16_t> values =
            opponent != nullptr ? illegal_opponent_values(world, opponent->squad()) : std::vector<std::uint16_t>{};
        bool accepted = false;
        // Without values to average, the outcome rests on a draw that must be below 12.
        if (values.empty()) {
            accepted = rng::below_or_n(rng, 100) < 12;
        } else {
            std::int64_t sum = 0;
            for (const std::uint16_t v : values) sum += v;
            // The average is cut to a whole number before it is multiplied by 100. Values of 300,
            // 500 and 401 sum to 1201, average 400 and ask for 40,000, and here an equal offer is
            // enough.
            accepted = sum / static_cast<std::int64_t>(values.size()) * 100 <= amount;
        }
        const std::uint32_t k = rng::below_or_n(rng, 2);
        if (accepted) {
            message = args::Text{static_cast<std::uint16_t>(k == 0 ? 4609 : 4608)};
            flags |= 0x03u;
            paid = true;
        } else {
            message = args::Text{static_cast<std::uint16_t>(k == 0 ? 4611 : 4610)};
            flags |= 0x02u;
        }
        state_.hide_list = {kRows[3].button, kRows[3].slider, kRows[3].amount};
        // Asks returned to lock the combo once the message has been answered; unlike the other
        // controls of this row it stays in view.
        state_.combo_note = true;
        state_.combo_note_id = kPairCombo;
    }
    // Stored for refusals as well, so an attempt is used up whatever its outcome.
    manager->set_deal_flags(flags);
    if (paid) {
        manager->set_private_money(add_private_money(manager->private_money(), -amount));
        illegal_set_money_line(context.game, d, view, manager->private_money());
    }
    return transition::Open{CycleRequest{kMessageDialog, std::move(message)}};
}

// Runs when a rival is picked: shows the purchase controls and fills the player list and portrait
// for that rival.
Transition IllegalDealingsScreen::rival_chosen(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    // Price and options belong to the rival chosen before, so they are cleared before the new one
    // is shown.
    state_.rival_price = 0;
    illegal_clear_options(d, view, kRivalOptionsA);
    illegal_clear_options(d, view, kRivalOptionsB);
    const std::int64_t k = illegal_options_selection(d, view, kRivals);
    if (k < 0 || static_cast<std::size_t>(k) >= state_.rivals.size() || !context.state.world) {
        for (const std::uint16_t id : {kRivalPlayers, kRivalOptionsA, kRivalOptionsB, kRivalBuy}) illegal_hide(d, view, id);
        return transition::Stay{};
    }
    for (const std::uint16_t id : {kRivalPlayers, kRivalOptionsA, kRivalOptionsB}) illegal_hide(d, view, id, false);
    illegal_show_button(d, view, kRivalBuy);

    const World& world = *context.state.world;
    const std::size_t slot = state_.rivals[static_cast<std::size_t>(k)];
    const Manager& rival = world.managers[slot];
    state_.rival_players.clear();
    // A rival without a club, or whose club has no record, gets a list with only the heading.
    if (rival.club_country() != 0 && lookups::country_team(world, rival.club_country(), rival.club_number()) != nullptr) {
        state_.rival_players = illegal_squad(world, static_cast<std::uint8_t>(rival.club_country()),
                                             static_cast<std::int16_t>(rival.club_number()));
    }
    illegal_set_combo(d, view, kRivalPlayers, illegal_names(context.game, world, state_.rival_players), 0);

    // The portrait's name comes from the saved game: only a plain file name inside the portrait
    // folder is opened.
    std::optional<RgbaImage> picture;
    const std::string name = rival.portrait();
    if (!name.empty()) {
        if (const auto path = ::qz::files::join_plain("portrait", name)) {
            auto image = controls::render_picture(Picture{source::File{path->generic_string()}, std::nullopt, false}, context.game);
            if (image) picture = std::move(*image);
        }
    }
    if (!picture) {
        auto image = controls::render_picture(Picture{source::Graphic{kPortraitFallback}, std::nullopt, false}, context.game);
        if (image) picture = std::move(*image);
    }
    if (const auto i = screen::control_index(d, kRivalPortrait); i && *i < view.states.size()) {
        std::optional<Picture> shown;
        if (picture) {
            const rch::Rect& r = d.controls[*i].rect;
            // The portrait is scaled to the control's rectangle. A rectangle with swapped edges
            // counts as size 0, since casting a negative float to an unsigned type is undefined.
            const auto w = static_cast<std::uint32_t>(std::max(0.0f, r.right - r.left));
            const auto h = static_cast<std::uint32_t>(std::max(0.0f, r.bottom - r.top));
            // Static, so the number goes on counting across visits to the screen and each new
            // portrait gets one of its own.
            static std::uint64_t painting = 0;
            shown = drawn_picture(++painting, rescale_by_maps(*picture, w, h));
        }
        view.set_picture_at(*i, std::move(shown));
    }
    // Stored counting from 1, so the manager at index 2 is kept as 3.
    if (Manager* manager = screen::current_manager(context.state)) manager->set_deal_value_a(static_cast<std::uint16_t>(slot + 1));
    illegal_target_filter(d, view);
    return transition::Stay{};
}

// Keeps the two option groups exclusive: a choice in one clears the other. Options 0 and 1 of the
// first group cost 400,000 and 300,000, and the second group stands for the 200,000 entry.
void IllegalDealingsScreen::rival_option_chosen(const DialogTemplate& d, View& view, std::uint16_t group) {
    illegal_clear_options(d, view, group == kRivalOptionsA ? kRivalOptionsB : kRivalOptionsA);
    const std::int64_t b = illegal_options_selection(d, view, kRivalOptionsB);
    const std::int64_t a = illegal_options_selection(d, view, kRivalOptionsA);
    if (b >= 0) state_.rival_price = kRivalOptions[2].first;
    else if (a == 0 || a == 1) state_.rival_price = kRivalOptions[static_cast<std::size_t>(a)].first;
    // With nothing selected in either group there is no price, so the buy button goes away.
    if (b < 0 && a < 0) {
        state_.rival_price = 0;
        illegal_hide(d, view, kRivalBuy);
    }
}

// Works out the option from the controls again to find its flag; the price comes from
// rival_option_chosen, so both must map options to kRivalOptions in the same way.
Transition IllegalDealingsScreen::rival_dealing(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const std::int64_t b = illegal_options_selection(d, view, kRivalOptionsB);
    const std::int64_t a = illegal_options_selection(d, view, kRivalOptionsA);
    std::optional<std::size_t> option;
    if (b >= 0) option = 2;
    else if (a == 0 || a == 1) option = static_cast<std::size_t>(a);
    if (!option) return transition::Stay{};
    Manager* manager = screen::current_manager(context.state);
    const std::int64_t price = state_.rival_price;
    // Refusing here changes neither flags nor price, so the manager can try again with the same
    // choice. A price equal to the private money can still be paid.
    if (manager == nullptr || price > manager->private_money()) {
        return transition::Open{CycleRequest{kMessageDialog, args::Text{4601}}};
    }
    state_.rival_price = 0;
    manager->set_deal_flags(manager->deal_flags() | kRivalOptions[*option].second);
    manager->set_private_money(add_private_money(manager->private_money(), -price));
    // These controls are hidden at once and not through hide_list, which belongs to the rows.
    for (const std::uint16_t id : {kRivalBuy, kRivalPlayers, kRivalOptionsA, kRivalOptionsB, kRivals}) illegal_hide(d, view, id);
    illegal_clear_options(d, view, kRivalOptionsA);
    illegal_clear_options(d, view, kRivalOptionsB);
    illegal_set_money_line(context.game, d, view, manager->private_money());
    return transition::Open{CycleRequest{kMessageDialog, args::Text{4600}}};
}

// The club payment (row 4) and private spending (row 5): paid at once, and the row starts again.
void IllegalDealingsScreen::pay_out(ScreenContext& context, View& view, std::size_t row) {
    const DialogTemplate& d = context.dialog_template;
    const std::int64_t amount = state_.amounts[row];
    state_.amounts[row] = 0;
    Manager* manager = screen::current_manager(context.state);
    Team* team = screen::active_club_record_mut(context);
    if (manager == nullptr || team == nullptr || !context.state.world) return;
    // The money leaves the private account first; row 4 then adds it to the club's account and row
    // 5 to the running private total.
    manager->set_private_money(add_private_money(manager->private_money(), -amount));
    if (row == 4) {
        const std::int32_t sheet = team->get_at<records::I32>(kAccountField, "club_payment");
        team->put_at<records::I32>(kAccountField, add_private_money(sheet, amount), "club_payment");
    } else {
        manager->set_private_total(add_private_money(manager->private_total(), amount));
    }
    view.set_text(d, kRows[row].amount, money_text(context.game, 0));
    // The slider goes back to 0 along with the stored amount, before the ranges are worked out
    // again from the reduced money.
    if (auto* slider = screen::control_state<widget::Slider>(d, view, kRows[row].slider)) slider->set_clamped(0);
    if (manager->private_money() < 0) manager->set_private_money(0);
    view.set_text(d, kPrivateMoney, money_text(context.game, manager->private_money()));
    refresh_slider_ranges(d, view, context.state);
    // Private spending does not touch the club, so its worth is rewritten only after a club
    // payment.
    if (row == 4) {
        view.set_text(d, kClubWorth, finances::money_words(context.game, ::qz::finances::assets(*team, context.state.world->globals.finance_figures())));
    }
}

// Finishes an attempt after its message was answered. Hiding waits until now, so the row stays in
// view behind the message.
Transition IllegalDealingsScreen::returned(ScreenContext& context, View& view, const CycleAnswer&) {
    const DialogTemplate& d = context.dialog_template;
    if (state_.combo_note) {
        state_.combo_note = false;
        if (auto* combo = screen::control_state<widget::Combo>(d, view, state_.combo_note_id)) combo->locked = true;
    }
    // The exchange empties the list while reading it, so the answer to a later message, such as
    // one from a rival purchase, does not hide the same controls again.
    for (const std::uint16_t id : std::exchange(state_.hide_list, {})) illegal_hide(d, view, id);
    // The attempt has changed the amounts and perhaps the money, so the remaining sliders need new
    // limits.
    refresh_slider_ranges(d, view, context.state);
    illegal_target_filter(d, view);
    return transition::Stay{};
}

}  // namespace qz::screens::illegal
