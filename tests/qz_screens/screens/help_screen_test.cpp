/*
 * Drives the help screen through a hand-made help file of six topics and checks which page it
 * shows, how its lines break, how far it scrolls and what its index holds. The main fixture puts
 * dialogs, help and one picture into a loaded game shared by the suite, while each test gets its
 * own state, view and screen. A test opens the screen with the asking dialog's number and then
 * sends events, which pass the view before they reach the screen. Topic pages are checked by their
 * position in the help file, so the order of its topics matters. Further tests call the slider,
 * line and index functions directly.
 */
#include "qz_screens/screens/help.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "qz_screens/classic/loaded_game.hpp"
#include "qz_screens/start/rig.hpp"
#include "support/dialog_builder.hpp"
#include "support/help_writer.hpp"
#include "support/picture_writer.hpp"

namespace qz {
namespace help_screen_test {

namespace help = screens::help;
namespace hf = ::qz::help;
using Kind = rch::ControlKind;

// The suite registers a dialog under each of these numbers. The first one's identifier is the
// context of a topic, the second one's is the context of none, so that one must fall back to the
// contents.
constexpr std::uint16_t kKaderDialog = 216;
constexpr std::uint16_t kNoTopicDialog = 218;

// Puts the whole text into one run. Where its words are split is left to the screen's own line
// building.
hf::HelpParagraph help_words(std::string text) {
    hf::HelpParagraph p;
    p.runs.emplace_back(hf::TextRun{std::move(text), std::nullopt, false, false});
    return p;
}

// The context is the key by which a topic is found: dialog identifiers, contents entries and jump
// buttons all name it.
hf::HelpTopic help_topic(std::string context, std::string title, std::vector<std::string> keywords,
                         std::vector<hf::HelpBlock> blocks) {
    hf::HelpTopic t;
    t.context = std::move(context);
    t.title = std::move(title);
    t.keywords = std::move(keywords);
    t.blocks = std::move(blocks);
    return t;
}

// Blocks of `lines` empty paragraphs, after one of a word when `word` is set.
std::vector<hf::HelpBlock> help_tall(bool word, std::size_t empty) {
    std::vector<hf::HelpBlock> blocks;
    // The word line counts 13 pixels and an empty paragraph 12, which is how a word and 31 empties
    // come out one pixel taller than 32 empties.
    if (word) blocks.emplace_back(help_words("Wort"));
    for (std::size_t k = 0; k < empty; ++k) blocks.emplace_back(hf::HelpParagraph{});
    return blocks;
}

// The start menu's topic first, the squad's, a page of 397 and one of 396 pixels, a word too
// wide for a line, and keywords for the index.
hf::HelpFile help_file() {
    // Tests refer to topics by position: Start 0, Kader 1, Hoch 2, Niedrig 3, Breit 4, Bilder 5. A
    // topic inserted before the last shifts the page numbers and the counts of "next" commands in
    // the tests below.
    hf::HelpFile file;
    // The keyword "apfel" here and "Apfel" on the third topic differ in case only, which gives the
    // index tests their twins.
    file.topics.push_back(help_topic("IDD_START", "Start", {"apfel", "Birne"}, {help_words("Willkommen im Spiel")}));
    // The empty keyword must yield no index row.
    file.topics.push_back(help_topic("IDD_KADER", "Kader", {"Ast", ""}, {help_words("Der Kader")}));
    // 13 + 31 x 12 + the 12 of the line after the last paragraph: 397.
    file.topics.push_back(help_topic("HOCH", "Hoch", {"Apfel"}, help_tall(true, 31)));
    // 32 x 12 + 12: 396.
    file.topics.push_back(help_topic("NIEDRIG", "Niedrig", {}, help_tall(false, 32)));
    // There is no blank among the 400 letters, so the line builder gets them as a single item that
    // it cannot split.
    file.topics.push_back(help_topic("BREIT", "Breit", {}, {help_words(std::string(400, 'W'))}));
    // Pictures: one in the help's picture folder named in another case, one named by a path,
    // one missing, and a jump button without its picture.
    hf::HelpParagraph pictures;
    pictures.runs.emplace_back(hf::PictureRun{"bild.bmp"});
    pictures.runs.emplace_back(hf::PictureRun{"../Grafik/Bild.BMP"});
    pictures.runs.emplace_back(hf::PictureRun{"fehlt.bmp"});
    pictures.runs.emplace_back(hf::ButtonRun{"IDD_KADER"});
    file.topics.push_back(help_topic("BILDER", "Bilder", {}, {pictures}));
    // The first number is the level, and it sets the indent: level 1 shows behind two blanks,
    // level 2 behind four. An entry without a target is plain text, one with a target becomes a
    // link.
    file.contents = {{1, "Erste Schritte", std::nullopt}, {2, "Der Kader", std::string("IDD_KADER")}};
    return file;
}

testkit::GameInstallationPlan help_plan() { return testkit::small_game(); }

// Builds the help dialog with the geometry the tests count on: the page control is 455 - 21 = 434
// wide and 461 - 64 = 397 high, and the slider beside it has the same height. Changing these
// rectangles changes the expected picture size and knob length.
rch::DialogTemplate help_dialog() {
    testkit::DialogBuilder b("Hilfe");
    b.control(Kind::Text{}, {21, 40, 455, 60}, help::kCaption);
    b.control(Kind::Static{}, {21, 64, 455, 461}, help::kPage);
    b.control(Kind::Slider{}, {460, 64, 476, 461}, help::kSlider);
    // The separator takes an item number too, so back is item 0, previous is item 2 and next is
    // item 3.
    b.control(testkit::option_items({"Zurück", "-", "Vorher", "Weiter"}), {480, 64, 600, 200}, help::kCommands);
    b.button(help::kIndexButton, 3100);
    b.button(help::kContentsButton, 3101);
    b.button(1, 1272);
    rch::DialogTemplate d = b.build();
    d.background = testkit::kScreenGraphic;
    return d;
}

// Only the identifier matters here: the screen looks up the asking dialog by its number and
// compares this string with the topics' contexts.
rch::DialogTemplate named_dialog(std::string identifier) {
    rch::DialogTemplate d = testkit::DialogBuilder("Anders").build();
    d.identifier = std::move(identifier);
    return d;
}

// The game is static and shared by the suite, so tests must leave it as they find it. State, view
// and screen are members and therefore new for each test.
class HelpScreenTest : public testkit::LoadedGameSuite<help_plan> {
protected:
    // The base call must come first, because it provides the game and the scratch folder used
    // below it. The help is handed over in memory, but its picture has to lie on disk, since the
    // screen looks it up by name.
    static void SetUpTestSuite() {
        LoadedGameSuite::SetUpTestSuite();
        game_->dialogs_mut()[help::kHelpDialog] = help_dialog();
        game_->dialogs_mut()[help::kStartMenuDialog] = named_dialog("IDD_START");
        game_->dialogs_mut()[kKaderDialog] = named_dialog("IDD_KADER");
        game_->dialogs_mut()[kNoTopicDialog] = named_dialog("IDD_NICHTS");
        game_->settle_help(help_file());
        scratch_->write("Hilfe/Grafik/Bild.BMP", testkit::bmp_file(testkit::pattern_pixels(30, 20)));
    }

    const rch::DialogTemplate& d() const { return *game_->dialog(help::kHelpDialog); }
    // Events and view states go by a control's index, while the dialog names controls by id. An id
    // that is not there throws, so the test fails instead of touching some other control.
    std::size_t at(std::uint16_t id) const {
        for (std::size_t i = 0; i < d().controls.size(); ++i) {
            if (d().controls[i].id == id) return i;
        }
        throw std::out_of_range("no control");
    }
    // Makes a new view but keeps the screen object, so a second call within a test also checks
    // that opening replaces the page shown before.
    void open(const DialogArgs& args) {
        view = View::make(d(), help::kHelpDialog);
        ScreenContext context{*game_, d(), state};
        screen.open(context, view, args);
    }
    Transition send(const UiEvent& event) {
        // An event the view does not accept ends here as Stay, and the screen does not see it.
        if (!view.handle_event(d(), event)) return transition::Stay{};
        ScreenContext context{*game_, d(), state};
        return screen.event(context, view, event, false);
    }
    Transition command(std::size_t item) { return send(ev::Item{at(help::kCommands), item}); }
    std::string caption() const { return view.control_text(at(help::kCaption)); }
    const widget::Slider& slider() const { return *view.states.at(at(help::kSlider)).as<widget::Slider>(); }
    // Per line, its items' texts joined by blanks.
    std::vector<std::string> line_texts() const {
        std::vector<std::string> out;
        for (const help::Line& line : screen.lines()) {
            std::string text;
            // A line without items gives an empty string, which is how blank lines appear in the
            // expected lists.
            for (const help::LineItem& item : line.items) text += (text.empty() ? "" : " ") + item.text;
            out.push_back(text);
        }
        return out;
    }

    SharedState state;
    View view;
    help::HelpScreen screen;
};

TEST_F(HelpScreenTest, OpensTheAskingDialogsTopicButContentsForTheStartMenu) {
    open(args::Number{kKaderDialog});
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 1}));
    EXPECT_EQ(caption(), "Kader");

    open(args::Number{help::kStartMenuDialog});  // IDD_START has a topic, yet the contents show
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Contents, 0}));
    EXPECT_EQ(caption(), "Inhalt");
    EXPECT_EQ(line_texts(), (std::vector<std::string>{"  Erste Schritte", "    Der Kader", ""}));

    // Three ways to have no topic: a dialog whose identifier no topic carries, a number for which
    // the suite registers no dialog, and no number at all.
    for (const DialogArgs& other : {DialogArgs{args::Number{kNoTopicDialog}}, DialogArgs{args::Number{999}},
                                    DialogArgs{args::Plain{}}}) {
        open(other);
        EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Contents, 0}));
    }
}

TEST_F(HelpScreenTest, NextAndPreviousStopAtTheEndsAndNeverOnTheLists) {
    open(args::Number{kKaderDialog});
    command(3);
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 2}));
    command(2);
    command(2);
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 0}));
    // The version grows when the page is drawn again, so an unchanged version shows that the
    // command was ignored and did not just draw the same page once more.
    const auto version = screen.picture_version();
    command(2);  // before the first
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 0}));
    EXPECT_EQ(screen.picture_version(), version);
    // Five steps lead from topic 0 to topic 5, the last of the six.
    for (int k = 0; k < 5; ++k) command(3);
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 5}));
    command(3);  // past the last
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 5}));
    // Stepping with next and previous leaves no trace in the history. Following a link does, as
    // the next test shows.
    EXPECT_TRUE(screen.history().empty());

    send(ev::Click{at(help::kIndexButton)});
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Index, 0}));
    // Index and contents are not places in the row of topics, so neither command may leave them.
    command(3);
    command(2);
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Index, 0}));
    send(ev::Click{at(help::kContentsButton)});
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Contents, 0}));
    EXPECT_EQ(send(ev::Click{at(1)}), Transition{transition::Close{answer::Done{}}});
}

TEST_F(HelpScreenTest, LinksGoForwardAndBackGoesBackThroughTheHistory) {
    open(args::Number{help::kStartMenuDialog});
    const auto version = screen.picture_version();
    command(0);  // an empty history: nothing happens
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Contents, 0}));
    EXPECT_EQ(screen.picture_version(), version);

    // The contents entry with a target is a link; the one without is none.
    ASSERT_EQ(screen.links().size(), 1u);
    const help::LinkRect link = screen.links()[0];
    EXPECT_EQ(link.target, (help::HelpPage{help::PageKind::Topic, 1}));
    const rch::Rect& page = d().controls[at(help::kPage)].rect;
    // Link rectangles are relative to the page control, so the control's corner is added. The
    // click event carries only the control's index, and the place comes from the view's pointer,
    // which must be set first. The extra pixel puts it inside the link.
    view.pointer = std::pair{page.left + link.left + 1, page.top + link.top + 1};
    send(ev::ControlClick{at(help::kPage)});
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 1}));
    ASSERT_EQ(screen.history().size(), 1u);

    command(0);
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Contents, 0}));
    EXPECT_TRUE(screen.history().empty());

    // A click beside every link does nothing.
    view.pointer = std::pair{page.left + 430.0f, page.top + 390.0f};
    send(ev::ControlClick{at(help::kPage)});
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Contents, 0}));
}

TEST_F(HelpScreenTest, TheSliderRangeFollowsThePageHeight) {
    open(args::Number{kKaderDialog});
    command(3);  // 397 pixels
    EXPECT_EQ(help::total_height(screen.lines()), 397);
    EXPECT_EQ(slider().min, 0);
    // One slider step is 100 pixels. A page of 397 pixels already needs one step, while 396 pixels
    // need none and show no knob.
    EXPECT_EQ(slider().max, 1);
    // 397 x 396 - 15840 is 141372, and divided by 397 it gives a knob of 356.
    EXPECT_EQ(slider().knob_length, std::optional<std::int32_t>((397 * 396 - 15840) / 397));
    command(3);  // 396 pixels
    EXPECT_EQ(help::total_height(screen.lines()), 396);
    EXPECT_EQ(slider().max, 0);
    EXPECT_EQ(slider().knob_length, std::nullopt);

    // Scrolling draws the page again, from the first line at or below the offset.
    command(2);
    const auto version = screen.picture_version();
    // The widget is moved as well as the event sent, so both agree on position 1, as after a real
    // drag.
    view.states.at(at(help::kSlider)).as<widget::Slider>()->value = 1;
    send(ev::SetValue{at(help::kSlider), 1});
    EXPECT_EQ(screen.scroll(), 100);
    // Taken after the page change, the version must grow by exactly one: one scroll, one drawing.
    EXPECT_EQ(screen.picture_version(), version + 1);
    const auto* picture = view.states.at(at(help::kPage)).as<widget::Static>();
    ASSERT_TRUE(picture->picture.has_value());
    const auto* painted = std::get_if<source::Painted>(&picture->picture->source);
    ASSERT_TRUE(painted != nullptr && painted->drawn != nullptr);
    EXPECT_EQ(painted->drawn->image.width, 434u);  // the page area of the 640 x 480 background
    EXPECT_EQ(painted->drawn->image.height, 397u);
}

TEST_F(HelpScreenTest, PicturesComeFromTheHelpFolderAndOnlyByPlainNames) {
    open(args::Number{kKaderDialog});
    // Four steps from topic 1 reach topic 5.
    for (int k = 0; k < 4; ++k) command(3);
    ASSERT_EQ(caption(), "Bilder");
    const auto& items = screen.lines().at(0).items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].width, 30);                              // "Hilfe/Grafik/Bild.BMP"
    EXPECT_EQ(screen.lines()[0].height, 20);
    // A picture that is refused or missing keeps its item with width 0, so the items still match
    // the runs one to one.
    EXPECT_EQ(items[1].width, 0);                               // a path is no picture name
    EXPECT_EQ(items[2].width, 0);                               // missing
    EXPECT_EQ(items[3].link, (help::HelpPage{help::PageKind::Topic, 1}));  // linked, though unseen
    ASSERT_EQ(screen.links().size(), 1u);
}

// An installation copied with every name in upper case ("HILFE/BRENLOW3.RTF",
// "HILFE/GRAFIK/BILD.BMP"): the help and its pictures are found all the same.
testkit::GameInstallationPlan upper_case_help_plan() {
    // This plan goes through real help files, an RTF text and a contents file, instead of a help
    // made in memory. The names below are in mixed case, and the plan's flag turns them into upper
    // case when the installation is written.
    testkit::GameInstallationPlan plan = testkit::small_game();
    testkit::HelpPlan topics;
    // The picture reference follows the words in the same paragraph, so both end up on one line.
    topics.topics = {{"IDD_KADER", "Kader", {}, "", "Der Kader\\{bmc bild.bmp\\}\\par"}};
    plan.files.emplace_back("Hilfe/brenlow3.rtf", testkit::write_help_rtf(topics));
    plan.files.emplace_back("Hilfe/brenlow3.cnt", testkit::write_help_cnt({{1, "Der Kader", "IDD_KADER"}}));
    plan.files.emplace_back("Hilfe/Grafik/Bild.BMP", testkit::bmp_file(testkit::pattern_pixels(30, 20)));
    plan.upper_case_names = true;
    return plan;
}

// A suite of its own, because the plan is a template argument and the installation is made from
// it.
class UpperCaseHelpTest : public testkit::LoadedGameSuite<upper_case_help_plan> {};

TEST_F(UpperCaseHelpTest, TheHelpAndItsPicturesAreFoundUnderTheInstallationsNames) {
    // Makes sure the upper-case names really are on disk, since the checks below would prove
    // nothing without them.
    ASSERT_TRUE(std::filesystem::exists(scratch_->path() / "HILFE" / "GRAFIK" / "BILD.BMP"));
    game_->dialogs_mut()[help::kHelpDialog] = help_dialog();
    game_->dialogs_mut()[kKaderDialog] = named_dialog("IDD_KADER");
    ASSERT_NE(game_->help(), nullptr);
    const rch::DialogTemplate& d = *game_->dialog(help::kHelpDialog);
    SharedState state;
    View view = View::make(d, help::kHelpDialog);
    help::HelpScreen screen;
    ScreenContext context{*game_, d, state};
    screen.open(context, view, args::Number{kKaderDialog});
    EXPECT_EQ(screen.page(), (help::HelpPage{help::PageKind::Topic, 0}));
    ASSERT_FALSE(screen.lines().empty());
    const auto& items = screen.lines()[0].items;
    ASSERT_FALSE(items.empty());
    // Taking the last item avoids counting how the words before it are split. The line grows to
    // the picture's 20 pixels because that is more than the text needs.
    EXPECT_EQ(items.back().width, 30);  // the picture after the words
    EXPECT_EQ(screen.lines()[0].height, 20);
}

// The last two columns follow from the first three. The knob is (height x 396 - 15840) / total, so
// 497 and 397 give 284, and height 40 gives 0, which is raised to 8. The value is the scroll in
// hundreds held between 0 and max: 900 becomes 2 and -100 becomes 0. For max, 5000 gives (5000 -
// 397) / 100 + 1 = 47.
TEST(HelpSlider, RangeAndKnob) {
    struct Case {
        std::int32_t total, scroll, height;
        std::int32_t max, value;
        std::optional<std::int32_t> knob;
    };
    const Case cases[] = {
        {396, 0, 397, 0, 0, std::nullopt},  {397, 0, 397, 1, 0, 356},  {497, 100, 397, 2, 1, 284},
        {497, 900, 397, 2, 2, 284},         {497, -100, 397, 2, 0, 284}, {5000, 0, 40, 47, 0, 8},
    };
    for (const Case& c : cases) {
        const auto s = help::slider_setting(c.total, c.scroll, c.height);
        EXPECT_EQ(s.max, c.max) << c.total;
        EXPECT_EQ(s.value, c.value) << c.total << " " << c.scroll;
        EXPECT_EQ(s.knob, c.knob) << c.total;
    }
}

TEST_F(HelpScreenTest, AWordWiderThanTheLineLeavesAnEmptyLineBeforeIt) {
    open(args::Number{kKaderDialog});
    // Three steps from topic 1 reach topic 4.
    for (int k = 0; k < 3; ++k) command(3);
    EXPECT_EQ(caption(), "Breit");
    ASSERT_GE(screen.lines().size(), 2u);
    EXPECT_TRUE(screen.lines()[0].items.empty());
    EXPECT_EQ(screen.lines()[0].height, 12);
    ASSERT_EQ(screen.lines()[1].items.size(), 1u);
    EXPECT_GT(screen.lines()[1].items[0].width, help::kPageWidth + 2);
}

// The limit is the page width of 434. An item moves on when the line so far plus its own width
// reaches 433. The gap of 3 pixels counts only between items already on the line: 100 + 3 + 100 +
// 229 is 432 and fits, one pixel more does not. An item that starts a line is measured differently
// and only leaves an empty line before it above 436.
TEST(HelpLines, AnItemGoesToAFreshLineAtTheLimit) {
    struct Case {
        std::vector<std::int32_t> widths;
        std::vector<std::size_t> items_per_line;
    };
    const Case cases[] = {
        {{437}, {0, 1}},          // wider than the limit + 2: an empty line first
        {{435}, {1}},             // fits on the fresh line
        {{200, 232}, {2}},          // 432 stays below the limit less one
        {{200, 233}, {1, 1}},       // 433 reaches it
        {{100, 100, 229}, {3}},     // 429 and one gap: 432
        {{100, 100, 230}, {2, 1}},  // 430 and one gap: 433
    };
    for (const Case& c : cases) {
        help::LineBuilder builder(help::kPageWidth, true);
        for (std::int32_t w : c.widths) {
            help::LineItem item;
            item.width = w;
            builder.add(std::move(item), 13);
        }
        std::vector<std::size_t> counts;
        for (const help::Line& line : builder.lines()) counts.push_back(line.items.size());
        EXPECT_EQ(counts, c.items_per_line) << c.widths.size() << " " << c.widths.back();
    }
}

TEST_F(HelpScreenTest, TheIndexDropsCaseTwinsAndHeadsEachFirstCharacter) {
    open(args::Plain{});
    send(ev::Click{at(help::kIndexButton)});
    // Sorting ignores case, which puts "apfel" before "Ast", but headings compare the exact first
    // character, so both get one.
    EXPECT_EQ(caption(), "Index");
    // "apfel" and "Apfel" are one entry; "a" and "A" start headings of their own.
    EXPECT_EQ(line_texts(), (std::vector<std::string>{"a", "apfel", "", "A", "Ast", "", "B", "Birne", ""}));
    // Only entries are links, not headings or blank lines. The twin that stays is the one from
    // topic 0, not the one from topic 2.
    ASSERT_EQ(screen.links().size(), 3u);
    EXPECT_EQ(screen.links()[0].target, (help::HelpPage{help::PageKind::Topic, 0}));
    EXPECT_EQ(screen.links()[1].target, (help::HelpPage{help::PageKind::Topic, 1}));
    EXPECT_EQ(screen.lines()[0].items[0].repeat, 1);  // headings are bold
    EXPECT_EQ(screen.lines()[1].items[0].colour, (help::Rgb8{0, 128, 0}));
}

// Sorting brings the four spellings of "ball" together, ahead of "Bank". Removing twins then keeps
// the first of them, topic 0, even where spelling and topic both differ.
TEST(HelpIndex, DedupKeepsTheFirstOfCaseTwins) {
    std::vector<help::IndexEntry> entries = {{"Ball", 0}, {"Ball", 1}, {"ball", 2}, {"Bank", 3}, {"ball", 4}};
    help::sort_entries(entries);
    EXPECT_EQ(entries, (std::vector<help::IndexEntry>{{"Ball", 0}, {"Ball", 1}, {"ball", 2}, {"ball", 4}, {"Bank", 3}}));
    help::dedup_entries(entries);
    EXPECT_EQ(entries, (std::vector<help::IndexEntry>{{"Ball", 0}, {"Bank", 3}}));

    const hf::HelpFile file = help_file();
    EXPECT_EQ(help::index_rows(file).front(), (std::pair<std::string, std::string>{"apfel", "Start"}));
    // The file has five keywords. The rows still hold both "apfel" and "Apfel", because twins are
    // dropped in a later step.
    EXPECT_EQ(help::index_rows(file).size(), 4u);  // the empty keyword is none
}

}  // namespace help_screen_test
}  // namespace qz
