/*
 * Runs the youth squad dialog with its two follow-up dialogs, the signing offer and the promotion
 * choice, and supplies the row, price and text helpers they share with other youth screens. The
 * squad screen lists the players by age class and, on a click, either marks a player or notes a
 * pending action and opens a follow-up dialog. That dialog reports Done or Cancel, and the squad
 * screen carries out the noted action when Done comes back. The last part picks, one at a time,
 * the talent pool entries that may be offered to the own club.
 */
#include "qz_screens/screens/training/youth.hpp"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/log.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::youth {
namespace {

constexpr std::array<std::uint16_t, 1> kSquadDialogs = {kSquadDialog};
constexpr std::array<std::uint16_t, 1> kOfferDialogs = {kOfferDialog};
constexpr std::array<std::uint16_t, 1> kPromotionDialogs = {kPromotionDialog};

constexpr std::uint16_t kMessage = 380;
constexpr std::uint16_t kQuestion = 384;
constexpr std::uint16_t kPlanner = 412;

constexpr std::uint16_t kSettingTexts = 3446;  // .. 3452
constexpr std::uint16_t kLastSettingText = 3452;
constexpr std::uint16_t kClassTexts = 4074;
constexpr std::uint16_t kNoSalaryText = 2616;
constexpr std::uint16_t kTooYoungText = 2435;
constexpr std::uint16_t kSquadFullText = 2462;
constexpr std::uint16_t kPlannedText = 3115;
constexpr std::uint16_t kSixthDayQuestion = 4302;
constexpr std::uint16_t kPromotionCaption = 4289;
constexpr std::uint16_t kInjuredText = 2920;
constexpr std::uint16_t kSentUpText = 2461;
constexpr std::uint16_t kPlannedUpText = 2921;
constexpr std::uint16_t kSixthDayText = 2922;
constexpr std::uint16_t kInjuryPicture = 1281;

// Compared with <=, so a player aged exactly 16 is still refused and 17 is the first age that
// passes.
constexpr std::int32_t kYoungest = 16;
// Up to and including 6 days still allow a promotion; 7 days bring up the injury message.
constexpr std::int32_t kInjuryDaysAllowed = 6;
constexpr std::size_t kAmateurLimit = 4;

// The week's sixth day: no promotion by the youth dialogs, only by question.
bool sixth_day(const SharedState& state) { return state.game && state.game->day % 7 == 6; }

Transition youth_message(std::uint16_t text) { return transition::Open{CycleRequest{kMessage, args::Text{text}}}; }

// Adds to the plain lookup a check against the view's states, so callers can index states with the
// result directly.
std::optional<std::size_t> index_of(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    if (!i || *i >= view.states.size()) return std::nullopt;
    return i;
}

// The template's own text of the control (empty when it has none).
std::string template_text(const DialogTemplate& d, std::uint16_t id) {
    // Reads the template rather than the view, because the template still holds the %s
    // placeholders that the open methods replace with names and prices.
    const auto i = screen::control_index(d, id);
    return i ? d.controls[*i].text : std::string();
}

std::string player_name_of(const World& world, std::uint16_t player) {
    return lookups::player_name(world, player).value_or(std::string());
}

}  // namespace

// Helpers shared with the talent pool and amateur screens ---------------------------------

std::string youth_class_text(const Game& game, std::uint8_t value) {
    // A value with the top bit set counts as class 0, as a negative signed byte would. So 3 gives
    // text 4077, while 0x83 gives 4074 rather than a text far outside the range.
    return game.text((value & 0x80) != 0 ? kClassTexts : static_cast<std::uint16_t>(kClassTexts + value));
}

std::string youth_nation_text(const Game& game, std::uint8_t nation) {
    const BaseData* base = game.base().get();
    return base != nullptr ? std::string(base->nation_name(nation)) : std::string();
}

std::optional<PlayerView> youth_player_view(const ScreenContext& context, std::uint16_t player) {
    const BaseData* base = context.game.base().get();
    if (base == nullptr || !context.state.world) return std::nullopt;
    return players::player_view(*context.state.world, *base, player);
}

// Number 0 stands for no player although the table has an entry there, so valid numbers run from 1
// to the table's size less one. Squad and pool entries need this check before they index
// world.players.
bool is_player(const World& world, std::uint16_t player) { return player != 0 && player < world.players.size(); }

// When there is an active overview, its squad counts and the Team record isn't consulted; the
// record's squad is the fallback.
std::size_t first_squad_size(const SharedState& state, const Team& team) {
    if (const ClubOverview* overview = hub::active_overview(state)) return overview->squad.size();
    return team.squad().size();
}

// Names the club whose youth squad this team uses. With the own-youth flag that is the team
// itself; otherwise the low seven bits hold the number of another club in the same country, so
// bits of 0x15 lead to club 21. Every read or change of the youth squad should go through this key
// rather than the team's own number.
YouthKey youth_key(const Team& team) {
    const std::uint16_t flags = team.youth_flags();
    const std::uint16_t club = (flags & kOwnYouth) != 0 ? team.club_number() : static_cast<std::uint16_t>(flags & 0x7F);
    return YouthKey{team.country(), club};
}

bool has_own_youth(const Team& team) { return (team.youth_flags() & kOwnYouth) != 0; }

// The price follows from the player's number, his age today and the club's league. The squad
// screen and the offer dialog each call this, so the sum shown and the sum noted for the signing
// come from the same calculation. None when the player view, the game or the club's record is
// missing.
std::optional<std::int64_t> youth_talent_offer(const ScreenContext& context, std::uint16_t player) {
    const auto view = youth_player_view(context, player);
    if (!view || !context.state.game) return std::nullopt;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return std::nullopt;
    const std::int32_t age = age_on(view->identity.birth_date, ::qz::calendar::current_date(*context.state.game));
    return qz::youth::talent_price(player, age, team->league());
}

std::vector<std::pair<float, std::uint16_t>> ability_icons(const ScreenContext& context, const PlayerView& view,
                                                           std::span<const float> stops) {
    std::vector<std::pair<float, std::uint16_t>> icons;
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return icons;
    const std::vector<std::uint16_t> ids = lineup::ability_text_ids(base->rules.lineup, view.identity);
    // At most three icons, and no more than there are tab stops, one stop each. The fourth stop is
    // left free because squad_class_rows puts the injury picture there.
    for (std::size_t k = 0; k < ids.size() && k < stops.size() && k < 3; ++k) icons.emplace_back(stops[k], ids[k]);
    return icons;
}

void show_youth_rows(View& view, const DialogTemplate& dialog_template, std::uint16_t control_id, YouthRows rows) {
    const auto i = index_of(dialog_template, view, control_id);
    if (!i) return;
    auto* list = view.states[*i].as<widget::List>();
    if (list == nullptr) return;
    // Counted before the moves below, since rows.items can't be relied on for its size afterwards.
    // Each row then gets its own black colour entry.
    const std::size_t n = rows.items.size();
    list->items = std::move(rows.items);
    list->row_values = std::move(rows.values);
    list->row_pictures = std::move(rows.pictures);
    list->row_colours.assign(n, Rgb{0, 0, 0});
    // The old selection is a row number and would point at a different player after the refill, so
    // it is dropped and the list goes back to the top.
    list->selected.reset();
    list->first_row = 0;
}

// An empty result for a missing control or another widget kind is harmless to the row builder:
// without stops it just places no icons.
std::vector<float> list_stops(const View& view, const DialogTemplate& dialog_template, std::uint16_t control_id) {
    const auto i = index_of(dialog_template, view, control_id);
    if (!i) return {};
    const auto* list = view.states[*i].as<widget::List>();
    return list != nullptr ? list->tab_stops : std::vector<float>();
}

// Builds the rows of one age class from the club's whole youth squad. Texts, player numbers and
// pictures are appended together for each accepted player, so the three lists keep the same length
// and order. Without a world or a running game there are no rows.
YouthRows squad_class_rows(const ScreenContext& context, const YouthKey& key, int age_class,
                           std::span<const float> stops) {
    YouthRows rows;
    if (!context.state.world || !context.state.game) return rows;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const Date today = ::qz::calendar::current_date(*context.state.game);
    const auto squad = qz::youth::youth_squad(world, key.country, key.club);
    for (const std::uint16_t id : squad.ids) {
        if (!is_player(world, id) || qz::youth::age_class(world, id) != age_class) continue;
        const auto view = youth_player_view(context, id);
        if (!view) continue;
        const Player& p = world.players[id];
        const std::uint8_t strength = p.category();
        // Bit 30 of the status word is the mark shown as an X. The word is made unsigned before
        // the test.
        const bool marked = (static_cast<std::uint32_t>(p.status_word()) & (1u << 30)) != 0;
        // The bar rises with the age class: class 0 needs a strength of 2, class 2 a strength of
        // 4.
        const bool strong = strength >= 2 + age_class;
        // Held in thousands, and 0 means that the player has no contract salary yet. Player_action
        // relies on the same 0 to choose signing over promotion.
        const std::uint16_t salary = p.value_thousands();
        // The order of these cells is the order of the list's columns. Event compares the clicked
        // column with kMarkColumn, so moving a cell here means checking that constant and the tab
        // stops too.
        const std::string cells[] = {
            person_name_text(context, *view, id),
            std::to_string(p.age_on(today)),
            hub::position_text(game, static_cast<std::uint8_t>(p.position())),
            std::to_string(strength),
            youth_class_text(game, p.class_514()),
            youth_nation_text(game, p.nationality()),
            std::to_string(p.youth_list_value()),
            marked ? "X" : " ",
            strong ? "X" : " ",
            salary == 0 ? game.text(kNoSalaryText) : money_text(game, std::int64_t{salary} * 1000),
        };
        rows.items.push_back(fmt::format("{}", fmt::join(cells, "\t")));
        rows.values.push_back(id);
        auto icons = ability_icons(context, *view, stops);
        // The injury picture needs a fourth tab stop and at least one day left; a list with three
        // stops shows the abilities alone.
        if (stops.size() > 3 && view->contract.days_until_442 > 0) icons.emplace_back(stops[3], kInjuryPicture);
        rows.pictures.push_back(std::move(icons));
    }
    return rows;
}

// Each of these dialogs gets a caption control with its own title as text, which the open methods
// can later overwrite through kCaptionId. Dialogs absent from the map are passed over.
void patch_dialogs(rch::DialogMap& dialogs) {
    for (const std::uint16_t number : {kPoolDialog, kOfferDialog, kSquadDialog, kAmateurDialog, kPromotionDialog}) {
        auto it = dialogs.find(number);
        if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, it->second.title);
    }
}

// Dialog 428 --------------------------------------------------------------------------------

std::span<const std::uint16_t> YouthSquadScreen::dialogs() const { return kSquadDialogs; }

// Forgets any action left from an earlier visit before anything is shown. The clubs without their
// own youth squad still see the lists, but no_own_youth_ locks the setting and makes event refuse
// the rows.
void YouthSquadScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    pending_ = Pending{};
    no_own_youth_ = false;
    const DialogTemplate& d = context.dialog_template;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    no_own_youth_ = !has_own_youth(*team);

    view.set_text(d, kCaptionId, fmt::format("{} {}", d.title, team->name()));
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kSettingCombo)) {
        combo->items = screen::text_range(context.game, kSettingTexts, kLastSettingText);
        const Manager* manager = screen::current_manager(context.state);
        const std::size_t setting = manager != nullptr ? manager->youth_setting() : 0;
        // A stored setting beyond the texts leaves the combo without a selection instead of
        // pointing past its items.
        combo->selected = setting < combo->items.size() ? std::optional<std::size_t>(setting) : std::nullopt;
        combo->locked = no_own_youth_;
    }
    for (const std::uint16_t id : kClassLists) {
        // A row has to report which cell was hit, since event treats the mark column differently
        // from the others.
        if (auto* list = screen::control_state<widget::List>(d, view, id)) list->cell_targets = true;
    }
    fill(context, view);
    // The choice works like a row of buttons: with -1 no entry stays marked, here and after each
    // use in event.
    if (auto* options = screen::control_state<widget::Options>(d, view, kTablesChoice)) options->selected = -1;
    view.enable_all_targets(d);
}

void YouthSquadScreen::fill(ScreenContext& context, View& view) const {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const YouthKey key = youth_key(*team);
    // The position in kClassLists is also the age class. Event derives the class from the position
    // in the same way, so the order of that array carries meaning.
    for (std::size_t c = 0; c < kClassLists.size(); ++c) {
        const std::vector<float> stops = list_stops(view, d, kClassLists[c]);
        show_youth_rows(view, d, kClassLists[c], squad_class_rows(context, key, static_cast<int>(c), stops));
    }
}

// After OK, the control index and its id are checked once for all later branches. The tables
// choice and the setting combo are handled first; what remains is a click on a cell of one of the
// class lists.
Transition YouthSquadScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event)) return transition::Close{answer::Done{}};
    const std::size_t at = events::control(event);
    if (at >= d.controls.size() || !d.controls[at].id) return transition::Stay{};
    const std::uint16_t id = *d.controls[at].id;

    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && id == kTablesChoice) {
        if (auto* options = view.states[at].as<widget::Options>()) options->selected = -1;
        return transition::Open{CycleRequest{kTablesDialog, args::Selection{item->item}}};
    }
    if (std::holds_alternative<ev::Row>(event) && id == kSettingCombo) {
        const auto* combo = view.states[at].as<widget::Combo>();
        Manager* manager = screen::current_manager(context.state);
        // The setting is stored as one byte, hence the limit before the cast. It takes effect at
        // once and doesn't wait for OK.
        if (combo != nullptr && combo->selected && manager != nullptr && *combo->selected <= 0xFF) {
            manager->set_youth_setting(static_cast<std::uint8_t>(*combo->selected));
        }
        return transition::Stay{};
    }
    const auto* cell = std::get_if<ev::RowCell>(&event);
    const auto list_at = std::find(kClassLists.begin(), kClassLists.end(), id);
    if (cell == nullptr || list_at == kClassLists.end()) return transition::Stay{};
    auto* list = view.states[at].as<widget::List>();
    // The player comes from row_values, so the selection must exist and lie within them before it
    // is used.
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    if (no_own_youth_) {
        // A club that uses another club's youth may look but not act; removing the selection
        // leaves no sign of a choice.
        list->selected.reset();
        return transition::Stay{};
    }
    const auto player = static_cast<std::uint16_t>(list->row_values[*list->selected]);
    // A click in the mark column changes the mark, while a click in any other column starts
    // signing or promoting the player.
    if (cell->column != kMarkColumn) return player_action(context, player);

    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return transition::Stay{};
    const YouthKey key = youth_key(*team);
    qz::youth::mark_youth_player(*context.state.world, key.country, key.club, player,
                                 static_cast<int>(list_at - kClassLists.begin()));
    // The lists are rebuilt so that the mark column shows the new state; this also clears the
    // selection.
    fill(context, view);
    return transition::Stay{};
}

// Chooses the next step for a player: signing when he has no salary, promotion otherwise. Nothing
// is changed here. The action and its price are noted in pending_, and returned carries them out
// after the dialog says Done.
Transition YouthSquadScreen::player_action(ScreenContext& context, std::uint16_t player) {
    const auto view = youth_player_view(context, player);
    const Team* team = screen::active_club_record(context);
    if (!view || team == nullptr || !context.state.game) return transition::Stay{};
    const Player& p = context.state.world->players[player];
    if (p.value_thousands() == 0) {
        const auto price = youth_talent_offer(context, player);
        if (!price) return transition::Stay{};
        pending_ = Pending{player, Sign, *price};
        return transition::Open{CycleRequest{kOfferDialog, args::Number{player}}};
    }
    // Refusals are tested in a fixed order, so a player who is both too young and planned already
    // gets the age message. Each returns before pending_ is set, and closing the message then has
    // no action to carry out.
    if (p.age_on(::qz::calendar::current_date(*context.state.game)) <= kYoungest) return youth_message(kTooYoungText);
    if (first_squad_size(context.state, *team) >= kSquadLimit) return youth_message(kSquadFullText);
    if (qz::youth::in_youth_list_b88(*context.state.world, player)) return youth_message(kPlannedText);
    pending_ = Pending{player, Promote, 0};
    // On a day such as 48, where the remainder by 7 is 6, a plain question replaces the promotion
    // dialog. Its Done leads straight to the promotion in returned, without the promotion dialog's
    // own checks.
    if (sixth_day(context.state)) {
        return transition::Open{CycleRequest{kQuestion, args::TextWithPlayer{kSixthDayQuestion, player}}};
    }
    // The true arrives in the promotion dialog as from_squad_, which selects the other caption and
    // the planner kind.
    return transition::Open{CycleRequest{kPromotionDialog, args::YouthEntry{player, true}}};
}

// Takes the pending action out before anything else, so that one answer can't trigger it twice.
// Any answer but Done drops it.
Transition YouthSquadScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const Pending pending = std::exchange(pending_, Pending{});
    const bool done = std::holds_alternative<answer::Done>(answer);
    const BaseData* base = context.game.base().get();
    const Team* team = screen::active_club_record(context);
    if (done && team != nullptr && base != nullptr && context.state.world) {
        World& world = *context.state.world;
        if (pending.action == Promote) {
            const HumanManager* human = screen::current_human(context.state);
            const ClubKey overview_key{human->country, human->club};
            qz::youth::promote_youth_player(world, *base, hub::active_overview(context.state), overview_key,
                                            team->country(), team->club_number(), pending.player, false);
        } else if (pending.action == Sign) {
            // A price below nothing signs for nothing.
            qz::youth::sign_youth_talent(world, pending.player,
                                         static_cast<std::uint32_t>(std::clamp<std::int64_t>(pending.price, 0, 0xFFFFFFFF)));
        }
    }
    // Runs after every answer, also a cancelled one, because the follow-up dialog may have changed
    // data the lists show.
    fill(context, view);
    return transition::Stay{};
}

// Dialog 325 --------------------------------------------------------------------------------

std::span<const std::uint16_t> YouthOfferScreen::dialogs() const { return kOfferDialogs; }

void YouthOfferScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* number = std::get_if<args::Number>(&args)) {
        const std::uint16_t player = number->number;
        const std::string name = context.state.world ? player_name_of(*context.state.world, player) : std::string();
        const std::int64_t price = youth_talent_offer(context, player).value_or(0);
        // The template text has two placeholders, filled from left to right: the first call takes
        // the name and the second finds the remaining %s for the price. Swapping the calls would
        // swap the two values.
        std::string text = screen::replace_first(template_text(d, kOfferText), "%s", name);
        text = screen::replace_first(std::move(text), "%s", money_text(context.game, price));
        view.set_text(d, kOfferText, std::move(text));
    }
    if (auto* anim = screen::control_state<widget::Anim>(d, view, kAnimId)) {
        anim->frames.assign(screen::kUpAndDownFrames.begin(), screen::kUpAndDownFrames.end());
        anim->current = 0;
        anim->playing = true;
    }
    view.enable_all_targets(d);
}

// Only reports the decision. The signing itself is done by the screen that opened the dialog, when
// it receives Done.
Transition YouthOfferScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    const auto& controls = context.dialog_template.controls;
    if (click == nullptr || click->control >= controls.size()) return transition::Stay{};
    if (controls[click->control].id == kYesButton) return transition::Close{answer::Done{}};
    if (controls[click->control].id == kNoButton) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// Dialog 11 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> YouthPromotionScreen::dialogs() const { return kPromotionDialogs; }

void YouthPromotionScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    // Without a YouthEntry argument the player and the origin keep their former values, so callers
    // have to pass one.
    if (const auto* entry = std::get_if<args::YouthEntry>(&args)) {
        player_ = entry->value;
        from_squad_ = entry->alternative_caption;
    }
    view.set_text(d, kCaptionId, from_squad_ ? context.game.text(kPromotionCaption) : d.title);
    const std::string name = context.state.world ? player_name_of(*context.state.world, player_) : std::string();
    view.set_text(d, kPlayerText, screen::replace_first(template_text(d, kPlayerText), "%s", name));
    if (auto* options = screen::control_state<widget::Options>(d, view, kPromotionChoice)) options->selected = -1;
    if (auto* anim = screen::control_state<widget::Anim>(d, view, kAnimId)) {
        anim->frames.assign(screen::kUpAndDownFrames.begin(), screen::kUpAndDownFrames.end());
        anim->current = 0;
        anim->playing = true;
    }
    // Cleared so that a planner visit from an earlier opening can't close this one on its first
    // return.
    close_on_return_ = false;
    view.enable_all_targets(d);
}

Transition YouthPromotionScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* item = std::get_if<ev::Item>(&event);
    const auto& controls = context.dialog_template.controls;
    if (item == nullptr || item->control >= controls.size() || controls[item->control].id != kPromotionChoice) {
        return transition::Stay{};
    }
    // Item 0 promotes now, 1 opens the planner for a later day and 2 gives up. An item outside
    // these three leaves the dialog open.
    switch (item->item) {
        case 0: return promote(context);
        case 1: return plan(context);
        case 2: return transition::Close{answer::Cancel{}};
        default: return transition::Stay{};
    }
}

Transition YouthPromotionScreen::promote(ScreenContext& context) {
    const auto view = youth_player_view(context, player_);
    if (!view) return transition::Stay{};
    // The checks run from the player's state outwards, and a refusal opens a message while this
    // dialog stays open beneath it. The view found above also shows that a world exists, which the
    // lines after this depend on.
    if (view->contract.days_until_442 > kInjuryDaysAllowed) return youth_message(kInjuredText);
    World& world = *context.state.world;
    if ((world.players[player_].bits_593() & 0x0F) != 0) return youth_message(kSentUpText);
    const Team* team = screen::active_club_record(context);
    const std::vector<std::uint16_t> squad = team != nullptr ? team->squad() : std::vector<std::uint16_t>();
    const auto amateurs = static_cast<std::size_t>(std::count_if(squad.begin(), squad.end(), [&](std::uint16_t id) {
        // The two top bits of the byte hold the status, and the value 1 is counted: 0x40 and 0x4F
        // count, 0x80 gives 2 and doesn't.
        return is_player(world, id) && (world.players[id].bits_593() >> 6) == 1;
    }));
    if (amateurs >= kAmateurLimit && !from_squad_) {
        logger("qz_screens::screens::youth")->info("Amateurspielergrenze erreicht (10): not built yet");
        return transition::Stay{};
    }
    // Just the shirt number is settled here, chosen against the present squad. For the squad
    // screen, the move into the first team follows when its returned method receives this Done.
    qz::youth::assign_free_shirt_number(world, squad, player_);
    return transition::Close{answer::Done{}};
}

Transition YouthPromotionScreen::plan(ScreenContext& context) {
    if (context.state.world && qz::youth::in_youth_list_a48(*context.state.world, player_)) return youth_message(kPlannedUpText);
    if (sixth_day(context.state)) return youth_message(kSixthDayText);
    // Set after the two refusals, so that closing one of their messages keeps the dialog open,
    // while coming back from the planner closes it.
    close_on_return_ = true;
    const auto kind = static_cast<std::uint8_t>(from_squad_ ? 15 : 16);
    return transition::Open{CycleRequest{kPlanner, args::PlannerValue{player_, kind}}};
}

Transition YouthPromotionScreen::returned(ScreenContext&, View&, const CycleAnswer&) {
    if (!std::exchange(close_on_return_, false)) return transition::Stay{};
    // Cancel is deliberate in its effect: the planner has had its turn, and a Done would make the
    // squad screen promote the player at once.
    return transition::Close{answer::Cancel{}};
}

// The talent pool's candidates ---------------------------------------------------------------

namespace {

// A club of another human holds its talents for 28 days.
bool club_lets_go(const YouthPoolItem& item, const World& world, std::int32_t season_day) {
    // An entry without a club is free, and so is one whose club has no record or no Extra slot.
    // Otherwise the entry's day counts: one from day 40 is held through day 67 and let go on day
    // 68. The subtraction is done in 64 bits so that it can't overflow.
    if (item.club < 0) return true;
    const Team* team = lookups::country_team(world, item.country, static_cast<std::uint16_t>(item.club));
    if (team == nullptr || team->extra_slot() == 0) return true;
    return static_cast<std::int64_t>(season_day) - 28 >= item.day;
}

}  // namespace

// Returns the next acceptable candidate and shortens the caller's span past it and past the
// entries skipped on the way. Calling it again with the same span continues from there, and none
// means that the pool is used up.
std::optional<TalentRow> next_talent_row(std::span<const YouthPoolItem>& items, const OwnClubKey& own,
                                         const Team& own_team, const World& world, std::int32_t season_day) {
    while (!items.empty()) {
        const YouthPoolItem item = items.front();
        // The span moves on before the tests, so each continue below goes to a new entry and the
        // loop must end.
        items = items.subspan(1);
        // The cast matches the type of the own club number; an entry without a club, -1, becomes
        // 65535 here.
        if (item.country == own.country && static_cast<std::uint16_t>(item.club) == own.club) continue;
        if (item.country != own_team.country()) continue;
        if (!club_lets_go(item, world, season_day)) continue;
        // Must come before the position is read, because the player's number is used as an index
        // there.
        if (item.player == 0 || item.player >= world.players.size()) continue;
        const auto position = static_cast<std::uint8_t>(world.players[item.player].position());
        return TalentRow{item.pool_position, item.player, item.club, item.day, item.country, position};
    }
    return std::nullopt;
}

}  // namespace qz::screens::youth
