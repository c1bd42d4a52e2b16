/*
 * Drives the plan file popup directly, without a screen host, against a scratch folder on disk and
 * a shared state in memory. A test opens the screen with a saving flag and a yearly flag, puts a
 * name into the edit field, clicks button 1 and compares the returned transition with a success,
 * save-failure or load-failure constant. After that it looks at the folder, at the human's data
 * and at the world's manager record, since a load has to change the last two alike. The view is
 * rebuilt at each open, while the screen object and the state live as long as the fixture.
 */
#include "qz_screens/screens/office/plan_popup.hpp"

#include <gtest/gtest.h>

#include <ctime>

#include <fmt/format.h>

#include "qz_core/players/training_plans.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "support/cpu_time.hpp"
#include "support/dialog_builder.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace plan_popup_test {

namespace popups = screens::popups;
namespace codec = ::qz::training;

// The edit field starts with the text "vom Dialog", so a test can tell a field the screen has
// cleared from one it never touched. Button 1 confirms and button 2 cancels.
rch::DialogTemplate plan_dialog() {
    testkit::DialogBuilder b("Plan");
    b.list({0, 0, 200, 50}, 10);
    b.edit("vom Dialog");
    b.button(1, 1272);
    b.button(2, 1260);
    rch::DialogTemplate d = b.build();
    // The ids go by position: the list was added first and the edit field second. Adding a control
    // before them in the builder would give these ids to the wrong controls.
    d.controls[0].id = popups::kPlanList;
    d.controls[1].id = popups::kPlanName;
    return d;
}

std::vector<std::uint8_t> plan_bytes(std::size_t size, std::uint8_t fill = 0) {
    return std::vector<std::uint8_t>(size, fill);
}

// A running game in a scratch game directory with a "plan" folder; one human in manager slot 0
// who manages club (0, 1) and has three programs.
struct PlanFixture {
    testkit::ScratchDir dir;
    rch::DialogTemplate d = plan_dialog();
    // The file endings come from the game's text table: 3470 is the ending for program files and
    // 3468 the one for yearly plans. Without these texts the popup could not tell the two kinds
    // apart.
    Game game{dir.path(), {}, nullptr, {{3470, ".abc"}, {3468, ".jah"}}, {}};
    SharedState state;
    View view;
    popups::PlanFilePopup screen;

    PlanFixture() {
        std::filesystem::create_directories(dir.path() / "plan");
        testkit::WorldBuilder b;
        testkit::put_i16(b.globals, 20, 1);
        state.world = b.world();
        state.game.emplace();
        HumanManager h;
        h.has_club = 1;
        h.country = 0;
        h.club = 1;
        // Program p is filled with 10 + p, so the three programs hold 10, 11 and 12 and a single
        // unit tells which one was applied.
        for (std::uint8_t p = 0; p < 3; ++p) {
            PlanTemplate t;
            t.name = "Programm " + std::to_string(p + 1);
            t.settings.fill(static_cast<std::uint8_t>(10 + p));
            h.plan_templates.push_back(t);
        }
        state.game->humans.push_back(h);
        ClubOverview overview;
        // The row starts at 1, a value none of the programs uses, so a week that was left alone
        // can be told from one that took a program.
        overview.training_week[0].fill(1);
        state.game->club_overviews[ClubKey{0, 1}] = overview;
    }
    // Valid while state.game holds a value; a test that resets the game must not call this or
    // club().
    HumanManager& human() { return state.game->humans[0]; }
    ClubOverview& club() { return state.game->club_overviews.at(ClubKey{0, 1}); }
    std::filesystem::path plan(std::string_view name) const { return dir.path() / "plan" / std::string(name); }
    // The result is dereferenced unchecked, so the id has to exist in the dialog.
    std::size_t at(std::uint16_t id) const { return *screen::control_index(d, id); }
    void open(bool saving, bool yearly) { open_with(args::TwoFlags{saving, yearly}); }
    void open_with(const DialogArgs& args) {
        // A new view drops what an earlier open left in the controls. The screen object is the
        // same one, so a second open also checks that the screen resets its own state.
        view = View::make(d, 506);
        ScreenContext context{game, d, state};
        screen.open(context, view, args);
    }
    Transition event(const UiEvent& e) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, e, false);
    }
    // Writes straight into the widget's text, past the hidden and read-only flags, so the same
    // helper serves loading, where a user could not type. Call it after open, because open
    // replaces the view.
    Transition ok(std::string name) {
        view.states[at(popups::kPlanName)].as<widget::Edit>()->text = std::move(name);
        return event(ev::Click{at(1)});
    }
    const widget::List& list() const { return *view.states[at(popups::kPlanList)].as<widget::List>(); }
    const std::string& name() const { return view.states[at(popups::kPlanName)].as<widget::Edit>()->text; }
};

// Success looks the same for saving and loading: the popup closes with Done. A failure instead
// opens dialog 380 with a text that depends on the direction, 3214 for saving and 3213 for
// loading.
const Transition kPlanSaved = transition::Close{answer::Done{}};
const Transition kSaveFailed = transition::Open{CycleRequest{380, args::Text{3214}}};
const Transition kLoadFailed = transition::Open{CycleRequest{380, args::Text{3213}}};

TEST(PlanPopup, ListsTheFilesOfTheKindByName) {
    PlanFixture f;
    for (const char* name : {"b.abc", "A.ABC", "c.txt", "a.abc", "d.jah"}) f.dir.write(fmt::format("plan/{}", name), "x");
    f.open(false, false);
    ASSERT_EQ(f.list().items.size(), 3u);
    EXPECT_TRUE(f.list().items[0].starts_with("A.ABC\t"));
    EXPECT_TRUE(f.list().items[1].starts_with("a.abc\t"));
    EXPECT_TRUE(f.list().items[2].starts_with("b.abc\t"));
    EXPECT_FALSE(f.list().selected.has_value());
    // Loading: the name field is hidden and takes no typing; its text is cleared.
    EXPECT_TRUE(f.view.states[f.at(popups::kPlanName)].hidden);
    EXPECT_TRUE(f.view.states[f.at(popups::kPlanName)].as<widget::Edit>()->read_only);
    EXPECT_EQ(f.name(), "");
    f.dir.write("plan/\xE4.jah", "x");  // a name that is no UTF-8
    f.open(true, true);
    ASSERT_EQ(f.list().items.size(), 2u);
    EXPECT_TRUE(f.list().items[0].starts_with("d.jah\t"));
    // The lone byte E4 is shown as the replacement character U+FFFD, which is EF BF BD in UTF-8;
    // the row is kept, not dropped.
    EXPECT_TRUE(f.list().items[1].starts_with("\xEF\xBF\xBD.jah\t"));
    EXPECT_FALSE(f.view.states[f.at(popups::kPlanName)].hidden);

    // Another request leaves the controls as the dialog file gives them.
    popups::PlanFilePopup fresh;
    // Built by hand because open_with would use the fixture's screen, which still carries the
    // state of the two opens above.
    f.view = View::make(f.d, 506);
    ScreenContext context{f.game, f.d, f.state};
    fresh.open(context, f.view, args::Plain{});
    EXPECT_TRUE(f.list().items.empty());
    EXPECT_EQ(f.name(), "vom Dialog");
    EXPECT_FALSE(f.view.states[f.at(popups::kPlanName)].hidden);
}

TEST(PlanPopup, RowsShowTheLocalDateAndTime) {
    // 2003-04-05 06:07:08 UTC as a Windows file time.
    const std::int64_t unix_seconds = 1049522828;
    // Windows file times count steps of 100 nanoseconds from 1601, so the 11644473600 seconds
    // between 1601 and 1970 are added before scaling: (1049522828 + 11644473600) * 10^7 =
    // 126939964280000000.
    const std::uint64_t file_time = static_cast<std::uint64_t>(unix_seconds + 11644473600) * 10000000u;
    const std::time_t t = unix_seconds;
    std::tm local{};
    // The expected text goes through the local time zone as well, so the test holds wherever it
    // runs.
    localtime_r(&t, &local);
    char when[32];
    std::strftime(when, sizeof when, "%d.%m.%Y\t%H:%M", &local);
    const std::vector<popups::PlanFileEntry> entries = {{"plan.abc", file_time}};
    EXPECT_EQ(popups::date_text(entries), (std::vector<std::string>{std::string("plan.abc\t") + when}));
}

TEST(PlanPopup, LoadingPicksTheRowTheListShows) {
    PlanFixture f;
    for (int k = 1; k <= 6; ++k) f.dir.write(fmt::format("plan/{}.abc", k), std::string_view("x"));
    f.open(false, false);
    // A row event counts from the first visible row. With the list scrolled to 3, row 1 is item 3
    // + 1 = 4, counted from zero, which is "5.abc".
    f.view.states[f.at(popups::kPlanList)].as<widget::List>()->first_row = 3;
    f.event(ev::Row{f.at(popups::kPlanList), 1});
    EXPECT_EQ(f.name(), "5.abc");

    // While saving a row click changes nothing.
    f.open(true, false);
    f.view.states[f.at(popups::kPlanName)].as<widget::Edit>()->text = "mein";
    f.event(ev::Row{f.at(popups::kPlanList), 0});
    EXPECT_EQ(f.name(), "mein");
}

TEST(PlanPopup, SavedNamesGetTheEndingOnce) {
    struct Case {
        std::string typed;
        std::string file;
    };
    // The ending is added unless the name already has it in either case. An empty name gives a
    // file that is nothing but the ending, and the ending of the other kind does not count, so
    // "a.jah" becomes "a.jah.abc".
    for (const Case& c : std::vector<Case>{{"x", "x.abc"}, {"X.ABC", "X.ABC"}, {"", ".abc"}, {"a.jah", "a.jah.abc"}}) {
        SCOPED_TRACE(c.typed);
        PlanFixture f;
        f.open(true, false);
        EXPECT_EQ(f.ok(c.typed), kPlanSaved);
        const auto bytes = files::read_file(f.plan(c.file));
        ASSERT_TRUE(bytes.has_value());
        // Three programs still make a file of the full block size.
        EXPECT_EQ(bytes->size(), codec::kProgramBlockSize);
        EXPECT_EQ(codec::decode_programs(*bytes)[1].name, "Programm 2");
    }
}

// An installation with upper-case names: its plan files are listed, saved over and read back
// under the names the folder spells them by, never with a second file beside them.
TEST(PlanPopup, UpperCaseFilesAreListedSavedOverAndRead) {
    for (const char* folder : {"plan", "PLAN"}) {
        SCOPED_TRACE(folder);
        PlanFixture f;
        // The fixture has made its own "plan" folder. It goes first, so that in the "PLAN" round
        // no empty lower-case folder stands beside the one that holds the file.
        std::filesystem::remove_all(f.plan(""));
        const std::filesystem::path file = f.dir.write(std::string(folder) + "/X.ABC", std::string_view("alt"));
        f.open(false, false);
        ASSERT_EQ(f.list().items.size(), 1u);
        EXPECT_TRUE(f.list().items[0].starts_with("X.ABC\t"));

        f.open(true, false);
        EXPECT_EQ(f.ok("x"), kPlanSaved);
        // Compares the whole folder listing, so a second x.abc or a temporary file left behind
        // would fail here as well as a changed spelling.
        EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(file.parent_path()),
                                                     std::filesystem::directory_iterator{}),
                  std::vector<std::filesystem::path>{file});
        const auto bytes = files::read_file(file);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->size(), codec::kProgramBlockSize);

        // Emptied so that "Programm 2" below can come from nowhere but the file.
        f.human().plan_templates.clear();
        f.open(false, false);
        EXPECT_EQ(f.ok("x.abc"), kPlanSaved);
        ASSERT_EQ(f.human().plan_templates.size(), codec::decode_programs(*bytes).size());
        EXPECT_EQ(f.human().plan_templates[1].name, "Programm 2");
    }
}

// Covers both kinds of slash and a drive prefix. On systems where a backslash or colon is legal in
// a name, the last two would end up as files inside "plan", hence the check that the folder is
// empty.
TEST(PlanPopup, NamesThatAreNoPlainFileNameAreRefused) {
    for (const char* typed : {"../x", "sub/x", "..\\x", "C:x"}) {
        SCOPED_TRACE(typed);
        PlanFixture f;
        f.open(true, true);
        EXPECT_EQ(f.ok(typed), kSaveFailed);
        EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "x.jah"));
        EXPECT_TRUE(std::filesystem::is_empty(f.plan("")));
    }
}

TEST(PlanPopup, AFailedWriteKeepsThePreviousFile) {
    PlanFixture f;
    f.dir.write("plan/x.abc", std::string_view("alt"));
    // The temporary file cannot be made: a folder is in its place.
    std::filesystem::create_directories(f.plan("x.abc.tmp"));
    f.open(true, false);
    EXPECT_EQ(f.ok("x"), kSaveFailed);
    // The new bytes go to x.abc.tmp before they replace anything, so a failure at that step leaves
    // the old three letters in x.abc.
    EXPECT_EQ(*files::read_file(f.plan("x.abc")), testkit::bytes_of("alt"));

    // Without the folder "plan" nothing is created.
    PlanFixture g;
    std::filesystem::remove_all(g.plan(""));
    g.open(true, false);
    EXPECT_EQ(g.ok("x"), kSaveFailed);
    EXPECT_FALSE(std::filesystem::exists(g.plan("")));

    // Without a running game.
    PlanFixture h;
    h.state.game.reset();
    h.open(true, false);
    EXPECT_EQ(h.ok("x"), kSaveFailed);
}

TEST(PlanPopup, ProgramFilesMustBeOneBlock) {
    struct Case {
        std::size_t size;
        bool loads;
    };
    for (const Case& c : std::vector<Case>{{917, false}, {919, false}, {0, false}, {918, true}}) {
        SCOPED_TRACE(c.size);
        PlanFixture f;
        std::vector<std::uint8_t> block = plan_bytes(c.size, 200);  // every unit above 38
        // A program takes 51 bytes, 30 for the name and 21 units, and 18 * 51 = 918. The names are
        // zeroed so that the fill value 200 stays in the units alone; the condition keeps the fill
        // inside shorter blocks and skips the empty one.
        for (std::size_t r = 0; r * 51 + 30 <= block.size(); ++r) std::fill_n(block.begin() + 51 * r, 30, 0);
        if (c.size == 918) block[0] = 'N';
        f.dir.write("plan/p.abc", block);
        f.open(false, false);
        EXPECT_EQ(f.ok("p.abc"), c.loads ? kPlanSaved : kLoadFailed);
        if (!c.loads) {
            ASSERT_EQ(f.human().plan_templates.size(), 3u);
            EXPECT_EQ(f.human().plan_templates[0].name, "Programm 1");
            continue;
        }
        // Loading replaces the whole list: the three programs of the fixture give way to all 18 of
        // the block, unnamed ones included.
        ASSERT_EQ(f.human().plan_templates.size(), 18u);
        EXPECT_EQ(f.human().plan_templates[0].name, "N");
        for (const auto& t : f.human().plan_templates) {
            // Units of 200 are cut to 38 on loading, not refused.
            for (std::uint8_t unit : t.settings) EXPECT_EQ(unit, 38);
        }
        // The world's copy must match the human's: byte 0 is the first letter of the first name
        // and byte 30 the first unit behind it, already cut to 38.
        const auto stored = f.state.world->managers[0].get(Manager::training_plans, "test");
        EXPECT_EQ(stored[30], 38);
        EXPECT_EQ(stored[0], 'N');
    }
}

// A plan whose week j is named "W<j>", holds program 2 in week 2 and 3 in week 3, player 9 and
// the locked flag.
std::vector<std::uint8_t> yearly_plan() {
    // Player and flag are set in every entry so that a load which copied them would be noticed.
    std::vector<codec::WeekPlanEntry> entries(codec::kPlanEntryCount);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        entries[j].name = "W" + std::to_string(j);
        entries[j].word_a = j == 2 ? 2 : j == 3 ? 3 : 0;
        entries[j].word_b = 9;
        entries[j].byte_a = 1;
    }
    return codec::encode_plan_entries(entries);
}

TEST(PlanPopup, YearlyPlanReplacesTheWeeksStillToComeAndAppliesThisWeeksProgram) {
    struct Case {
        std::uint64_t day;
        std::size_t first_week;  // 50: none
        bool applied;
    };
    // The first week replaced is the day divided by 7, rounded up: day 14 starts week 2, which is
    // replaced and has its program applied at once; on day 15 week 2 is under way, so replacing
    // starts at 3. Day 0 replaces week 0, but that entry has no program. Day 350 is 50 * 7, past
    // the last week.
    for (const Case& c : std::vector<Case>{{14, 2, true}, {15, 3, false}, {0, 0, false}, {350, 50, false}}) {
        SCOPED_TRACE(c.day);
        PlanFixture f;
        f.state.game->day = c.day;
        f.dir.write("plan/j.jah", yearly_plan());
        f.open(false, true);
        // The ending is added when loading too: "j" reads j.jah.
        EXPECT_EQ(f.ok("j"), kPlanSaved);
        for (std::size_t j = 0; j < codec::kPlanEntryCount; ++j) {
            const WeekPlan& week = f.human().week_plans[j];
            const bool replaced = j >= c.first_week;
            EXPECT_EQ(week.first_text, replaced ? "W" + std::to_string(j) : "") << j;
            EXPECT_EQ(week.player, 0);
            EXPECT_FALSE(week.done);
            EXPECT_EQ(f.state.world->managers[0].week_plan(static_cast<int>(j)).name,
                      replaced ? "W" + std::to_string(j) : "");
        }
        // Week 2's program 2 is the human's second program; week 0 has none.
        training::WeekRow expected{};
        // 11 is the fill of the second program, 1 the value the fixture put there.
        expected.fill(c.applied ? 11 : 1);
        EXPECT_EQ(f.club().training_week[0], expected);
    }
}

// Refusing a yearly plan file of a megabyte costs less than a plain pass over it: the file is
// known as too long from its first block and a byte.
constexpr double kPlanPopupForgedPasses = 1;

TEST(PlanPopup, YearlyPlanFilesOfTheWrongSizeAreRefusedUnchanged) {
    for (std::size_t size : {std::size_t{2899}, std::size_t{2901}, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        PlanFixture f;
        f.state.game->day = 14;
        std::vector<std::uint8_t> bytes = yearly_plan();
        // Cuts the last byte or pads with zeros, so the start stays a valid plan and the length
        // alone is wrong. On day 14 week 5 would be replaced by a load, which makes its empty text
        // below the proof of refusal.
        bytes.resize(size);
        f.dir.write("plan/j.jah", bytes);
        f.open(false, true);
        if (size < (std::size_t{1} << 20)) {
            EXPECT_EQ(f.ok("j.jah"), kLoadFailed);
        } else {
            const double passes =
                testkit::cost_ratio_to_plain_pass(bytes, [&] { EXPECT_EQ(f.ok("j.jah"), kLoadFailed); });
            EXPECT_LT(passes, kPlanPopupForgedPasses);
        }
        EXPECT_EQ(f.human().week_plans[5].first_text, "");
    }
    PlanFixture missing;
    // A file that does not exist gives the same answer as one of the wrong size.
    missing.open(false, true);
    EXPECT_EQ(missing.ok("nichts"), kLoadFailed);
}

TEST(PlanPopup, SavedYearlyPlanLoadsBack) {
    PlanFixture f;
    f.human().week_plans[4].first_text = "Aufbau";
    f.human().week_plans[4].template_number = 3;
    f.open(true, true);
    EXPECT_EQ(f.ok("jahr"), kPlanSaved);
    // Decodes the saved file with the codec, which shows how the fields map: first_text to name,
    // template_number to word_a.
    const auto entries = codec::decode_plan_entries(*files::read_file(f.plan("jahr.jah")));
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ((*entries)[4].name, "Aufbau");
    EXPECT_EQ((*entries)[4].word_a, 3);
}

TEST(PlanPopup, CancelAndOtherButtons) {
    PlanFixture f;
    f.open(true, false);
    EXPECT_EQ(f.event(ev::Click{f.at(2)}), Transition{transition::Close{answer::Cancel{}}});
    // ".abc" is the file that confirming an empty name would write.
    EXPECT_FALSE(std::filesystem::exists(f.plan(".abc")));
}

TEST(PlanPopup, AssignWeekPlanClearsPlayerAndLock) {
    PlanFixture f;
    std::vector<codec::WeekPlanEntry> plans(2);
    plans[1].name = "Kondition";
    plans[1].note = "hart";
    plans[1].word_a = 4;
    plans[1].word_b = 7;
    plans[1].byte_a = 1;
    plans[1].byte_b = 3;
    // Copies entry 1 into week 6 of both the human and the world. Name, note and program go over;
    // player 7 and the flag are dropped.
    popups::assign_week_plan(f.state, 6, plans, 1);
    const WeekPlan& week = f.human().week_plans[6];
    EXPECT_EQ(week.first_text, "Kondition");
    EXPECT_EQ(week.second_text, "hart");
    EXPECT_EQ(week.template_number, 4u);
    EXPECT_EQ(week.player, 0);
    EXPECT_FALSE(week.done);
    const Manager::WeekPlan stored = f.state.world->managers[0].week_plan(6);
    EXPECT_EQ(stored.name, "Kondition");
    EXPECT_EQ(stored.first, 4);
    EXPECT_EQ(stored.second, 0);
    EXPECT_FALSE(stored.flag);
    // byte_b of the entry ends up as the first of the stored values.
    EXPECT_EQ(stored.values[0], 3);
    // Out of range: nothing.
    popups::assign_week_plan(f.state, 50, plans, 1);
    // Week 50 is one past the last week, and entry 2 is one past the two plans. Both calls must
    // return without writing.
    popups::assign_week_plan(f.state, 7, plans, 2);
    EXPECT_EQ(f.human().week_plans[7].first_text, "");
}

}  // namespace plan_popup_test
}  // namespace qz
