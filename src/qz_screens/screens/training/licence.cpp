/*
 * Fills the licence dialog from the active club's Team record and closes it on its button. When
 * the dialog opens, the condition bits become text lines, and whether there are any lines decides
 * if a verdict is worked out at all. The verdict depends on the half-week: first a forecast built
 * from percentage and balance, later the granted or refused text.
 */
#include "qz_screens/screens/training/licence.hpp"

#include <array>

#include <fmt/format.h>

#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::licence {
namespace {

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};

// The condition bits of Team byte 267.
constexpr std::uint8_t kMoneyA = 0x08;
constexpr std::uint8_t kCount = 0x04;
constexpr std::uint8_t kMoneyB = 0x40;
constexpr std::uint8_t kMoneyC = 0x20;
constexpr std::uint8_t kMoneyD = 0x10;
constexpr std::uint8_t kFirstRequirement = 0x01;
constexpr std::uint8_t kSecondRequirement = 0x02;

constexpr std::uint16_t kMoneyAText = 2811;
constexpr std::uint16_t kCountText = 2438;
constexpr std::uint16_t kMoneyBText = 2439;
constexpr std::uint16_t kMoneyCText = 3297;
constexpr std::uint16_t kMoneyDText = 2440;
constexpr std::uint16_t kNoAmountText = 2443;
constexpr std::uint16_t kFirstRequirementText = 2441;
constexpr std::uint16_t kSecondRequirementText = 2442;
constexpr std::uint16_t kNoConditionsText = 2444;

// The comparison with this value is strict: half-week 83 still shows the forecast, 84 the granted
// or refused text.
constexpr std::uint16_t kLastForecastHalfWeek = 83;
constexpr std::uint16_t kGrantedHomeText = 2812;
constexpr std::uint16_t kGrantedText = 2813;
constexpr std::uint16_t kRefusedText = 2814;
constexpr std::uint16_t kDoubtfulText = 2815;
constexpr std::uint16_t kSafeText = 2819;
// The offsets give 2816 to 2818 and, from 100 percent on, 2820 to 2822; 2819 between them is
// kSafeText.
constexpr std::uint16_t kShortfallTexts = 2816;  // +0..2, +4 when safe

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaption, it->second.title);
}

// The second replacement runs on the result of the first, so a text is filled whichever of the two
// placeholders it uses.
std::string licence_line(const Game& game, std::uint16_t text, std::string_view value) {
    return screen::replace_first(screen::replace_first(game.text(text), "%s", value), "%d", value);
}

// The lines follow the order of the tests, not of the bits: 0x0D with a count other than 0 gives
// money A, the count and then the first requirement.
std::vector<std::string> condition_lines(const Game& game, const Team& team) {
    const std::uint8_t f = team.licence_conditions();
    std::vector<std::string> lines;
    if ((f & kMoneyA) != 0) lines.push_back(licence_line(game, kMoneyAText, money_text(game, team.licence_money_2096())));
    // A set bit with a count of 0 adds no line, so a club with this bit alone ends up without
    // conditions.
    if ((f & kCount) != 0 && team.licence_count_2097() != 0) {
        lines.push_back(licence_line(game, kCountText, std::to_string(team.licence_count_2097())));
    }
    if ((f & kMoneyB) != 0) lines.push_back(licence_line(game, kMoneyBText, money_text(game, team.licence_money_2098())));
    // The C and D conditions share this one amount. C wins when both bits are set and prints even
    // a zero; D switches to a text without an amount.
    const std::int64_t amount = team.licence_value_2100();
    if ((f & kMoneyC) != 0) {
        lines.push_back(licence_line(game, kMoneyCText, money_text(game, amount)));
    } else if ((f & kMoneyD) != 0) {
        lines.push_back(amount != 0 ? licence_line(game, kMoneyDText, money_text(game, amount)) : game.text(kNoAmountText));
    }
    if ((f & kFirstRequirement) != 0) lines.push_back(game.text(kFirstRequirementText));
    if ((f & kSecondRequirement) != 0) lines.push_back(game.text(kSecondRequirementText));
    return lines;
}

std::string verdict_text(const Game& game, const World& world, const Team& team) {
    if (world.globals.half_week() > kLastForecastHalfWeek) {
        if (!team.licence_granted()) return game.text(kRefusedText);
        return game.text(team.licence_home_check() ? kGrantedHomeText : kGrantedText);
    }
    const int percentage = team.licence_percentage(world);
    const std::int64_t shortfall = team.licence_balance(world);
    const bool safe = percentage >= 100;
    std::string text = game.text(safe ? kSafeText : kDoubtfulText);
    if (shortfall < 0) {
        // The balance is negative here and both limits are inclusive: -200,000 gives k = 0,
        // -200,001 and -500,000 give 1, -500,001 gives 2. At 100 percent and -300,000 the text is
        // 2819 followed by 2816 + 1 + 4 = 2821.
        const int k = shortfall >= -200'000 ? 0 : shortfall >= -500'000 ? 1 : 2;
        text += game.text(static_cast<std::uint16_t>(kShortfallTexts + k + (safe ? 4 : 0)));
    }
    return text;
}

std::span<const std::uint16_t> LicenceScreen::dialogs() const { return kDialogs; }

void LicenceScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const HumanManager* human = screen::current_human(context.state);
    view.set_text(d, kCaption,
                  human != nullptr ? fmt::format("{} {} {}", d.title, human->first_name, human->last_name) : d.title);
    const Team* team = screen::active_club_record(context);
    if (team != nullptr && context.state.world) {
        const Game& game = context.game;
        std::vector<std::string> lines = condition_lines(game, *team);
        // Taken before the placeholder line is added; afterwards the list is never empty and a
        // club without conditions would get a verdict too.
        const bool conditions = !lines.empty();
        if (!conditions) lines.push_back(game.text(kNoConditionsText));
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        view.set_text(d, kLines, std::move(text));
        view.set_text(d, kVerdict, conditions ? verdict_text(game, *context.state.world, *team) : std::string());
        if (auto* verdict = screen::control_state<widget::Text>(d, view, kVerdict)) {
            verdict->own_colour = true;
            verdict->colour = kVerdictColour;
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::Licence, {});
}

Transition LicenceScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    const auto& controls = context.dialog_template.controls;
    // The click carries an index into the template's controls, not an id, so it is checked against
    // their number before the id is compared.
    if (click != nullptr && click->control < controls.size() && controls[click->control].id == kCloseButton) {
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::licence
