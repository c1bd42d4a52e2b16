/*
 * Shows the active club's fan data, lets the manager choose extra home tickets, away travel and a
 * fan-club setting, and books them on OK. Opening sets each slider's range from what is already
 * booked, so a slider stands for an addition and not for a total. Slider events keep the additions
 * in two members, while the fan-club choice stays in its widget until OK. Only then is the club's
 * record changed, followed by the manager's standing, and the dialog closes.
 */
#include "qz_screens/screens/contacts/fans.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/presale.hpp"
#include "qz_core/world/history.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/contact_view.hpp"

namespace qz::screens::contacts {
namespace {

constexpr std::array<std::uint16_t, 1> kFansDialogs = {kFansDialog};
constexpr std::int64_t kFanClubFeeAmount = 10000;
constexpr std::int64_t kTravelPerHundred = 4000;
// Upper limit for the tickets given so far and the new ones together, not for one visit to the
// dialog.
constexpr std::int32_t kMostFreeTickets = 10000;

// A club without a stadium counts as capacity 0, which leaves no room for tickets or travel.
std::int32_t fans_capacity(const World& world, std::uint16_t country, std::uint16_t club) {
    const StadiumSummary* s = lookups::club_stadium(world, country, club);
    return s != nullptr ? s->capacity : 0;
}

std::string fans_number_text(const Game& game, std::uint16_t id, std::string_view mark, std::string_view value) {
    return screen::replace_first(game.text(id), mark, value);
}

void fans_slider(const DialogTemplate& d, View& view, std::uint16_t id, std::int64_t max) {
    // The maximum is clamped before it is narrowed to 32 bits, so a negative room becomes an empty
    // range. The slider starts at 0 because nothing has been added yet.
    set_range(d, view, id, 0, static_cast<std::int32_t>(std::clamp<std::int64_t>(max, 0, INT32_MAX)), 0);
}

}  // namespace

// Rounds up by integer division: 0 gives 0, 1 and 100 give 1, 101 gives 2.
std::int64_t started_hundreds(std::int64_t supporters) { return (supporters + 99) / 100; }

FanFigures fan_figures(const World& world, const Team& team) {
    const std::int64_t described = team.get_at<records::U8>(252, "fans");
    const std::uint8_t second = team.get_at<records::U8>(253, "fans");
    // Bytes 252 and 253 merge into one grade, and a lower grade gives higher figures. With byte
    // 252 at 3, the grade is 5 when byte 253 is 6, 3 when it is 7 and otherwise 4.
    const std::int64_t a = second == 6 ? std::min<std::int64_t>(described, 5) + 2 : second == 7 ? described : described + 1;
    const std::uint16_t k = team.club_number();
    const std::uint16_t bits = team.get_at<records::U16>(240, "fans");
    const std::int64_t cube = (8 - a) * (8 - a) * (8 - a);
    const std::int64_t g = history::club_history_counts(world, team)[0];
    FanFigures f;
    // Grade 4 gives a cube of 64 and so adds 128. Bits 0 and 12 of the word at 240 add 5 each, and
    // the first history count is added as it is.
    f.first = world.luck.value_for(k) / 10 + 2 * cube + 5 * ((bits & 1) + ((bits >> 12) & 1)) + 1 + g;
    // Builds on the finished first figure. For grade 4 the factor is 9, 10 or 11, depending on the
    // club number modulo 3; the luck value added here is looked up by season day, where the first
    // figure looks it up by club number.
    f.second = f.first * ((k % 3) + 17 - 2 * a) + world.luck.value_for(world.globals.season_day());
    return f;
}

std::span<const std::uint16_t> FansScreen::dialogs() const { return kFansDialogs; }

void FansScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Cleared before the early return, so that additions from an earlier opening cannot be booked
    // again.
    home_ = 0;
    away_ = 0;
    const Team* team = screen::active_club_record(context);
    const BaseData* base = context.game.base().get();
    if (team == nullptr || base == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const World& world = *context.state.world;
    const std::int32_t today = world.globals.season_day();
    const auto fixtures = league_blocks::league_fixtures_of_team(world, base->calendar, *team);

    // The next home match lies after today.
    const std::int32_t given = team->get_at<records::U16>(572, "fans");
    // Takes the first hit in list order, so it is the next match as long as the fixtures run by
    // day.
    const auto home = std::find_if(fixtures.begin(), fixtures.end(), [&](const league_blocks::SeasonFixture& f) { return f.home && f.day > today; });
    if (home != fixtures.end()) {
        const auto entry = presale::entry_for_match(world, team->country(), team->club_number(), team->country(),
                                                    static_cast<std::int16_t>(home->opponent), home->day);
        // Seats already taken: the count in the club's record plus the presale for this very
        // match, if it has an entry.
        const std::int64_t in_use = std::int64_t{team->get_at<records::I32>(1156, "fans")} + (entry ? entry->sold : 0);
        const std::int64_t capacity = fans_capacity(world, team->country(), team->club_number());
        if (in_use < capacity) {
            // The tighter of free seats and remaining allowance wins. With capacity 30000, 24000
            // in use and 5000 given, 6000 seats are free but only 5000 tickets may still go out;
            // the slider then runs to 500, as one step is ten tickets.
            const std::int64_t room = std::clamp<std::int64_t>(std::min<std::int64_t>(capacity - in_use, kMostFreeTickets - given), 0, kMostFreeTickets);
            fans_slider(d, view, kHomeSlider, room / 10);
            view.set_text(d, kHomeStatus, given > 0 ? fans_number_text(game, 2311, "%d", std::to_string(given)) : game.text(2310));
        } else {
            fans_slider(d, view, kHomeSlider, 0);
            view.set_text(d, kHomeStatus, game.text(1754));
        }
    } else {
        fans_slider(d, view, kHomeSlider, 0);
        view.set_text(d, kHomeStatus, game.text(1755));
    }
    view.set_text(d, kHomeTickets, "0");

    // The next away match may be today.
    view.set_text(d, kAwaySupporters, "0");
    const std::int64_t booked = static_cast<std::int16_t>(team->get_at<records::U16>(574, "fans"));
    if (world.globals.half_week() > 11) {
        const auto away = std::find_if(fixtures.begin(), fixtures.end(), [&](const league_blocks::SeasonFixture& f) { return !f.home && f.day >= today; });
        if (away != fixtures.end()) {
            view.set_text(d, kAwayOpponent,
                          fans_number_text(game, 2165, "%s", game.club_name(team->country(), static_cast<std::int16_t>(away->opponent), &world)));
            // At most a tenth of the opponent's capacity can travel. For 40000 seats that is 4000;
            // with 1000 booked the slider runs to 300 steps of ten, and the cost shown is 10
            // hundreds, or 40000.
            const std::int64_t room = fans_capacity(world, team->country(), away->opponent) / 10;
            if (booked < room) {
                if (booked != 0) view.set_text(d, kAwayStatus, fans_number_text(game, 2164, "%d", std::to_string(booked)));
                fans_slider(d, view, kAwaySlider, (room - booked) / 10);
                view.set_text(d, kAwayCost, money_text(game, started_hundreds(booked) * kTravelPerHundred));
            } else {
                fans_slider(d, view, kAwaySlider, 0);
                view.set_text(d, kAwayStatus, game.text(2163));
                view.set_text(d, kAwayCost, money_text(game, 0));
            }
        } else {
            fans_slider(d, view, kAwaySlider, 0);
            view.set_text(d, kAwayStatus, game.text(1755));
        }
    } else {
        fans_slider(d, view, kAwaySlider, 0);
        view.set_text(d, kAwayStatus, "");
        view.set_text(d, kAwayCost, money_text(game, 0));
    }

    const std::uint8_t bits = team->get_at<records::U8>(263, "fans");
    // The bit of value 2 outranks the bit of value 1. Setting 2 is stored with both bits set, so 3
    // reads back as 2.
    const std::int64_t setting = (bits & 2) != 0 ? 2 : (bits & 1);
    if (auto* options = screen::control_state<widget::Options>(d, view, kFanClub)) options->selected = setting;
    view.set_text(d, kFanClubFee, money_text(game, setting != 0 ? kFanClubFeeAmount : 0));
    const std::uint8_t described = team->get_at<records::U8>(252, "fans");
    // Only the values 0 to 6 have a text, 1033 to 1039; higher ones show a fixed marker.
    view.set_text(d, kFanText, described <= 6 ? game.text(static_cast<std::uint16_t>(1033 + described)) : std::string("Fans???"));
    view.set_text(d, kFanSecondText, game.text(static_cast<std::uint16_t>(3513 + team->get_at<records::U8>(253, "fans"))));
    const FanFigures figures = fan_figures(world, *team);
    view.set_text(d, kFanFigure, std::to_string(figures.first));
    view.set_text(d, kFanSecondFigure, std::to_string(figures.second));

    const auto unusable = screen::control_index(d, kFansUnusable);
    // If the template lacks this control, the test fails for every target and nothing is disabled.
    view.disable_targets(d, [&](const TargetKey& key) { return unusable && events::control(key) == *unusable; });
}

Transition FansScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    if (is_ok_click(d, event)) {
        // The choices must be booked before the close, since the additions live in this screen and
        // the fan-club choice in its view.
        apply(context, view);
        return transition::Close{answer::Done{}};
    }
    const auto id = event_control_id(d, event);
    if (const auto* item = std::get_if<ev::Item>(&event); item && id == kFanClub) {
        // Only the fee text changes here. The record is left alone, so switching back and forth
        // before OK costs nothing.
        view.set_text(d, kFanClubFee, money_text(game, item->item != 0 ? kFanClubFeeAmount : 0));
        return transition::Stay{};
    }
    if (!std::holds_alternative<ev::Step>(event) && !std::holds_alternative<ev::SetValue>(event)) return transition::Stay{};
    if (id == kHomeSlider) {
        // The slider counts in tens: position 37 means 370 tickets.
        home_ = 10 * range_value(d, view, kHomeSlider).value_or(0);
        view.set_text(d, kHomeTickets, std::to_string(home_));
    } else if (id == kAwaySlider) {
        away_ = 10 * range_value(d, view, kAwaySlider).value_or(0);
        view.set_text(d, kAwaySupporters, std::to_string(away_));
        const Team* team = screen::active_club_record(context);
        const std::int64_t booked = team != nullptr ? team->get_at<records::U16>(574, "fans") : 0;
        // Shows the cost of all travel, including what was booked earlier. With 250 booked and 60
        // added, 310 supporters make 4 started hundreds, or 16000.
        view.set_text(d, kAwayCost, money_text(game, started_hundreds(away_ + booked) * kTravelPerHundred));
    }
    return transition::Stay{};
}

// Writes the choices into the club's record and then adjusts the standing. Everything is added to
// the stored values, so one call per opening is assumed: a second would add the tickets and
// supporters again.
void FansScreen::apply(ScreenContext& context, View& view) {
    Team* team = screen::active_club_record_mut(context);
    if (team == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const auto* options = screen::control_state<widget::Options>(d, view, kFanClub);
    // A missing widget or a negative selection counts as setting 0, which switches the fan club
    // off.
    const std::int64_t setting = options != nullptr ? std::max<std::int64_t>(options->selected, 0) : 0;

    team->put_at<records::U16>(572, static_cast<std::uint16_t>(team->get_at<records::U16>(572, "fans") + home_), "fans");

    const auto add_expense = [&](std::int64_t amount) {
        // The sum is formed unsigned, so an overflow wraps instead of being undefined.
        const auto old = static_cast<std::uint32_t>(team->get_at<records::I32>(1304, "fans"));
        team->put_at<records::I32>(1304, static_cast<std::int32_t>(old + static_cast<std::uint32_t>(amount)), "fans");
    };
    std::uint8_t bits = team->get_at<records::U8>(263, "fans");
    std::int32_t joined = 0;
    if (setting == 0) {
        // Clears the two setting bits and keeps the others, among them the bit of value 4 tested
        // below.
        bits &= static_cast<std::uint8_t>(~3u);
    } else {
        if (setting == 2) bits |= 2;
        else bits &= static_cast<std::uint8_t>(~2u);
        // The fee falls due only when the setting goes from off to on. Moving between 1 and 2, or
        // confirming again, is free; switching off and later on again costs the fee anew.
        if ((bits & 1) == 0) {
            add_expense(kFanClubFeeAmount);
            // The bit of value 4 holds back the count at 264 and the point of standing, but not
            // the fee.
            if ((bits & 4) == 0) {
                team->put_at<records::U8>(264, static_cast<std::uint8_t>(team->get_at<records::U8>(264, "fans") + 1), "fans");
                joined = 1;
            }
        }
        // Set last, because the test above needs the old state of this bit.
        bits |= 1;
    }
    team->put_at<records::U8>(263, bits, "fans");

    const std::int64_t old_booked = team->get_at<records::U16>(574, "fans");
    const std::int64_t new_booked = old_booked + away_;
    // Charges only newly started hundreds. Going from 250 to 310 supporters moves from 3 to 4
    // hundreds and costs 4000; going from 250 to 300 costs nothing.
    add_expense((started_hundreds(new_booked) - started_hundreds(old_booked)) * kTravelPerHundred);
    team->put_at<records::U16>(574, static_cast<std::uint16_t>(new_booked), "fans");

    if (Manager* m = screen::current_manager(context.state)) {
        const std::int64_t standing = m->byte_at(295);
        // Each booking total is worth 3n/500 points, rounded down and capped at 6, and only the
        // gain over the old total counts. From 100 to 400 supporters that is 2 - 0 = 2; from 1000
        // upwards nothing more is gained.
        const std::int64_t raised = joined + std::min<std::int64_t>(3 * new_booked / 500, 6) - std::min<std::int64_t>(3 * old_booked / 500, 6);
        // The standing stays within 0 to 100.
        m->set_byte_at(295, static_cast<std::uint8_t>(std::clamp<std::int64_t>(standing + raised, 0, 100)));
    }
}

}  // namespace qz::screens::contacts
