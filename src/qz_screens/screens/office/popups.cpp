/*
 * Turns the arguments of a pop-up request into finished message text and runs three small dialogs:
 * a question, a notice and a timed overlay. The question and notice screens pass their arguments
 * to message_text when they open; it picks a branch by the argument type, fetches a template text
 * and fills its placeholders through the small helpers. A result of none leaves the message
 * control alone, while an empty string is still written to it. The question and the notice end
 * through their event handlers, the overlay through its tick.
 */
#include "qz_screens/screens/office/popups.hpp"

#include <array>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::popups {
namespace {

// These arrays have static storage because dialogs() returns spans over them; a local array would
// leave the caller with a dangling span.
constexpr std::array<std::uint16_t, 1> kQuestionDialogs = {kQuestionDialog};
constexpr std::array<std::uint16_t, 1> kNoticeDialogs = {kNoticeDialog};
constexpr std::array<std::uint16_t, 1> kOverlayDialogs = {381};
constexpr std::uint16_t kNoticeTitle = 2502;
constexpr std::uint16_t kTwoAmountsText = 4812;
constexpr std::uint16_t kSeasonEndText = 4456;
constexpr std::uint16_t kOverlayText = 6363;
// A day of the season far past any season: the date is not formed for it.
constexpr std::uint64_t kDayLimit = 100000;

// Replaces a single occurrence and does not search the inserted value again, so a name that
// happens to contain "%s" is left as it is. A text without the placeholder stays unchanged.
void replace_first(std::string& text, std::string_view from, std::string_view to) {
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

std::string with_first(std::string text, std::string_view placeholder, std::string_view value) {
    replace_first(text, placeholder, value);
    return text;
}

// Falls back to an empty string without a world or when the lookup finds no name, so the
// placeholder disappears from the message instead of showing as "%s".
std::string player_name(const SharedState& state, std::uint16_t player) {
    if (!state.world) return {};
    return lookups::player_name(*state.world, player).value_or(std::string());
}

// The entry of the current human's list of named formations, empty when any link is missing.
std::string human_entry(const SharedState& state, std::uint64_t index) {
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr) return {};
    const auto& list = human->formations;
    return index < list.size() ? list[index].name : std::string();
}

// The date of day `day` of the running season; empty when it cannot be formed.
std::string season_day_text(const ScreenContext& context, std::uint64_t day) {
    // Without a running game the year is 0, which the range check below turns into an empty text.
    const std::int32_t year = context.state.game ? context.state.game->season_year : 0;
    // The limit must be tested before the cast to a signed type: a huge unsigned day would
    // otherwise turn negative and give a date before the season.
    if (day >= kDayLimit || year < 1 || year > 9999) return {};
    const auto date = add_days(qz::calendar::season_start(year), static_cast<std::int64_t>(day));
    return date ? hub::date_text(context.game, *date) : std::string();
}

finances::MessageArg message_arg(const args::ValueCell& cell) {
    finances::MessageArg arg;
    arg.kind = static_cast<std::uint32_t>(cell.kind);
    // Keeps only the low 32 bits, so 4294967301 gives 5 here, while the amount takes the cell's
    // number without this cut. Going through unsigned types keeps -1 as -1.
    arg.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(cell.number)));
    arg.amount = cell.number;
    return arg;
}

// True when T is exactly one of the listed types; usable in if constexpr because it is a constant.
template <typename T, typename... Ts> constexpr bool one_of = (std::is_same_v<T, Ts> || ...);

// Relies on controls and view states being parallel lists: index i in one belongs to index i in
// the other. The search ends at the first control with the id, even if its state is not an
// animation, in which case nothing changes.
void set_anim_frames(const DialogTemplate& d, View& view, std::uint16_t id, std::span<const std::uint16_t> frames,
                     bool start) {
    for (std::size_t i = 0; i < d.controls.size() && i < view.states.size(); ++i) {
        if (d.controls[i].id != id) continue;
        if (auto* anim = view.states[i].as<widget::Anim>()) {
            anim->frames.assign(frames.begin(), frames.end());
            anim->current = 0;
            // With start false the playing flag keeps its value; it is not cleared.
            if (start) anim->playing = true;
        }
        return;
    }
}

}  // namespace

std::string args_text(const Game& game, std::uint16_t text_id, const finances::MessageArg& first,
                      const finances::MessageArg& second) {
    const std::array<finances::MessageArg, 2> both = {first, second};
    return finances::format_message(game, game.text(text_id), both);
}

// The number goes in before the club phrases are expanded, so the search for "%d" sees just the
// raw template and cannot hit text added by the expansion. Without base data, or for an unknown
// nation, row 0 is used.
std::string nation_text(const ScreenContext& context, std::uint16_t text_id, std::uint16_t nation,
                        std::uint16_t column, std::int32_t number) {
    const std::string text = with_first(context.game.text(text_id), "%d", std::to_string(number));
    std::size_t row = 0;
    if (const BaseData* base = context.game.base().get()) {
        row = base->nation_index(static_cast<std::int16_t>(nation)).value_or(0);
    }
    return context.game.expand_text(text, row, column);
}

std::string season_end_text(const ScreenContext& context, std::uint16_t column, std::int32_t year) {
    // If the year cannot form a date, 1 January 1970 stands in, so the text still gets a date.
    const Date date = make_date(year, 6, 30).value_or(Date{1970, 1, 1});
    const std::string text = with_first(context.game.text(kSeasonEndText), "%s", hub::date_text(context.game, date));
    std::size_t row = 0;
    if (const BaseData* base = context.game.base().get()) {
        if (context.state.world) {
            const std::int16_t country = context.state.world->globals.main_country();
            // A negative country skips the lookup and keeps row 0.
            if (country >= 0) row = base->nation_index(country).value_or(0);
        } else {
            // Without a world, this looks up the position of nation 0, which need not be row 0.
            row = base->nation_index(0).value_or(0);
        }
    }
    return context.game.expand_text(text, row, column);
}

// Two compile-time lists first turn away the kinds that belong to the other pop-up; kinds in
// neither list, such as Text or MoneyMessage, pass for both. The chain after them then builds the
// text for the one type the visitor was instantiated with.
std::optional<std::string> message_text(const ScreenContext& context, const DialogArgs& request, Popup popup) {
    const Game& game = context.game;
    const SharedState& state = context.state;
    const bool question = popup == Popup::Question;
    return std::visit(
        [&](const auto& a) -> std::optional<std::string> {
            using T = std::decay_t<decltype(a)>;
            // Which kinds each pop-up shows.
            if constexpr (one_of<T, args::KeyedText, args::TwoTexts, args::TextWithDay, args::TextWithNumber,
                                 args::TextWithClub, args::YearAndClub, args::TextWithPlayerAndPicture>) {
                if (question) return std::nullopt;
            }
            if constexpr (one_of<T, args::TextWithNumberAndClub, args::TwoAmounts, args::TextInText,
                                 args::FormationText, args::FormationQuestion>) {
                if (!question) return std::nullopt;
            }

            if constexpr (std::is_same_v<T, args::Text>) {
                return game.text(a.text);
            } else if constexpr (std::is_same_v<T, args::Message>) {
                return a.text;
            } else if constexpr (std::is_same_v<T, args::KeyedText>) {
                // The text comes from the rules in the base data, not from the numbered game
                // texts. Missing base data or an unknown key gives an empty string rather than
                // none, so the pop-up shows a blank message.
                const BaseData* base = game.base().get();
                if (base == nullptr) return std::string();
                const auto found = base->rules.texts.find(static_cast<std::uint32_t>(a.key));
                return found == base->rules.texts.end() ? std::string() : found->second;
            } else if constexpr (std::is_same_v<T, args::TwoTexts>) {
                // A first text of 0 means there is no leading part, so the second stands alone
                // without a space in front.
                if (a.first == 0) return game.text(a.second);
                return fmt::format("{} {}", game.text(a.first), game.text(a.second));
            } else if constexpr (one_of<T, args::TextWithPlayer, args::TextWithPlayerAndPicture>) {
                return with_first(game.text(a.text), "%s", player_name(state, a.player));
            } else if constexpr (std::is_same_v<T, args::TextWithDay>) {
                return with_first(game.text(a.text), "%s", season_day_text(context, a.day));
            } else if constexpr (std::is_same_v<T, args::TextWithAmount>) {
                return with_first(game.text(a.text), "%s", money_text(game, a.amount));
            } else if constexpr (std::is_same_v<T, args::TextWithNumber>) {
                return finances::format_printf(game.text(a.text), {a.number});
            } else if constexpr (std::is_same_v<T, args::TextWithClub>) {
                const World* world = state.world ? &*state.world : nullptr;
                return with_first(game.text(a.text), "%s",
                                  game.club_name(a.country, static_cast<std::int16_t>(a.club), world));
            } else if constexpr (std::is_same_v<T, args::TextWithNumberAndClub>) {
                // The request's club is passed on as the column, and its nation selects the row.
                return nation_text(context, a.text, a.nation, a.club, a.number);
            } else if constexpr (std::is_same_v<T, args::YearAndClub>) {
                return season_end_text(context, a.club, a.year);
            } else if constexpr (std::is_same_v<T, args::MoneyMessage>) {
                return args_text(game, a.text, message_arg(a.cells[0]), message_arg(a.cells[1]));
            } else if constexpr (std::is_same_v<T, args::TwoAmounts>) {
                const std::int32_t number = a.number;
                // Takes a fifth off in whole numbers: 14 gives 14 - 2 = 12, and -14 gives -14 + 2
                // = -12. Values from -4 to 4 stay as they are because their quotient is 0.
                const std::int32_t reduced = number - number / 5;  // the quotient cut toward zero
                // The order of the arguments matters, as the placeholders in the text take them in
                // turn: first amount, number, reduced number, second amount.
                return finances::format_printf(game.text(kTwoAmountsText),
                                               {money_text(game, a.first), number, reduced, money_text(game, a.second)});
            } else if constexpr (std::is_same_v<T, args::TextInText>) {
                return with_first(game.text(a.outer), "%s", game.text(a.inner));
            } else if constexpr (std::is_same_v<T, args::FormationText>) {
                return with_first(game.text(a.text), "%s", human_entry(state, a.formation));
            } else if constexpr (std::is_same_v<T, args::FormationQuestion>) {
                const BaseData* base = game.base().get();
                // The template is taken from the lineup rules of the base data. Without base data
                // it is empty, has no placeholder to fill, and the question is blank whatever the
                // formation.
                const std::string fixed = base != nullptr ? base->rules.lineup.closing_text : std::string();
                return with_first(fixed, "%s", human_entry(state, a.formation));
            } else {
                // Reached by argument types that neither pop-up has a message for.
                return std::nullopt;
            }
        },
        request);
}

std::span<const std::uint16_t> QuestionPopup::dialogs() const { return kQuestionDialogs; }

// The animation is started even when the request yields no text.
void QuestionPopup::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    if (auto text = message_text(context, args, Popup::Question)) view.set_text(d, kQuestionText, std::move(*text));
    set_anim_frames(d, view, kQuestionAnim, screen::kUpAndDownFrames, true);
}

Transition QuestionPopup::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    const auto& controls = context.dialog_template.controls;
    // The click carries a position in the control list, not a control id, so the range is checked
    // before the id is read. A position outside the list counts as no.
    const bool yes = click->control < controls.size() && controls[click->control].id == kYesButton;
    if (yes) return transition::Close{answer::Done{}};
    return transition::Close{answer::Cancel{}};
}

std::span<const std::uint16_t> NoticePopup::dialogs() const { return kNoticeDialogs; }

void NoticePopup::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.reset_anims(d);
    view.set_text(d, kNoticeCaption, context.game.text(kNoticeTitle));
    auto text = message_text(context, args, Popup::Notice);
    // The caption is already set at this point, so a request without a message still opens with
    // its title.
    if (!text) return;
    if (const auto* pictured = std::get_if<args::TextWithPlayerAndPicture>(&args)) {
        static constexpr std::array<std::uint16_t, 3> kThree = {1611, 1612, 1613};
        static constexpr std::array<std::uint16_t, 4> kFour = {1614, 1615, 1616, 1617};
        std::span<const std::uint16_t> frames;
        // Just the picture kinds 3 and 4 have frames of their own; for another kind the span stays
        // empty and the animations remain as reset_anims left them.
        if (pictured->picture_kind == 3) frames = kThree;
        if (pictured->picture_kind == 4) frames = kFour;
        if (!frames.empty()) {
            // The same frames go to all three animations, and they are not started here.
            for (std::uint16_t id : {1336, 2116, 4732}) set_anim_frames(d, view, id, frames, false);
        }
    }
    view.set_text(d, kNoticeText, std::move(*text));
}

Transition NoticePopup::event(ScreenContext&, View&, const UiEvent& event, bool) {
    return screen::close_on_click(event);
}

std::span<const std::uint16_t> WeekOverlayScreen::dialogs() const { return kOverlayDialogs; }

void WeekOverlayScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Resets the counter so that a screen object opened a second time does not carry over time
    // from its last showing.
    elapsed_ = 0;
    if (context.state.game) view.set_text(context.dialog_template, kOverlayText, {});
}

Transition WeekOverlayScreen::event(ScreenContext&, View&, const UiEvent& event, bool) { return screen::stay(event); }

// Passes the counter on together with dt and the shared state; the helper decides when the overlay
// closes, and open is the one place here that zeroes the counter.
Transition WeekOverlayScreen::tick(ScreenContext& context, View&, float dt) {
    return screen::timed_close(elapsed_, dt, context.state);
}

}  // namespace qz::screens::popups
