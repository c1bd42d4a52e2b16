/*
 * Shows the pages of a help viewer: a table of contents, a keyword index, and topics made of text,
 * links, pictures and table rows. open picks the first page and build_page turns its blocks into
 * lines_ through LineBuilder; render_page then takes the lines that fit at scroll_, has draw_line
 * turn them into draw commands and link rectangles, and paints those over a cut-out of the dialog
 * background. event feeds back into that path: a new page goes through show and build_page again,
 * while a slider move repaints from the existing lines_. Layout reads page_ and font_, so
 * build_page sets both first, and a click is matched against the links_ gathered by the last
 * painting.
 */
#include "qz_screens/screens/help.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "qz_files/bitmap_font.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::help {
namespace {

namespace hf = ::qz::help;

// dialogs() hands out a span over this array, so it needs static storage.
const std::uint16_t kHelpDialogs[] = {kHelpDialog};

// Drawn pictures of this screen carry ids of their own, apart from other screens' paintings.
constexpr std::uint64_t kPaintingIds = std::uint64_t{0x0423} << 48;

// Pixel height that a word or text link gives its line; the clickable rectangle of a text link is
// equally high.
constexpr std::int32_t kWordHeight = 13;
// Offset of the page inside the background graphic. render_page cuts its canvas from there, so
// page coordinates start at 0,0 at this point.
constexpr std::int32_t kPageLeft = 21;
constexpr std::int32_t kPageTop = 64;
constexpr std::int32_t kPageAreaHeight = 397;

constexpr Rgb8 kBlack{0, 0, 0};
// Links inside a topic use kTopicLink; links on the contents and index pages use kListLink.
constexpr Rgb8 kTopicLink{128, 0, 128};
constexpr Rgb8 kListLink{0, 128, 0};

// Folds ASCII letters only and ignores the locale. The bytes of a UTF-8 umlaut pass through
// unchanged, so "Ä" and "ä" stay different and sort after "z".
char help_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = help_lower(c);
    return out;
}

// Folding works byte by byte and keeps the length, so texts of different size can be rejected at
// once.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (help_lower(a[i]) != help_lower(b[i])) return false;
    }
    return true;
}

// The first character of a UTF-8 text, whole.
std::string_view first_character(std::string_view text) {
    if (text.empty()) return text;
    // The lead byte tells the length of the sequence: "Ä" is C3 84, and C3 lies between C0 and E0,
    // giving 2 bytes. Cast to unsigned first, since a plain char may be negative and would fail
    // these comparisons.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = 1;
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    // A sequence cut off at the end of the text yields the bytes that are there. The result is a
    // view into the caller's text and lives no longer than it.
    return text.substr(0, std::min(n, text.size()));
}

// Turns a topic name into a page to jump to; an unknown name gives no page, and the item that
// carries it then gets no click rectangle.
std::optional<HelpPage> topic_page(const hf::HelpFile& file, std::string_view name) {
    if (const auto at = file.topic_index(name)) return HelpPage{PageKind::Topic, *at};
    return std::nullopt;
}

// Builds an opaque pixel in the canvas layout: kTopicLink {128, 0, 128} becomes 0xFF800080.
std::uint32_t packed(Rgb8 c) {
    return std::uint32_t{c.red} | (std::uint32_t{c.green} << 8) | (std::uint32_t{c.blue} << 16) | 0xFF000000u;
}

// The page picture: RGBA words, red in the lowest byte.
struct PageCanvas {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // Clips the rectangle to the canvas before writing, in 64 bits so that x + w cannot overflow.
    // A rectangle wholly outside or with a negative size leaves the loops without a turn.
    void fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colour) {
        const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
        const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + w, width);
        const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + h, height);
        for (std::int64_t row = y0; row < y1; ++row) {
            for (std::int64_t col = x0; col < x1; ++col) pixels[static_cast<std::size_t>(row * width + col)] = colour;
        }
    }
    // Overwrites the target pixels without blending, alpha included, and skips those outside the
    // canvas. from must hold at least w * h words, which words_of guarantees for the cached
    // pictures.
    void copy(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, std::span<const std::uint32_t> from) {
        for (std::uint32_t row = 0; row < h; ++row) {
            const std::int64_t ty = std::int64_t{y} + row;
            if (ty < 0 || ty >= height) continue;
            for (std::uint32_t col = 0; col < w; ++col) {
                const std::int64_t tx = std::int64_t{x} + col;
                if (tx < 0 || tx >= width) continue;
                pixels[static_cast<std::size_t>(ty * width + tx)] = from[std::size_t{row} * w + col];
            }
        }
    }
};

// Returns exactly width * height words even when the image carries fewer bytes; the rest stays
// zero. Copying bytes into words puts red in the lowest byte on a little-endian machine, which is
// what packed() produces too.
std::vector<std::uint32_t> words_of(const RgbaImage& image) {
    std::vector<std::uint32_t> out(std::size_t{image.width} * image.height);
    std::memcpy(out.data(), image.pixels.data(), std::min(out.size() * 4, image.pixels.size()));
    return out;
}

}  // namespace

// Collects keywords in file order, unsorted and with duplicates. The topic number in an entry is a
// position in file.topics, so entries make sense only with the same help file.
std::vector<IndexEntry> index_entries(const hf::HelpFile& file) {
    std::vector<IndexEntry> entries;
    for (std::size_t t = 0; t < file.topics.size(); ++t) {
        for (const std::string& keyword : file.topics[t].keywords) {
            if (!keyword.empty()) entries.push_back(IndexEntry{keyword, t});
        }
    }
    return entries;
}

std::vector<std::pair<std::string, std::string>> index_rows(const hf::HelpFile& file) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const IndexEntry& e : index_entries(file)) rows.emplace_back(e.keyword, file.topics[e.topic].title);
    return rows;
}

// Sorts without regard to ASCII case. The lowered key is computed once per entry instead of in
// every comparison, and the entries are moved out into the pairs and back.
void sort_entries(std::vector<IndexEntry>& entries) {
    std::vector<std::pair<std::string, IndexEntry>> keyed;
    keyed.reserve(entries.size());
    for (IndexEntry& e : entries) keyed.emplace_back(lowered(e.keyword), std::move(e));
    // Stability matters: entries with the same keyword keep their file order, and dedup_entries
    // then retains the one from the earliest topic.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = std::move(keyed[i].second);
}

// Compares each entry with the last one kept, so equal keywords must already be neighbours; call
// sort_entries first. With "Gold" from topic 2 followed by "gold" from topic 5, the entry for
// topic 2 stays.
void dedup_entries(std::vector<IndexEntry>& entries) {
    std::vector<IndexEntry> kept;
    kept.reserve(entries.size());
    for (IndexEntry& e : entries) {
        if (!kept.empty() && equal_ignoring_case(kept.back().keyword, e.keyword)) continue;
        kept.push_back(std::move(e));
    }
    entries = std::move(kept);
}

void LineBuilder::start_line() {
    Line line;
    line.limit = limit_;
    line.justify = justify_;
    lines_.push_back(std::move(line));
}

// Gives the line being filled and opens the first one on demand. The reference points into lines_
// and may dangle once start_line has appended another line.
Line& LineBuilder::current() {
    if (lines_.empty()) start_line();
    return lines_.back();
}

// Appends an item to the open line or wraps to a new one. used sums item widths alone, so the gaps
// are added for the test. An item is not split: one too wide for a line still lands whole on the
// new line.
void LineBuilder::add(LineItem item, std::int32_t item_height) {
    Line* line = &current();
    const auto n = static_cast<std::int64_t>(line->items.size());
    const std::int64_t w = item.width;
    if (line->used + w + (n - 1) * line->gap >= std::int64_t{line->limit} - 1) {
        start_line();
        // start_line may have reallocated lines_, so the old pointer must be replaced before it is
        // used again.
        line = &lines_.back();
    }
    line->used += item.width;
    line->height = std::max(line->height, item_height);
    line->items.push_back(std::move(item));
}

// Marks the line as last, which keeps draw_line from stretching its gaps, and opens a fresh one. A
// paragraph without items therefore still takes up one line, and the list ends with an empty open
// line.
void LineBuilder::end_paragraph() {
    current().last = true;
    start_line();
}

std::int32_t total_height(std::span<const Line> lines) {
    std::int64_t total = 0;
    for (const Line& line : lines) total += line.height;
    // Sums in 64 bits and caps the result, so a huge page gives the largest 32-bit height instead
    // of a negative one.
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, 0x7FFFFFFF));
}

// Maps pixels to slider steps of 100: a scroll of 250 shows as step 2, and event turns step 2 back
// into 200. Content lower than the page area keeps the default maximum and knob.
SliderSetting slider_setting(std::int32_t total, std::int32_t scroll, std::int32_t slider_height) {
    SliderSetting s;
    // Division rounds down, so the added step makes sure that the last, partly used hundred can be
    // reached.
    if (total >= kPageAreaHeight) s.max = (total - kPageHeight) / 100 + 1;
    s.value = std::clamp(scroll / 100, 0, s.max);
    if (total >= kPageAreaHeight) {
        // The knob shrinks as the content grows, down to a floor of 8. The product is formed in 64
        // bits, and total is at least kPageAreaHeight here, so the divisor cannot be zero.
        const std::int64_t knob = (std::int64_t{slider_height} * kPageHeight - 15840) / total;
        s.knob = static_cast<std::int32_t>(std::max<std::int64_t>(knob, 8));
    }
    return s;
}

std::span<const std::uint16_t> HelpScreen::dialogs() const { return kHelpDialogs; }

// Resets what the last visit left behind, including history and the picture cache, and chooses the
// first page. Pictures are thus cached for one opening of the screen, also those that failed to
// load.
void HelpScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    history_.clear();
    lines_.clear();
    draw_list_.clear();
    links_.clear();
    pictures_.clear();
    scroll_ = 0;

    HelpPage page{PageKind::Contents, 0};
    const auto* asked = std::get_if<args::Number>(&args);
    const hf::HelpFile* file = context.game.help();
    // When help is asked for from another dialog, that dialog's identifier is looked up as a topic
    // name. The contents page remains the choice if the number is kStartMenuDialog, the dialog is
    // unknown or no topic matches.
    if (asked != nullptr && asked->number != kStartMenuDialog && file != nullptr) {
        if (const DialogTemplate* dialog = context.game.dialog(asked->number)) {
            if (const auto at = file->topic_index(dialog->identifier)) page = HelpPage{PageKind::Topic, *at};
        }
    }
    const DialogTemplate& d = context.dialog_template;
    if (auto* commands = screen::control_state<widget::Options>(d, view, kCommands)) {
        // The items are commands: none stays chosen.
        commands->locked = true;
        commands->selected = -1;
    }
    // event resolves links from clicks on this picture control.
    if (auto* picture = screen::control_state<widget::Static>(d, view, kPage)) picture->clickable = true;
    build_page(context, view, page, 0);
    view.enable_all_targets(d);
}

// Lays out a page from scratch and paints it. A missing help file or a topic number out of range
// gives an empty page rather than an error.
void HelpScreen::build_page(ScreenContext& context, View& view, HelpPage page, std::int32_t scroll) {
    // Must be set before the layout: layout_runs takes the link colour from page_.kind and
    // measures words with font_.
    page_ = page;
    scroll_ = scroll;
    const Game& game = context.game;
    const hf::HelpFile* file = game.help();
    const auto fonts = game.classic_fonts();
    font_ = fonts ? fonts->first() : nullptr;

    std::string caption;
    switch (page.kind) {
        case PageKind::Contents: caption = "Inhalt"; break;
        case PageKind::Index: caption = "Index"; break;
        case PageKind::Topic:
            if (file != nullptr && page.topic < file->topics.size()) caption = file->topics[page.topic].title;
            break;
    }
    view.set_text(context.dialog_template, kCaption, std::move(caption));

    LineBuilder builder(kPageWidth, true);
    if (file != nullptr) {
        std::vector<hf::HelpBlock> blocks;
        // A topic's blocks are used in place, while the contents and index pages build theirs in
        // the local vector. Nothing keeps this pointer after layout, since the lines hold their
        // own copies of the text.
        const std::vector<hf::HelpBlock>* shown = &blocks;
        if (page.kind == PageKind::Topic) {
            if (page.topic < file->topics.size()) shown = &file->topics[page.topic].blocks;
        } else if (page.kind == PageKind::Contents) {
            for (const hf::HelpContentsEntry& entry : file->contents) {
                hf::LinkRun link;
                // Two spaces per level indent the entry: level 2 puts four in front of the title.
                // This works because layout_runs keeps a link label whole, whereas a TextRun would
                // lose its spaces.
                link.label = std::string(std::size_t{entry.level} * 2, ' ') + entry.title;
                // An entry without a target becomes a bold, black heading, as layout_runs treats
                // kNoJump as plain text.
                link.target = entry.target.value_or(kNoJump);
                link.bold = !entry.target;
                hf::HelpParagraph paragraph;
                paragraph.runs.emplace_back(std::move(link));
                blocks.emplace_back(std::move(paragraph));
            }
        } else {
            std::vector<IndexEntry> entries = index_entries(*file);
            sort_entries(entries);
            dedup_entries(entries);
            // Views into the keywords of entries. They stay valid because the loop copies from
            // entries and does not change them.
            std::string_view previous_first;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const std::string_view first = first_character(entries[i].keyword);
                // A new first character starts a group: an empty paragraph as a separator, except
                // before the first group, then the character itself in bold.
                if (i == 0 || first != previous_first) {
                    if (i != 0) blocks.emplace_back(hf::HelpParagraph{});
                    hf::HelpParagraph heading;
                    heading.runs.emplace_back(hf::TextRun{std::string(first), std::nullopt, true, false});
                    blocks.emplace_back(std::move(heading));
                }
                previous_first = first;
                hf::HelpParagraph row;
                row.runs.emplace_back(hf::LinkRun{entries[i].keyword, file->topics[entries[i].topic].context, false});
                blocks.emplace_back(std::move(row));
            }
        }
        layout_blocks(game, *file, *shown, builder);
    }
    // Moves the lines out of the builder, which is not used afterwards. Later repaints work from
    // lines_ without a new layout.
    lines_ = std::move(builder.lines());
    render_page(context, view);
}

// Ends each paragraph and each table row explicitly, so the next block begins on a fresh line;
// layout_row relies on that.
void HelpScreen::layout_blocks(const Game& game, const hf::HelpFile& file, std::span<const hf::HelpBlock> blocks,
                               LineBuilder& builder) {
    for (const hf::HelpBlock& block : blocks) {
        if (const auto* paragraph = std::get_if<hf::HelpParagraph>(&block)) {
            layout_runs(game, file, paragraph->runs, builder);
            builder.end_paragraph();
        } else if (const auto* row = std::get_if<hf::HelpRow>(&block)) {
            layout_row(game, file, *row, builder);
            builder.end_paragraph();
        }
    }
}

// Turns runs into line items and measures them. Without a font nothing is laid out, pictures
// included. The same method fills whole pages and single table cells, depending on the builder
// passed in.
void HelpScreen::layout_runs(const Game& game, const hf::HelpFile& file, std::span<const hf::HelpRun> runs,
                             LineBuilder& builder) {
    if (font_ == nullptr) return;
    const bool topic_shown = page_.kind == PageKind::Topic;
    for (const hf::HelpRun& run : runs) {
        if (const auto* text = std::get_if<hf::TextRun>(&run)) {
            Rgb8 colour = kBlack;
            // The colour is an index into the file's table; an index out of range or an empty slot
            // falls back to black.
            if (text->colour && *text->colour < file.colours.size() && file.colours[*text->colour]) {
                const hf::Rgb& c = *file.colours[*text->colour];
                colour = Rgb8{c.red, c.green, c.blue};
            }
            std::size_t start = 0;
            // Splits at spaces and drops them, since draw_line makes the gaps itself. "ab  cd"
            // gives "ab" at 0, an empty piece at 3 that is skipped, and "cd" at 4; start then
            // becomes 7, past the size of 6, and the loop ends.
            while (start <= text->text.size()) {
                std::size_t end = text->text.find(' ', start);
                if (end == std::string::npos) end = text->text.size();
                if (end > start) {
                    LineItem item;
                    item.text = text->text.substr(start, end - start);
                    item.width = static_cast<std::int32_t>(font_->text_width(item.text, false));
                    item.colour = colour;
                    // Bold text is painted a second time one pixel to the right. The item width
                    // does not count that extra pixel.
                    item.repeat = text->bold ? 1 : 0;
                    builder.add(std::move(item), kWordHeight);
                }
                start = end + 1;
            }
        } else if (const auto* link = std::get_if<hf::LinkRun>(&run)) {
            if (link->label.empty()) continue;
            LineItem item;
            item.text = link->label;
            item.width = static_cast<std::int32_t>(font_->text_width(item.text, false));
            item.repeat = link->bold ? 1 : 0;
            item.link = topic_page(file, link->target);
            // Targets that begin with '%' and kNoJump are shown in black like ordinary text. The
            // colour depends on the target's spelling, while clicking depends on item.link, so the
            // two are decided separately.
            const bool plain = (!link->target.empty() && link->target.front() == '%') || link->target == kNoJump;
            item.colour = plain ? kBlack : topic_shown ? kTopicLink : kListLink;
            builder.add(std::move(item), kWordHeight);
        } else if (const auto* pictured = std::get_if<hf::PictureRun>(&run)) {
            LineItem item;
            item.kind = ItemKind::Picture;
            item.text = pictured->file;
            const CachedPicture* p = picture(game, pictured->file);
            // A picture that cannot be loaded still becomes an item, with width and height 0, and
            // render_page later paints nothing for it.
            item.width = p != nullptr ? static_cast<std::int32_t>(p->width) : 0;
            const std::int32_t height = p != nullptr ? static_cast<std::int32_t>(p->height) : 0;
            builder.add(std::move(item), height);
        } else if (const auto* button = std::get_if<hf::ButtonRun>(&run)) {
            LineItem item;
            item.kind = ItemKind::Picture;
            item.text = kJumpButtonPicture;
            const CachedPicture* p = picture(game, kJumpButtonPicture);
            item.width = p != nullptr ? static_cast<std::int32_t>(p->width) : 0;
            item.link = topic_page(file, button->target);
            const std::int32_t height = p != nullptr ? static_cast<std::int32_t>(p->height) : 0;
            builder.add(std::move(item), height);
        }
    }
}

// Packs a table row into one line whose items are cells, each laid out by a builder of its own
// with the cell width as limit.
void HelpScreen::layout_row(const Game& game, const hf::HelpFile& file, const hf::HelpRow& row, LineBuilder& builder) {
    std::vector<std::int32_t> widths;
    std::int32_t previous = 0;
    for (const hf::HelpCell& cell : row.cells) {
        // Edges are scaled down, cut to whole pixels and capped at the page width; 3 pixels per
        // cell go to padding and rules, and one more in the first cell. If the page is wide
        // enough, right edges 1600 and 4000 become 103 and 259, which gives widths 99 and 153.
        const auto edge = std::min<std::int32_t>(static_cast<std::int32_t>(cell.right_edge / 15.4), kPageWidth);
        widths.push_back(edge - previous - 3);
        previous = edge;
    }
    if (row.cells.empty()) widths = {100, 324};
    if (!widths.empty()) widths[0] -= 1;

    Line& line = builder.current();
    line.gap = 0;
    line.border = 2;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::int32_t width = i < widths.size() ? widths[i] : 100;
        LineBuilder cell(width, false);
        for (const hf::HelpParagraph& paragraph : row.cells[i].paragraphs) {
            layout_runs(game, file, paragraph.runs, cell);
            cell.end_paragraph();
        }
        Line& current = builder.current();
        // Adds back what the widths left out: 99 + 4 = 103, then 103 + 153 + 3 = 259, so used ends
        // at the last right edge. A cell that would pass the limit is left out of the row.
        const std::int64_t grown = std::int64_t{current.used} + width + (i == 0 ? 4 : 3);
        if (grown > current.limit) continue;
        current.used = static_cast<std::int32_t>(grown);
        // The 4 extra pixels hold the border of 2 above and below the content. The tallest cell
        // sets the height of the row.
        std::int64_t cell_height = 4;
        for (const Line& l : cell.lines()) cell_height += l.height;
        current.height = static_cast<std::int32_t>(std::max<std::int64_t>(current.height, cell_height));
        LineItem item;
        item.kind = ItemKind::Cell;
        item.width = width;
        item.lines = std::move(cell.lines());
        current.items.push_back(std::move(item));
    }
}

// Appends the commands and link rectangles for one line at x, y and returns how far the next line
// lies below. It paints nothing itself; render_page works through the list later.
std::int32_t HelpScreen::draw_line(const Line& line, float x, float y) {
    const std::size_t n = line.items.size();
    float gap = static_cast<float>(line.gap);
    if (n >= 2 && line.justify && !line.last) {
        // Shares the free width among the gaps: a limit of 300 with 3 items using 280 gives gaps
        // of 10. The last line of a paragraph keeps its fixed gap, and so does a table row,
        // because layout_blocks marks it as last.
        gap = static_cast<float>(line.limit - line.used) / static_cast<float>(n - 1);
    }
    const float border = static_cast<float>(line.border);
    float p = border;
    for (const LineItem& item : line.items) {
        const float at_x = x + p;
        const float at_y = y + border;
        switch (item.kind) {
            case ItemKind::Word: {
                DrawCommand c;
                c.kind = DrawCommand::Kind::Text;
                c.x = at_x;
                c.y = at_y;
                c.text = item.text;
                c.colour = item.colour;
                c.repeat = item.repeat;
                draw_list_.push_back(std::move(c));
                if (item.link) {
                    // Recorded in page coordinates at the position just drawn, so that event can
                    // test the pointer against it directly.
                    links_.push_back(LinkRect{at_x, at_y, at_x + static_cast<float>(item.width),
                                              at_y + static_cast<float>(kWordHeight), *item.link});
                }
                break;
            }
            case ItemKind::Picture: {
                DrawCommand c;
                c.kind = DrawCommand::Kind::Picture;
                c.x = at_x;
                c.y = at_y;
                c.text = item.text;
                draw_list_.push_back(std::move(c));
                if (item.link) {
                    links_.push_back(LinkRect{at_x, at_y, at_x + static_cast<float>(item.width),
                                              at_y + static_cast<float>(line.height), *item.link});
                }
                break;
            }
            case ItemKind::Cell: {
                float cell_y = at_y;
                // Cells recurse: their inner lines are drawn with this same method and stacked by
                // the heights it returns.
                for (const Line& inner : item.lines) cell_y += static_cast<float>(draw_line(inner, at_x, cell_y));
                break;
            }
        }
        p += static_cast<float>(item.width) + gap + border;
        if (line.border > 1) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Rect;
            // Rule to the right of the cell. For a border of 2 and a first cell 99 wide, p goes
            // from 2 to 103, the rule stands at x + 102, and the next cell starts at x + 104.
            c.x = x + p + 1 - border;
            c.y = y;
            c.width = line.border - 1;
            c.height = line.height;
            draw_list_.push_back(std::move(c));
            p += border - 1;
        }
    }
    if (line.border > 1) {
        const auto rule = static_cast<std::int32_t>(p - 2 * border + 2);
        for (const float rule_y : {y, y + static_cast<float>(line.height - line.border + 1)}) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Rect;
            c.x = x;
            c.y = rule_y;
            c.width = rule;
            c.height = line.border - 1;
            draw_list_.push_back(std::move(c));
        }
        DrawCommand left;
        left.kind = DrawCommand::Kind::Rect;
        left.x = x;
        left.y = y;
        left.width = line.border - 1;
        left.height = line.height;
        draw_list_.push_back(std::move(left));
        // With a border of 2 this is one pixel less than the height, so the top rule of the next
        // row falls on the bottom rule of this one.
        return line.height - line.border + 1;
    }
    return line.height;
}

// Paints the visible part of lines_ and updates the page control and the slider. It needs no new
// layout, which is why scrolling calls it directly. Without a background graphic it leaves before
// touching any of them.
void HelpScreen::render_page(ScreenContext& context, View& view) {
    const Game& game = context.game;
    const DialogTemplate& d = context.dialog_template;
    const auto background = game.graphic(d.background);
    if (!background) return;

    PageCanvas canvas;
    // Clamping the offset first keeps the unsigned subtractions below from wrapping when the
    // background is smaller than the offset.
    const std::uint32_t left = std::min<std::uint32_t>(background->width, kPageLeft);
    const std::uint32_t top = std::min<std::uint32_t>(background->height, kPageTop);
    canvas.width = std::min<std::uint32_t>(background->width - left, kPageWidth);
    canvas.height = std::min<std::uint32_t>(background->height - top, kPageAreaHeight);
    canvas.pixels.assign(std::size_t{canvas.width} * canvas.height, 0);
    const std::vector<std::uint32_t> whole = words_of(*background);
    for (std::uint32_t row = 0; row < canvas.height; ++row) {
        const std::size_t from = std::size_t{top + row} * background->width + left;
        std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(from), canvas.width,
                    canvas.pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t{row} * canvas.width));
    }

    // Both lists describe one painting, so they are rebuilt together; old rectangles would
    // otherwise react to links no longer shown.
    draw_list_.clear();
    links_.clear();
    std::int64_t start = 0;
    std::int32_t drawn = 0;
    bool drawing = false;
    for (const Line& line : lines_) {
        if (!drawing && start >= scroll_) drawing = true;
        start += line.height;
        if (!drawing) continue;
        // A line that no longer fits as a whole ends the page, so no line is cut at the lower
        // edge.
        if (std::int64_t{drawn} + line.height > kPageHeight) break;
        drawn += draw_line(line, 0, static_cast<float>(drawn));
    }

    const auto fonts = game.classic_fonts();
    const bitmap_font::BitmapFont* font = fonts ? fonts->first() : nullptr;
    bitmap_font::RgbaTarget target{canvas.width, canvas.height, canvas.pixels};
    for (const DrawCommand& c : draw_list_) {
        const auto x = static_cast<std::int32_t>(c.x);
        const auto y = static_cast<std::int32_t>(c.y);
        switch (c.kind) {
            case DrawCommand::Kind::Text:
                if (font == nullptr) break;
                for (std::int32_t k = 0; k <= c.repeat; ++k) font->draw_text(target, x + k, y, c.text, packed(c.colour), false);
                break;
            case DrawCommand::Kind::Picture: {
                // Must use the same lowered key as picture(), which filled the cache during
                // layout.
                const auto it = pictures_.find(lowered(c.text));
                if (it != pictures_.end() && it->second) {
                    canvas.copy(x, y, it->second->width, it->second->height, it->second->pixels);
                }
                break;
            }
            case DrawCommand::Kind::Rect: canvas.fill(x, y, c.width, c.height, packed(kBlack)); break;
        }
    }

    // Gives each painting a new id; combined with the high bits of kPaintingIds, it stays in this
    // screen's range while the counter is below 2^48.
    ++picture_version_;
    if (const auto at = screen::control_index(d, kPage); at && *at < view.states.size() && view.states[*at].as<widget::Static>()) {
        RgbaImage image;
        image.width = canvas.width;
        image.height = canvas.height;
        image.pixels.resize(canvas.pixels.size() * 4);
        std::memcpy(image.pixels.data(), canvas.pixels.data(), image.pixels.size());
        view.set_picture_at(*at, drawn_picture(kPaintingIds | picture_version_, std::move(image)));
    }

    if (const auto at = screen::control_index(d, kSlider); at && *at < view.states.size()) {
        const rch::Rect& r = d.controls[*at].rect;
        // The range is computed from the height of all lines, not just the visible ones.
        const SliderSetting s = slider_setting(total_height(lines_), scroll_, static_cast<std::int32_t>(r.bottom - r.top));
        if (widget::Range* range = screen::range_of(view.states[*at])) {
            range->min = 0;
            range->max = s.max;
            range->value = s.value;
            range->knob_length = s.knob;
        }
    }
}

// Loads a picture once and caches the outcome under its lowered name. Failures are stored as empty
// entries, so a missing file is not searched for again before the next open. A null result means
// there is no picture.
const HelpScreen::CachedPicture* HelpScreen::picture(const Game& game, std::string_view name) {
    const std::string key = lowered(name);
    if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second ? &*it->second : nullptr;

    std::optional<CachedPicture> loaded;
    // A name from the help file becomes a file name only when it is a plain name.
    if (files::is_plain_name(name)) {
        Result<RgbaImage> image = Error{ErrorKind::NotFound, "no picture"};
        bool listed = false;
        std::error_code ec;
        const auto folder = files::path_ignoring_case(game.game_dir(), "Hilfe/Grafik");
        // A missing folder gives an empty path; the error goes into ec and the loop has no entries
        // to visit.
        for (const auto& entry : std::filesystem::directory_iterator(folder ? *folder : std::filesystem::path(), ec)) {
            const std::string file = entry.path().filename().string();
            if (!files::same_name_ignoring_case(file, name)) continue;
            // A file found in the help folder settles the search, even if it cannot be read or
            // decoded; the other sources are tried only when the folder lists no such name.
            listed = true;
            auto bytes = game.find_file("Hilfe/Grafik/" + file);
            if (bytes) image = pictures::decode_by_content(*bytes);
            break;
        }
        if (!listed) {
            image = game.graphic_file(name);
            if (!image) {
                if (auto bytes = game.find_file(name)) image = pictures::decode_by_content(*bytes);
            }
        }
        if (image) loaded = CachedPicture{image->width, image->height, words_of(*image)};
    }
    auto [it, inserted] = pictures_.emplace(key, std::move(loaded));
    return it->second ? &*it->second : nullptr;
}

void HelpScreen::show(ScreenContext& context, View& view, HelpPage page, std::int32_t scroll) {
    build_page(context, view, page, scroll);
}

// Handles an event by its control id. A control without an id, or with an index out of range,
// matches none of the named controls. Events that are not handled leave the screen as it is.
Transition HelpScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto id_of = [&](std::size_t control) -> std::optional<std::uint16_t> {
        return control < d.controls.size() ? d.controls[control].id : std::nullopt;
    };
    const hf::HelpFile* file = context.game.help();

    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && id_of(item->control) == kCommands) {
        // Next and previous move through the topics in file order, stop at both ends and add
        // nothing to history_; following a link does.
        if (item->item == 3 && page_.kind == PageKind::Topic && file != nullptr && page_.topic + 1 < file->topics.size()) {
            show(context, view, HelpPage{PageKind::Topic, page_.topic + 1}, 0);
        } else if (item->item == 2 && page_.kind == PageKind::Topic && page_.topic > 0) {
            show(context, view, HelpPage{PageKind::Topic, page_.topic - 1}, 0);
        } else if (item->item == 0 && !history_.empty()) {
            // Copies the entry, because pop_back destroys the original. Following a link from
            // topic 5 at scroll 200 stores both values, so going back restores the page at the
            // same place.
            const auto [page, scroll] = history_.back();
            history_.pop_back();
            if (page != page_) show(context, view, page, scroll);
        }
        return transition::Stay{};
    }

    if (const auto* click = std::get_if<ev::Click>(&event)) {
        const auto id = id_of(click->control);
        if (id == kIndexButton) {
            if (page_.kind != PageKind::Index) show(context, view, HelpPage{PageKind::Index, 0}, 0);
            return transition::Stay{};
        }
        if (id == kContentsButton) {
            if (page_.kind != PageKind::Contents) show(context, view, HelpPage{PageKind::Contents, 0}, 0);
            return transition::Stay{};
        }
        if (click->control < d.controls.size()) {
            const auto* button = d.controls[click->control].kind.get<rch::ControlKind::Button>();
            // Reached only after the index and contents buttons have been ruled out. Control id 1
            // closes the screen whatever kind of control it is.
            if ((button != nullptr && button->picture == 1272) || id == 1) return transition::Close{answer::Done{}};
        }
        return transition::Stay{};
    }

    // The slider events differ merely in how the user moved it, so just the control is taken from
    // them.
    std::optional<std::size_t> stepped;
    if (const auto* e = std::get_if<ev::SetValue>(&event)) stepped = e->control;
    if (const auto* e = std::get_if<ev::Step>(&event)) stepped = e->control;
    if (const auto* e = std::get_if<ev::SpinStep>(&event)) stepped = e->control;
    if (const auto* e = std::get_if<ev::DragHandle>(&event)) stepped = e->control;
    if (stepped && id_of(*stepped) == kSlider && *stepped < view.states.size()) {
        if (const widget::Range* range = screen::range_of(view.states[*stepped])) {
            // The position is read from the view, not from the event, so the view must already
            // hold the new value. The product is formed in 64 bits and clamped to fit scroll_.
            scroll_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{range->value} * 100, -0x7FFFFFFF, 0x7FFFFFFF));
            render_page(context, view);
        }
        return transition::Stay{};
    }

    if (const auto* press = std::get_if<ev::ControlClick>(&event); press != nullptr && id_of(press->control) == kPage) {
        // A click without a known pointer position cannot be matched to a link.
        if (!view.pointer) return transition::Stay{};
        const rch::Rect& r = d.controls[press->control].rect;
        // Converts the pointer to page coordinates, the system in which draw_line recorded the
        // rectangles. The index is in range, since id_of has found an id for it.
        const float px = view.pointer->first - r.left;
        const float py = view.pointer->second - r.top;
        for (const LinkRect& link : links_) {
            if (px < link.left || px > link.right || py < link.top || py > link.bottom) continue;
            if (link.target != page_) {
                history_.emplace_back(page_, scroll_);
                // show rebuilds links_, which invalidates the reference link. The target is passed
                // by value, and the break below must leave the loop before link is touched again.
                // The current page and scroll are stored first, because show overwrites them.
                show(context, view, link.target, 0);
            }
            break;
        }
        return transition::Stay{};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::help
