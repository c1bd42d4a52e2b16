// The board dialog 439 over a dialog made here and a small world: country 3 (base-data country
// 0) with four clubs from team 10; the current human (manager slot 0) manages club 1.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "qz_core/players/appointments.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_screens/screens/office/board.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"
#include "support/market_blocks.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace board_screen_test {

using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;
namespace board = screens::board;

// Club numbers count up from first_team, so club 1 is team 10 + 1 = 11. The country number, the
// number of clubs and kBoardTeam have to move together with board_base() and with the country and
// club written into the manager's record.
constexpr testkit::StatsCountry kBoardCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
constexpr std::size_t kBoardTeam = 11;
// Nineteen positions in steps of 33, from 0 to 18 * 33 = 594. The same table goes into the dialog
// patch and into the base data's rules, so the bar in the dialog and the rules the screen reads
// agree.
const std::vector<std::uint16_t> kBoardBar = {0,   33,  66,  99,  132, 165, 198, 231, 264, 297,
                                              330, 363, 396, 429, 462, 495, 528, 561, 594};
// 200 wide and 100 high: a tenth of the width is 20 and one percent of standing is one unit of
// height, which keeps the chart test's numbers simple. A standing of 40 lies at 50 + 100 - 40 =
// 110.
constexpr rch::Rect kChartRect{100, 50, 300, 150};

// Builds the raw dialog, runs it through board::patch_dialog and returns the patched result, so
// the tests work on control positions after the patch and not on the order of the calls below.
rch::DialogTemplate board_dialog() {
    testkit::DialogBuilder b("Vorstand");
    b.button(1, 1272);
    // The caption "Aktien" marks a text that the screen left alone. The tests look for it in the
    // statement when there is no game and in the share heading when there are holders to show.
    for (std::uint16_t id : {5360, 5364, 5365, 2774, 5362, 5370, 5361}) b.control(rch::ControlKind::Text{}, {0, 0, 50, 10}, id, "Aktien");
    b.control(rch::ControlKind::Static{}, {10, 10, 60, 60}, board::kStandingPicture);
    for (std::uint16_t id = 5366; id <= 5382; ++id) {
        // 5370 already has a control from the list above. A second one would never be reached by
        // BoardRig::index(), which stops at the first match.
        if (id != 5370 && id != 5379) b.control(rch::ControlKind::Text{}, {0, 0, 50, 10}, id);
    }
    b.control(rch::ControlKind::Static{}, kChartRect, board::kChart);
    rch::ControlKind::Options requests;
    // The options lie 16 apart and are 14 high, so the last one covers 64 to 78 and fits the
    // group's height of 80. Their order gives the request numbers 0 to 4 that the tests pass to
    // choose().
    for (int i = 0; i < 5; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        requests.items.push_back(rch::OptionItem{"Wunsch", {0, y, 100, y + 14}, {}});
    }
    b.control(std::move(requests), {300, 300, 420, 380}, board::kRequests);
    b.button(5388, 7);
    rch::DialogMap map;
    map[439] = b.build();
    board::patch_dialog(map, kBoardBar);
    return map[439];
}

// The base data has to fit kBoardCountry: nation_id carries the world's country number 3 although
// the entry sits at index 0, and there are as many clubs as in the world.
std::shared_ptr<BaseData> board_base() {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions = kBoardBar;
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    country.clubs[1].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    return base;
}

std::map<std::uint16_t, std::string> board_texts() {
    std::map<std::uint16_t, std::string> t = {{4490, "Vorstand: %s %s, %s"}, {4498, "keine Aktien"}, {2470, "Stolz (%s)"},
                                              {1043, "Praesidium"},
                                              {3823, "Termin steht"}, {3886, "Jobangebot"}, {3715, "Gern"}};
    // These texts repeat their own number, so a failed expectation shows at once which text the
    // screen picked. 2470 differs, as it takes a name through %s.
    for (std::uint16_t id : {2471, 2472, 2473, 2474, 2475, 2476}) t[id] = "Urteil " + std::to_string(id);
    for (std::uint16_t id = 4491; id <= 4497; ++id) t[id] = "Stufe " + std::to_string(id);
    return t;
}

// The manager's record as the tests set it.
struct BoardManager {
    // Stored at 388 as a signed word, because one request can push it below zero. The tests use
    // designated initializers, so the members must keep this order.
    std::int16_t standing = 70;
    std::int16_t percentage = 50;
    std::uint16_t count = 0;     // 370
    std::uint16_t date_word = 0; // 8072
    // Bytes 394 to 403 in chart order. Zeros at the front count as not stored yet, and the chart
    // begins at the first value after them.
    std::array<std::uint8_t, 10> history{};
};

// Writes the record fields the board reads into a fresh world. Country 3 and club 1 stand in the
// manager's words 30 and 32 and have to match the club of the human that BoardRig adds to the
// game.
World board_world(const BoardManager& m, std::uint8_t level = 1,
                  const std::vector<testkit::AppointmentSpec>& meetings = {}) {
    testkit::WorldBuilder b;
    // Without meetings the world gets no appointments block at all, so most tests also show that
    // the board opens when that block is absent.
    if (!meetings.empty()) {
        b.blocks.push_back({single_block_name(appointments::kAppointmentsAddress), testkit::appointments_block(meetings)});
    }
    kBoardCountry.set_up(b);
    put_i16(b.globals, 20, 1);  // slot 0 is the first human
    Team& team = b.teams.at(kBoardTeam);
    put_u8(team, 259, 3);
    put_u8(team, 2129, level);
    Manager& manager = b.managers.at(0);
    put_text(manager, 0, "Otto");
    put_text(manager, 10, "Rehm");
    put_u16(manager, 30, 3);
    put_u16(manager, 32, 1);
    put_i16(manager, 388, m.standing);
    put_i16(manager, 408, m.percentage);
    put_u16(manager, 370, m.count);
    put_u16(manager, 8072, m.date_word);
    for (std::size_t k = 0; k < 10; ++k) put_u8(manager, 394 + k, m.history[k]);
    // A second manager with a name, needed by the share panel test, where manager 1 holds a share
    // and must appear as "Ida Lenz".
    put_text(b.managers.at(1), 0, "Ida");
    put_text(b.managers.at(1), 10, "Lenz");
    return b.world();
}

// Holds what the screen needs between calls. The dialog is declared first and the view is made
// from it at the end of the constructor; view.states and d.controls share their indexes, so a
// control added to d later would have no state.
struct BoardRig {
    rch::DialogTemplate d = board_dialog();
    Game game{{}, {}, board_base(), board_texts(), {}};
    SharedState state;
    View view;
    board::BoardScreen screen;

    // The defaults give a plain case: standing 70, level byte 1, a day in August and no meetings.
    // A fixed seed keeps the draws the same from run to run; tests that need a certain draw
    // replace the generator.
    explicit BoardRig(const BoardManager& m = {}, std::uint8_t level = 1, std::uint64_t day = 40,
                      const std::vector<testkit::AppointmentSpec>& meetings = {}) {
        state.game.emplace();
        state.game->season_year = 1999;
        state.game->day = day;
        state.game->rng = GameRng::from_seed(5);
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        state.game->humans.push_back(h);
        state.world = board_world(m, level, meetings);
        view = View::make(d, 439);
    }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    void open() {
        ScreenContext c = context();
        screen.open(c, view, args::Plain{});
    }
    // Sends a choice in an option group or in the navigation bar to the screen. The transition is
    // returned and not carried out: when it opens a dialog, the test plays that dialog's end
    // through answer().
    Transition choose(std::uint16_t control, std::size_t item) {
        ScreenContext c = context();
        return screen.event(c, view, ev::Item{index(control), item}, false);
    }
    // The answer does not say which dialog was closed. The screen has to remember what it opened
    // last, so calls to choose() and answer() must come in the order a player would cause them.
    Transition answer(CycleAnswer a) {
        ScreenContext c = context();
        return screen.returned(c, view, a);
    }
    // A missing control is reported as a failure without ending the test, and index 0 is returned
    // so that the caller can go on. Results after such a failure belong to the first control and
    // mean nothing.
    std::size_t index(std::uint16_t id) const {
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            if (d.controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    bool hidden(std::uint16_t id) const { return view.states[index(id)].hidden; }
    // Returns 0 when the control shows no picture. A picture from another kind of source makes
    // std::get throw, which fails the test instead of passing as a wrong number.
    std::uint16_t picture(std::uint16_t id) const {
        const auto& p = view.states[index(id)].as<widget::Static>()->picture;
        return p ? std::get<source::Graphic>(p->source).number : 0;
    }
    Manager& manager() { return state.world->managers[0]; }
    // The record gives an unsigned word; the cast restores the sign, so 65533 reads as -3.
    std::int16_t manager_word(std::int64_t offset) { return static_cast<std::int16_t>(manager().word_at(offset)); }
};

// The board answers most requests with dialog 380 and one text number. Comparing the whole
// transition checks the dialog, the kind of argument and the text at once.
Transition board_text_message(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

// board_dialog() puts in a button with id 1, and the patch has to take it out again. Code that
// relies on the caption as the first control or on the bar as the last one is covered here.
TEST(BoardPatch, CaptionFirstBarLastOkGone) {
    const rch::DialogTemplate d = board_dialog();
    EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(board::kCaptionId));
    EXPECT_EQ(d.controls.back().id, std::optional<std::uint16_t>(screens::hub::kNavigationBarId));
    for (const auto& c : d.controls) EXPECT_NE(c.id, std::optional<std::uint16_t>(1));
}

TEST(BoardStanding, PictureAndJudgementByStanding) {
    struct Case {
        std::int16_t standing;
        std::uint16_t picture;
        std::string judgement;
    };
    // Picture and judgement change at different bounds: 49 and 50 share judgement 2476 but have
    // the pictures 1922 and 1921. Keep both values when changing either scale.
    const Case cases[] = {
        {49, 1922, "Urteil 2476"}, {50, 1921, "Urteil 2476"}, {55, 1920, "Urteil 2475"},
        {60, 1919, "Urteil 2474"}, {89, 1917, "Urteil 2472"}, {100, 1916, "Stolz ()"},  // no stadium: empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        BoardRig rig(BoardManager{.standing = c.standing});
        rig.open();
        EXPECT_EQ(rig.picture(board::kStandingPicture), c.picture);
        EXPECT_EQ(rig.text(board::kJudgement), c.judgement);
        EXPECT_EQ(rig.text(board::kStandingText), std::to_string(c.standing) + "%");
        EXPECT_EQ(rig.text(board::kBoardName), "Praesidium");
        // The club's part of the caption is taken from club_name() with the same world, so the
        // test checks how the caption is put together and not where the name comes from.
        EXPECT_EQ(rig.text(board::kCaptionId), "Vorstand: Otto Rehm, " + rig.game.club_name(3, 1, &*rig.state.world));
    }
}

TEST(BoardStanding, ChartStartsAtTheFirstStoredValue) {
    BoardRig none(BoardManager{.standing = 80});
    none.open();
    EXPECT_TRUE(none.view.lines.empty());  // ten zeros draw nothing, whatever the standing

    BoardManager m{.standing = 60};
    // The two leading zeros are skipped. The eight values from 40 to 70 and the current standing
    // 60 make nine points joined by eight lines, and one line without width at each end brings the
    // number to ten.
    m.history = {0, 0, 40, 50, 50, 50, 50, 50, 50, 70};
    BoardRig rig(m);
    rig.open();
    const auto& lines = rig.view.lines;
    ASSERT_EQ(lines.size(), 10u);  // the first point, eight steps, the last point
    EXPECT_EQ(lines.front().x0, 100);
    EXPECT_EQ(lines.front().x1, 100);
    EXPECT_EQ(lines.front().y0, 50 + 100 - 40);
    EXPECT_EQ(lines[1].x1, 100 + 200 / 10);
    // Nine points 20 apart run from x = 100 to 100 + 8 * 20 = 260. The line ends at y = 90 for the
    // current 60; the last stored value 70 would lie at 80.
    EXPECT_EQ(lines.back().x0, 100 + 8 * 200 / 10);
    EXPECT_EQ(lines.back().x1, lines.back().x0);
    EXPECT_EQ(lines.back().y0, 50 + 100 - 60);  // the current standing is the last point
}

TEST(BoardOpinion, TextsLevelsAndThePastDateWord) {
    // Day 40 of the season lies in August, day 200 in January.
    ASSERT_EQ(calendar::date_of_day(1999, 40).month, 8);
    ASSERT_EQ(calendar::date_of_day(1999, 200).month, 1);
    struct Case {
        const char* name;
        int s;
        std::uint16_t date_word;
        std::uint16_t count;
        std::uint64_t day;
        std::uint16_t text;
        int level;
        std::uint16_t word_after;
    };
    // From 70 on, a date word that has passed is cleared, while the rows at 59 and 65 return
    // before that and keep it. A date still ahead decides the text before count and month matter:
    // with today at 10, the word 60 gives 3711 and 200 gives 3712.
    const Case cases[] = {
        {"59 whatever else", 59, 500, 0, 40, 3709, 0, 500},
        {"below 70 keeps a past date", 65, 5, 0, 40, 3710, 0, 5},
        {"date far ahead", 90, 200, 0, 40, 3712, 0, 200},
        {"date ahead", 90, 60, 0, 40, 3711, 0, 60},
        {"100, count 1, August", 100, 5, 1, 40, 3716, 2, 0},
        {"count 1 in January counts 0", 100, 5, 1, 200, 3720, 4, 0},
        {"count 0 in January", 75, 0, 0, 200, 3721, 0, 0},
        {"count 0, below 80", 75, 0, 0, 40, 3715, 1, 0},
        {"count 1 at 85", 85, 0, 1, 40, 3713, 0, 0},
        {"count 2", 95, 0, 2, 40, 3714, 0, 0},
        {"count 1 at 95", 95, 0, 1, 40, 3718, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The standing in the record stays at its default, since opinion() judges the value passed
        // to it. The game's day decides the month, and word 76 of the globals decides whether the
        // date has passed, so a test must set both.
        BoardRig rig(BoardManager{.count = c.count, .date_word = c.date_word}, 1, c.day);
        put_u16(rig.state.world->globals, 76, 10);  // the season day the date word is compared with
        EXPECT_EQ(board::opinion(rig.state, c.s), (std::pair<std::uint16_t, int>{c.text, c.level}));
        // opinion() is more than a query: it may write the date word back as 0, and later calls
        // then see the changed record.
        EXPECT_EQ(rig.manager().word_at(8072), c.word_after);
    }
}

TEST(BoardView, StatementNamesAPlannedMeetingThenAPendingJob) {
    // The rigs here share standing 75, whose opinion is "Gern", so a different statement comes
    // from the job byte or from the meeting. The rig with both shows that the meeting wins.
    BoardRig plain(BoardManager{.standing = 75});
    plain.open();
    EXPECT_EQ(plain.text(board::kStatement), "Gern");  // the opinion

    BoardRig job(BoardManager{.standing = 75});
    testkit::put_u8(job.manager(), 304, 3);
    job.open();
    EXPECT_EQ(job.text(board::kStatement), "Jobangebot");

    // A meeting planned with the club, weeks ahead: the statement says so, and the board asks
    // for no second one only when it falls in the current week.
    BoardRig planned(BoardManager{.standing = 75}, 1, 40, {{1, 100, 3, 1}});
    testkit::put_u8(planned.manager(), 304, 3);
    planned.open();
    EXPECT_EQ(planned.text(board::kStatement), "Termin steht");

    BoardRig soon(BoardManager{.standing = 75}, 1, 40, {{1, 3, 3, 2}});
    soon.open();
    // At this standing request 0 would otherwise open the planner and request 3 would go on to its
    // grant. The meeting in the current week stops both with the same message.
    EXPECT_EQ(soon.choose(board::kRequests, 0), board_text_message(3142));
    EXPECT_EQ(soon.choose(board::kRequests, 3), board_text_message(3142));
}

TEST(BoardView, LevelByteZeroShowsNoPercentageAndClosesRequestTwo) {
    BoardRig zero(BoardManager{}, 0);
    zero.open();
    EXPECT_EQ(zero.text(board::kPercentage), "-");
    EXPECT_EQ(zero.text(board::kLevelText), "Stufe 4497");
    // The option itself refuses to be chosen, so the block does not depend on the event handler.
    // The percentage shows "-" although the record holds 50.
    EXPECT_FALSE(zero.view.states[zero.index(board::kRequests)].as<widget::Options>()->choose(2));

    BoardRig nine(BoardManager{.percentage = 42}, 9);
    nine.open();
    EXPECT_EQ(nine.text(board::kPercentage), "42%");
    EXPECT_EQ(nine.text(board::kLevelText), "Stufe 4491");
    const TargetKey nine_two = ev::Item{nine.index(board::kRequests), 2};
    EXPECT_EQ(std::find(nine.view.disabled.begin(), nine.view.disabled.end(), nine_two), nine.view.disabled.end());
    EXPECT_TRUE(nine.view.states[nine.index(board::kRequests)].as<widget::Options>()->choose(2));
}

TEST(BoardView, SharePanel) {
    BoardRig rig;
    rig.open();  // the world has no share market: the panel is hidden
    EXPECT_EQ(rig.text(board::kShareHeading), "keine Aktien");
    for (std::uint16_t id : {5366, 5369, 5371, 5375, 5378, 5380, 5382}) EXPECT_TRUE(rig.hidden(id)) << id;

    ScreenContext c = rig.context();
    // Called directly with made-up holders, as this world cannot supply them. Of 3 shares the own
    // manager has 1 and manager 1 has 1, which leaves 1 free: each part is 1 / 3, shown as
    // 33.333%.
    board::show_shares(c, rig.view, EntryHolders{{{1, 1}}, 3, 1});
    EXPECT_EQ(rig.text(board::kShareHeading), "Aktien");
    for (std::uint16_t id : {board::kOwnShare, std::uint16_t{5372}, board::kFreeShare}) {
        EXPECT_EQ(rig.text(id), "33.333%") << id;
        EXPECT_FALSE(rig.hidden(id)) << id;
    }
    EXPECT_EQ(rig.text(5380), "Ida Lenz");
    for (std::uint16_t id : {5366, 5376, 5380}) EXPECT_FALSE(rig.hidden(id)) << id;
    for (std::uint16_t id : {5367, 5373, 5377, 5381, 5368, 5374, 5378, 5382}) EXPECT_TRUE(rig.hidden(id)) << id;

    // A second call on the same view has to replace the earlier names and numbers. Two of 4 shares
    // give 50.000%, and the name is the blank between an empty first and an empty last name.
    board::show_shares(c, rig.view, EntryHolders{{{9, 2}}, 4, 0});  // no such manager: empty names
    EXPECT_EQ(rig.text(5380), " ");
    EXPECT_EQ(rig.text(5372), "50.000%");
}

TEST(BoardAsk, DrawsOnceAndMovesTheStanding) {
    struct Case {
        const char* name;
        std::int16_t standing;
        std::uint8_t asks;
        std::uint32_t low, high;  // the first draw
        std::uint16_t text;
        std::int16_t after;
        std::int8_t component = 0;  // a signed standing component (392) beside the base value
    };
    // The row with component -10 shows that the bound of 90 is checked against the sum: 98 - 10 =
    // 88 still allows an ask. The rise then goes to the base value alone, and 98 stops at 100. At
    // the other end 5 drops to 0.
    const Case cases[] = {
        {"above 90", 95, 0, 0, 100, 3764, 95},
        {"first ask, good", 40, 0, 0, 70, 3765, 45},
        {"first ask kept within 100", 98, 0, 70, 90, 3766, 100, -10},
        {"first ask, bad", 5, 0, 90, 100, 3767, 0},
        {"second ask", 50, 1, 0, 100, 3768, 50},
        {"later ask", 50, 2, 0, 50, 3769, 45},
        {"later ask, high draw", 50, 7, 50, 100, 3770, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig rig(BoardManager{.standing = c.standing});
        put_u8(rig.manager(), 392, static_cast<std::uint8_t>(c.component));
        // The draw below 100 gives a number of the case's range.
        rig.state.game->rng = GameRng::scripted({{100, (c.low + c.high) / 2}});
        put_u8(rig.manager(), 8084, c.asks);
        // Recording is a switch shared by the whole program. Entries left from before are thrown
        // away first, so the count below covers this call, and the switch is turned off again for
        // the tests that follow.
        DrawLog::set_recording(true);
        (void)DrawLog::take();
        EXPECT_EQ(board::draw_reaction(rig.state), c.text);
        EXPECT_EQ(DrawLog::take().size(), 1u);  // exactly one draw, also for 3764
        DrawLog::set_recording(false);
        EXPECT_EQ(rig.manager_word(388), c.after);
        // Byte 8085 marks the ask as used. Text 3764 leaves it at 0, so a manager whose standing
        // is above 90 has not spent his ask.
        EXPECT_EQ(rig.manager().byte_at(8085), c.text == 3764 ? 0 : 1);
    }
}

TEST(BoardAsk, AskedAlreadyOrNoGame) {
    BoardRig rig(BoardManager{.standing = 40});
    EXPECT_NE(board::draw_reaction(rig.state), 3763);
    const GameRng before = rig.state.game->rng;
    EXPECT_EQ(board::draw_reaction(rig.state), 3763);  // the ask flag is set now
    EXPECT_NE(rig.state.game->rng.s1, before.s1);      // the draw is taken all the same
    // The refused second call does not raise the number of asks, which would otherwise move the
    // next ask on to the texts for later asks.
    EXPECT_EQ(rig.manager().byte_at(8084), 1);

    SharedState empty;
    EXPECT_EQ(board::draw_reaction(empty), 3763);
}

TEST(BoardAsk, TheDrawIsLoggedBeforeTheAnswer) {
    BoardRig rig(BoardManager{.standing = 95});
    DrawLog::set_recording(true);
    EXPECT_EQ(board::draw_reaction(rig.state), 3764);
    const std::vector<DrawEntry> draws = DrawLog::take();
    DrawLog::set_recording(false);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].n, 100u);
    // The call site must lie in the board's own source file. Moving the draw into a helper
    // elsewhere would change the logged place and fail here.
    EXPECT_NE(draws[0].call_site.file.find("board.cpp"), std::string_view::npos);
}

TEST(BoardRequests, WithoutAGameTheRequestsGiveTheirFallbacks) {
    BoardRig rig;
    // Game and world go before open(), so the whole run, from the first view to the last answer,
    // has to do without them.
    rig.state.game.reset();
    rig.state.world.reset();
    rig.open();
    EXPECT_EQ(rig.text(board::kStatement), "Aktien");  // the dialog file's text stays
    EXPECT_EQ(rig.choose(board::kRequests, 0), Transition{transition::Stay{}});
    EXPECT_EQ(rig.choose(board::kRequests, 1), board_text_message(3763));
    // The message opens even without a game, because the grant happens when it is closed; at that
    // point there is no record to change and the board just stays.
    EXPECT_EQ(rig.choose(board::kRequests, 2), board_text_message(4499));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.choose(board::kRequests, 3), Transition{transition::Stay{}});
    rig.choose(board::kRequests, 4);
    EXPECT_EQ(rig.answer(answer::Done{}), board_text_message(1808));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
}

TEST(BoardRequests, GrantOfRequestTwoOnceItsMessageCloses) {
    BoardRig rig(BoardManager{.standing = 3, .percentage = 98});
    rig.open();
    EXPECT_EQ(rig.choose(board::kRequests, 2), board_text_message(4499));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
    // Both values start near their ends to show the limits: the standing falls from 3 to 0 and not
    // below, and the percentage rises from 98 to 100 and not above. Nothing about the size of a
    // full step follows from this.
    EXPECT_EQ(rig.manager_word(388), 0);
    EXPECT_EQ(rig.manager_word(408), 100);
    EXPECT_TRUE(board::request_used(rig.state));
    // Once used, the request gives another message, and closing that one must not run the grant
    // again.
    EXPECT_EQ(rig.choose(board::kRequests, 2), board_text_message(4997));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.manager_word(408), 100);  // granted once only
}

TEST(BoardRequests, RequestFourWithFewMatchdaysIsRefused) {
    BoardRig rig;
    put_u16(rig.manager(), 286, 80);
    rig.open();
    EXPECT_EQ(rig.choose(board::kRequests, 4), (Transition{transition::Open{CycleRequest{384, args::Text{3888}}}}));
    EXPECT_EQ(rig.answer(answer::Cancel{}), Transition{transition::Stay{}});  // cancelled: no verdict

    EXPECT_EQ(rig.choose(board::kRequests, 4), (Transition{transition::Open{CycleRequest{384, args::Text{3888}}}}));
    // Request 4 runs through two dialogs: the question 384, then the verdict's message. The first
    // Done asks for the verdict, the second ends the message, and the flag from request_verdict()
    // decides whether the board closes with it.
    EXPECT_EQ(rig.answer(answer::Done{}), board_text_message(1805));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});  // the board stays open

    put_u16(rig.manager(), 286, 10);
    EXPECT_EQ(board::request_verdict(rig.game, rig.state), (std::pair<std::uint16_t, bool>{1804, true}));
    // Word 286 still holds 10 here, so this bit alone turns verdict 1804 into 1803. The verdict is
    // worked out from the records at each call and not kept.
    put_u8(rig.state.world->teams.at(kBoardTeam), 739, 0x04);
    EXPECT_EQ(board::request_verdict(rig.game, rig.state), (std::pair<std::uint16_t, bool>{1803, true}));
    SharedState empty;
    EXPECT_EQ(board::request_verdict(rig.game, empty), (std::pair<std::uint16_t, bool>{1808, false}));
}

TEST(BoardRequests, AnApprovedRequestFourClosesTheBoard) {
    BoardRig rig;
    put_u8(rig.state.world->teams.at(kBoardTeam), 739, 0x08);
    rig.open();
    rig.choose(board::kRequests, 4);
    EXPECT_EQ(rig.answer(answer::Done{}), board_text_message(1803));
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Close{answer::Done{}}});
}

TEST(BoardRequests, MeetingOpensThePlannerOrSaysWhyNot) {
    BoardRig good(BoardManager{.standing = 75});  // count 0, August: level 1
    good.open();
    EXPECT_EQ(good.choose(board::kRequests, 0),
              (Transition{transition::Open{CycleRequest{412, args::PlannerSecondValue{1, 3}}}}));
    // The flag lasts as long as the planner is open: set by the request and cleared when the
    // planner's answer comes back.
    EXPECT_TRUE(good.screen.flags().planner_opened);
    EXPECT_EQ(good.answer(answer::Done{}), Transition{transition::Stay{}});
    EXPECT_FALSE(good.screen.flags().planner_opened);

    BoardRig low(BoardManager{.standing = 50});
    low.open();
    EXPECT_EQ(low.choose(board::kRequests, 0), board_text_message(3709));
    EXPECT_TRUE(low.screen.flags().no_refresh);

    BoardRig busy(BoardManager{.standing = 75});
    put_u8(busy.manager(), 304, 3);
    // Word 306 and byte 304 travel in the message's arguments as 2 and 3. The pending job is
    // checked before the opinion and before the grant, so requests 0 and 3 end in the same
    // message.
    put_u16(busy.manager(), 306, 2);
    busy.open();
    const Transition job = transition::Open{CycleRequest{380, args::TextWithClub{1802, 2, 3}}};
    EXPECT_EQ(busy.choose(board::kRequests, 0), job);
    EXPECT_EQ(busy.choose(board::kRequests, 3), job);
}

TEST(BoardRequests, GrantRequest) {
    struct Case {
        const char* name;
        std::uint32_t bits;  // 7964
        std::uint8_t granted_byte;
        std::uint16_t granted_word;
        std::int16_t standing;
        std::uint16_t text;
        std::int16_t after;
    };
    // The first three rows leave the standing alone. The last takes 5 away, 2 - 5 = -3, unlike
    // request 2, which stops at 0; the signed read in manager_word() is needed to see it.
    const Case cases[] = {
        {"asked before", 0x1000, 0, 0, 50, 5006, 50},
        {"granted byte", 0, 1, 0, 50, 2786, 50},
        {"granted word", 0, 0, 8, 50, 1811, 50},
        {"refused: the standing drops without a floor", 0, 0, 0, 2, 1814, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig rig(BoardManager{.standing = c.standing});
        put_u32(rig.manager(), 7964, c.bits);
        put_u8(rig.manager(), 377, c.granted_byte);
        put_u16(rig.manager(), 496, c.granted_word);
        rig.open();
        EXPECT_EQ(rig.choose(board::kRequests, 3), board_text_message(c.text));
        EXPECT_EQ(rig.manager_word(388), c.after);
        // Whatever the outcome, bit 0x1000 is set afterwards, so a second request ends in text
        // 5006.
        EXPECT_EQ(rig.manager().dword_at(7964) & 0x1000, 0x1000u);
        EXPECT_EQ(rig.screen.flags().no_refresh, c.text == 5006);
    }
}

TEST(BoardNavigation, ContinueQuestionClosesOnDone) {
    BoardRig rig;
    rig.open();
    const Transition t = rig.choose(screens::hub::kNavigationBarId, screens::hub::kContinueButton);
    EXPECT_TRUE(std::holds_alternative<transition::Open>(t));  // no plan entries: the question
    // Done closes the board here because the screen remembers that the continue question was open.
    // After other dialogs the same answer can leave the board in place.
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.choose(screens::hub::kNavigationBarId, 13), Transition{transition::Stay{}});
    EXPECT_EQ(rig.choose(screens::hub::kNavigationBarId, 10), Transition{transition::Close{answer::Switch{218}}});
}

}  // namespace board_screen_test
}  // namespace qz
