// The merchandise dialogs 56, 57 and 372, served by the real registry over the small club world
// of finance_rig.hpp: the club's block holds a scarf (slot 0) and a fixed pennant (slot 2), the
// catalogue comes from two rows of the executable's merchandise table.
#include <gtest/gtest.h>

#include "qz_core/finances/merchandise.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/screens/finances/merchandise.hpp"
#include "finance_rig.hpp"

namespace qz {
namespace merchandise_screens_test {

namespace merch = screens::merchandise;
using finance_rig::Rig;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Has to reach past the highest field these tests write, the 32-bit value at 3216 that ends at
// byte 3220.
constexpr std::size_t kBlockSize = 3400;
constexpr std::uint16_t kMonth = 9;  // the month whose option factor is 3

// Starts from the shared finance base and replaces the merchandise table and the month factors. A
// row's position is the article's kind, so the scarf is kind 0 and the pennant kind 1; the last
// value of a row, 1 for the pennant, marks an article that cannot be taken out.
std::shared_ptr<BaseData> merch_base() {
    std::shared_ptr<BaseData> base = finance_rig::base();
    // Words: 2 purchase, 3 base price (hundredths), 0 name text, 1 picture, 4 flags.
    base->rules.merchandise = {MerchandiseRow{1'000, 2'000, 900, 77, 0}, MerchandiseRow{500, 1'500, 901, 78, 1}};
    // Thirteen entries let a month number from 1 to 12 index the table directly. Each factor is 1
    // except that of kMonth, so a booked amount three times the plain price shows that the current
    // month was looked up.
    base->rules.market_tables.months = std::vector<std::uint8_t>(13, 1);
    base->rules.market_tables.months[kMonth] = 3;
    return base;
}

// Builds the club's block with two of its slots filled. Slot 1 stays zero and serves later as the
// empty slot, so list rows and slot numbers differ: row 1 of the list is slot 2.
std::vector<std::uint8_t> merch_block() {
    std::vector<std::uint8_t> b(kBlockSize, 0);
    // A slot takes 80 bytes: the mark that it is in use at 0, the kind at 2 and the units in stock
    // at 12. Slot 2 therefore starts at byte 160 and its units lie at 172. Other fields, such as
    // the markup and the sales, stay zero.
    const auto slot = [&](int s, std::int16_t kind, std::int32_t units) {
        const std::size_t at = 80 * static_cast<std::size_t>(s);
        b[at] = 1;
        le::put_u16(&b[at + 2], static_cast<std::uint16_t>(kind));
        le::put_u32(&b[at + 12], static_cast<std::uint32_t>(units));
    };
    slot(0, 0, 100);
    slot(2, 1, 40);
    return b;
}

// Takes the block by value and moves it into the world, so a test can change fields such as the
// fans' percentage first and pass its own version. Changes to the caller's vector after this call
// do not reach the world.
testkit::WorldBuilder merch_world(std::vector<std::uint8_t> block = merch_block()) {
    testkit::WorldBuilder b = finance_rig::builder();
    b.blocks.emplace_back(group_block_name(::qz::merchandise::kBlockAddress, 0), std::move(block));
    b.blocks.emplace_back("local_a8", std::vector<std::uint8_t>{1, 0, 2, 0});  // delivery slots of kinds 0, 1
    // The club's name replaces %2 in text 900, which turns "Schal %2" into "Schal Bonner" in the
    // list and in the article dialog.
    testkit::put_text(b.teams.at(finance_rig::kTeam), 20, "Bonner");
    put_u8(b.teams.at(finance_rig::kTeam), 258, 0x80);  // no rival
    // Selects entry 9 of the month factors, the one set to 3 in merch_base.
    put_u16(b.globals, 82 + 2, kMonth);
    return b;
}

// Appends a control made by `make` to `d` with the id.
template <typename Make> void merch_add(rch::DialogTemplate& d, std::uint16_t id, Make make) {
    // The builder makes a dialog of a single control, which is then taken out and given its id.
    // `make` has to add a control, because at(0) throws on an empty list; a second one would be
    // dropped.
    testkit::DialogBuilder b;
    make(b);
    rch::DialogControl c = b.build().controls.at(0);
    c.id = id;
    d.controls.push_back(std::move(c));
}

// Runs the dialog through the same patch step that the patch test checks, using a map with just
// this entry. The patch puts a caption in front, which moves the other controls up by one index,
// so tests must find controls by id through rig.index and not by their place in the builder.
rch::DialogTemplate merch_patched(std::uint16_t number, rch::DialogTemplate d) {
    rch::DialogMap map{{number, std::move(d)}};
    merch::patch_dialogs(map);
    return map[number];
}

// Holds the controls the tests of the range dialog read or operate. The order of the merch_add
// calls does not matter to them, since they address controls by id.
rch::DialogTemplate range_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Fanartikel").button(1, 1272).build();
    merch_add(d, merch::kArticles, [](auto& b) { b.list({0, 0, 400, 100}, 14, {rch::TabStop{255, 0, 24}}); });
    merch_add(d, merch::kFirstOption, [](auto& b) { b.check("Option A"); });
    merch_add(d, merch::kSecondOption, [](auto& b) { b.check("Option B"); });
    merch_add(d, merch::kFansSlider, [](auto& b) { b.slider(); });
    merch_add(d, merch::kStep, [](auto& b) { b.spin(); });
    // These texts start empty, so what a test reads from them was written by the screen.
    for (std::uint16_t id : {merch::kFansLabel, merch::kFansPercent, merch::kStepUnits, merch::kStepPercent}) {
        merch_add(d, id, [](auto& b) { b.text(""); });
    }
    // The buttons are built without an id, because merch_add assigns it afterwards.
    for (std::uint16_t id : {merch::kOrderAll, merch::kOrderOne, merch::kAccount}) {
        merch_add(d, id, [](auto& b) { b.button(std::nullopt, 7); });
    }
    // The text is a pattern that the screen fills at opening: with two articles it reads "2
    // Artikel".
    merch_add(d, merch::kArticleCount, [](auto& b) { b.text("%d Artikel"); });
    // The height of 60 enters the expected bars of the sales chart: the tallest is 50 high, ten
    // less than the control.
    merch_add(d, merch::kSalesChart,
              [](auto& b) { b.control(rch::ControlKind::Paint{}, rch::Rect{0, 0, 130, 60}); });
    return merch_patched(merch::kRangeDialog, std::move(d));
}

// The counterpart for a single article. Its chart is 50 high, so bars are measured against 40,
// again ten less than the control.
rch::DialogTemplate article_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Artikel").button(1, 1272).build();
    for (std::uint16_t id : {merch::kArticleName, merch::kUnits, merch::kBasePrice, merch::kPurchasePrice,
                             merch::kStepPrice}) {
        merch_add(d, id, [](auto& b) { b.text(""); });
    }
    // Unlike the empty texts above, this one has a wording of its own, which the screen keeps and
    // extends with a number, as in "Verkauft: 7".
    merch_add(d, merch::kChartTop, [](auto& b) { b.text("Verkauft:"); });
    merch_add(d, merch::kPriceStep, [](auto& b) { b.spin(); });
    merch_add(d, merch::kArticleFlag, [](auto& b) { b.check("Nicht nachbestellen"); });
    merch_add(d, merch::kDrop, [](auto& b) { b.button(std::nullopt, 7); });
    merch_add(d, merch::kArticleCancel, [](auto& b) { b.button(std::nullopt, 1260); });
    merch_add(d, merch::kArticleChart,
              [](auto& b) { b.control(rch::ControlKind::Paint{}, rch::Rect{0, 0, 170, 50}); });
    return merch_patched(merch::kArticleDialog, std::move(d));
}

// The five figures have consecutive ids from kAccountFigures on, so the test reads them as
// kAccountFigures plus 0 to 4.
rch::DialogTemplate account_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Konto").button(1, 1272).build();
    for (std::uint16_t k = 0; k < 5; ++k) {
        merch_add(d, static_cast<std::uint16_t>(merch::kAccountFigures + k), [](auto& b) { b.text(""); });
    }
    return merch_patched(merch::kAccountDialog, std::move(d));
}

// The keys match the name texts in the catalogue rows of merch_base; changing one side alone would
// lose the article names.
std::map<std::uint16_t, std::string> merch_texts() { return {{900, "Schal %2"}, {901, "Wimpel"}}; }

// A rig of one merchandise dialog over the merchandise world and catalogue.
Rig merch_rig(rch::DialogTemplate d, std::uint16_t number, const testkit::WorldBuilder& world = merch_world()) {
    Rig rig(std::move(d), number, world, merch_texts());
    // Replaces the game the rig was built with, so that the screens find the two catalogue rows
    // and month factors of merch_base. The rig's own text table is passed on, which keeps the
    // article names available.
    rig.game = Game{{}, {}, merch_base(), rig.text_table, {}};
    return rig;
}

::qz::merchandise::Merchandise work_of(const Rig& rig) {
    EXPECT_TRUE(rig.state.merchandise_work.has_value());
    return ::qz::merchandise::Merchandise{rig.state.merchandise_work.value_or(std::vector<std::uint8_t>{}), 1};
}

// Reads a signed 32-bit field of the club's record at a byte offset, such as 1376 for the cost of
// orders.
std::int32_t team_i32(Rig& rig, std::int64_t at) { return rig.team().get_at<records::I32>(at, "test"); }

// Gives the widget state of a control by id. There is nothing to refer to when no state is found,
// so after recording the failure it aborts the whole test program instead of returning an invalid
// reference.
template <typename T> T& merch_state(Rig& rig, std::uint16_t id) {
    T* s = screen::control_state<T>(rig.d, rig.view, id);
    if (s == nullptr) {
        ADD_FAILURE() << "no state of control " << id;
        std::abort();
    }
    return *s;
}

// Dialog 57 is left out of the map on purpose: patching must neither fail on it nor create an
// empty entry. The other two start with one button, so a size of 2 means that exactly one control
// was added, and index 0 shows that it went in front.
TEST(MerchandiseScreens, PatchPutsTheCaptionFirstAndSkipsMissingDialogs) {
    rch::DialogMap map{{56, testkit::DialogBuilder("Fanartikel").button(1).build()},
                       {372, testkit::DialogBuilder("Konto").button(1).build()}};
    merch::patch_dialogs(map);
    EXPECT_EQ(map.count(57), 0u);
    for (const auto& [number, title] : {std::pair{56, "Fanartikel"}, std::pair{372, "Konto"}}) {
        const rch::DialogTemplate& d = map.at(static_cast<std::uint16_t>(number));
        ASSERT_EQ(d.controls.size(), 2u);
        EXPECT_EQ(d.controls[0].id, merch::kCaption);
        EXPECT_EQ(d.controls[0].text, title);
        EXPECT_EQ(d.controls[0].rect.left, 8);
        EXPECT_EQ(d.controls[0].rect.bottom - d.controls[0].rect.top, 18);
    }
}

// Checks that a table row keeps its position as kind and that its values land in the right fields:
// the scarf's 1'000 and 2'000 hundredths are 10,00 to buy and 20,00 to sell.
TEST(MerchandiseScreens, CatalogueRowsGivePricesTextsPicturesAndTheFixedFlag) {
    const merch::Catalogue c = merch::article_catalogue(merch_base()->rules.merchandise);
    ASSERT_EQ(c.kinds.size(), 2u);
    EXPECT_EQ(c.kinds[0].unit_cost, 1'000);
    EXPECT_EQ(c.kinds[0].base_price, 2'000);
    EXPECT_EQ(c.kinds[0].fixed, 0);
    EXPECT_EQ(c.kinds[1].fixed, 1);
    EXPECT_EQ(c.texts, (std::vector<std::uint16_t>{900, 901}));
    EXPECT_EQ(c.pictures, (std::vector<std::uint16_t>{77, 78}));
}

// The slider runs from 0 to 100 with its middle at no change, so its value is the percentage plus
// 50: -50 gives 0, -1 gives 49 and 50 gives 100. The sign shows only in the label, a surcharge
// below zero and a discount from zero upwards, while the number is shown without it.
TEST(MerchandiseScreens, FansPercentSetsTheSliderAndItsLabel) {
    struct Case {
        std::int16_t percent;
        std::int32_t slider;
        const char* label;
        const char* shown;
    };
    for (const Case& c : {Case{-50, 0, "Zuschlag für Fans", "50%"}, Case{-1, 49, "Zuschlag für Fans", "1%"},
                          Case{0, 50, "Rabatt für Fans", "0%"}, Case{50, 100, "Rabatt für Fans", "50%"}}) {
        std::vector<std::uint8_t> block = merch_block();
        // The percentage is a signed 16-bit field. The cast keeps the bit pattern, so -1 is stored
        // as 0xFFFF and is read back as -1.
        le::put_u16(&block[3212], static_cast<std::uint16_t>(c.percent));
        Rig rig = merch_rig(range_dialog(), merch::kRangeDialog, merch_world(block));
        rig.open();
        EXPECT_EQ(merch_state<widget::Slider>(rig, merch::kFansSlider).value, c.slider) << c.percent;
        EXPECT_EQ(rig.text(merch::kFansLabel), c.label) << c.percent;
        EXPECT_EQ(rig.text(merch::kFansPercent), c.shown) << c.percent;
    }
}

TEST(MerchandiseScreens, OpenListsTheArticlesWithTheirFigures) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    rig.open();
    const auto& list = merch_state<widget::List>(rig, merch::kArticles);
    ASSERT_EQ(list.items.size(), 2u);
    // Name, purchase price, sale price, units now, on order, current sales, weekly, delivery slot.
    EXPECT_EQ(list.items[0], "Schal Bonner\t10,--\t20,--\t100\t0\t0\t0\t1");
    EXPECT_EQ(list.items[1], "Wimpel\t5,--\t15,--\t40\t0\t0\t0\t2");
    // Row values carry slot numbers, not row numbers, because the empty slot 1 has no row. Events
    // on a row need this value to reach the right article.
    EXPECT_EQ(list.row_values, (std::vector<std::uint64_t>{0, 2}));
    ASSERT_EQ(list.row_pictures.size(), 2u);
    EXPECT_EQ(list.row_pictures[1], (std::vector<std::pair<float, std::uint16_t>>{{24.0f, 78}}));
    // Opening selects no row, so ordering a single article needs a row event first.
    EXPECT_FALSE(list.selected.has_value());
    EXPECT_EQ(rig.text(merch::kArticleCount), "2 Artikel");
    EXPECT_EQ(rig.text(merch::kStepUnits), "500");
    // The step control opens at 3, which stands for 500 units; the order test relies on this
    // default.
    EXPECT_EQ(merch_state<widget::Spin>(rig, merch::kStep).value, 3);
}

// The percentage rises with the amount, from -20% at 50 units to 30% at 100,000. Step 3 is the
// neutral one at 0%, so an order at the default step costs exactly units times purchase price.
TEST(MerchandiseScreens, QuantityStepsShowTheirUnitsAndPercent) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    rig.open();
    struct Case {
        std::int32_t step;
        const char* units;
        const char* percent;
    };
    for (const Case& c : {Case{0, "50", "-20%"}, Case{2, "200", "-10%"}, Case{3, "500", "0%"}, Case{6, "5000", "10%"},
                          Case{7, "10000", "20%"}, Case{10, "100000", "30%"}}) {
        rig.handle(ev::SetValue{rig.index(merch::kStep), c.step});
        EXPECT_EQ(rig.text(merch::kStepUnits), c.units) << c.step;
        EXPECT_EQ(rig.text(merch::kStepPercent), c.percent) << c.step;
    }
}

TEST(MerchandiseScreens, TheFansSliderChangesTheCopyAndTheSalePrices) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    rig.open();
    // Slider 60 means 60 - 50 = 10 percent. The scarf's sale price falls from 2'000 to 1'800
    // hundredths, shown as "18,--", while its purchase price stays at "10,--".
    rig.handle(ev::SetValue{rig.index(merch::kFansSlider), 60});  // 10 % off for the fans
    EXPECT_EQ(work_of(rig).fan_discount(), 10);
    EXPECT_EQ(rig.text(merch::kFansPercent), "10%");
    EXPECT_EQ(merch_state<widget::List>(rig, merch::kArticles).items[0], "Schal Bonner\t10,--\t18,--\t100\t0\t0\t0\t1");
    // The world keeps its block until OK.
    EXPECT_EQ(::qz::merchandise::load_block(*rig.state.world, rig.team())->fan_discount(), 0);
}

// The cost goes straight to the club's record, while the ordered units are kept in the working
// copy. The two are therefore checked in different places, and no OK is clicked before the cost is
// read.
TEST(MerchandiseScreens, OrdersAreBookedOnTheClubAtOnce) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    // A start value other than zero shows that orders are added to the figure and do not replace
    // it: 1,000 + 5,000 = 6,000.
    put_i32(rig.team(), 1376, 1'000);
    rig.open();
    // 500 units of the scarf at 10,00 each, no quantity discount: 5,000, into delivery slot 1.
    rig.handle(ev::Row{rig.index(merch::kArticles), 0});
    EXPECT_EQ(rig.click(merch::kOrderOne), Transition{transition::Stay{}});
    EXPECT_EQ(team_i32(rig, 1376), 6'000);
    EXPECT_EQ(work_of(rig).article_summary(0).units_on_order, 500);
    EXPECT_EQ(merch_state<widget::List>(rig, merch::kArticles).items[0], "Schal Bonner\t10,--\t20,--\t100\t500\t0\t0\t1");
    // All: both articles (the pennant at 5,00 into slot 2), 5,000 + 2,500.
    rig.click(merch::kOrderAll);
    EXPECT_EQ(team_i32(rig, 1376), 13'500);
    EXPECT_EQ(work_of(rig).article_summary(2).units_on_order, 500);
}

// Opens the dialog with none, one or both options already bought, ticks whatever is still unticked
// and confirms. Only the options new since opening may be charged, so with the first one bought
// before, 20,000 x 3 = 60,000 remains.
TEST(MerchandiseScreens, OptionsCostTheMonthsFactorOnceOnOk) {
    struct Case {
        bool first_at_open;
        bool second_at_open;
        std::int32_t booked;
    };
    // Both newly ticked: (10,000 + 20,000) x 3; one of them bought before costs nothing again.
    for (const Case& c : {Case{false, false, 90'000}, Case{true, false, 60'000}, Case{true, true, 0}}) {
        std::vector<std::uint8_t> block = merch_block();
        // The two options are separate 32-bit flags, at 3204 and 3208 of the block.
        le::put_u32(&block[3204], c.first_at_open ? 1 : 0);
        le::put_u32(&block[3208], c.second_at_open ? 1 : 0);
        Rig rig = merch_rig(range_dialog(), merch::kRangeDialog, merch_world(block));
        put_i32(rig.team(), 1240, 5);
        rig.open();
        // An option bought earlier cannot be unticked again, hence its check box is disabled from
        // the start.
        EXPECT_EQ(merch_state<widget::Check>(rig, merch::kFirstOption).disabled, c.first_at_open);
        for (std::uint16_t id : {merch::kFirstOption, merch::kSecondOption}) {
            // Toggles only what is unticked, since a toggle on a ticked box would ask to remove
            // the option.
            if (!merch_state<widget::Check>(rig, id).checked) rig.handle(ev::CheckToggle{rig.index(id)});
        }
        EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
        EXPECT_EQ(team_i32(rig, 1240), 5 + c.booked) << c.first_at_open << c.second_at_open;
        const auto stored = ::qz::merchandise::load_block(*rig.state.world, rig.team());
        EXPECT_TRUE(stored->first_option() && stored->second_option());
        // OK stores the working copy in the world and then clears it, so a later opening starts
        // from the stored block.
        EXPECT_FALSE(rig.state.merchandise_work.has_value());
    }
}

// The first half moves the slider to 30, which is 30 - 50 = -20, and finds that value in the world
// after OK. The second half builds a rig without a club: there is no working copy, the percentage
// reads "0%", and both ordering and OK must cope with that.
TEST(MerchandiseScreens, OkWritesTheCopyBackAndWithoutAClubJustCloses) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    rig.open();
    rig.handle(ev::SetValue{rig.index(merch::kFansSlider), 30});
    rig.click(1);
    EXPECT_EQ(::qz::merchandise::load_block(*rig.state.world, rig.team())->fan_discount(), -20);

    Rig alone(range_dialog(), merch::kRangeDialog, merch_world(), merch_texts(), false);
    alone.open();
    EXPECT_FALSE(alone.state.merchandise_work.has_value());
    EXPECT_EQ(alone.view.control_text(alone.index(merch::kFansPercent)), "0%");
    alone.click(merch::kOrderAll);
    EXPECT_EQ(alone.click(1), Transition{transition::Close{answer::Done{}}});
}

TEST(MerchandiseScreens, SalesChartShowsTheLastEightValuesOldestFirst) {
    testkit::WorldBuilder world = merch_world();
    // The figures go into the builder's own record, so they must be written before the rig is made
    // from it.
    Extra& extra = world.extras.at(0);
    put_i16(extra, 8976, 11);
    // Eleven values, 1 to 11, lie four bytes apart from 8980 on, with their count at 8976. The
    // chart has room for eight, so 1 to 3 must drop out and 4 becomes the first bar.
    for (std::int32_t k = 0; k < 11; ++k) put_i32(extra, 8980 + 4 * static_cast<std::size_t>(k), k + 1);
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog, world);
    rig.open();
    const auto& fills = merch_state<widget::Paint>(rig, merch::kSalesChart).fills;
    ASSERT_EQ(fills.size(), 8u);
    // Values 4 to 11 over the largest, 11, in a control 60 high: heights value x 50 / 11.
    EXPECT_EQ(fills[0].x, 6);
    EXPECT_EQ(fills[0].height, 4 * 50 / 11);
    // Bars stand on a common base line at 61. With integer division the first is 200 / 11 = 18
    // high and starts at 43.
    EXPECT_EQ(fills[0].y, 61 - 4 * 50 / 11);
    EXPECT_EQ(fills[7].x, 114);
    EXPECT_EQ(fills[7].height, 50);
    EXPECT_EQ(fills[7].colour, (Rgba4{255, 102, 102, 255}));
}

// A value equal to a step fits it, as 2 and 50 show, and 26 goes up to 50. The value 100 gives
// 200, so 100 is not itself a step, and the smallest value tried, 1, already gets a scale of 2.
TEST(MerchandiseScreens, ChartScaleIsTheFirstRoundStepThatHoldsTheLargest) {
    for (const auto& [largest, scale] : {std::pair{7, 10}, std::pair{3, 5}, std::pair{2, 2}, std::pair{50, 50},
                                         std::pair{100, 200}, std::pair{1, 2}, std::pair{26, 50}}) {
        EXPECT_EQ(merch::chart_scale(largest), scale) << largest;
    }
}

// The last argument of the screen's event tells whether the row was activated a second time. The
// first activation only stays in the dialog; the second asks for the article dialog with slot 2,
// the value behind row 1.
TEST(MerchandiseScreens, ASecondActivationOfARowOpensTheArticle) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    rig.open();
    const std::size_t list = rig.index(merch::kArticles);
    // The screen is called directly here, so the view has to process the row event first to have
    // the row selected.
    rig.view.handle_event(rig.d, ev::Row{list, 1});
    ScreenContext c = rig.context();
    EXPECT_EQ(rig.screen().event(c, rig.view, ev::Row{list, 1}, false), Transition{transition::Stay{}});
    const Transition opened = rig.screen().event(c, rig.view, ev::Row{list, 1}, true);
    EXPECT_EQ(opened, (Transition{transition::Open{CycleRequest{merch::kArticleDialog, args::Number{2}}}}));
}

TEST(MerchandiseScreens, ArticleDialogSetsMarkupAndFlagOnOk) {
    Rig range = merch_rig(range_dialog(), merch::kRangeDialog);
    range.open();
    Rig rig = merch_rig(article_dialog(), merch::kArticleDialog);
    // Each rig has a shared state of its own, so the working copy made by the range dialog is
    // handed over by hand. The article dialog works on this copy and does not make one.
    rig.state.merchandise_work = range.state.merchandise_work;
    // A reference into the shared state: the fields set through it have to be in place before
    // open, which reads them to fill the dialog.
    std::vector<std::uint8_t>& copy = *rig.state.merchandise_work;
    le::put_u16(&copy[6], 10);        // the scarf's markup
    le::put_u32(&copy[40], 7);        // its earliest period's sales
    le::put_u32(&copy[32], 3);        // the current period's
    rig.open(args::Number{0});
    EXPECT_EQ(rig.text(merch::kArticleName), "Schal Bonner");
    EXPECT_EQ(rig.text(merch::kUnits), "100");
    EXPECT_EQ(rig.text(merch::kBasePrice), "20,--");
    EXPECT_EQ(rig.text(merch::kPurchasePrice), "10,--");
    // The price steps of 20,00: one per 50 hundredths, from 10,00 (markup -50) to 30,00.
    const auto steps = ::qz::merchandise::price_steps(2'000);
    const auto& spin = merch_state<widget::Spin>(rig, merch::kPriceStep);
    EXPECT_EQ(spin.max, static_cast<std::int32_t>(steps.size()) - 1);
    // The spin's value is an index into the price steps, not a price or a markup. A markup of 10
    // on 2'000 hundredths gives 2'200, shown as "22,--".
    EXPECT_EQ(steps[static_cast<std::size_t>(spin.value)].markup, 10);
    EXPECT_EQ(rig.text(merch::kStepPrice), "22,--");
    // The number is the largest single period, 7, and not the sum of 7 and 3.
    EXPECT_EQ(rig.text(merch::kChartTop), "Verkauft: 7");
    const auto& fills = merch_state<widget::Paint>(rig, merch::kArticleChart).fills;
    ASSERT_EQ(fills.size(), 2u);  // the earliest period and the current one; the rest sold nothing
    EXPECT_EQ(fills[0].x, 10);
    // The largest value 7 gets a chart scale of 10, so this bar is 40 * 7 / 10 = 28 high.
    EXPECT_EQ(fills[0].height, 40 * 7 / 10);
    EXPECT_EQ(fills[1].x, 150);
    EXPECT_FALSE(rig.view.states[rig.index(merch::kDrop)].hidden);

    // Step 0 is the lowest price: a markup of -50 halves 20,00 to 10,00.
    rig.handle(ev::SetValue{rig.index(merch::kPriceStep), 0});
    EXPECT_EQ(rig.text(merch::kStepPrice), "10,--");
    rig.handle(ev::CheckToggle{rig.index(merch::kArticleFlag)});
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    // The changes are read from the working copy, which is still there after this OK; the range
    // dialog is the one that writes it to the world and clears it.
    const auto summary = work_of(rig).article_summary(0);
    EXPECT_EQ(summary.markup, -50);
    EXPECT_EQ(summary.state, 1);
}

// Dropping asks through dialog 384 first. Cancel there leaves the article at state 0 and the
// dialog open, while Done sets state 2 and closes the article dialog as well.
TEST(MerchandiseScreens, ArticleDialogTakesAnArticleOutAfterYesButNeverAFixedOne) {
    Rig range = merch_rig(range_dialog(), merch::kRangeDialog);
    range.open();
    Rig rig = merch_rig(article_dialog(), merch::kArticleDialog);
    rig.state.merchandise_work = range.state.merchandise_work;
    rig.open(args::Number{0});
    EXPECT_EQ(rig.click(merch::kDrop), (Transition{transition::Open{CycleRequest{384, args::Text{3836}}}}));
    EXPECT_EQ(rig.back(answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(work_of(rig).article_summary(0).state, 0);
    rig.click(merch::kDrop);
    EXPECT_EQ(rig.back(answer::Done{}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(work_of(rig).article_summary(0).state, 2);

    // Opening the same rig again for the pennant must replace what the scarf left behind. Its kind
    // has the fixed flag, so the drop button is hidden.
    rig.open(args::Number{2});
    EXPECT_TRUE(rig.view.states[rig.index(merch::kDrop)].hidden);
    EXPECT_EQ(rig.click(merch::kArticleCancel), Transition{transition::Close{answer::Cancel{}}});
}

// Covers two ways of having nothing to show: no working copy at all, and a copy whose slot 1 is
// empty. In the second case OK still closes with Done and must leave the copy byte for byte as it
// was.
TEST(MerchandiseScreens, ArticleDialogWithoutCopyOrArticleShowsOnlyItsCaption) {
    Rig rig = merch_rig(article_dialog(), merch::kArticleDialog);
    rig.open(args::Number{0});
    EXPECT_EQ(rig.text(merch::kCaption), "Artikel");
    EXPECT_EQ(rig.text(merch::kArticleName), "");
    rig.state.merchandise_work = merch_block();
    rig.open(args::Number{1});  // an empty slot
    EXPECT_EQ(rig.text(merch::kUnits), "");
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.state.merchandise_work, merch_block());
}

// Four figures come from the club's record and the second from the working copy at 3216. The
// fourth is calculated: 9,000 - 4,000 = 5,000. Amounts in the thousands use text 2156 with
// thousands and remainder apart, so 9,000 gives "9 0"; 250 and 700 use text 2157 with a single
// number.
TEST(MerchandiseScreens, AccountShowsSalesOrdersAndTheirDifference) {
    Rig rig = merch_rig(account_dialog(), merch::kAccountDialog);
    put_i32(rig.team(), 1380, 9'000);
    put_i32(rig.team(), 1376, 4'000);
    put_i32(rig.team(), 1116, 700);
    std::vector<std::uint8_t> block = merch_block();
    le::put_u32(&block[3216], 250);
    rig.state.merchandise_work = block;
    rig.open();
    EXPECT_EQ(rig.text(merch::kAccountFigures), "2156 9 0");
    EXPECT_EQ(rig.text(merch::kAccountFigures + 1), "2157 250");
    EXPECT_EQ(rig.text(merch::kAccountFigures + 2), "2156 4 0");
    EXPECT_EQ(rig.text(merch::kAccountFigures + 3), "2156 5 0");
    EXPECT_EQ(rig.text(merch::kAccountFigures + 4), "2157 700");
    EXPECT_EQ(rig.click(1), Transition{transition::Close{answer::Done{}}});
}

// Plays the part of the article dialog: the range screen asks for it, the scarf is dropped from
// the working copy, and the answer comes back. The list must then be rebuilt from the changed
// copy, which leaves only the pennant.
TEST(MerchandiseScreens, ReturningFromTheArticleRefillsTheList) {
    Rig rig = merch_rig(range_dialog(), merch::kRangeDialog);
    rig.open();
    const std::size_t list = rig.index(merch::kArticles);
    rig.view.handle_event(rig.d, ev::Row{list, 0});
    ScreenContext c = rig.context();
    rig.screen().event(c, rig.view, ev::Row{list, 0}, true);
    ::qz::merchandise::Merchandise copy = work_of(rig);
    copy.drop_article(merch::article_catalogue(merch_base()->rules.merchandise).kinds, 0);
    // Stores the changed bytes explicitly, because work_of handed out a copy of its own.
    rig.state.merchandise_work = copy.bytes;
    EXPECT_EQ(rig.back(answer::Done{}), Transition{transition::Stay{}});
    EXPECT_EQ(merch_state<widget::List>(rig, merch::kArticles).items.size(), 1u);
}

}  // namespace merchandise_screens_test
}  // namespace qz
