/*
 * Exercises the merchandise code on hand-built byte blocks: a test pokes fields at fixed offsets,
 * calls an operation, then checks both the returned value and the bytes left behind. The block is
 * the only state, so within a test the calls build on one another and their order matters.
 * Articles sit in 80-byte slots at the front, and block-wide options, names and per-block figures
 * follow behind them. Damaged input is covered as well: short blocks, slots out of range and
 * forged megabytes must give neutral results or be refused, at bounded cost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "qz_core/finances/merchandise.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using merchandise::ArticleKind;
using merchandise::ArticleSummary;
using merchandise::Merchandise;
using merchandise::Order;
using merchandise::PriceStep;

// Forty article slots of 80 bytes take up 0 to 3,199; the highest offset the tests poke by number
// is in the tail behind them.
constexpr std::size_t kBlockSize = 3338;

// These helpers index the vector without a bounds check, so the block must already reach past the
// whole field.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) { le::put_u16(&b[at], v); }
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    // The cast keeps the bit pattern, so a negative value reads back unchanged through get32.
    le::put_u32(&b[at], static_cast<std::uint32_t>(v));
}
std::int32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) { return le::i32(&b[at]); }

// Kinds 0..3: unit cost 1,000; base prices 1,990, 995, 1,000, 20,000; kind 3 fixed.
const std::vector<ArticleKind> kCatalogue{{1'000, 1'990, 0}, {1'000, 995, 0}, {1'000, 1'000, 0}, {500, 20'000, 1}};

// Builds a zeroed block with one article: byte 0 of the slot marks it present, bytes 2 and 3 hold
// the kind, and byte 12 starts five 32-bit quantities, the first being the units in stock. The
// slot must be from 0 to 39.
Merchandise with_article(int slot, std::int16_t kind, std::int32_t units_now = 0) {
    Merchandise m{std::vector<std::uint8_t>(kBlockSize), 1};
    const std::size_t at = 80 * static_cast<std::size_t>(slot);
    m.bytes[at] = 1;
    // Kinds are signed, and the summary test passes -4, which must survive as its 16-bit pattern.
    put16(m.bytes, at + 2, static_cast<std::uint16_t>(kind));
    put32(m.bytes, at + 12, units_now);
    return m;
}

TEST(Merchandise, OrderCostsByQuantity) {
    struct Case {
        std::int32_t units, cost;
    };
    // The catalogue cost of 1,000 works out at 10 a unit, scaled by a percentage that falls with
    // quantity: 120 below 100 units, then 110, 100 from 500, 90 from 1,000, 80 from 10,000 and 70
    // from 100,000. So 99 units cost 99 x 12 = 1,188, more than the 1,100 for 100.
    for (const Case c : std::vector<Case>{{99, 1'188}, {100, 1'100}, {499, 5'489}, {500, 5'000}, {1'000, 9'000},
                                          {10'000, 80'000}, {100'000, 700'000}}) {
        Merchandise m = with_article(0, 0);
        const std::vector<std::uint16_t> delivery{2};
        EXPECT_EQ(m.order_units(kCatalogue, delivery, 0, c.units), (Order{true, c.cost})) << c.units;
        // The delivery list is indexed by kind, and its entry picks the quantity that receives the
        // units: entry 2 means byte 12 + 8.
        EXPECT_EQ(get32(m.bytes, 12 + 4 * 2), c.units);
    }
}

TEST(Merchandise, OrdersStopShortOfAMillionUnits) {
    Merchandise m = with_article(4, 1, 999'900);
    // Pending units count towards the limit: 999,900 in stock and 50 on order leave room for 49 up
    // to 999,999, so the order for 100 is cut to 49 and priced as 49.
    put32(m.bytes, 80 * 4 + 20, 50);
    EXPECT_EQ(m.order_units(kCatalogue, {}, 4, 100), (Order{true, 49 * 10 * 120 / 100}));
    // No list value for the kind: delivery slot 1.
    EXPECT_EQ(get32(m.bytes, 80 * 4 + 16), 49);
    // The sum over the pending quantities: the new 49 plus the 50 placed above.
    EXPECT_EQ(m.article_summary(4).units_on_order, 99);
    // Full: 0 units more.
    EXPECT_EQ(m.order_units(kCatalogue, {}, 4, 100), (Order{true, 0}));
    // Over the limit already: nothing ordered, nothing to pay.
    put32(m.bytes, 80 * 4 + 12, 1'500'000);
    // The whole block is compared, so a refused order may not leave a partial write anywhere.
    const std::vector<std::uint8_t> before = m.bytes;
    EXPECT_EQ(m.order_units(kCatalogue, {}, 4, 100), (Order{false, 0}));
    EXPECT_EQ(m.bytes, before);
}

TEST(Merchandise, DeliverySlots) {
    Merchandise m = with_article(1, 2);
    const std::vector<std::uint16_t> three{0, 0, 3};
    ASSERT_TRUE(m.order_units(kCatalogue, three, 1, 50).ordered);
    // Kind 2 reads the third list entry, 3, so the units land at byte 12 + 4 x 3 = 24 of slot 1.
    EXPECT_EQ(get32(m.bytes, 80 + 24), 50);
    const std::vector<std::uint16_t> negative{0, 0, 0xFFFF};
    ASSERT_TRUE(m.order_units(kCatalogue, negative, 1, 50).ordered);
    // 0xFFFF is -1 as a signed entry and falls back to quantity 0, so the units are in stock at
    // once.
    EXPECT_EQ(get32(m.bytes, 80 + 12), 50);
    // A delivery slot past the five of an article would reach the next article: refused.
    const std::vector<std::uint16_t> beyond{0, 0, 5};
    const std::vector<std::uint8_t> before = m.bytes;
    EXPECT_EQ(m.order_units(kCatalogue, beyond, 1, 50), (Order{false, 0}));
    EXPECT_EQ(m.bytes, before);
    // No article in the slot.
    EXPECT_EQ(m.order_units(kCatalogue, three, 2, 50), (Order{false, 0}));
}

TEST(Merchandise, OrderAllSkipsFlaggedArticles) {
    Merchandise m = with_article(0, 0);
    m.bytes[80 * 3] = 1;      // slot 3: kind 0 too
    m.bytes[80 * 5] = 1;      // slot 5: flagged
    // Byte 1 of a slot is the flag that keeps an article out of order_all; slot 5 is otherwise as
    // orderable as slot 3.
    m.bytes[80 * 5 + 1] = 1;
    // The price break applies to each article's own 100 units, giving 1,100 twice; pricing 200
    // units together would not show a difference here.
    EXPECT_EQ(m.order_all(kCatalogue, {}, 100), 2 * 1'100);
    EXPECT_EQ(get32(m.bytes, 80 * 5 + 16), 0);
    EXPECT_EQ(get32(m.bytes, 80 * 3 + 16), 100);
}

TEST(Merchandise, SalePrice) {
    Merchandise m = with_article(0, 0);
    ArticleSummary s = m.article_summary(0);
    put16(m.bytes, 3212, 10);
    // 1,990 less 10 % is 1,791, cut down to a full 100. Below 1,000 the cut is to a full 50, which
    // is why 995 gives 950 next.
    EXPECT_EQ(m.sale_price(kCatalogue, s), 1'700);
    put16(m.bytes, 3212, 0);
    s.kind = 1;
    EXPECT_EQ(m.sale_price(kCatalogue, s), 950);
    s.kind = 3;
    s.markup = 50;
    // The markup is a percentage on the base price: 20,000 x 150 / 100. The surcharge below then
    // adds 10 % to that result.
    EXPECT_EQ(m.sale_price(kCatalogue, s), 30'000);
    put16(m.bytes, 3212, static_cast<std::uint16_t>(-10));  // a surcharge
    EXPECT_EQ(m.sale_price(kCatalogue, s), 33'000);
    s.kind = 40;  // past the catalogue
    EXPECT_EQ(m.sale_price(kCatalogue, s), 0);
    // A block too short for the discount counts none.
    Merchandise short_block{std::vector<std::uint8_t>(3213), 1};
    ArticleSummary one;
    one.kind = 0;
    // With 3,213 bytes only the first half of the 16-bit discount at 3,212 exists, so it is not
    // read and 1,990 is merely rounded down.
    EXPECT_EQ(short_block.sale_price(kCatalogue, one), 1'900);
}

TEST(Merchandise, PriceSteps) {
    const std::vector<PriceStep> steps = merchandise::price_steps(1'000);
    ASSERT_GE(steps.size(), 3u);
    // The scale runs from half the base price to one and a half times it, and the second number is
    // the deviation in percent: 550 against 1,000 is -45.
    EXPECT_EQ(steps[0], (PriceStep{500, -50}));
    EXPECT_EQ(steps[1], (PriceStep{550, -45}));
    EXPECT_EQ(steps.back(), (PriceStep{1'500, 50}));
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1].price, steps[i].price);
    // Across 1,000 the step grows to 100.
    const auto at = std::find_if(steps.begin(), steps.end(), [](const PriceStep& p) { return p.price > 1'000; });
    ASSERT_NE(at, steps.end());
    EXPECT_EQ(*at, (PriceStep{1'100, 10}));
}

TEST(Merchandise, SummariesAndFigures) {
    Merchandise m = with_article(2, -4, 70);
    const std::size_t at = 160;
    m.bytes[at + 1] = 5;
    put16(m.bytes, at + 6, static_cast<std::uint16_t>(-20));
    // Quantities 1 to 4 hold 1, 2, 3 and 4, which the summary adds up to the 10 on order; the 70
    // in stock stays separate.
    for (std::size_t q = 1; q < 5; ++q) put32(m.bytes, at + 12 + 4 * q, static_cast<std::int32_t>(q));
    put32(m.bytes, at + 32, 33);
    for (std::size_t i = 0; i < 9; ++i) put32(m.bytes, at + 40 + 4 * i, static_cast<std::int32_t>(100 + i));
    put32(m.bytes, at + 76, 76);
    // The negative kind comes out as 0, while the -20 at byte 6 keeps its sign. The flag byte 5 is
    // reduced to state 1.
    EXPECT_EQ(m.article_summary(2), (ArticleSummary{2, 0, 70, 10, 33, 76, -20, 1}));
    // Nine values from byte 40 on, followed by the one from byte 32, so the order differs from
    // that in the block.
    EXPECT_EQ(m.article_figures(2), (std::array<std::int32_t, 10>{100, 101, 102, 103, 104, 105, 106, 107, 108, 33}));
    EXPECT_EQ(m.article_summary(3).state, 2);
    EXPECT_EQ(m.article_summary(40).state, 2);
    EXPECT_EQ(m.article_summary(-1).state, 2);
    ASSERT_EQ(m.active_articles().size(), 1u);
    EXPECT_EQ(m.active_articles()[0].slot, 2);
    // A slot past the end of a short block holds no article.
    Merchandise cut{std::vector<std::uint8_t>(m.bytes.begin(), m.bytes.begin() + 200), 1};
    // The slot starts at byte 160 and its presence byte survives the cut, but the record would end
    // at 240, so a partial slot counts as empty.
    EXPECT_EQ(cut.article_summary(2).state, 2);
}

TEST(Merchandise, OptionsAndDiscount) {
    Merchandise m{std::vector<std::uint8_t>(kBlockSize), 1};
    m.set_first_option(true);
    m.set_fan_discount(-7);
    m.set_article_options(1, 25, 1);
    EXPECT_TRUE(m.first_option());
    EXPECT_FALSE(m.second_option());
    EXPECT_EQ(get32(m.bytes, 3204), 1);
    EXPECT_EQ(m.fan_discount(), -7);
    EXPECT_EQ(m.bytes[81], 1);
    put32(m.bytes, 3216, 4'321);
    EXPECT_EQ(m.summary_amount(), 4'321);
    // Writes past a short block are skipped, reads there give 0.
    Merchandise tiny{std::vector<std::uint8_t>(10), 1};
    tiny.set_second_option(true);
    tiny.set_article_options(5, 1, 1);
    EXPECT_EQ(tiny.bytes, std::vector<std::uint8_t>(10));
    EXPECT_FALSE(tiny.second_option());
    EXPECT_EQ(tiny.summary_amount(), 0);
}

TEST(Merchandise, DropArticle) {
    Merchandise m = with_article(1, 2);
    m.bytes[80 * 6] = 1;
    put16(m.bytes, 80 * 6 + 2, 2);
    m.bytes[80 * 7] = 1;
    put16(m.bytes, 80 * 7 + 2, 3);
    // Slots 1 and 6 both hold kind 2. One call drops just the lowest of them, and the last call of
    // this test reaches slot 6.
    EXPECT_TRUE(m.drop_article(kCatalogue, 2));
    EXPECT_EQ(m.bytes[80], 0);
    // Reading 32 bits from the slot's start puts the kind, at bytes 2 and 3, in the upper half.
    EXPECT_EQ(get32(m.bytes, 80) >> 16, 2);  // the slot's other bytes stay
    EXPECT_EQ(m.bytes[80 * 6], 1);
    EXPECT_EQ(m.bytes[3298 + 2], 2);
    EXPECT_FALSE(m.drop_article(kCatalogue, 3));  // fixed
    EXPECT_EQ(m.bytes[80 * 7], 1);
    EXPECT_FALSE(m.drop_article(kCatalogue, 1));  // none in the range
    EXPECT_TRUE(m.drop_article(kCatalogue, 2));
    EXPECT_EQ(m.bytes[80 * 6], 0);
}

TEST(Merchandise, ExpandText) {
    Merchandise m{std::vector<std::uint8_t>(kBlockSize), 1};
    // The hex escape ends at the n, which is no hex digit; a letter from a to f there would be
    // taken into it.
    const std::string name_one = "M\xFCnchen";  // ISO 8859-1
    std::copy(name_one.begin(), name_one.end(), m.bytes.begin() + 3228);
    std::fill(m.bytes.begin() + 3258, m.bytes.begin() + 3288, 'x');  // 30 bytes, no NUL
    struct Case {
        std::string text;
        int year;
        std::string want;
    };
    // A % without a digit behind it is copied alone and scanning resumes at the next character, so
    // %%2 gives a % and then the club. The unused mark %3 vanishes, and %1 and %5 stay empty while
    // the values at 3,224 and 3,226 are 0.
    for (const Case& c : std::vector<Case>{
             {"plain 100%", 1996, "plain 100%"},
             {"no marks", 1996, "no marks"},
             {"a%3b", 1996, "ab"},
             {"end %", 1996, "end %"},
             {"%x%%2", 1996, "%x%Club"},
             {"%2 vs %4", 1996, "Club vs Rival"},
             {"[%1][%5]", 1996, "[][]"},
             {"design %7", 1994, "design 1"},
             {"design %7", 1997, "design 2"},
             {"design %7", 2010, "design 5"},
         }) {
        EXPECT_EQ(merchandise::expand_text(m, c.text, "Club", "Rival", c.year), c.want) << c.text;
    }
    put16(m.bytes, 3224, 1);
    put16(m.bytes, 3226, 1);
    // The stored name is converted to UTF-8, and the unterminated one stops at its 30 bytes.
    EXPECT_EQ(merchandise::expand_text(m, "[%1][%5]", "", "", 1996), "[M\u00fcnchen][" + std::string(30, 'x') + "]");
}

TEST(Merchandise, BlocksOfTheWorld) {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> block(kBlockSize);
    block[0] = 1;
    b.blocks.push_back({"0xa32860[1]", block});
    b.blocks.push_back({"local_a8", {3, 0, 1, 0, 9}});
    World w = b.world();

    Team t;
    EXPECT_FALSE(merchandise::load_block(w, t).has_value());
    testkit::put_u8(t, 149, 5);
    EXPECT_FALSE(merchandise::load_block(w, t).has_value());
    testkit::put_u8(t, 149, 1);  // block 0 is not in the save
    EXPECT_FALSE(merchandise::load_block(w, t).has_value());
    // Byte 149 of the team counts from 1, so 2 selects the block with index 1.
    testkit::put_u8(t, 149, 2);
    auto m = merchandise::load_block(w, t);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->n, 2);
    EXPECT_EQ(m->bytes, block);

    m->set_first_option(true);
    m->bytes.resize(kBlockSize + 10, 7);  // the longer copy writes only what the block holds
    m->store_block(w, m->n);
    ASSERT_NE(w.block("0xa32860[1]"), nullptr);
    EXPECT_EQ(w.block("0xa32860[1]")->size(), kBlockSize);
    EXPECT_EQ(get32(*w.block("0xa32860[1]"), 3204), 1);

    // The bytes are read as little-endian 16-bit pairs, and the odd fifth byte is dropped.
    EXPECT_EQ(merchandise::base_values(w), (std::vector<std::uint16_t>{3, 1}));
    EXPECT_TRUE(merchandise::base_values(World{}).empty());
}

// A forged block and text of a megabyte each: every operation stays a small multiple of a pass
// over them.
TEST(Merchandise, LargeForgedInputsStayCheap) {
    Merchandise m{std::vector<std::uint8_t>(1 << 20, 0xFF), 1};
    // Clearing the flag byte lets order_all process all forty slots; left at 0xFF they would be
    // skipped and the run would measure little.
    for (int slot = 0; slot < 40; ++slot) m.bytes[80 * static_cast<std::size_t>(slot) + 1] = 0;
    std::string text(1 << 20, '%');
    // Odd positions give the digits 1, 3, 5, 7 and 9, so the text is made of marks from end to
    // end.
    for (std::size_t i = 1; i < text.size(); i += 2) text[i] = static_cast<char>('0' + i % 10);
    const std::vector<std::uint16_t> delivery(1 << 19, 4);
    // Beside a plain pass over the forged block, in this process (the text and the delivery list
    // are of the same size): the text is expanded once and the slots are held to their forty.
    std::string out;
    const double ratio = testkit::cost_ratio_to_plain_pass(m.bytes, [&] {
        // Ordering and dropping change the block, so each run needs a fresh copy to do the same
        // work.
        Merchandise work = m;
        out = merchandise::expand_text(work, text, "C", "R", 2000);
        (void)work.order_all(kCatalogue, delivery, 100'000);
        for (const ArticleSummary& s : work.active_articles()) (void)work.sale_price(kCatalogue, s);
        (void)work.drop_article(kCatalogue, 0);
    });
    EXPECT_LT(ratio, 200.0);  // about 4 optimised, 33 with the sanitizers
    // A two-character mark can yield at most a 30-byte name whose characters take two bytes each
    // in UTF-8: 60 bytes for 2, or 30 times the text.
    EXPECT_LE(out.size(), text.size() * 30);
}

}  // namespace
}  // namespace qz
