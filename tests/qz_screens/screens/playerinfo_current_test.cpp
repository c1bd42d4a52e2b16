// The current page of the player information (dialog 399) for players of the squad rig's club:
// contract and money only for the game's own players, the contract end and years, countries and
// flags, the value bars and the character lines.
#include <gtest/gtest.h>

#include "qz_screens/screens/squad/playerinfo.hpp"
#include "squad_rig.hpp"

namespace qz {
namespace playerinfo_current_test {

namespace pi = screens::playerinfo;
using squad_rig::SquadRig;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Builds the dialog in memory, one control per id that the page fills. Four texts carry their own
// wording: "bis %s (%s)" is the pattern of the contract line, and "ausgeliehen" and "verfügbar"
// are what the tests expect to remain or be replaced. The three bars are 50 pixels high.
DialogTemplate current_page_dialog() {
    testkit::DialogBuilder b("Aktuell");
    const auto text = [&](std::uint16_t id, std::string own = {}) {
        b.control(rch::ControlKind::Text{}, {0, 0, 100, 14}, id, std::move(own));
    };
    for (std::uint16_t id : {4825, 4826, 4827, 4971, 4972, 4973, 4974, 4828, 4829, 4830, 6032, 6015, 4847, 4848, 4849,
                             4878, 4831, 4832, 4833, 5842, 4834, 4835, 4836, 4837, 4838, 4839, 4840, 4841, 4842, 4843,
                             4846, 6230, 6244, 6249, 6246, 6247, 6248}) {
        text(id);
    }
    text(6026, "Kapitän");
    text(4844, "bis %s (%s)");
    text(4845, "ausgeliehen");
    text(4850, "verfügbar");
    for (std::uint16_t id : {5495, 5494, 5493}) b.control(rch::ControlKind::Static{}, {0, 0, 10, 50}, id);
    for (std::uint16_t id : {5481, 5033, 6207, 6418, 5829, 5830, 5482, 5483, 5484}) {
        b.control(rch::ControlKind::Static{}, {0, 0, 20, 20}, id);
    }
    return b.build();
}

// Adds the text tables and country names that the page looks up to the squad rig. Call page()
// before text() or picture(): both read the dialog of page_game, which is empty until then.
struct CurrentRig : SquadRig {
    CurrentRig() {
        ScreenTextTables& t = base->rules.screen_texts;
        for (std::uint16_t k = 0; k < 11; ++k) t.ids_8a84b8.push_back(static_cast<std::uint16_t>(6000 + k));
        t.ids_88885c = {6020, 6021, 6022, 6023};
        t.ids_8a8538 = {6030, 6031, 6032, 6033, 6034};
        t.ids_888aa4 = {3100, 3101, 3102, 3103, 3104};
        // Entries 2 and 3 get strings in page(), so two and three years appear in words, while 5
        // years goes through "%d Jahre".
        t.ids_8a8468 = {6040, 6041, 6042, 6043};  // years texts up to three only
        base->data_files.nation_names.assign(120, "");
        base->data_files.nation_names[5] = "Elbia";
        base->data_files.nation_names[116] = "Weit";
    }
    // Page 399 of the player at squad row `row`, freshly filled.
    View page(std::size_t row = 0) {
        // Starts the game only once, so a test may call start() itself, change the overview and
        // then still get its change on the page.
        if (!game) start();
        rch::DialogMap dialogs;
        dialogs[399] = current_page_dialog();
        std::map<std::uint16_t, std::string> texts = squad_rig::rig_texts();
        for (const auto& [id, s] : std::initializer_list<std::pair<std::uint16_t, std::string>>{
                 {1028, "ja"}, {1029, "nein"}, {1587, "%d Jahre"}, {6042, "zwei Jahre"}, {6043, "drei Jahre"}, {2504, "kein Preis"},
                 {4086, "normal"}, {2276, "Pass"}, {4186, "ruhig"}, {4187, "hitzig"}, {6020, "F0"}, {6021, "F1"},
                 {6022, "F2"}, {6023, "F3"}, {2487, "verdeckt"}, {4183, "gesperrt"}, {2359, "gesperrt"}}) {
            texts[id] = s;
        }
        // Replaces the Game of an earlier page() call, which ends the life of its dialogs. Keep no
        // reference into a template across two calls.
        page_game.emplace(std::filesystem::path{}, std::move(dialogs), base, std::move(texts),
                          std::map<std::uint16_t, std::string>{});
        const DialogTemplate& t = *page_game->dialog(399);
        ScreenContext context{*page_game, t, state};
        View view = View::make(t, 399);
        const pi::PageEntry entries[] = {{pi::PageEntry::SquadRow, row}};
        pi::refresh(context, view, entries, 0);
        return view;
    }
    std::string text(const View& view, std::uint16_t id) const {
        return view.control_text(squad_rig::rig_index(*page_game->dialog(399), id));
    }
    // The reference points into the View, so the caller must hold the View in a variable while
    // using it.
    const std::optional<Picture>& picture(const View& view, std::uint16_t id) const {
        return view.states.at(squad_rig::rig_index(*page_game->dialog(399), id)).as<widget::Static>()->picture;
    }
    std::optional<Game> page_game;
};

TEST(PlayerCurrentPage, ContractAndMoneyOnlyForTheGamesOwnPlayers) {
    // The ids lie on both sides of the border: 16999 is the last one with contract data, and 17000
    // and 17001 get dashes.
    for (const std::uint16_t id : {16999, 17000, 17001}) {
        CurrentRig rig;
        Player& p = rig.add(id);
        put_u16(p, 304, 50);
        put_u16(p, 318, 0x1000);
        const View view = rig.page();
        const bool real = id <= 16999;
        for (const std::uint16_t control : {4834, 4835, 4836, 4837, 4838, 4839, 4840, 4841, 4842, 4843}) {
            // Compares two truth values, so it demands a dash for the upper ids and equally
            // forbids one for 16999.
            EXPECT_EQ(rig.text(view, control) == "-", !real) << id << " " << control;
        }
        EXPECT_EQ(rig.text(view, 4846), "") << id;
        EXPECT_EQ(rig.text(view, 4845), "") << id;
        EXPECT_EQ(rig.text(view, 4850), "verfügbar") << id;
        if (real) {
            // Money is stored in thousands: the 50 at offset 304 reads 50.000.
            EXPECT_EQ(rig.text(view, 4834), "50.000");
            EXPECT_EQ(rig.text(view, 4838), "nein");
            EXPECT_EQ(rig.text(view, 4839), "ja");
            EXPECT_EQ(rig.text(view, 4842), "kein Preis");
            EXPECT_EQ(rig.text(view, 4844), "bis 30.6.2000 (zwei Jahre)");
        } else {
            EXPECT_EQ(rig.text(view, 4844), "") << id;
        }
    }
}

TEST(PlayerCurrentPage, ContractEndAndYears) {
    struct Case {
        std::int32_t years;  // last year - season year
        const char* text;
    };
    // The line never shows an end before the season year 1998: -2 would give 1996 but reads 1998
    // with 0 years. Later ends are shown as they are, so 5 gives 2003.
    const Case cases[] = {
        {-2, "bis 30.6.1998 (0 Jahre)"},
        {3, "bis 30.6.2001 (drei Jahre)"},
        {5, "bis 30.6.2003 (5 Jahre)"},
        {11, "bis 30.6.2009 (11 Jahre)"},
    };
    for (const Case& c : cases) {
        CurrentRig rig;
        Player& p = rig.add(21);
        put_u16(p, 316, static_cast<std::uint16_t>(squad_rig::kRigYear + c.years));
        EXPECT_EQ(rig.text(rig.page(), 4844), c.text) << c.years;
    }
    CurrentRig blocked;
    // 0x180 sets bits 7 and 8. The contract line and the availability text then both read
    // "gesperrt", and 4845 keeps its own text, which is blank for the players of the first test.
    put_u16(blocked.add(21), 318, 0x180);
    const View view = blocked.page();
    EXPECT_EQ(blocked.text(view, 4844), "gesperrt");
    EXPECT_EQ(blocked.text(view, 4845), "ausgeliehen");
    EXPECT_EQ(blocked.text(view, 4850), "gesperrt");
}

TEST(PlayerCurrentPage, CountriesAndFlags) {
    CurrentRig rig;
    Player& p = rig.add(21);
    // Country number 130 lies beyond the 120 names and is shown with flag 116.
    put_u8(p, 517, 130);
    put_u8(p, 610, 0x10);
    const View one = rig.page();
    ASSERT_TRUE(rig.picture(one, 5829));
    EXPECT_EQ(std::get<source::Archive>(rig.picture(one, 5829)->source).name, "klein/Flag116.bmp");
    EXPECT_FALSE(rig.picture(one, 5830));
    EXPECT_EQ(rig.text(one, 6244), "Pass");  // no second country: the mark moves up
    EXPECT_EQ(rig.text(one, 6249), "");

    put_u8(rig.player(21), 517, 5);
    put_u8(rig.player(21), 518, 116);
    const View two = rig.page();
    EXPECT_EQ(rig.text(two, 6230), "Elbia");
    EXPECT_EQ(rig.text(two, 6244), "Weit");
    EXPECT_EQ(rig.text(two, 6249), "Pass");
    EXPECT_EQ(std::get<source::Archive>(rig.picture(two, 5830)->source).name, "klein/Flag116.bmp");
}

TEST(PlayerCurrentPage, ValueShareAndConditionBars) {
    struct Case {
        std::int32_t partial;
        std::int32_t condition;
        const char* share;
        std::uint16_t condition_picture;
    };
    // The share is the partial value divided by 100 and held within 0 to 100: 12000 gives 100, -50
    // gives 0 and 3000 gives 30. The picture depends on the condition: 59, 75 and 80 fall into
    // three different bands.
    const Case cases[] = {{12000, 75, "100", 2653}, {-50, 80, "0", 2655}, {3000, 59, "30", 2654}};
    for (const Case& c : cases) {
        CurrentRig rig;
        rig.add(21);
        // The overview row can only be replaced once the game has started, and page() then leaves
        // it alone.
        rig.start();
        rig.overview().squad_values[0] = LineupPlayer{5000, {c.partial, 0, 0}, c.condition, 10, 0, 0};
        const View view = rig.page();
        EXPECT_EQ(rig.text(view, 4848), c.share);
        EXPECT_EQ(rig.text(view, 4849), std::to_string(c.condition));
        const auto& bar = rig.picture(view, 5493);
        ASSERT_TRUE(bar) << c.condition;
        EXPECT_EQ(std::get<source::Graphic>(bar->source).number, c.condition_picture);
    }
}

TEST(PlayerCurrentPage, FootAndCharacter) {
    struct Case {
        std::uint8_t byte_610;
        std::uint32_t flags_400;
        const char* foot;
        const char* character;
    };
    // Bits 2 and 3 of byte 610 choose the foot: 0 gives F1 and 2 gives F2. The low two bits choose
    // the character: 2 is "ruhig", 3 is "hitzig" and 0 leaves it blank. Two flags at offset 400
    // shift that: 0x10000 turns 3 into "ruhig", and 0x400 turns 2 into "hitzig".
    const Case cases[] = {
        {0x00, 0, "F1", ""},           {0x08 | (2 << 2), 0, "F2", ""}, {0x02, 0, "F1", "ruhig"},
        {0x03, 0, "F1", "hitzig"},     {0x03, 0x10000, "F1", "ruhig"}, {0x02, 0x400, "F1", "hitzig"},
    };
    for (const Case& c : cases) {
        CurrentRig rig;
        Player& p = rig.add(21);
        put_u8(p, 610, c.byte_610);
        put_u32(p, 400, c.flags_400);
        const View view = rig.page();
        // The braces make an int of the byte, which the failure message would otherwise print as a
        // character.
        EXPECT_EQ(rig.text(view, 4831), c.foot) << int{c.byte_610};
        EXPECT_EQ(rig.text(view, 4833), c.character) << int{c.byte_610} << " " << c.flags_400;
    }
}

}  // namespace playerinfo_current_test
}  // namespace qz
