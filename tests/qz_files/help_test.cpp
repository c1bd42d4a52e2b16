/*
 * Checks how RTF help text becomes topics, colours and contents entries. Most cases go through
 * body(), which wraps a snippet as the only topic of a help file, parses it and flattens the
 * resulting blocks to one line of text. The dump functions build that line from the inside out,
 * runs within paragraphs within rows, so an expected value is a short string instead of a tree of
 * variants. Cases about topic borders, colour tables and contents lines call their parsers
 * directly, and the last tests load a folder from disk. A change to the dump notation therefore
 * changes the expected strings of nearly all the tables below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_files/help.hpp"
#include "qz_files/text.hpp"
#include "support/help_writer.hpp"
#include "support/scratch.hpp"

namespace qz::help {
namespace {

using testkit::HelpPlan;
using testkit::HelpTopicPlan;

// A compact picture of blocks: P(...) for a paragraph, R<left,gap>(C<edge>(...) ...) for a row.
// Runs: 'text' with +b +i #colour, <label|target> with +b, [pic:name], [button:target], [tab].
std::string dump_run(const HelpRun& run) {
    // The quotes show where a run begins and ends, which makes kept blanks visible: ' nicht' is a
    // run with a leading blank.
    if (const auto* t = std::get_if<TextRun>(&run)) {
        std::string s = "'" + t->text + "'";
        if (t->bold) s += "+b";
        if (t->italic) s += "+i";
        // Presence is tested, not the value, so colour 0 would still print as #0, distinct from a
        // run with no colour.
        if (t->colour) s += fmt::format("#{}", *t->colour);
        return s;
    }
    // Bold is the only format printed for a link. A link without a target keeps the bar, as in
    // <nur|>, so it can't be confused with plain text.
    if (const auto* l = std::get_if<LinkRun>(&run)) return "<" + l->label + "|" + l->target + ">" + (l->bold ? "+b" : "");
    if (const auto* p = std::get_if<PictureRun>(&run)) return "[pic:" + p->file + "]";
    if (const auto* b = std::get_if<ButtonRun>(&run)) return "[button:" + b->target + "]";
    // Whatever remains is taken to be a tab. A run type added to the variant would also print as
    // [tab] until it gets a branch of its own above.
    return "[tab]";
}

// An empty paragraph prints as P(), so blank lines stay visible in the expected strings.
std::string dump_paragraph(const HelpParagraph& p) {
    std::string s = "P";
    const ParagraphFormat& f = p.format;
    // A format equal to the default is left out, which keeps most expected strings short.
    // Otherwise all six values appear, zeros included: \li100\qr gives P{100,0,0,0,0,2}.
    if (f != ParagraphFormat{}) {
        // Doubled braces are literal in fmt, so the outer pair reaches the output. The alignment
        // numbers seen in the cases are 0 for \ql, 1 for \qj, 2 for \qr and 3 for \qc.
        s += fmt::format("{{{},{},{},{},{},{}}}", f.left_indent, f.right_indent, f.first_indent, f.space_before,
                         f.space_after, f.alignment);
    }
    s += "(";
    for (std::size_t i = 0; i < p.runs.size(); ++i) s += (i ? " " : "") + dump_run(p.runs[i]);
    return s + ")";
}

std::string dump_blocks(const std::vector<HelpBlock>& blocks) {
    std::string s;
    for (const auto& b : blocks) {
        // An empty string means no block has been written yet, because even an empty paragraph
        // adds P().
        if (!s.empty()) s += " ";
        if (const auto* p = std::get_if<HelpParagraph>(&b)) {
            s += dump_paragraph(*p);
        } else {
            // std::get throws if the block is neither a paragraph nor a row, so a new block type
            // makes the test fail here instead of being printed wrongly.
            const auto& row = std::get<HelpRow>(b);
            s += fmt::format("R<{},{}>(", row.left_edge, row.cell_gap);
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                s += fmt::format("{}C<{}>(", c ? " " : "", row.cells[c].right_edge);
                // Cells hold paragraphs only, so a row can't contain another row and no recursion
                // is needed.
                for (std::size_t k = 0; k < row.cells[c].paragraphs.size(); ++k) {
                    s += (k ? " " : "") + dump_paragraph(row.cells[c].paragraphs[k]);
                }
                s += ")";
            }
            s += ")";
        }
    }
    return s;
}

// The blocks of a single topic whose body is given.
std::string body(std::string_view rtf) {
    // Only the context and the body are set. The context matters: a topic without one is dropped
    // by parse_topics, and there would be nothing to dump.
    HelpPlan plan;
    plan.topics = {HelpTopicPlan{"T", "", {}, "", std::string(rtf)}};
    const auto bytes = testkit::write_help_rtf(plan);
    // parse_topics works on the converted text, not on the writer's bytes, so the expected strings
    // are UTF-8.
    const auto topics = parse_topics(cp1252_to_string(bytes));
    // A wrong number of topics comes back as text such as "0 topics". The comparison then fails
    // with a readable message, and topics[0] is not touched when the list is empty.
    if (topics.size() != 1) return fmt::format("{} topics", topics.size());
    return dump_blocks(topics[0].blocks);
}

// Covers characters, groups and character formats. Neighbouring text with the same format joins
// into one run, which is why \b1 c\b2 d gives the single run 'cd'+b: any of these nonzero numbers
// switches bold on.
TEST(HelpText, Paragraphs) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string blocks;
    };
    // Two cases need arithmetic. \cf65537 is 0x10001, whose low 16 bits are 1, and \cf-1 becomes
    // 65535. In a\'8\par the escape takes "8" and the backslash, so "par" is left as plain text
    // and gives 'apar'. The split literals such as "\x9F" "e" must stay split, since e is a hex
    // digit and would otherwise join the C++ escape.
    const Case cases[] = {
        {"text without par is ended at the end", "Hallo Welt", "P('Hallo Welt')"},
        {"two par give an empty paragraph between", "Eins\\par\\par Zwei\\par", "P('Eins') P() P('Zwei')"},
        {"one blank after a control word is dropped, the second kept", "\\b  fett\\b0  nicht\\par",
         "P(' fett'+b ' nicht')"},
        {"line ends are not text", "ei\nne\r\n Zeile\\par", "P('eine Zeile')"},
        {"backslash and line end is par", "a\\\nb\\\r\nc", "P('a') P('b') P('c')"},
        {"b0 off, b and b1 on", "\\b a\\b0 b\\b1 c\\b2 d\\par", "P('a'+b 'b' 'cd'+b)"},
        {"a group's bold ends with the group", "a{\\b b{\\i c}d}e\\par", "P('a' 'b'+b 'c'+b+i 'd'+b 'e')"},
        {"plain resets the character format", "\\b\\i\\cf2 x\\plain y\\par", "P('x'+b+i#2 'y')"},
        {"cf without a number is no colour; its low 16 bits otherwise", "\\cf3 a\\cf b\\cf65537 c\\cf-1 d\\par",
         "P('a'#3 'b' 'c'#1 'd'#65535)"},
        {"tab closes the run", "a\\tab b\\par", "P('a' [tab] 'b')"},
        {"escaped characters", "\\'e4\\'C4\\~\\{\\}\\\\\\-\\*x\\'zz\\par",
         "P('\xC3\xA4\xC3\x84\xC2\xA0{}\\x')"},
        {"raw bytes are Windows-1252", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\\par", "P('Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC')"},
        {"a broken hex escape uses up its two characters", "a\\'8\\par", "P('apar')"},
        {"special characters whatever hidden and superscript say",
         "\\v\\super\\endash\\emdash\\lquote\\rquote\\bullet\\ldblquote\\rdblquote\\par",
         "P('\xE2\x80\x93\xE2\x80\x94\xE2\x80\x98\xE2\x80\x99\xE2\x80\xA2\xE2\x80\x9C\xE2\x80\x9D')"},
        {"superscript text is dropped", "a{\\super 1}b\\par", "P('ab')"},
        {"unknown words are ignored, starred groups are text", "\\foo12 a{\\*\\bkmkstart x}b\\par", "P('axb')"},
        {"destinations skipped only right after the brace", "{\\stylesheet x}{\\b\\field y}{\\pntext z}\\par",
         "P('y'+b)"},
        {"a brace too many refills the states", "\\b a}}b\\par", "P('a'+b 'b')"},
        {"parameters too large or a lone minus are no parameter", "\\li99999999999 \\ri- a\\par", "P('a')"},
    };
    // The case name is attached to each failure, and EXPECT lets the remaining cases run after one
    // has failed.
    for (const auto& c : cases) EXPECT_EQ(body(c.rtf), c.blocks) << c.name;
}

// The numbers in braces are left, right and first-line indent, space before, space after and
// alignment, in that order.
TEST(HelpText, ParagraphFormat) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string blocks;
    };
    // \li without a number is not ignored: it overwrites the earlier 100 with 0, which makes the
    // format the default again and drops the braces from the dump.
    const Case cases[] = {
        {"indents, spacing and alignment as written", "\\li100\\ri-20\\fi-50\\sb40\\sa60\\qc a\\par",
         "P{100,-20,-50,40,60,3}('a')"},
        {"the format carries to the next paragraph until pard",
         "\\li100\\qr a\\par b\\par\\pard c\\par", "P{100,0,0,0,0,2}('a') P{100,0,0,0,0,2}('b') P('c')"},
        {"a word without its number sets 0", "\\li100\\li a\\par", "P('a')"},
        {"qj and ql", "\\qj a\\par\\ql b\\par", "P{0,0,0,0,0,1}('a') P('b')"},
    };
    for (const auto& c : cases) EXPECT_EQ(body(c.rtf), c.blocks) << c.name;
}

// A link is made of two neighbours, underlined text as the label and the hidden text right after
// it as the target. Hidden text with no underlined text before it disappears, but it still splits
// the text around it into two runs.
TEST(HelpText, LinksPicturesAndButtons) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string blocks;
    };
    // Macros are written with escaped braces, so they are ordinary text in the RTF and are
    // recognised in the text. A button's target is what follows the second comma, without closing
    // parentheses and blanks at its end: "Los,JI(`',`ziel')  ) " leaves `ziel'. With one comma
    // there is no second one, so the target is empty.
    const Case cases[] = {
        {"underlined text and hidden text make a link", "Siehe {\\uldb Training}{\\v IDH_TRAINING}.\\par",
         "P('Siehe ' <Training|IDH_TRAINING> '.')"},
        {"ul works as uldb; bold carries to the link", "{\\b\\ul Bank}{\\v bank}\\par", "P(<Bank|bank>+b)"},
        {"underlined text alone has no target", "{\\ul nur}\\par", "P(<nur|>)"},
        {"hidden text after plain text is lost", "a{\\v versteckt}b\\par", "P('a' 'b')"},
        {"hidden text at the start of a paragraph is lost", "{\\v weg}a\\par", "P('a')"},
        {"a picture macro", "\\{bmc logo.bmp\\}\\par", "P([pic:logo.bmp])"},
        {"text around macros keeps its format", "\\b vor \\{bmc  a.bmp \\} mitte \\{button Los,JI(`',`ziel')  ) \\}nach\\par",
         "P('vor '+b [pic:a.bmp] ' mitte '+b [button:`ziel'] 'nach'+b)"},
        {"the first macro comes first", "\\{button a,b,c\\}\\{bmc x\\}\\par", "P([button:c] [pic:x])"},
        {"a picture without a blank has no name", "\\{bmc\\}\\par", "P([pic:])"},
        {"a button with one comma has no target", "\\{button Weiter,ziel\\}\\par", "P([button:])"},
        {"a macro without its brace stays text", "a \\{bmc b.bmp\\par", "P('a {bmc b.bmp')"},
        {"picture names stay names", "\\{bmc ..\\\\..\\\\boot.ini\\}\\par", "P([pic:..\\..\\boot.ini])"},
    };
    for (const auto& c : cases) EXPECT_EQ(body(c.rtf), c.blocks) << c.name;
}

// A row comes into being at \row, from the cells collected by \cell and the edges collected by
// \cellx. The two lists are matched by position and may differ in length.
TEST(HelpText, Tables) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string blocks;
    };
    // Edges and cells have different lifetimes. After \row the edge 10 is used again for cell b,
    // but the next \trowd discards both that edge and the finished cell c, so only d appears, with
    // edge 7. In the format case, \qc applies to x alone: after \par, y starts again from the
    // indent 50 set before the table.
    const Case cases[] = {
        {"each cell keeps its paragraphs; the row its edges",
         "\\trowd\\trleft-108\\trgaph108\\cellx2000\\cellx4000"
         "\\intbl Name\\cell Wert\\par zwei\\cell\\row\\pard nach\\par",
         "R<-108,108>(C<2000>(P('Name')) C<4000>(P('Wert') P('zwei'))) P('nach')"},
        {"a row with fewer boundaries than cells gives the extra cells 0",
         "\\trowd\\cellx500\\intbl a\\cell b\\cell c\\cell\\row",
         "R<0,0>(C<500>(P('a')) C<0>(P('b')) C<0>(P('c')))"},
        {"the boundaries stay until trowd, which also drops collected cells",
         "\\trowd\\cellx10\\intbl a\\cell\\row\\intbl b\\cell\\row\\intbl c\\cell\\trowd\\cellx7\\intbl d\\cell\\row",
         "R<0,0>(C<10>(P('a'))) R<0,0>(C<10>(P('b'))) R<0,0>(C<7>(P('d')))"},
        {"a paragraph in a cell starts from the format of the last paragraph before the table",
         "\\li50 vor\\par\\trowd\\cellx9\\intbl\\qc x\\par y\\cell\\row",
         "P{50,0,0,0,0,0}('vor') R<0,0>(C<9>(P{50,0,0,0,0,3}('x') P{50,0,0,0,0,0}('y')))"},
        {"an empty cell is an empty paragraph", "\\trowd\\intbl\\cell\\row", "R<0,0>(C<0>(P()))"},
    };
    for (const auto& c : cases) EXPECT_EQ(body(c.rtf), c.blocks) << c.name;
}

TEST(HelpTopics, FootnotesNameTheTopic) {
    HelpPlan plan;
    // The blanks around " Start " are there on purpose: the parsed keyword must come back without
    // them.
    plan.topics = {
        {"IDH_START", "Willkommen", {"Anfang", " Start "}, "main:010", "Erste Seite\\par"},
        {"IDH_BANK", "Die Bank", {}, "", "Zinsen\\par"},
    };
    const auto topics = parse_topics(cp1252_to_string(testkit::write_help_rtf(plan)));
    // ASSERT stops the test here, because the lines below index both topics.
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].context, "IDH_START");
    EXPECT_EQ(topics[0].title, "Willkommen");
    // The closing ";" leaves a last, empty keyword.
    EXPECT_EQ(topics[0].keywords, (std::vector<std::string>{"Anfang", "Start", ""}));
    EXPECT_EQ(topics[0].browse, "main:010");
    // The marks in the running text are superscript and appear in no run.
    EXPECT_EQ(dump_blocks(topics[0].blocks), "P('Erste Seite')");
    EXPECT_EQ(topics[1].context, "IDH_BANK");
    // A topic planned without keywords has an empty list, not a list with one empty keyword.
    EXPECT_TRUE(topics[1].keywords.empty());
    EXPECT_EQ(dump_blocks(topics[1].blocks), "P('Zinsen')");
}

// \page ends a topic, and a # footnote gives the topic it stands in its context. The context alone
// decides whether a topic is kept.
TEST(HelpTopics, WhichTopicsAreKept) {
    struct Case {
        const char* name;
        std::string rtf;
        std::string topics;  // context: blocks; ...
    };
    // With fmt's doubled braces resolved, fn("# eins") gives {\footnote # eins}.
    const auto fn = [](const char* text) { return fmt::format("{{\\footnote {}}}", text); };
    // The RTF is written by hand, without the help writer, so footnotes and page breaks can stand
    // in unusual places. A \page at the very end adds no further topic. In the footnote with
    // control words, \par, \page and \tab leave nothing behind while \'e4 is still decoded, which
    // gives the context "ab" plus a-umlaut.
    const Case cases[] = {
        {"no # footnote: no topics", "{\\rtf1 " + fn("$ Titel") + " Text\\par}", ""},
        {"text before the first page belongs to the first topic",
         "{\\rtf1 vor\\par " + fn("# eins") + "a\\page " + fn("# zwei") + "b\\page}", "eins: P('vor') P('a'); zwei: P('b')"},
        {"a topic without context in between is dropped",
         "{\\rtf1 " + fn("#a") + "x\\page y\\page " + fn("#c") + "z}", "a: P('x'); c: P('z')"},
        {"a later footnote of the same mark replaces the earlier", "{\\rtf1 " + fn("#a") + fn("  #  b  ") + "x}",
         "b: P('x')"},
        {"footnotes with other marks or no text are ignored", "{\\rtf1 " + fn("#a") + fn("A xyz") + fn("   ") + "x}",
         "a: P('x')"},
        {"a footnote's control words for paragraphs do nothing",
         "{\\rtf1 {\\footnote # a\\par\\page b\\'e4\\tab}x}", "ab\xC3\xA4: P('x')"},
        {"a nested group inside the footnote belongs to it", "{\\rtf1 {\\footnote {\\super #} {\\b ctx}}x}", "ctx: P('x')"},
        {"a footnote in a skipped group still counts", "{\\rtf1 {\\info {\\footnote #inf}}x}", "inf: P('x')"},
    };
    for (const auto& c : cases) {
        // Topics are joined with "; " so that one string checks their number, order, contexts and
        // blocks together.
        std::string got;
        for (const auto& t : parse_topics(c.rtf)) {
            got += (got.empty() ? "" : "; ") + t.context + ": " + dump_blocks(t.blocks);
        }
        EXPECT_EQ(got, c.topics) << c.name;
    }
}

// Each ";" closes an entry, and an entry without a usable colour keeps its place as nullopt.
// Dropping it would shift the later entries, and the \cf numbers in the text would then point at
// the wrong colours.
TEST(HelpColours, TheColourTable) {
    struct Case {
        const char* name;
        std::string rtf;
        std::vector<std::optional<Rgb>> colours;
    };
    // The parts of an entry may come in any order, as \blue9\green8\red7 gives {7, 8, 9}. 256 is
    // just above the range of a part and makes the whole entry nullopt, as does \red without a
    // number.
    const Case cases[] = {
        {"the usual empty first entry", "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}",
         {std::nullopt, Rgb{255, 0, 0}, Rgb{0, 128, 255}}},
        {"no table", "{\\rtf1 x}", {}},
        {"text after the last ; is no entry", "{\\colortbl\\red1\\green2\\blue3;\\red4\\green5\\blue6}",
         {Rgb{1, 2, 3}}},
        {"an entry missing a part or out of range has none",
         "{\\colortbl\\red1\\green2;\\red256\\green0\\blue0;\\blue9\\green8\\red7;\\red\\green1\\blue1;}",
         {std::nullopt, std::nullopt, Rgb{7, 8, 9}, std::nullopt}},
        {"the first occurrence counts", "{\\colortbl\\red1\\red2\\green3\\blue4;}", {Rgb{1, 3, 4}}},
        {"only up to the first closing brace", "{\\colortbl\\red1\\green2\\blue3;}\\red4\\green5\\blue6;", {Rgb{1, 2, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_colour_table(c.rtf), c.colours) << c.name;

    // The second half checks that the table and the text agree. One planned colour gives two
    // entries, because the table starts with an empty one, so \cf1 refers to colours[1].
    HelpPlan plan;
    plan.colours = {{{0, 0, 128}}};
    plan.topics = {{"T", "", {}, "", "{\\cf1 blau}\\par"}};
    // HelpFile::parse takes the writer's bytes directly. The second argument, the contents, is
    // empty, as only the colours and the topics matter here.
    const auto help = HelpFile::parse(testkit::write_help_rtf(plan), {});
    ASSERT_EQ(help.colours.size(), 2u);
    EXPECT_EQ(help.colours[0], std::nullopt);
    EXPECT_EQ(help.colours[1], (Rgb{0, 0, 128}));
    ASSERT_EQ(help.topics.size(), 1u);
    EXPECT_EQ(dump_blocks(help.topics[0].blocks), "P('blau'#1)");
}

// A usable line is an optional "+", a level, one blank and a title, with an optional target after
// the first "=". Lines that don't fit are skipped without stopping the ones after them.
TEST(HelpContents, Lines) {
    const std::string text =
        ":Base brenlow3.hlp\r\n"
        "1 Einleitung\r\n"
        "2 Das B\xFCro=IDH_BUERO\r\n"
        "+3 Plus=a=b\r\r\n"
        "007 Null voran\n"
        "256 zu tief\n"
        "+ leer\n"
        "ohneblank\n"
        " ohne Stufe\n"
        "1  zwei Blanks= ziel \n"
        "4 letzte";
    // The text holds \xFC, the Windows-1252 u-umlaut, so it has to be converted before parsing for
    // the title to match the UTF-8 one below.
    const auto entries = parse_contents(cp1252_to_string(testkit::bytes_of(text)));
    // Six of the eleven lines remain. 007 is read as level 7, while 256 is too large and its line
    // is dropped. "Plus=a=b" splits at the first "=" only, both carriage returns are removed, and
    // blanks beyond the one after the level are kept in title and target. The last line counts
    // although no line end follows it.
    const std::vector<HelpContentsEntry> want = {
        {1, "Einleitung", std::nullopt},
        {2, "Das B\xC3\xBCro", "IDH_BUERO"},
        {3, "Plus", "a=b"},
        {7, "Null voran", std::nullopt},
        {1, " zwei Blanks", " ziel "},
        {4, "letzte", std::nullopt},
    };
    EXPECT_EQ(entries, want);
}

TEST(HelpFileLoad, ReadsBothFilesAndFindsTopics) {
    testkit::ScratchDir dir;
    HelpPlan plan;
    // IDH_A is used twice on purpose, to show what a lookup does with duplicates.
    plan.topics = {{"IDH_A", "A", {}, "", "a\\par"}, {"IDH_B", "B", {}, "", "b\\par"}, {"IDH_A", "A2", {}, "", ""}};
    const auto game = testkit::write_help_folder(
        dir, testkit::write_help_rtf(plan),
        testkit::write_help_cnt({{1, "Alles", std::nullopt}, {2, "B", "IDH_B"}}));
    auto help = HelpFile::load(game);
    ASSERT_TRUE(help) << help.error().message;
    // Both topics named IDH_A stay in the list; loading doesn't merge them.
    ASSERT_EQ(help->topics.size(), 3u);
    EXPECT_EQ(help->topic_index("IDH_B"), 1u);
    // The first of several topics with the same context wins: index 0, not 2.
    EXPECT_EQ(help->topic_index("IDH_A"), 0u);
    // Contexts are compared exactly, so a different case finds nothing, and neither does an empty
    // name.
    EXPECT_EQ(help->topic_index("idh_b"), std::nullopt);
    EXPECT_EQ(help->topic_index(""), std::nullopt);
    ASSERT_EQ(help->contents.size(), 2u);
    EXPECT_EQ(help->contents[1], (HelpContentsEntry{2, "B", "IDH_B"}));
}

TEST(HelpFileLoad, AMissingFileIsThePlatformsError) {
    testkit::ScratchDir dir;
    // The folder is still empty, so loading already fails for want of the topics file.
    auto none = HelpFile::load(dir.path());
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().kind, ErrorKind::NotFound);
    // With the topics file in place, the second load can fail only for want of the contents file,
    // so both files are shown to be required.
    dir.write("Hilfe/brenlow3.rtf", "{\\rtf1}");
    auto no_contents = HelpFile::load(dir.path());
    ASSERT_FALSE(no_contents);
    EXPECT_EQ(no_contents.error().kind, ErrorKind::NotFound);
    // The message must not contain the folder's full path, so it can't simply pass on a text that
    // names the whole file path.
    EXPECT_EQ(no_contents.error().message.find(dir.path().string()), std::string::npos);
}

}  // namespace
}  // namespace qz::help
