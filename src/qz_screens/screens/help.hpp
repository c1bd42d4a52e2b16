// The help screen (dialog 423): the classic help file shown inside the dialog. The host opens it
// over any dialog whose help button is pressed, with that dialog's number; the screen shows the
// topic named by the dialog's identifier, or the contents. The user moves between the contents,
// the alphabetical index and the topics through links and jump buttons, goes back through a
// history, steps to the previous or next topic and scrolls long pages.
//
// The screen lays the page out itself (word wrap, justified lines, pictures, table rows) and
// paints the visible part as one picture into the page control.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_files/help.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::bitmap_font {
struct BitmapFont;
}

namespace qz::screens::help {

inline constexpr std::uint16_t kHelpDialog = 423;
inline constexpr std::uint16_t kCaption = 6476;
inline constexpr std::uint16_t kPage = 9960;
inline constexpr std::uint16_t kSlider = 5142;
inline constexpr std::uint16_t kCommands = 6164;  // items: 0 back, 2 previous, 3 next
inline constexpr std::uint16_t kIndexButton = 5139;
inline constexpr std::uint16_t kContentsButton = 5143;
inline constexpr std::uint16_t kStartMenuDialog = 9;

inline constexpr std::int32_t kPageWidth = 434;
inline constexpr std::int32_t kPageHeight = 396;  // the drawn lines' room
inline constexpr const char* kJumpButtonPicture = "HelpJumpButton.bmp";
inline constexpr const char* kNoJump = "NO JUMP";

enum class PageKind : std::uint8_t { Contents = 0, Index = 1, Topic = 2 };

struct HelpPage {
    PageKind kind = PageKind::Contents;
    std::size_t topic = 0;  // the topic's position, for a topic page
    friend bool operator==(const HelpPage&, const HelpPage&) = default;
};

struct Rgb8 {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct Line;

enum class ItemKind : std::uint8_t { Word = 0, Picture = 1, Cell = 2 };

struct LineItem {
    ItemKind kind = ItemKind::Word;
    std::uint8_t repeat = 0;  // 1: drawn twice, one pixel apart (bold)
    Rgb8 colour;
    std::int32_t width = 0;
    std::string text;  // the word, or the picture's name
    std::optional<HelpPage> link;
    std::vector<Line> lines;  // a cell's own lines
};

struct Line {
    std::vector<LineItem> items;
    std::int32_t used = 0;  // the items' widths summed
    std::int32_t limit = kPageWidth;
    std::int32_t height = 12;
    std::int32_t gap = 3;
    std::int32_t border = 0;
    bool justify = false;
    bool last = false;  // the last line of its paragraph
};

// What the visible part of the page is drawn from, in page-area pixels.
struct DrawCommand {
    enum class Kind : std::uint8_t { Text, Picture, Rect } kind = Kind::Text;
    float x = 0, y = 0;
    std::int32_t width = 0, height = 0;  // rectangles
    std::string text;                    // the word, or the picture's name
    Rgb8 colour;
    std::uint8_t repeat = 0;
};

struct LinkRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    HelpPage target;
};

// One entry of the index: a keyword and the position of its topic.
struct IndexEntry {
    std::string keyword;
    std::size_t topic = 0;
    friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// Every non-empty keyword of every topic, topics and keywords in file order.
std::vector<IndexEntry> index_entries(const ::qz::help::HelpFile& file);
// The (keyword, topic title) pairs of the index, in the same order.
std::vector<std::pair<std::string, std::string>> index_rows(const ::qz::help::HelpFile& file);
// Sorted by the keyword in ASCII lower case; equal keys keep their order.
void sort_entries(std::vector<IndexEntry>& entries);
// Of every run of sorted entries whose keywords are equal but for the case of the ASCII letters,
// only the first.
void dedup_entries(std::vector<IndexEntry>& entries);

// Lays items into lines of `limit` pixels: an item goes to a fresh line when it would reach the
// limit less one pixel with the gaps between the items.
class LineBuilder {
public:
    LineBuilder(std::int32_t limit, bool justify) : limit_(limit), justify_(justify) {}
    void add(LineItem item, std::int32_t item_height);
    // The current line (started when there is none) is flagged the last of its paragraph; a new
    // line begins after it.
    void end_paragraph();
    // The current line, started when there is none.
    Line& current();
    void start_line();
    std::vector<Line>& lines() { return lines_; }

private:
    std::int32_t limit_;
    bool justify_;
    std::vector<Line> lines_;
};

// The sum of the lines' heights.
std::int32_t total_height(std::span<const Line> lines);

// The slider of a page `total` pixels high: the range 0..max, and the knob length while it is
// active (only for pages of 397 pixels or more).
struct SliderSetting {
    std::int32_t max = 0;
    std::int32_t value = 0;
    std::optional<std::int32_t> knob;
};
SliderSetting slider_setting(std::int32_t total, std::int32_t scroll, std::int32_t slider_height);

class HelpScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    // Makes the page current at the scroll offset: caption, layout and drawing.
    void build_page(ScreenContext& context, View& view, HelpPage page, std::int32_t scroll);
    // Draws the visible lines into the page control and sets the slider.
    void render_page(ScreenContext& context, View& view);

    const HelpPage& page() const { return page_; }
    const std::vector<std::pair<HelpPage, std::int32_t>>& history() const { return history_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<DrawCommand>& draw_list() const { return draw_list_; }
    const std::vector<LinkRect>& links() const { return links_; }
    std::uint64_t picture_version() const { return picture_version_; }
    std::int32_t scroll() const { return scroll_; }

private:
    struct CachedPicture {
        std::uint32_t width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
    };

    void layout_runs(const Game& game, const ::qz::help::HelpFile& file, std::span<const ::qz::help::HelpRun> runs,
                     LineBuilder& builder);
    void layout_blocks(const Game& game, const ::qz::help::HelpFile& file,
                       std::span<const ::qz::help::HelpBlock> blocks, LineBuilder& builder);
    void layout_row(const Game& game, const ::qz::help::HelpFile& file, const ::qz::help::HelpRow& row,
                    LineBuilder& builder);
    std::int32_t draw_line(const Line& line, float x, float y);
    // The picture from the cache, loaded on a miss; none when it cannot be loaded.
    const CachedPicture* picture(const Game& game, std::string_view name);
    void show(ScreenContext& context, View& view, HelpPage page, std::int32_t scroll);

    HelpPage page_;
    std::vector<std::pair<HelpPage, std::int32_t>> history_;
    std::vector<Line> lines_;
    std::vector<DrawCommand> draw_list_;
    std::vector<LinkRect> links_;
    std::map<std::string, std::optional<CachedPicture>> pictures_;
    std::uint64_t picture_version_ = 0;
    std::int32_t scroll_ = 0;
    const bitmap_font::BitmapFont* font_ = nullptr;  // the measuring font of the current build
};

}  // namespace qz::screens::help
