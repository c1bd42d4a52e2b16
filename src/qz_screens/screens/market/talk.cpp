/*
 * Runs a talk with one player, and the player list from which a partner for it is picked.
 * TalkScreen::open stores the player, event turns a topic click into a step on a Talk object that
 * with_talk builds for that step alone, and show_answer ends the questioning with a text. Some
 * answers open another dialog first; pending_ remembers which, and returned carries on from there.
 * PlayerChoiceScreen fills rows_ in its open, reads it in its event, and reports the pick as a
 * number, with 0 for no player.
 */
#include "qz_screens/screens/market/talk.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::talk {
namespace {

constexpr std::array<std::uint16_t, 1> kTalkDialogs = {kTalkDialog};
constexpr std::array<std::uint16_t, 1> kChoiceDialogs = {kChoiceDialog};
constexpr std::array<std::uint16_t, 11> kCaptionedDialogs = {195, 85, 86, 87, 88, 392, 380, 384, 412, kTalkDialog, kChoiceDialog};
// TalkScreen::returned follows a switch answer only to a page in this list.
constexpr std::array<std::uint16_t, 4> kInfoPages = {399, 402, 400, 401};
constexpr std::uint16_t kTalkOkPicture = 1272;
constexpr std::uint16_t kTalkCancelPicture = 1260;
// Topics count from 0, so 5 is the sixth text of the menu.
constexpr std::uint16_t kPromiseTopic = 5;
constexpr std::uint16_t kPromiseLabel = 4442;
constexpr std::uint16_t kStatusTopic = 10;
constexpr std::uint16_t kStatusLabel = 4119;
constexpr std::uint8_t kPromiseBit = 16;         // of the player's byte 587
constexpr std::int32_t kStatusBit = 0x8000;      // of the player's status word
constexpr std::uint16_t kChoiceHeadingText = 4139;
constexpr std::uint16_t kNoPartnerText = 1091;

// The player's record; none for 0, without a world or past its players.
const Player* talk_record(const SharedState& state, std::uint16_t player) {
    // Every later use of the record relies on this range check. A result other than null also
    // proves that the world is set, which with_talk counts on.
    if (player == 0 || !state.world || player >= state.world->players.size()) return nullptr;
    return &state.world->players[player];
}

std::string talk_player_name(const SharedState& state, std::uint16_t player) {
    if (!state.world) return {};
    return lookups::player_name(*state.world, player).value_or(std::string());
}

// The player's row in the active club's squad.
std::optional<std::size_t> talk_squad_row(const ClubOverview* overview, std::uint16_t player) {
    // Player 0 is turned away first, so a row whose link is 0 cannot match. The row found is an
    // index that also fits squad_values, and squad where that is long enough.
    if (overview == nullptr || player == 0) return std::nullopt;
    for (std::size_t i = 0; i < overview->squad_contracts.size(); ++i) {
        if (overview->squad_contracts[i].person_link == player) return i;
    }
    return std::nullopt;
}

std::optional<std::uint16_t> talk_control_id(const DialogTemplate& d, std::size_t index) {
    // An index past the controls gives none, which compares unequal to every id, so callers can
    // compare the result directly.
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

void set_ok_pictures(const DialogTemplate& d, View& view) {
    if (auto* ok = screen::control_state<widget::Button>(d, view, 1)) {
        // talk_button_picture heeds the normal picture only while this flag is set; otherwise it
        // reports the template's picture.
        ok->override_pictures = true;
        ok->normal_picture = 1272;
        ok->hover_picture = 1273;
    }
}

// The picture the template or the view gives a picture button.
std::uint16_t talk_button_picture(const DialogTemplate& d, const View& view, std::size_t index) {
    // The index is not checked against the controls here, so callers must do that first, as both
    // event methods do. The view's states may be shorter, and then the template's picture counts.
    const auto* button = d.controls[index].kind.get<rch::ControlKind::Button>();
    if (button == nullptr) return 0;
    if (index < view.states.size()) {
        if (const auto* state = view.states[index].as<widget::Button>(); state && state->override_pictures) {
            return state->normal_picture;
        }
    }
    return button->picture;
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    for (const std::uint16_t number : kCaptionedDialogs) {
        auto it = dialogs.find(number);
        // Dialogs absent from the map are passed over. The caption takes the dialog's own title.
        if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, it->second.title);
    }
}

std::int32_t strength_of(const StrengthMap& strengths, std::uint16_t player) {
    auto it = strengths.find(player);
    // A player outside the map counts as strength 0, and the lookup adds no entry to it.
    return it == strengths.end() ? 0 : it->second;
}

StrengthMap squad_strengths(const ClubOverview& overview) {
    StrengthMap strengths;
    for (std::size_t i = 0; i < overview.squad_contracts.size(); ++i) {
        // Row i of the contracts belongs with entry i of the values. If two rows carry the same
        // link, the later one wins.
        strengths[overview.squad_contracts[i].person_link] = lineup::base_strength(lineup::values_at(overview.squad_values, i));
    }
    return strengths;
}

std::string match_mark_text(std::uint8_t mark) {
    // Only the low four bits count, in half marks: 7 gives 7 / 2 = 3 and 1 * 5 = 5, so "3.5",
    // while 8 gives "4.0". Zero gives an empty text, not "0.0".
    const unsigned m = mark & 15u;
    if (m == 0) return {};
    return fmt::format("{}.{}", m / 2, (m % 2) * 5);
}

// --- 461 ---

std::span<const std::uint16_t> TalkScreen::dialogs() const { return kTalkDialogs; }

void TalkScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    // The state is reset before the request is examined, so nothing carries over from an earlier
    // talk. With any other kind of argument player_ stays 0, and with_talk then refuses every
    // topic.
    player_ = 0;
    pending_ = Pending::None;
    finished_ = false;
    info_row_ = 0;
    const auto* request = std::get_if<args::Number>(&args);
    if (request == nullptr) return;
    player_ = request->number;
    const DialogTemplate& d = context.dialog_template;
    const SharedState& state = context.state;
    const Player* record = talk_record(state, player_);

    view.set_text(d, kPlayerName, record != nullptr ? talk_player_name(state, player_) : std::string());
    const std::optional<Picture> portrait = record != nullptr ? playerinfo::face_picture(context.game, *record) : std::nullopt;
    if (const auto at = screen::control_index(d, kPortrait)) view.set_picture_at(*at, portrait);

    const ClubOverview* club = special::current_club(context.state);
    std::string strength;
    // The strength stays empty for a player who is not in the active club's squad.
    if (const auto row = talk_squad_row(club, player_)) {
        strength = std::to_string(lineup::base_strength(lineup::values_at(club->squad_values, *row)));
    }
    view.set_text(d, kStrength, strength);
    view.set_text(d, kStrengthAgain, strength);
    view.set_text(d, kLastMark, record != nullptr ? match_mark_text(record->last_match_mark()) : std::string());
    view.set_text(d, kOverall, record != nullptr ? std::to_string(record->value_630()) : std::string());
    view.set_text(d, kAnswerText, {});

    if (auto* topics = screen::control_state<widget::Options>(d, view, kTopics)) {
        // A menu: asking a topic leaves no mark on it.
        topics->locked = true;
        topics->selected = -1;
        if (record != nullptr) {
            // The label is replaced only if the template has that many topics, as the index would
            // otherwise run past the texts.
            if ((record->bits_587() & kPromiseBit) != 0 && kPromiseTopic < topics->texts.size()) {
                topics->texts[kPromiseTopic] = context.game.text(kPromiseLabel);
            }
            if ((record->status_word() & kStatusBit) != 0 && kStatusTopic < topics->texts.size()) {
                topics->texts[kStatusTopic] = context.game.text(kStatusLabel);
            }
        }
    }
    set_ok_pictures(d, view);
}

// Builds a Talk from the current state, runs one step on it and returns the step's result. None
// means the step did not run: no player record, squad, club or base data, or a country of kind 2.
// Callers must keep that apart from an empty result of the step itself.
template <typename Step>
std::optional<std::invoke_result_t<Step, Talk&>> TalkScreen::with_talk(ScreenContext& context, Step&& step) {
    SharedState& state = context.state;
    // The talk rules need a real player; a request without one asks nothing.
    if (talk_record(state, player_) == nullptr) return std::nullopt;
    const auto squad = discipline::active_club_squad(context.game, state);
    ClubOverview* club = special::current_club(state);
    const BaseData* base = context.game.base().get();
    if (!squad || club == nullptr || base == nullptr || state.world->countries.kind(squad->country) == 2) return std::nullopt;

    std::vector<std::uint16_t> line_up;
    line_up.reserve(club->lineup.places.size());
    for (const auto& place : club->lineup.places) {
        // An empty place, or one pointing past the squad, becomes 0 instead of being dropped, so
        // each player keeps his place number in the line-up.
        line_up.push_back(place && *place < club->squad_contracts.size() ? club->squad_contracts[*place].person_link
                                                                         : std::uint16_t{0});
    }
    const StrengthMap strengths = squad_strengths(*club);
    // Age and days stay 0 if the player has no row in the squad.
    std::int32_t age = 0;
    std::int32_t days = 0;
    if (const auto row = talk_squad_row(club, player_)) {
        if (*row < club->squad.size()) age = age_on(club->squad[*row].birth_date, ::qz::calendar::current_date(*state.game));
        days = club->squad_contracts[*row].days_until_442;
    }
    Talk talk{std::move(line_up),
              base->rules.discipline.flag_group_masks,
              *state.world,
              state.game->rng,
              [&strengths](std::uint16_t id) { return strength_of(strengths, id); },
              squad->manager_slot,
              squad->country,
              squad->club,
              age,
              days,
              player_};
    auto result = step(talk);
    // The step may have changed players, so the squad rows are refreshed before the caller goes on
    // to show the result.
    discipline::refresh_squad_rows(state);
    return result;
}

void TalkScreen::show_answer(ScreenContext& context, View& view, std::uint16_t text) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kAnswerText, screen::replace_first(context.game.text(text), "%s", talk_player_name(context.state, player_)));
    // From here event ignores topic clicks, so a talk gives one final answer.
    finished_ = true;
    if (auto* topics = screen::control_state<widget::Options>(d, view, kTopics)) {
        // The list may be shorter than the topic count, and fill_n needs that many entries. Taking
        // the larger size avoids cutting off a longer list.
        topics->disabled.resize(std::max(topics->disabled.size(), kTopicCount), false);
        std::fill_n(topics->disabled.begin(), kTopicCount, true);
    }
    if (const auto at = screen::control_index(d, kTopics)) {
        // The topics are disabled in the view's click targets as well as in the widget's own
        // state.
        for (std::size_t t = 0; t < kTopicCount; ++t) view.disable(ev::Item{*at, t});
    }
    set_ok_pictures(d, view);
}

Transition TalkScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event); click && click->control < d.controls.size()) {
        const auto id = talk_control_id(d, click->control);
        const std::uint16_t picture = talk_button_picture(d, view, click->control);
        const bool button = d.controls[click->control].kind.get<rch::ControlKind::Button>() != nullptr;
        // Either the picture or the id is enough to close, so a button with id 1 closes the talk
        // whatever picture it shows.
        if (button && (picture == kTalkOkPicture || picture == kTalkCancelPicture || id == 1 || id == 2)) {
            return transition::Close{answer::Done{}};
        }
        if (id == kInfoButton) {
            const auto row = talk_squad_row(special::current_club(context.state), player_);
            if (!row) return transition::Stay{};
            pending_ = Pending::Info;
            // The info dialog gets the squad row, not the player number; it is kept so that a
            // change of page can pass it on again.
            info_row_ = *row;
            return transition::Open{CycleRequest{kInfoDialog, args::PersonRef{info_row_}}};
        }
        return transition::Stay{};
    }
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || talk_control_id(d, item->control) != kTopics || finished_ || item->item >= kTopicCount) {
        return transition::Stay{};
    }
    // The answer's kind picks the path: 0 shows its text at once, 1 asks a yes or no question, and
    // the rest ask for a partner. pending_ is set before each dialog opens, since returned relies
    // on it.
    const auto answer = with_talk(context, [&](Talk& talk) { return talk.answer(static_cast<int>(item->item)); });
    if (!answer) return transition::Stay{};
    if (answer->kind == 0) {
        show_answer(context, view, answer->text);
        return transition::Stay{};
    }
    if (answer->kind == 1) {
        pending_ = Pending::Question;
        return transition::Open{CycleRequest{kQuestionDialog, args::TextWithPlayer{answer->text, player_}}};
    }
    pending_ = Pending::Partner;
    return transition::Open{CycleRequest{kChoiceDialog, args::Number{player_}}};
}

Transition TalkScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // Taking the value out clears it, so one dialog's answer is handled once. Only the info pages
    // set it again.
    const Pending pending = std::exchange(pending_, Pending::None);
    switch (pending) {
        case Pending::None: return transition::Stay{};
        case Pending::Question: {
            // Only Done counts as yes. Any other answer is a no, and is still passed to
            // note_promise.
            const bool yes = std::holds_alternative<answer::Done>(answer);
            const auto text = with_talk(context, [yes](Talk& talk) { return talk.note_promise(yes); });
            if (text) show_answer(context, view, *text);
            return transition::Stay{};
        }
        case Pending::Partner: {
            // Cancelling leaves the talk unfinished, so another topic can be asked. An answer that
            // is neither Cancel nor Choice closes the talk.
            if (std::holds_alternative<answer::Cancel>(answer)) return transition::Stay{};
            const auto* choice = std::get_if<answer::Choice>(&answer);
            if (choice == nullptr) return transition::Close{answer::Done{}};
            // Values that do not fit 16 bits become 0; a plain cast would turn 0x10005 into player
            // 5.
            const auto partner = choice->value < 0x10000 ? static_cast<std::uint16_t>(choice->value) : std::uint16_t{0};
            // The result is an optional inside an optional. Outer none means the step did not run
            // and the talk stays open; inner none means it ran without a text, and the talk
            // closes.
            const auto text = with_talk(context, [partner](Talk& talk) { return talk.reconcile_with(partner); });
            if (!text) return transition::Stay{};
            if (*text) {
                show_answer(context, view, **text);
                return transition::Stay{};
            }
            return transition::Close{answer::Done{}};
        }
        case Pending::Info: {
            const auto* to = std::get_if<answer::Switch>(&answer);
            if (to != nullptr && std::find(kInfoPages.begin(), kInfoPages.end(), to->dialog) != kInfoPages.end()) {
                pending_ = Pending::Info;
                return transition::Open{CycleRequest{to->dialog, args::PersonRef{info_row_}}};
            }
            return transition::Stay{};
        }
    }
    return transition::Stay{};
}

// --- 281 ---

std::span<const std::uint16_t> PlayerChoiceScreen::dialogs() const { return kChoiceDialogs; }

// A Number request lists the squad around one player, with a first row for no partner; a Plain
// request lists the club's players. Other arguments leave the screen as it is.
void PlayerChoiceScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* request = std::get_if<args::Number>(&args)) {
        const std::uint16_t player = request->number;
        view.set_text(d, kChoiceHeading,
                      screen::replace_first(context.game.text(kChoiceHeadingText), "%s", talk_player_name(context.state, player)));
        // Replaces all earlier rows. Number 0 in the first row makes a click on it return Choice
        // 0, which returned passes to reconcile_with.
        rows_.assign(1, {std::uint16_t{0}, context.game.text(kNoPartnerText)});
        if (const auto squad = discipline::active_club_squad(context.game, context.state)) {
            for (const std::uint16_t id : squad->ids) {
                // The player himself is left out, as he cannot be his own partner.
                if (id != player) rows_.emplace_back(id, talk_player_name(context.state, id));
            }
        }
    } else if (std::holds_alternative<args::Plain>(args)) {
        rows_ = training::club_player_list(context);
    } else {
        return;
    }
    if (auto* list = screen::control_state<widget::List>(d, view, kChoiceList)) {
        list->items.clear();
        for (const auto& row : rows_) list->items.push_back(row.second);
        // No row values are needed, because event finds the player in rows_, which has the same
        // order as the items.
        list->row_values.clear();
        list->selected.reset();
        list->first_row = 0;
    }
}

Transition PlayerChoiceScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto* list = screen::control_state<widget::List>(d, view, kChoiceList);
        if (talk_control_id(d, row->control) != kChoiceList || list == nullptr) return transition::Stay{};
        // The event counts rows from the top of the visible part: row 3 with first_row 10 is
        // rows_[13]. A click below the last entry returns 0.
        const std::size_t at = row->row + list->first_row;
        return transition::Close{answer::Choice{at < rows_.size() ? rows_[at].first : 0u}};
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    const auto* button = d.controls[click->control].kind.get<rch::ControlKind::Button>();
    if (button == nullptr) return transition::Stay{};
    const auto id = d.controls[click->control].id;
    const std::uint16_t picture = talk_button_picture(d, view, click->control);
    // Pictures are tested before ids, except that id 2 cancels even under the OK picture.
    // Confirming returns 0, not a marked row; a player is returned only by clicking his row.
    if (picture == kTalkOkPicture) {
        if (id == 2) return transition::Close{answer::Cancel{}};
        return transition::Close{answer::Choice{0}};
    }
    if (picture == kTalkCancelPicture || id == 2) return transition::Close{answer::Cancel{}};
    if (id == 1) return transition::Close{answer::Choice{0}};
    return transition::Stay{};
}

}  // namespace qz::screens::talk
