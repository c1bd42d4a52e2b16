/*
 * Pins down the script language: which lines and action segments parse, what they parse to, and
 * the exact text of each failure. A failed script reports the number and the text of its line,
 * while Action::parse merely returns no action, which the tables here write as an empty string.
 * The word, target and point helpers are also tested on their own, followed by the wording of the
 * failures a run can end with.
 */
#include "qz_screens/script/script.hpp"

#include <gtest/gtest.h>

namespace qz::script {
namespace {

// The parse of a script: "" when it parses, otherwise the failure's text.
std::string parse_error(std::string_view text) {
    auto parsed = TestScript::parse(text);
    return parsed ? std::string() : failure_text(parsed.failure());
}

TEST(ScriptParse, FailureTexts) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"# only comments\n\n   # indented comment\n", ""},
        {"seed +42", ""},
        {"seed -1", "line 1: not a seed: seed -1"},
        {"seed", "line 1: not a seed: seed"},
        {"seed 1 2", "line 1: not a seed: seed 1 2"},
        {"seed 18446744073709551616", "line 1: not a seed: seed 18446744073709551616"},
        {"#\n#\n\n\nseed x", "line 5: not a seed: seed x"},
        {"on 5", "line 1: no actions: on 5"},
        {"on 5   \t", "line 1: no actions: on 5"},
        {"on x ok", "line 1: not a dialog: on x ok"},
        {"on 65536 ok", "line 1: not a dialog: on 65536 ok"},
        {"on 5 ok # done", "line 1: not an action: on 5 ok # done"},
        {"on 5 ok;", "line 1: not an action: on 5 ok;"},
        {"on 5 ok;;cancel", "line 1: not an action: on 5 ok;;cancel"},
        {"on 5 ok ; cancel ", ""},
        {"now", "line 1: not an action: now"},
        {"until", "line 1: until what: until"},
        {"until day", "line 1: until what: until day"},
        {"until day 5 6", "line 1: until what: until day 5 6"},
        {"until day -1", "line 1: not a day: until day -1"},
        {"until dialog 70000", "line 1: not a dialog: until dialog 70000"},
        {"until end", ""},
        {"repeat 3 days now", ""},
        {"repeat 1 day", ""},
        {"repeat 3 weeks", "line 1: repeat how many days: repeat 3 weeks"},
        {"repeat 3", "line 1: repeat how many days: repeat 3"},
        {"repeat x days", "line 1: not a number of days: repeat x days"},
        {"ON 5 ok", "line 1: no such line: ON 5 ok"},
        {"\n\nwalk", "line 3: no such line: walk"},
        {"once 9 press 101\r\non 2 wait\r\nuntil x", "line 3: until what: until x"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_error(c.script), c.failure) << c.script;
}

TEST(ScriptParse, StatementsSeedAndLines) {
    auto parsed = TestScript::parse("# start\nseed 7\non 5 ok ; cancel \nonce 9 press 101\nnow wait\n"
                                    "until dialog 147\nuntil day 10\nuntil end\nrepeat 3 days now\nseed 9\n");
    ASSERT_TRUE(parsed);
    const TestScript& s = parsed.value();
    // Of several seed lines the last one counts, here 9 over the earlier 7.
    EXPECT_EQ(s.seed, 9u);
    const std::vector<Statement> expected = {
        {3, stmt::On{5, {Action{act::Ok{}}, Action{act::Cancel{}}}}},
        {4, stmt::Once{9, {Action{act::Press{101}}}}},
        {5, stmt::Now{{Action{act::Wait{}}}}},
        {6, Until{until::Dialog{147}}},
        {7, Until{until::Day{10}}},
        {8, Until{until::End{}}},
        {9, stmt::Repeat{3}},
    };
    EXPECT_EQ(s.statements, expected);

    auto empty = TestScript::parse("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.value().statements.empty());
    // A script without a seed line runs with seed 1, so it is repeatable as well.
    EXPECT_EQ(empty.value().seed, 1u);
}

// Each segment and the text form of what it parses to ("" for no action).
TEST(ActionParse, PiecesAndTheirTexts) {
    struct Case {
        const char* segment;
        const char* text;
    };
    // A drag reads its source first and takes as many words as fit: in "drag 5 row 2 9" the row
    // belongs to the source and 9 is the target, so "drag 5 row 2" has no target left and fails.
    // Slider values are signed 32-bit numbers, random ones 64-bit and points 16-bit, which is why
    // 40000 is refused. Typed text keeps its inner spaces, and its text form escapes quotes and
    // backslashes.
    const Case cases[] = {
        {"ok", "Ok"},
        {"cancel", "Cancel"},
        {"wait", "Wait"},
        {"ok now", ""},
        {"press 7", "Press(7)"},
        {"press +7", "Press(7)"},
        {"press -7", ""},
        {"click 5", "Click(5)"},
        {"click bar 3", "Bar(3)"},
        {"click bar x", ""},
        {"choose 5 2", "Choose(5, 2)"},
        {"row 5 3", "Row(5, 3)"},
        {"row 5", ""},
        {"cell 5 1 2", "Cell(5, 1, 2)"},
        {"spin 12 up", "Spin(12, true)"},
        {"spin 12 down", "Spin(12, false)"},
        {"spin up 5", ""},
        {"slide 4 -3", "Slide(4, -3)"},
        {"slide 4 2147483648", ""},
        {"random 1 2", "Random(1, 2)"},
        {"random -9223372036854775808 9223372036854775807", "Random(-9223372036854775808, 9223372036854775807)"},
        {"random - 2", ""},
        {"click at -5 700", "ClickAt((-5, 700))"},
        {"click at 5 40000", ""},
        {"point at 10 20", "PointAt((10, 20))"},
        {"drag at 10 20 to 30 40", "DragAt((10, 20), (30, 40))"},
        {"drag at 10 20 to 30", ""},
        {"drag 5 row 2 9", "Drag(Row(5, 2), Some(Control(9)))"},
        {"drag 5 7 item 3", "Drag(Control(5), Some(Item(7, 3)))"},
        {"drag 5 off", "Drag(Control(5), None)"},
        {"drag 5", ""},
        {"drag 5 row 2", ""},
        {"drag 5 row x 9", ""},
        {"drag 5 9 10", ""},
        {"rclick 5", "RightClick(Control(5))"},
        {"rclick 5 item 2", "RightClick(Item(5, 2))"},
        {"rclick 5 row", ""},
        {"rclick 5 6", ""},
        {"dbl click 5", "Dbl(Click(5))"},
        {"dbl dbl click 5", "Dbl(Dbl(Click(5)))"},
        {"dbl", ""},
        {"dbl walk", ""},
        {"type 7", "Type(7, \"\")"},
        {"type 7 two words", "Type(7, \"two words\")"},
        {"type 7 a  \"b\\c", "Type(7, \"a  \\\"b\\\\c\")"},
        {"type x hello", ""},
        {"walk", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto action = Action::parse(c.segment);
        EXPECT_EQ(action ? action_text(*action) : std::string(), c.text) << c.segment;
    }
}

TEST(ActionParse, TargetsAndPoints) {
    auto row = parse_target({"5", "row", "2", "9"});
    ASSERT_TRUE(row);
    // The words of the target are used up and the rest handed back, which is how a drag finds its
    // second target.
    EXPECT_EQ(row->first, ActionTarget(target::Row{5, 2}));
    EXPECT_EQ(row->second, std::vector<std::string_view>{"9"});
    // Too few words for a row: the first word alone is the control.
    auto control = parse_target({"5", "row"});
    ASSERT_TRUE(control);
    EXPECT_EQ(control->first, ActionTarget(target::Control{5}));
    // With enough words for an item the number must be valid; there is no falling back to control
    // 5 as there is for the two words above.
    EXPECT_FALSE(parse_target({"5", "item", "-1"}));
    EXPECT_FALSE(parse_target({}));

    // Both ends of the signed 16-bit range are accepted, and one step below it fails the whole
    // point.
    EXPECT_EQ(parse_point("-32768", "32767"), (Point{-32768, 32767}));
    EXPECT_FALSE(parse_point("-32769", "0"));
    // A sign without digits is no number.
    EXPECT_FALSE(parse_point("1", "+"));
}

TEST(ScriptWords, UnicodeWhiteSpace) {
    // No-break space, ideographic space and a tab separate words; the ü does not.
    EXPECT_EQ(split_words("\u00a0type\u30007\tgrün "), (std::vector<std::string_view>{"type", "7", "grün"}));
    // Only the ends are trimmed; the spaces between the words stay.
    EXPECT_EQ(trim("\u2003 on 5 ok \u2029"), "on 5 ok");
    // The escape takes exactly four hex digits, so the 5 after it is a character of its own.
    // Separated by no-break spaces alone, the line still parses as three words.
    auto parsed = TestScript::parse("on\u00a05\u00a0ok");
    ASSERT_TRUE(parsed);
    // Compares the kind alone, leaving the line number out.
    EXPECT_EQ(parsed.value().statements.at(0).kind, StatementKind(stmt::On{5, {Action{act::Ok{}}}}));
}

// The run tests compare these texts whole, so a change of wording here has to be made there too.
TEST(ScriptFailures, DisplayTexts) {
    EXPECT_EQ(failure_text(fail::NoActions{5}), "dialog 5 waits, and the script has no actions for it");
    EXPECT_EQ(failure_text(fail::NoControl{5, 9}), "dialog 5 has no control 9");
    EXPECT_EQ(failure_text(fail::Stuck{2}), "dialog 2 did not move on");
    EXPECT_EQ(failure_text(fail::Gone{7}), "dialog 7 was gone before its actions were done");
    EXPECT_EQ(failure_text(fail::GameEnded{}), "the game ended first");
    EXPECT_EQ(failure_text(fail::NoSeason{}), "there is no season to count days in");
    // The prefix is added when the text is made, so the error holds the bare message.
    EXPECT_EQ(failure_text(fail::ProbeError{"the game is gone"}), "the probe: the game is gone");
    // The second field completes the sentence after "cannot be driven to", so it must be worded to
    // fit there.
    EXPECT_EQ(failure_text(fail::NotDrivable{12, "a double click"}),
              "dialog 12: the original cannot be driven to a double click yet");
}

}  // namespace
}  // namespace qz::script
