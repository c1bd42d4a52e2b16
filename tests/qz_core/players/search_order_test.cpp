/*
 * Pins down the exact results of the search option lookup, of editing a search order block, and of
 * loading the market rule tables from an executable image. An order is a block of bytes taken from
 * a manager's record, changed through the set_order functions and stored back. Access outside a
 * block is expected to end the program, while an image without the needed bytes gives an error
 * value.
 */
#include "qz_core/players/search_order.hpp"

#include <gtest/gtest.h>

#include "qz_core/world/rules/market.hpp"
#include "support/pe_builder.hpp"

namespace qz {
namespace search_order_tests {

using Bytes = std::vector<std::uint8_t>;

SearchTables tables() {
    SearchTables t;
    // Key 16 is present with an empty list and must return that empty list; only a key without an
    // entry, such as 15, falls back to default_list.
    t.option_lists = {{14, {3, 1, 4}}, {16, {}}};
    t.default_list = {1, 2, 3, 4, 5, 6, 7, 8};
    return t;
}

TEST(SearchTables, OptionsByKeyWithTheDefaultForOtherKeys) {
    const SearchTables t = tables();
    EXPECT_EQ(dremlor::options_for(t, 14), (Bytes{3, 1, 4}));
    EXPECT_EQ(dremlor::options_for(t, 16), Bytes{});  // a list that began with 255
    EXPECT_EQ(dremlor::options_for(t, 15), t.default_list);
    EXPECT_EQ(dremlor::options_for(t, -14), t.default_list);
}

TEST(SearchOrder, NameIsEncodedLossilyAndCutTo19Bytes) {
    struct Case {
        const char* name;
        std::string text;
        Bytes expected;  // bytes 4..23
    };
    const Case cases[] = {
        {"cut", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
                                                   'P', 'Q', 'R', 'S', 0}},
        {"lossy", "M\xC3\xBCller \xE2\x82\xAC\xCE\xA9!", Bytes{'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0x80, '!', 0, 0, 0, 0, 0,
                                                                0, 0, 0, 0, 0, 0}},
        {"empty", "", Bytes(20, 0)},
    };
    for (const Case& c : cases) {
        dremlor::SearchOrder order;
        // The 0xEE fill shows that the rest of the 20-byte name field is zeroed after a short
        // name, and that its neighbours, bytes 3 and 24, stay untouched.
        order.fill(0xEE);
        dremlor::set_order_name(order, c.text);
        EXPECT_EQ(Bytes(order.begin() + 4, order.begin() + 24), c.expected) << c.name;
        EXPECT_EQ(order[3], 0xEE) << c.name;
        EXPECT_EQ(order[24], 0xEE) << c.name;
    }
    // The curly quote has a code of its own (0x93); the emoji has none and is dropped without a
    // substitute. The literal is split because the hex escape would otherwise take the b as
    // another digit.
    EXPECT_EQ(encode_cp1252_lossy("a\xE2\x80\x9C" "b\xF0\x9F\x98\x80"), (Bytes{'a', 0x93, 'b'}));
}

TEST(SearchOrder, FieldsKindAndRecordRoundTrip) {
    Manager m;
    for (std::size_t i = 0; i < dremlor::kOrderSize; ++i) m.bytes[dremlor::kOrderOffset + i] = static_cast<std::uint8_t>(i);
    dremlor::SearchOrder order = dremlor::search_order(m);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[679], static_cast<std::uint8_t>(679));

    dremlor::set_order_kind(order, 0x0302);
    // Field offsets count from byte 4 of the order, so offset 30 lands in bytes 34 and 35, low
    // byte first.
    dremlor::set_order_u16(order, 30, 1);
    dremlor::set_order_u32(order, 40, 100);
    dremlor::set_order_u32(order, 672, 0xA1B2C3D4);  // the last field that fits
    EXPECT_EQ(dremlor::order_u32(order, 40), 100u);
    EXPECT_EQ(dremlor::order_u32(order, 672), 0xA1B2C3D4u);
    EXPECT_EQ(order[0], 0x02);
    EXPECT_EQ(order[1], 0x03);
    EXPECT_EQ(order[34], 1);
    EXPECT_EQ(order[35], 0);

    dremlor::store_search_order(order, m);
    EXPECT_EQ(dremlor::search_order(m), order);
    EXPECT_EQ(m.bytes[dremlor::kOrderOffset - 1], 0);

    // A record too short for the order reads as zeros.
    const Bytes short_record(7283, 9);
    EXPECT_EQ(dremlor::search_order(short_record), dremlor::SearchOrder{});
}

TEST(SearchOrderDeathTest, AccessesOutsideTheBlockEndTheProgram) {
    dremlor::SearchOrder order{};
    // A u32 at 673 would need byte 4 + 673 + 3 = 680, one past the last byte 679; the u16 at 675
    // reaches for the same byte.
    EXPECT_DEATH(dremlor::order_u32(order, 673), "search order");
    EXPECT_DEATH(dremlor::set_order_u16(order, 675, 1), "search order");
    Bytes small(23);
    EXPECT_DEATH(dremlor::set_order_name(small, "x"), "search order");
    Bytes one(1);
    EXPECT_DEATH(dremlor::set_order_kind(one, 1), "search order");
    Bytes record(7283);
    EXPECT_DEATH(dremlor::store_search_order(order, record), "search order");
}

// The market rule tables: the step pairs end before the first pair whose second word is 0.
TEST(MarketRules, StepsEndBeforeAPairWithSecondWordZero) {
    testkit::PeBuilder pe(0x400000);
    pe.section(0x876000, 0x3000, 0x3000);
    // The third pair (5, 0) ends the list, so (7, 8) and the later pairs are left out although
    // their second words are not 0.
    const std::uint32_t words[16] = {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (std::uint32_t i = 0; i < 16; ++i) pe.poke_u32(0x878C68 + 4 * i, words[i]);
    for (std::uint32_t i = 0; i < 5; ++i) pe.poke_u32(0x878C50 + 4 * i, 10 + i);
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    const auto rules = market::load_rules(*image);
    ASSERT_TRUE(rules);
    using P = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(rules->steps, (std::vector<P>{{1, 2}, {3, 4}}));
    EXPECT_EQ(rules->grades, (std::vector<std::uint32_t>{10, 11, 12, 13, 14}));

    for (std::uint32_t i = 0; i < 16; ++i) pe.poke_u32(0x878C68 + 4 * i, i + 1);
    auto full = ExeImage::parse(pe.build());
    ASSERT_TRUE(full);
    EXPECT_EQ(market::load_rules(*full)->steps.size(), 8u);

    // The grade table read past the file's data fails with that address.
    testkit::PeBuilder cut(0x400000);
    // The file data stops at 0x876000 + 0x2C58 = 0x878C58, so the step table at 0x878C68 has no
    // bytes in the file.
    cut.section(0x876000, 0x2C58, 0x3000);
    auto cut_image = ExeImage::parse(cut.build());
    ASSERT_TRUE(cut_image);
    const auto failed = market::load_rules(*cut_image);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "0x878c68 is not in the executable's file");
}

}  // namespace search_order_tests
}  // namespace qz
