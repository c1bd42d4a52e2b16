/*
 * Turns an RTF help text and its contents list into topics, colours and contents entries. The RTF
 * bytes are first decoded to UTF-8, then split by `tokenize` into braces, control words and
 * characters, which a `TopicReader` takes one by one. The reader gathers characters into runs,
 * runs into paragraphs, paragraphs into cells and rows or straight into the topic, and closes a
 * topic at each "page". Word tokens hold offsets rather than text, so tokens and reader must be
 * given the same string. The colour table is found by a search of its own in that string, apart
 * from the tokens.
 */
#include "qz_files/help.hpp"

#include <algorithm>
#include <array>

#include "qz_files/files.hpp"
#include "qz_files/sav.hpp"
#include "qz_files/text.hpp"

namespace qz::help {
namespace {

using sav::trim_white;

// ---- Tokens ---------------------------------------------------------------------------------

// Kept small (16 bytes): a topic file becomes about one token per byte.
struct Token {
    enum Kind : std::uint8_t { kOpen, kClose, kWord, kChar };
    Kind kind = kChar;
    // Keeps "\b" apart from "\b0": without a number the word switches on, with zero it switches
    // off.
    bool has_param = false;
    std::uint16_t name_size = 0;
    std::int32_t param = 0;
    // A character, or for a control word the offset of its name in the decoded text.
    std::size_t value = 0;
};
static_assert(sizeof(Token) <= 16);

// Plain ASCII ranges, so the result does not depend on the locale, nor on whether `char` is signed
// when it meets the bytes of a UTF-8 character.
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes a whole code point because the digits are read with `next_utf8`. -1 stands for anything
// that is not a hex digit.
int hex_value(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Goes through the shared decoder and back, so that an escaped byte gives the same character as
// the raw byte in the file: 0x93 becomes U+201C either way.
char32_t cp1252_char(std::uint8_t byte) {
    std::string one;
    decode_cp1252(std::span(&byte, 1), one);
    std::size_t pos = 0;
    return next_utf8(one, pos);
}

// A control word's name. A name longer than 65535 letters is cut; it stays unknown either way.
Token word(std::size_t offset, std::size_t size) {
    Token t;
    t.kind = Token::kWord;
    t.value = offset;
    t.name_size = static_cast<std::uint16_t>(std::min<std::size_t>(size, 0xFFFF));
    return t;
}

Token character(char32_t c) {
    Token t;
    t.kind = Token::kChar;
    t.value = c;
    return t;
}

// The control word "par" written as a backslash before a line end has no name in the text.
constexpr std::size_t kParOffset = SIZE_MAX;

// Splits the decoded text without judging it: unknown words become tokens too, and unbalanced
// braces are left to the reader.
std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos < n) {
        const char c = text[pos];
        // Line ends in the source carry no meaning; paragraphs come from "par" alone.
        if (c == '\n' || c == '\r') {
            ++pos;
        } else if (c == '{' || c == '}') {
            Token t;
            t.kind = c == '{' ? Token::kOpen : Token::kClose;
            tokens.push_back(t);
            ++pos;
        } else if (c != '\\') {
            tokens.push_back(character(next_utf8(text, pos)));
        } else if (pos + 1 >= n) {
            break;  // a backslash as the last character ends the text
        } else if (is_letter(text[pos + 1])) {
            // A control word: letters, an optional signed number, then at most one blank. "\li-360
            // x" gives the word "li" with the parameter -360 and then the character x.
            std::size_t end = pos + 1;
            while (end < n && is_letter(text[end])) ++end;
            Token t = word(pos + 1, end - pos - 1);
            pos = end;
            bool negative = false;
            if (pos < n && text[pos] == '-') {
                negative = true;
                ++pos;
            }
            const std::size_t digits = pos;
            std::int64_t value = 0;
            bool fits = true;
            while (pos < n && is_digit(text[pos])) {
                value = value * 10 + (text[pos] - '0');
                // The limit is one above INT32_MAX so that -2147483648 can still be read. Past it
                // the value drops to 0 and `fits` stays false, while the loop goes on to consume
                // the remaining digits; the value therefore cannot overflow 64 bits however long
                // the number is.
                if (value > 2147483648LL) {
                    fits = false;
                    value = 0;
                }
                ++pos;
            }
            if (negative) value = -value;
            // Rejects +2147483648, which passed the limit above. A number that does not fit leaves
            // the word without a parameter, as if none had been written.
            if (pos > digits && fits && value >= INT32_MIN && value <= INT32_MAX) {
                t.has_param = true;
                t.param = static_cast<std::int32_t>(value);
            }
            // One blank ends the word and belongs to it; a second blank is text.
            if (pos < n && text[pos] == ' ') ++pos;
            tokens.push_back(t);
        } else {
            const char s = text[pos + 1];
            if (s == '\n' || s == '\r') {
                // Size 3 is the length of "par", but the name is never cut from the text:
                // `control_word` recognises the offset first. With a CR LF pair this consumes the
                // CR, and the LF is then dropped as an ordinary line end, so only one paragraph
                // ends.
                Token t = word(0, 3);
                t.value = kParOffset;
                tokens.push_back(t);
                pos += 2;
            } else if (s == '\'') {
                // Two hex digits naming a CP1252 byte: "\'e4" is 14 * 16 + 4 = 228, U+00E4. If
                // either is not a hex digit, what was read is consumed and yields no character.
                pos += 2;
                int digits[2] = {-1, -1};
                for (int k = 0; k < 2 && pos < n; ++k) digits[k] = hex_value(next_utf8(text, pos));
                if (digits[0] >= 0 && digits[1] >= 0) {
                    tokens.push_back(character(cp1252_char(static_cast<std::uint8_t>(digits[0] * 16 + digits[1]))));
                }
            } else if (s == '~') {
                tokens.push_back(character(U'\u00A0'));
                pos += 2;
            } else if (s == '*' || s == '-') {
                // No token at all, so in "{\*\info" the word "info" still counts as the first in
                // its group and the group is skipped.
                pos += 2;
            } else {
                // Steps over the backslash and takes the next character as text. Escaped braces
                // thus become literal ones in a run, which is how a macro such as "\{bmc a.bmp\}"
                // reaches `expand_macros` without opening a group.
                ++pos;
                tokens.push_back(character(next_utf8(text, pos)));
            }
        }
    }
    return tokens;
}

// ---- Reading the tokens into topics -------------------------------------------------------

enum class GroupKind : std::uint8_t { kText, kFootnote, kSkipped };

// The formatting that splits text into runs: `append` starts a new run when any of these fields
// differs from the open run's.
struct RunFormat {
    std::optional<std::uint16_t> colour;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

// What a brace group inherits and gives up again: an opening brace copies the state, a closing one
// drops the copy. Since `kind` is copied too, groups nested in a footnote or a skipped group stay
// part of it.
struct CharState {
    RunFormat format;
    bool hidden = false;
    bool superscript = false;
    GroupKind kind = GroupKind::kText;
};

bool flag(const Token& t) { return !t.has_param || t.param != 0; }

// Text up to the next bmc or button macro, the macro itself, and so on.
void expand_macros(const TextRun& run, std::vector<HelpRun>& out) {
    // Cuts "A {bmc x.bmp} B" into the text "A ", the picture "x.bmp" and the text " B". A macro is
    // found only when it lies whole within one run, and one without a closing brace stays as text.
    const std::string_view t = run.text;
    const auto text_run = [&](std::string_view piece) {
        out.push_back(TextRun{std::string(piece), run.colour, run.bold, run.italic});
    };
    std::size_t pos = 0;
    std::size_t bmc = t.find("{bmc");
    std::size_t button = t.find("{button");
    for (;;) {
        // Search again only past a macro already used, so that many macros stay linear.
        if (bmc != std::string_view::npos && bmc < pos) bmc = t.find("{bmc", pos);
        if (button != std::string_view::npos && button < pos) button = t.find("{button", pos);
        // `npos` is the largest value, so the minimum is the nearest macro found, and `npos` only
        // when neither kind is left.
        const std::size_t start = std::min(bmc, button);
        if (start == std::string_view::npos) break;
        const std::size_t close = t.find('}', start);
        if (close == std::string_view::npos) break;
        if (start > pos) text_run(t.substr(pos, start - pos));
        const std::string_view body = t.substr(start + 1, close - start - 1);
        if (body.starts_with("button")) {
            std::string_view target;
            const std::size_t first = body.find(',');
            const std::size_t second = first == std::string_view::npos ? first : body.find(',', first + 1);
            if (second != std::string_view::npos) {
                // The target is what follows the second comma, less closing brackets and blanks:
                // "button Next, Jump(a, b)" gives "b". With fewer than two commas it stays empty.
                target = trim_white(body.substr(second + 1));
                while (!target.empty() && (target.back() == ')' || target.back() == ' ')) target.remove_suffix(1);
            }
            out.push_back(ButtonRun{std::string(target)});
        } else {
            const std::size_t blank = body.find(' ');
            out.push_back(PictureRun{blank == std::string_view::npos ? std::string()
                                                                      : std::string(trim_white(body.substr(blank + 1)))});
        }
        pos = close + 1;
    }
    if (pos < t.size()) text_run(t.substr(pos));
}

// Names of groups whose content is no topic text. They count only as the first word of a group, so
// "field" further on in a group skips nothing.
bool opens_skipped_group(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kSkipped = {"info",    "field",    "pntext",
                                                                 "fonttbl", "colortbl", "stylesheet"};
    return std::find(kSkipped.begin(), kSkipped.end(), name) != kSkipped.end();
}

// Returns 0 for any other name, which `control_word` takes as no character; that is how unknown
// words come to be ignored.
char32_t special_character(std::string_view name) {
    if (name == "endash") return U'\u2013';
    if (name == "emdash") return U'\u2014';
    if (name == "lquote") return U'\u2018';
    if (name == "rquote") return U'\u2019';
    if (name == "bullet") return U'\u2022';
    if (name == "ldblquote") return U'\u201C';
    if (name == "rdblquote") return U'\u201D';
    return 0;
}

// Builds the topics in a single pass, with the pending run, paragraph, cell, row and topic held as
// members. Each level must be flushed into the next before that one is closed, hence the
// `close_run` calls ahead of anything that ends or orders runs. One reader serves one `read`,
// which moves the result out.
class TopicReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader and be the one the tokens were
    // made from.
    explicit TopicReader(std::string_view text) : text_(text) {}

    std::vector<HelpTopic> read(const std::vector<Token>& tokens) {
        for (const Token& t : tokens) {
            // True only for the token directly after an opening brace; the flag is cleared before
            // the token is handled, and an opening brace sets it anew.
            const bool first_in_group = just_opened_;
            just_opened_ = false;
            switch (t.kind) {
                case Token::kOpen:
                    stack_.push_back(stack_.back());
                    just_opened_ = true;
                    break;
                case Token::kClose:
                    close_group();
                    break;
                case Token::kWord:
                    control_word(t, first_in_group);
                    break;
                case Token::kChar:
                    character(static_cast<char32_t>(t.value));
                    break;
            }
        }
        // The last topic has no "page" after it, so its open run and paragraph are flushed here.
        close_run();
        if (!runs_.empty()) end_paragraph();
        topics_.push_back(std::move(topic_));
        // A topic gets its context from a "#" footnote. Pieces without one, such as text ahead of
        // the first page break, are dropped.
        std::erase_if(topics_, [](const HelpTopic& topic) { return topic.context.empty(); });
        return std::move(topics_);
    }

private:
    CharState& top() { return stack_.back(); }

    void close_group() {
        const GroupKind closing = top().kind;
        stack_.pop_back();
        // A surplus closing brace starts again from the default state, since `top` relies on the
        // stack never being empty.
        if (stack_.empty()) stack_.emplace_back();
        // Only leaving the outermost footnote group completes the footnote; an inner group closing
        // within it hands back to a state that is still a footnote.
        if (closing == GroupKind::kFootnote && top().kind != GroupKind::kFootnote) take_footnote();
    }

    // The first character says which field the rest fills: "# intro" sets the context to "intro".
    // Other marks are ignored, and a later footnote with the same mark replaces the earlier value.
    void take_footnote() {
        const std::string collected = std::move(footnote_);
        // A moved-from string has no specified content, so it is cleared before the next footnote
        // collects into it.
        footnote_.clear();
        const std::string_view text = trim_white(collected);
        if (text.empty()) return;
        std::size_t after_mark = 0;
        const char32_t mark = next_utf8(text, after_mark);
        const std::string content(trim_white(text.substr(after_mark)));
        switch (mark) {
            case U'#': topic_.context = content; break;
            case U'$': topic_.title = content; break;
            case U'+': topic_.browse = content; break;
            case U'K': {
                topic_.keywords.clear();
                std::string_view rest = content;
                for (;;) {
                    const std::size_t semi = rest.find(';');
                    // Without a semicolon `semi` is `npos` and the rest is taken whole. "a; b"
                    // gives "a" and "b"; a semicolon at the end adds an empty keyword.
                    topic_.keywords.emplace_back(trim_white(rest.substr(0, semi)));
                    if (semi == std::string_view::npos) break;
                    rest.remove_prefix(semi + 1);
                }
                break;
            }
            default: break;
        }
    }

    // The order of the tests matters: first the words that change the group's kind, then the exit
    // for skipped groups, then character formatting, and last the words that act on paragraphs,
    // tables and topics.
    void control_word(const Token& t, bool first_in_group) {
        const std::string_view w = t.value == kParOffset ? std::string_view("par") : text_.substr(t.value, t.name_size);
        if (first_in_group && opens_skipped_group(w)) {
            top().kind = GroupKind::kSkipped;
            return;
        }
        if (w == "footnote") {
            top().kind = GroupKind::kFootnote;
            return;
        }
        if (top().kind == GroupKind::kSkipped) return;

        CharState& s = top();
        if (w == "b") { s.format.bold = flag(t); return; }
        if (w == "i") { s.format.italic = flag(t); return; }
        if (w == "v") { s.hidden = flag(t); return; }
        if (w == "ul" || w == "uldb") { s.format.underline = flag(t); return; }
        if (w == "ulnone") { s.format.underline = false; return; }
        if (w == "cf") {
            s.format.colour = t.has_param ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(t.param))
                                          : std::nullopt;
            return;
        }
        // Ends with "plain" or with its group.
        if (w == "super") { s.superscript = true; return; }
        if (w == "plain") {
            // Resets the character formatting but leaves `kind`, so a footnote that contains
            // "plain" remains a footnote.
            s.format = RunFormat{};
            s.hidden = false;
            s.superscript = false;
            return;
        }
        // Paragraph words inside a footnote stop here; otherwise a "pard" or "par" in it would
        // reset or end the paragraph the footnote stands in.
        if (s.kind == GroupKind::kFootnote) return;

        const std::int32_t value = t.has_param ? t.param : 0;
        if (w == "ql") format_.alignment = kLeft;
        else if (w == "qj") format_.alignment = kJustified;
        else if (w == "qr") format_.alignment = kRight;
        else if (w == "qc") format_.alignment = kCentred;
        else if (w == "li") format_.left_indent = value;
        else if (w == "ri") format_.right_indent = value;
        else if (w == "fi") format_.first_indent = value;
        else if (w == "sb") format_.space_before = value;
        else if (w == "sa") format_.space_after = value;
        else if (w == "pard") {
            // Resets the paragraph's format without ending it: runs already gathered stay and take
            // whatever format holds when the paragraph ends.
            close_run();
            in_table_ = false;
            format_ = ParagraphFormat{};
        } else if (w == "par") end_paragraph();
        else if (w == "tab") {
            close_run();
            runs_.push_back(TabRun{});
        } else if (w == "intbl") in_table_ = true;
        else if (w == "cell") end_cell();
        else if (w == "row") end_row();
        else if (w == "trowd") {
            // Starts a row definition, discarding cells not yet closed by "row". The "cellx" words
            // that follow add the right edges in cell order.
            row_cells_.clear();
            boundaries_.clear();
            left_edge_ = 0;
            cell_gap_ = 0;
        } else if (w == "cellx") boundaries_.push_back(value);
        else if (w == "trleft") left_edge_ = value;
        else if (w == "trgaph") cell_gap_ = value;
        else if (w == "page") end_topic();
        else if (const char32_t c = special_character(w)) append(c);
    }

    void character(char32_t c) {
        const CharState& s = top();
        if (s.kind == GroupKind::kSkipped) return;
        // Tested before superscript, because the mark that opens a footnote's text may itself be
        // superscript and `take_footnote` needs it.
        if (s.kind == GroupKind::kFootnote) {
            append_utf8(footnote_, c);
            return;
        }
        if (s.superscript) return;  // footnote marks in the running text
        if (s.hidden) {
            close_run();
            if (!runs_.empty()) {
                if (auto* link = std::get_if<LinkRun>(&runs_.back())) append_utf8(link->target, c);
            }
            return;
        }
        append(c);
    }

    // Formats are compared when a character arrives, not when a formatting word does, so switching
    // bold on and off with no text between does not split a run.
    void append(char32_t c) {
        const RunFormat& f = top().format;
        if (!run_open_ || run_format_ != f) {
            close_run();
            run_open_ = true;
            run_format_ = f;
        }
        append_utf8(run_text_, c);
    }

    void close_run() {
        if (!run_open_) return;
        run_open_ = false;
        if (run_text_.empty()) return;
        if (run_format_.underline) {
            // Underlining marks a link. Its target starts empty and is filled by the hidden
            // characters that follow; colour and italics are not passed on.
            runs_.push_back(LinkRun{std::move(run_text_), {}, run_format_.bold});
        } else {
            runs_.push_back(TextRun{std::move(run_text_), run_format_.colour, run_format_.bold, run_format_.italic});
        }
        run_text_.clear();
    }

    // Callers close the open run first, or its text would slip into the next paragraph. Macros are
    // expanded only in plain text runs; links and tabs are moved over unchanged, in order.
    HelpParagraph take_paragraph() {
        HelpParagraph p;
        p.format = format_;
        p.runs.reserve(runs_.size());
        for (auto& run : runs_) {
            if (const auto* text = std::get_if<TextRun>(&run)) {
                expand_macros(*text, p.runs);
            } else {
                p.runs.push_back(std::move(run));
            }
        }
        runs_.clear();
        return p;
    }

    void end_paragraph() {
        close_run();
        HelpParagraph p = take_paragraph();
        if (in_table_) {
            cell_.paragraphs.push_back(std::move(p));
        } else {
            topic_.blocks.push_back(std::move(p));
        }
        // Outside a table the format carries on until pard; inside, the cell's paragraphs start
        // from the last paragraph before the table.
        format_ = ParagraphFormat{};
        // Outside a table the last block is the paragraph just added, so its own format is taken
        // up again. When the last block is a table row, the defaults remain.
        if (!topic_.blocks.empty()) {
            if (const auto* last = std::get_if<HelpParagraph>(&topic_.blocks.back())) format_ = last->format;
        }
    }

    // Adds the pending paragraph even when it has no runs, so a cell always holds at least one.
    void end_cell() {
        close_run();
        cell_.paragraphs.push_back(take_paragraph());
        const std::size_t at = row_cells_.size();
        // Cells and "cellx" edges are matched by position: with edges 2000 and 5000 the second
        // cell ends at 5000, and a third would get 0.
        cell_.right_edge = at < boundaries_.size() ? boundaries_[at] : 0;
        row_cells_.push_back(std::move(cell_));
        cell_ = HelpCell{};
        format_ = ParagraphFormat{};
    }

    void end_row() {
        topic_.blocks.push_back(HelpRow{std::move(row_cells_), left_edge_, cell_gap_});
        // The edges, left edge and gap are kept, so a following row without its own "trowd" has
        // the same layout. Table mode ends, and the next row needs "intbl" again.
        row_cells_.clear();
        in_table_ = false;
    }

    void end_topic() {
        close_run();
        // Skips an empty trailing paragraph, which would otherwise appear whenever "page" directly
        // follows "par".
        if (!runs_.empty()) end_paragraph();
        topics_.push_back(std::move(topic_));
        topic_ = HelpTopic{};
    }

    std::string_view text_;
    std::vector<CharState> stack_{CharState{}};
    bool just_opened_ = false;

    // True from the first character of a run until `close_run`; `run_format_` has meaning only in
    // that time.
    bool run_open_ = false;
    std::string run_text_;
    RunFormat run_format_;
    // The finished runs of the current paragraph, in reading order.
    std::vector<HelpRun> runs_;
    ParagraphFormat format_;

    bool in_table_ = false;
    std::vector<std::int32_t> boundaries_;
    std::int32_t left_edge_ = 0;
    std::int32_t cell_gap_ = 0;
    std::vector<HelpCell> row_cells_;
    HelpCell cell_;

    std::string footnote_;
    HelpTopic topic_;
    std::vector<HelpTopic> topics_;
};

// ---- Small numbers --------------------------------------------------------------------------

// Decimal digits (at least one) as a value up to 255.
std::optional<std::uint8_t> parse_byte(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so a long string of digits cannot overflow: "255" passes,
        // "256" and "2550" do not.
        if (value > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

// The digits directly after the first "\<word>" of an entry, as a byte.
std::optional<std::uint8_t> colour_part(std::string_view entry, std::string_view control) {
    // For "\red255\green0\blue0" and the control "\green" this gives 0. A missing word, no digits
    // after it or a value above 255 gives nothing.
    const std::size_t at = entry.find(control);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t end = at + control.size();
    const std::size_t digits = end;
    while (end < entry.size() && is_digit(entry[end])) ++end;
    return parse_byte(entry.substr(digits, end - digits));
}

}  // namespace

std::vector<HelpTopic> parse_topics(std::string_view rtf) {
    return TopicReader(rtf).read(tokenize(rtf));
}

// An entry's place in the result is its number in the table, so one without all three parts stays
// as an empty entry: "{\colortbl;\red255\green0\blue0;}" gives an empty entry 0 and red as entry
// 1. Text after the last semicolon is ignored, and a missing or unclosed table gives an empty
// list.
std::vector<std::optional<Rgb>> parse_colour_table(std::string_view rtf) {
    constexpr std::string_view kOpen = "{\\colortbl";
    const std::size_t open = rtf.find(kOpen);
    if (open == std::string_view::npos) return {};
    const std::size_t body = open + kOpen.size();
    const std::size_t close = rtf.find('}', body);
    if (close == std::string_view::npos) return {};
    std::string_view table = rtf.substr(body, close - body);
    std::vector<std::optional<Rgb>> colours;
    for (std::size_t semi = table.find(';'); semi != std::string_view::npos; semi = table.find(';')) {
        const std::string_view entry = table.substr(0, semi);
        const auto r = colour_part(entry, "\\red");
        const auto g = colour_part(entry, "\\green");
        const auto b = colour_part(entry, "\\blue");
        colours.push_back(r && g && b ? std::optional<Rgb>(Rgb{*r, *g, *b}) : std::nullopt);
        table.remove_prefix(semi + 1);
    }
    return colours;
}

// Reads lines such as "1 Basics" (a title alone) or "2 Start=intro" (a title and its target). A
// line without a blank, or whose first word is not a number up to 255 after an optional "+", is
// skipped.
std::vector<HelpContentsEntry> parse_contents(std::string_view text) {
    std::vector<HelpContentsEntry> entries;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        // Removed before any of the checks can skip the line, so the loop always moves on.
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) continue;
        std::string_view level = line.substr(0, blank);
        if (level.starts_with('+')) level.remove_prefix(1);
        const auto value = parse_byte(level);
        if (!value) continue;
        const std::string_view rest = line.substr(blank + 1);
        // Splits at the first "=", so any later one stays in the target.
        const std::size_t eq = rest.find('=');
        HelpContentsEntry e;
        e.level = *value;
        if (eq == std::string_view::npos) {
            e.title = std::string(rest);
        } else {
            e.title = std::string(rest.substr(0, eq));
            e.target = std::string(rest.substr(eq + 1));
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

HelpFile HelpFile::parse(std::span<const std::uint8_t> topic_file, std::span<const std::uint8_t> contents_file) {
    HelpFile help;
    const std::string rtf = cp1252_to_string(topic_file);
    help.colours = parse_colour_table(rtf);
    help.topics = parse_topics(rtf);
    help.contents = parse_contents(cp1252_to_string(contents_file));
    return help;
}

// Both files are required: the first lookup or read that fails ends the load with its error, and
// nothing is parsed until both are in memory.
Result<HelpFile> HelpFile::load(const std::filesystem::path& game_dir) {
    // An installation copied from a case-blind file system may hold the files under any case.
    const auto read = [&](std::string_view relative) -> Result<std::vector<std::uint8_t>> {
        auto path = files::path_ignoring_case(game_dir, relative);
        if (!path) return std::move(path).error();
        return files::read_file(*path);
    };
    auto rtf = read("Hilfe/brenlow3.rtf");
    if (!rtf) return std::move(rtf).error();
    auto cnt = read("Hilfe/brenlow3.cnt");
    if (!cnt) return std::move(cnt).error();
    return parse(*rtf, *cnt);
}

// An exact, case-sensitive comparison from the front; when two topics share a context, the earlier
// one is found. The index holds only as long as `topics` is not reordered or shortened.
std::optional<std::size_t> HelpFile::topic_index(std::string_view context) const {
    for (std::size_t i = 0; i < topics.size(); ++i) {
        if (topics[i].context == context) return i;
    }
    return std::nullopt;
}

}  // namespace qz::help
