// The rows of the opponent's squad list: cells, colours by line-up role and the scroll clamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/squad/opponent_list.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace opponent_list_test {

namespace cmp = screens::comparison;

DialogTemplate opponent_list_dialog(float height, std::uint8_t row_height) {
    DialogTemplate d = testkit::DialogBuilder("Gegner").build();
    DialogControl list;
    rch::ControlKind::List payload;
    payload.row_height = row_height;
    list.kind.payload = payload;
    list.id = cmp::kOpponentList;
    list.rect = {10, 10, 300, 10 + height};
    DialogControl text;
    text.kind.payload = rch::ControlKind::Text{};
    text.id = cmp::kOpponentList;  // a later control of the same id is never the list
    d.controls.push_back(std::move(list));
    d.controls.push_back(std::move(text));
    return d;
}

TEST(OpponentListRows, LeaveOutTheNinthCellAndColourByRole) {
    ClubOverview o;
    o.squad.resize(4);
    o.lineup.places[0] = 2;
    o.lineup.substitutes[3] = 0;
    o.lineup.substitutes[4] = 2;  // in both: the starting place decides
    const auto rows = cmp::opponent_list_rows(o, [](std::size_t i) {
        std::vector<std::string> cells;
        for (int c = 0; c < 11; ++c) cells.push_back(std::to_string(i) + char('a' + c));
        return cells;
    });
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[1], "1a\t1b\t1c\t1d\t1e\t1f\t1g\t1h\t1j\t1k");
    EXPECT_EQ(rows.colours, (std::vector<Rgb>{cmp::kSubstituteColour, cmp::kSquadColour, cmp::kStarterColour,
                                              cmp::kSquadColour}));
    EXPECT_EQ(cmp::kSubstituteColour, (Rgb{10, 10, 250}));
    EXPECT_EQ(cmp::kSquadColour, (Rgb{69, 147, 11}));
    const std::vector<std::string> short_row{"x", "y"};
    EXPECT_EQ(cmp::opponent_list_row(short_row), "x\ty");
}

TEST(OpponentListRows, FirstRowKeepsTheLastPageFull) {
    struct Case {
        float height;
        std::uint8_t row_height;
        std::size_t current, rows, first;
    };
    const std::vector<Case> cases{
        {140, 0, 30, 25, 15},  // ten rows of 14 visible: the last page starts at 15
        {140, 0, 5, 25, 5},    // scrolled within the rows: kept
        {140, 0, 8, 6, 0},     // fewer rows than fit: from the top
        {150, 20, 40, 20, 13}, // seven rows of 20 (150 / 20 rounded down)
    };
    for (const Case& c : cases) {
        const DialogTemplate d = opponent_list_dialog(c.height, c.row_height);
        EXPECT_EQ(cmp::opponent_list_first_row(c.current, c.rows, d.controls[0]), c.first) << c.rows;
    }
}

TEST(OpponentListRows, FillReplacesRowsAndClearsTheSelection) {
    const DialogTemplate d = opponent_list_dialog(140, 0);
    View view = View::make(d, 476);
    auto& list = std::get<widget::List>(view.states[0].widget);
    list.items.assign(40, "old");
    list.selected = 33;
    list.first_row = 30;
    cmp::OpponentListRows rows;
    for (int i = 0; i < 12; ++i) {
        rows.rows.push_back("row " + std::to_string(i));
        rows.colours.push_back(i < 11 ? cmp::kStarterColour : cmp::kSquadColour);
    }
    cmp::fill_opponent_list(d, view, rows);
    EXPECT_EQ(list.items, rows.rows);
    EXPECT_FALSE(list.selected.has_value());
    ASSERT_EQ(list.row_colours.size(), 12u);
    EXPECT_EQ(list.row_colours[11], cmp::kSquadColour);
    EXPECT_EQ(list.row_values, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(list.first_row, 2u);
    EXPECT_EQ(view.control_text(1), "");  // the text of the same id is left alone
}

}  // namespace opponent_list_test
}  // namespace qz
