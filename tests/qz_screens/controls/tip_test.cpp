/*
 * Draws a Tip control from its TipContent and checks the pixels of its looks: card, plain card,
 * marked region with handles, and a card being dragged. The content is put into the View with
 * set_tip_at before rendering or asking for targets, and the index given there must be the tip's
 * place in the dialog. Text positions rest on the fixture's font, whose glyphs are 3 px wide and
 * 13 px high, so they can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "qz_screens/controls/controls.hpp"
#include "skin_fixture.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;
using namespace testing_skin;

constexpr std::uint32_t kCard = rgba(30, 30, 30);
constexpr std::uint32_t kPlain = rgba(230, 230, 200);
constexpr std::uint32_t kIcon1 = rgba(250, 100, 0);
constexpr std::uint32_t kIcon3 = rgba(0, 100, 250);
constexpr std::uint32_t kExtra = rgba(100, 0, 250);
constexpr std::uint32_t kWhite = rgba(255, 255, 255);
// No picture in tip_skin has this colour, so in a marked region it can only come from a handle. It
// equals the title colour of a card rated 6 or 7.
constexpr std::uint32_t kHandle = rgba(0, 0, 255);

// The marked region's source: pixel (x, y) is (x, y, 7).
RgbaImage mark_source() {
    // With 256 pixels a side, each coordinate fits one byte and a drawn pixel tells exactly where
    // it was copied from.
    RgbaImage image{256, 256, std::vector<std::uint8_t>(256 * 256 * 4)};
    for (std::uint32_t y = 0; y < 256; ++y) {
        for (std::uint32_t x = 0; x < 256; ++x) {
            const std::size_t i = (std::size_t{y} * 256 + x) * 4;
            image.pixels[i] = static_cast<std::uint8_t>(x);
            image.pixels[i + 1] = static_cast<std::uint8_t>(y);
            // A fixed blue of 7 keeps every source pixel different from the handles, whose blue is
            // 255.
            image.pixels[i + 2] = 7;
            image.pixels[i + 3] = 255;
        }
    }
    return image;
}

// There is no picture 701, although card() lists it as the second icon; the card test relies on
// that gap.
ClassicSkin tip_skin(bool with_font = true) {
    ClassicSkin s = skin(240, 160, with_font);
    s.pictures[1253] = solid(100, 26, kCard);
    s.pictures[1255] = solid(100, 26, kPlain);
    s.pictures[700] = solid(12, 12, kIcon1);
    s.pictures[702] = solid(12, 12, kIcon3);
    s.pictures[703] = solid(12, 12, kExtra);
    s.pictures[2691] = mark_source();
    return s;
}

// A Tip control of 100 × 26 at (100, 100).
rch::DialogTemplate tip_dialog() {
    // The text control takes index 0, so the tip is control 1, the index that draw() and the
    // target tests pass on.
    return testkit::DialogBuilder().text("x").control(Kind::Tip{}, {100, 100, 200, 126}).build();
}

TipContent card(std::int32_t rating) {
    TipContent c;
    c.title = "AB";
    c.text = "A";
    c.sub_text = "AA";
    c.icons = {700, 701, 702};
    c.rating = rating;
    c.card = true;
    return c;
}

ClassicCanvas draw(const TipContent& content, const ClassicSkin& s) {
    const auto d = tip_dialog();
    View view = View::make(d, 1);
    view.set_tip_at(1, content);
    return classic::render_frame(s, d, view, false, 0.0f);
}

// Icons stand 14 px apart, 12 for the picture and 2 between, starting 2 px inside the card. The
// sub text is aligned to the right: two glyphs take 6 px, so it begins at 198 - 6 = 192.
TEST(TipDraw, CardTextsAndIcons) {
    // Title x = (100 - 2) / 2 + 100 + 1 - 6 / 2 = 147; text at 159; sub text ends at 198.
    expect_probes(draw(card(7), tip_skin()),
                  {{100, 100, kCard}, {146, 100, kCard}, {147, 100, rgba(0, 0, 255)}, {152, 112, rgba(0, 0, 255)},
                   {153, 100, kCard}, {159, 112, kWhite}, {161, 124, kWhite}, {162, 112, kCard}, {191, 112, kCard},
                   {192, 112, kWhite}, {197, 112, kWhite}, {198, 112, kCard},
                   // The missing second icon leaves its place empty: the third is at 100 + 2 + 28.
                   {102, 111, kIcon1}, {113, 122, kIcon1}, {114, 111, kCard}, {116, 111, kCard}, {127, 122, kCard},
                   {130, 111, kIcon3}, {141, 122, kIcon3}, {142, 111, kCard}, {99, 100, kGrey}, {200, 100, kGrey}});
}

// The colour changes between 10 and 9, 8 and 7, and 6 and 5, and both sides of each step are
// tested. Pixel (147, 100) is the title's top left one.
TEST(TipDraw, RatingColoursTheTitle) {
    const std::vector<std::pair<std::int32_t, std::uint32_t>> cases = {
        {12, kWhite}, {10, kWhite}, {9, rgba(0, 255, 0)}, {8, rgba(0, 255, 0)}, {7, rgba(0, 0, 255)},
        {6, rgba(0, 0, 255)}, {5, rgba(255, 0, 0)}, {-3, rgba(255, 0, 0)},
    };
    for (const auto& [rating, colour] : cases) {
        EXPECT_EQ(draw(card(rating), tip_skin()).at(147, 100), colour) << rating;
    }
}

TEST(TipDraw, ExtraIconFollowsTheIconsAndPlacementMovesTheCard) {
    TipContent c = card(7);
    c.icons = {700};
    c.extra_icon = 703;
    // Drawing drops the fraction of the placement, while the click target in CardOrEightHandles
    // keeps 20.5.
    c.placement = std::pair{20.5f, 30.0f};
    // X = 20, Y = 30; the card keeps the template's size.
    expect_probes(draw(c, tip_skin()), {{20, 30, kCard}, {119, 55, kCard}, {120, 30, kGrey}, {22, 41, kIcon1},
                                        {36, 41, kExtra}, {67, 30, rgba(0, 0, 255)}, {100, 100, kGrey}});
}

// Without `card` the other background is used and only the title is drawn, in black whatever the
// rating.
TEST(TipDraw, PlainCardCentresItsWrappedTitle) {
    TipContent c = card(7);
    c.card = false;
    // One line of 6 px: y = 100 + (26 - 13) / 2 = 106, x = 100 + 1 + 49 - 3 = 147. Nothing else.
    expect_probes(draw(c, tip_skin()), {{147, 106, kBlack}, {152, 118, kBlack}, {147, 105, kPlain}, {153, 106, kPlain},
                                        {146, 106, kPlain}, {147, 119, kPlain}, {159, 112, kPlain}, {102, 111, kPlain}});
    // Two lines: y = 100 + (26 - 26) / 2, then 113; each centred.
    c.title = std::string(32, 'A') + " B";  // 96 px, then a line of its own
    // The first line is 32 × 3 = 96 px wide and starts at 150 - 48 = 102. Adding the B would pass
    // the 98 px available, so it wraps. The space counts for neither line: B alone is centred, at
    // 150 - 1 = 149.
    expect_probes(draw(c, tip_skin()), {{102, 100, kBlack}, {197, 112, kBlack}, {198, 100, kPlain}, {101, 100, kPlain},
                                        {149, 113, kBlack}, {151, 125, kBlack}, {148, 113, kPlain}, {152, 113, kPlain}});
}

// The source is read at canvas coordinates, not from the region's corner. Handles are 5 px squares
// kept inside the region: the last column is 90 - 5 = 85 and the middle one (50 + 85) / 2 = 67.5,
// rounded up to 68.
TEST(TipDraw, MarkedRegionWithHandles) {
    TipContent c;
    c.mark = RectF{50, 60, 90, 80};
    // Without a font only the region and the handles are drawn.
    const ClassicCanvas canvas = draw(c, tip_skin(false));
    // The region comes from 24 rows above: (x, y) shows the source's (x, y - 24).
    expect_probes(canvas, {{55, 61, rgba(55, 37, 7)}, {89, 79, kHandle}, {60, 79, rgba(60, 55, 7)}, {90, 70, kGrey},
                           {70, 80, kGrey}, {49, 70, kGrey},
                           // Handles at the columns 50, 68, 85 and the rows 60, 68, 75; none in the centre.
                           {50, 60, kHandle}, {54, 64, kHandle}, {55, 64, rgba(55, 40, 7)}, {68, 60, kHandle},
                           {72, 64, kHandle}, {67, 60, rgba(67, 36, 7)}, {85, 60, kHandle}, {50, 68, kHandle},
                           {85, 72, kHandle}, {68, 68, rgba(68, 44, 7)}, {70, 70, rgba(70, 46, 7)}, {50, 75, kHandle},
                           {68, 79, kHandle}, {100, 100, kGrey}});
}

TEST(TipDraw, EmptyTipDrawsNothing) {
    const auto d = testkit::DialogBuilder().control(Kind::Tip{}, {100, 100, 200, 126}).build();
    View view = View::make(d, 1);
    const ClassicSkin s = tip_skin();
    // No content has been set here, so the canvas must stay untouched and the tip must not catch
    // clicks.
    EXPECT_EQ(changed(classic::render_frame(s, d, view, false, 0.0f), s.canvas), 0u);
    EXPECT_TRUE(view.targets(d, classic_geometry()).empty());
}

TEST(TipTargets, CardOrEightHandles) {
    const auto d = tip_dialog();
    View view = View::make(d, 1);
    TipContent c = card(7);
    view.set_tip_at(1, c);
    EXPECT_EQ(view.targets(d, classic_geometry()),
              (std::vector<InteractionTarget>{{ev::ControlClick{1}, {100, 100, 200, 126}}}));
    c.placement = std::pair{20.5f, 30.0f};
    view.set_tip_at(1, c);
    EXPECT_EQ(view.targets(d, classic_geometry()),
              (std::vector<InteractionTarget>{{ev::ControlClick{1}, {20.5f, 30, 120.5f, 56}}}));
    // The mark wins over the card and its placement, which are both still set in `c`.
    c.mark = RectF{50, 60, 90, 80};
    // The click squares are larger than the drawn handles: 90 - 11 = 79, and the middle 64.5
    // rounds up to 65. In a region only 20 px high their rows overlap. The centre has no handle
    // and no number, so 4 is the right one of the middle row.
    view.set_tip_at(1, c);
    // 11-px squares at the columns 50, 65, 79 and the rows 60, 65, 69, numbered row by row.
    EXPECT_EQ(view.targets(d, classic_geometry()),
              (std::vector<InteractionTarget>{{ev::Row{1, 0}, {50, 60, 61, 71}}, {ev::Row{1, 1}, {65, 60, 76, 71}},
                                              {ev::Row{1, 2}, {79, 60, 90, 71}}, {ev::Row{1, 3}, {50, 65, 61, 76}},
                                              {ev::Row{1, 4}, {79, 65, 90, 76}}, {ev::Row{1, 5}, {50, 69, 61, 80}},
                                              {ev::Row{1, 6}, {65, 69, 76, 80}}, {ev::Row{1, 7}, {79, 69, 90, 80}}}));
}

// The dragged card is an additional copy: the one at (100, 100) is still drawn in its place.
TEST(TipDraw, DraggedCardFollowsThePointer) {
    const auto d = testkit::DialogBuilder().control(Kind::Tip{}, {100, 100, 200, 126}).build();
    View view = View::make(d, 1);
    // The tip is the only control in this dialog, so its index is 0, and the drag must name the
    // same control.
    view.set_tip_at(0, card(7));
    view.drag = Drag{element::Control{0}, {60, 40}, {0, 0}};
    // Centred on the pointer: (60 - 50, 40 - 13).
    expect_probes(classic::render_frame(tip_skin(), d, view, false, 0.0f),
                  {{10, 27, kCard}, {109, 52, kCard}, {9, 27, kGrey}, {100, 100, kCard}});
}

}  // namespace
}  // namespace qz
