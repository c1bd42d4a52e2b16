/*
 * Checks how the OK and Cancel buttons of a dialog get pictures that suit the date. The date is
 * first turned into a SeasonalRow, with Easter worked out from the year; the row and the button's
 * width then give a pair of picture numbers, normal and hover. The last three tests run the whole
 * path through seasonal_buttons, which reads the date and the manager's birthday from the shared
 * state and writes overrides into the View. They need a world, a game and a valid human slot
 * together, which christmas_state supplies.
 */
#include "qz_screens/host/seasonal.hpp"

#include <gtest/gtest.h>

#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using screen::PicturePair;
using screen::SeasonalRow;
using testkit::DialogBuilder;

// The result counts from 1 January as day 1, so leap years shift it: 31 March 2024 is 31 + 29 + 31
// = 91, while 20 April 2025 is 31 + 28 + 31 + 20 = 110.
TEST(Seasonal, EasterSundayAsDayOfTheYear) {
    const std::vector<std::pair<int, int>> cases = {
        {1998, 102},  // 12 April
        {2024, 91},   // 31 March, leap year
        {2025, 110},  // 20 April
        {2000, 114},  // 23 April, leap year of a century
        {2019, 111},  // 21 April
        {1954, 108},  // 18 April: D = 24
        {1981, 109},  // 19 April: D = 25 with a golden number above 10
    };
    for (const auto& [year, day] : cases) EXPECT_EQ(screen::easter_day_of_year(year), day) << year;
}

// Special days win over the seasons, and Easter wins over a birthday. Carnival Sunday lies 49 days
// before Easter: 110 - 49 = 61 in 2025. These two go by the day of the year, the birthday and the
// seasons by day and month. That is why some cases pair day 200 with 20 April: it keeps Easter out
// of the way, and the answer is still Spring although day 200 itself falls in summer. A birthday
// of 0, 0 matches no date.
TEST(Seasonal, RowOfTheDate) {
    struct Case {
        int year, day_of_year, day, month, birth_day, birth_month;
        SeasonalRow row;
    };
    const std::vector<Case> cases = {
        {2025, 61, 2, 3, 0, 0, SeasonalRow::CarnivalSunday},
        {2025, 110, 20, 4, 0, 0, SeasonalRow::EasterSunday},
        {2025, 110, 20, 4, 20, 4, SeasonalRow::EasterSunday},  // Easter before the birthday
        {2025, 200, 20, 4, 20, 4, SeasonalRow::Birthday},
        {2025, 200, 20, 4, 20, 5, SeasonalRow::Spring},  // same day, another month
        {2025, 358, 24, 12, 0, 0, SeasonalRow::ChristmasEve},
        {2025, 355, 21, 12, 0, 0, SeasonalRow::Winter},
        {2025, 354, 20, 12, 0, 0, SeasonalRow::Autumn},
        {2025, 45, 14, 2, 0, 0, SeasonalRow::Valentine},
        {2025, 79, 20, 3, 0, 0, SeasonalRow::Winter},
        {2025, 80, 21, 3, 0, 0, SeasonalRow::Spring},
        {2025, 171, 20, 6, 0, 0, SeasonalRow::Spring},
        {2025, 172, 21, 6, 0, 0, SeasonalRow::Summer},
        {2025, 265, 22, 9, 0, 0, SeasonalRow::Summer},
        {2025, 266, 23, 9, 0, 0, SeasonalRow::Autumn},
        {2025, 1, 1, 1, 0, 0, SeasonalRow::Winter},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen::seasonal_row(c.year, c.day_of_year, c.day, c.month, c.birth_day, c.birth_month), c.row)
            << c.day << "." << c.month << " (day " << c.day_of_year << ")";
    }
}

// A width of 32 already takes the wide pair, as the two Christmas Eve calls show with 30 and 32.
// The 31.9 checks that a fractional width just below the limit is not rounded up.
TEST(Seasonal, PicturePairsByWidth) {
    EXPECT_EQ(screen::seasonal_ok_pictures(SeasonalRow::ChristmasEve, 30), (PicturePair{2891, 2892}));
    EXPECT_EQ(screen::seasonal_ok_pictures(SeasonalRow::ChristmasEve, 32), (PicturePair{1086, 2511}));
    EXPECT_EQ(screen::seasonal_ok_pictures(SeasonalRow::Spring, 60), (PicturePair{1272, 1273}));
    EXPECT_EQ(screen::seasonal_cancel_pictures(SeasonalRow::Spring, 60), (PicturePair{1260, 1261}));
    EXPECT_EQ(screen::seasonal_cancel_pictures(SeasonalRow::Winter, 31.9f), (PicturePair{2899, 2900}));
    EXPECT_EQ(screen::seasonal_cancel_pictures(SeasonalRow::Valentine, 40), (PicturePair{1266, 1267}));
}

// A running game whose only human sits in manager slot 1 (born 5 May), on 24 December 2025.
SharedState christmas_state() {
    testkit::WorldBuilder b;
    // The slots are 16-bit entries from offset 20 on, so slot 1 lies at 22.
    testkit::put_i16(b.globals, 20 + 2 * 1, 1);  // slot 1 is a human's
    // Day, month, year and day of the year are stored separately and must agree: 24 December 2025
    // is day 365 - 7 = 358.
    testkit::put_u16(b.globals, 82, 24);
    testkit::put_u16(b.globals, 84, 12);
    testkit::put_u16(b.globals, 86, 2025);
    testkit::put_u16(b.globals, 88, 358);
    // The birthday must differ from the date above, or the Birthday row could take the place of
    // Christmas Eve.
    testkit::put_u8(b.managers[1], 46, 5);
    testkit::put_u8(b.managers[1], 47, 5);
    SharedState state;
    state.world = b.world();
    state.game.emplace();
    // One entry makes 0 the only valid index for the current human; a test below relies on 1 being
    // out of range.
    state.game->humans.resize(1);
    return state;
}

TEST(Seasonal, ButtonsGetTheirPicturesByWidth) {
    // The widths sit on both sides of the limit of 32, so one dialog covers the narrow and the
    // wide pair. The title takes index 0, which puts the buttons at states 1 and 2.
    rch::DialogTemplate dialog = DialogBuilder("Kasse")
                                     .text("Titel")
                                     .control(rch::ControlKind::Button{1272, 1273}, {10, 10, 40, 30}, 1)  // 30 px
                                     .control(rch::ControlKind::Button{1260, 1261}, {50, 10, 82, 30}, 2)  // 32 px
                                     .build();
    Game game({}, {}, nullptr, {}, {});
    SharedState state = christmas_state();
    ScreenContext context{game, dialog, state};
    View view = View::make(dialog, 137);
    screen::seasonal_buttons(context, view);

    const auto* ok = view.states[1].as<widget::Button>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->override_pictures);
    EXPECT_EQ(ok->normal_picture, 2891);
    EXPECT_EQ(ok->hover_picture, 2892);
    EXPECT_EQ(ok->extra_pictures, (std::vector<std::uint16_t>{2891, 2892}));
    const auto* cancel = view.states[2].as<widget::Button>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->override_pictures);
    EXPECT_EQ(cancel->normal_picture, 1268);
    EXPECT_EQ(cancel->hover_picture, 1269);
}

TEST(Seasonal, OnlyTheFirstPictureButtonOfEachIdChanges) {
    // No id 2; the first control with id 1 is a text button, a later picture button is not used.
    rch::DialogTemplate dialog = DialogBuilder("Kasse").text_button(1).button(1, 1272).build();
    Game game({}, {}, nullptr, {}, {});
    SharedState state = christmas_state();
    ScreenContext context{game, dialog, state};
    View view = View::make(dialog, 56);
    screen::seasonal_buttons(context, view);
    for (const auto& s : view.states) EXPECT_FALSE(s.as<widget::Button>()->override_pictures);

    // The counterpart to the first half: with the same state, but no text button in front, id 1
    // does change. This also shows that a missing id 2 does not hold back the OK button.
    rch::DialogTemplate ok_only = DialogBuilder("Kasse").button(1, 1272).build();
    View second = View::make(ok_only, 56);
    ScreenContext ok_context{game, ok_only, state};
    screen::seasonal_buttons(ok_context, second);
    EXPECT_TRUE(second.states[0].as<widget::Button>()->override_pictures);
}

TEST(Seasonal, NothingWithoutAGameOrAManagerSlot) {
    rch::DialogTemplate dialog = DialogBuilder("Kasse").button(1, 1272).button(2, 1260).build();
    Game game({}, {}, nullptr, {}, {});

    // Each state starts complete and loses just one thing, so a failure points to the one check
    // that let it through.
    SharedState no_game = christmas_state();
    no_game.game.reset();
    SharedState no_slot = christmas_state();
    no_slot.game->current_human = 1;  // there is no second human slot
    SharedState no_world = christmas_state();
    no_world.world.reset();

    for (SharedState* state : {&no_game, &no_slot, &no_world}) {
        ScreenContext context{game, dialog, *state};
        View view = View::make(dialog, 406);
        screen::seasonal_buttons(context, view);
        EXPECT_FALSE(view.states[0].as<widget::Button>()->override_pictures);
        EXPECT_FALSE(view.states[1].as<widget::Button>()->override_pictures);
    }
}

}  // namespace
}  // namespace qz
