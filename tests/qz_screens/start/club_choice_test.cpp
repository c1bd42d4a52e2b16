// The club choice of the new-game setup (dialogs 304 and 352) over a small base data: the home
// country 0 ("Deutschland", nation 2) has six leagues of three clubs each, country 3 ("England",
// nation 6) two leagues, and the foreign nations add "Brasilien" (nation 9).
#include "qz_screens/screens/start/setup/club.hpp"

#include <gtest/gtest.h>

#include "qz_screens/screens/start/setup/setup.hpp"
#include "qz_screens/start/rig.hpp"

namespace qz {
namespace club_choice_test {

using namespace screens::start::setup::club;
using testkit::DialogBuilder;
using testkit::kCancel;
using testkit::kDone;
using testkit::kStay;
using testkit::ScreenRig;
using testkit::with_id;
using Kind = rch::ControlKind;

// Club numbers run on through the whole country, three to a league, so league k counted from 0
// holds clubs 3k to 3k + 2: "DE Liga 3" has DE 6, DE 7 and DE 8. The tests tell from these names
// which club a row stands for.
CountryData club_country(std::uint16_t nation, std::size_t leagues, const std::string& prefix) {
    CountryData country;
    country.nation_id = nation;
    for (std::size_t k = 0; k < leagues; ++k) {
        LeagueData league;
        league.name = fmt::format("{} Liga {}", prefix, k + 1);
        for (std::uint32_t c = 0; c < 3; ++c) {
            const auto number = static_cast<std::uint32_t>(country.clubs.size());
            league.clubs.push_back(number);
            ClubEntry club;
            club.name = fmt::format("{} {}", prefix, number);
            country.clubs.push_back(club);
        }
        country.leagues.push_back(std::move(league));
    }
    return country;
}

// Countries sit in slots and carry a nation id of their own, so slot 0 finds its name under 2 and
// slot 3 under 6. The first season year is a parameter because the number of home leagues offered
// depends on it.
std::shared_ptr<const BaseData> club_base(std::int32_t first_year = 1999) {
    auto base = std::make_shared<BaseData>();
    base->data_files.first_season_year = first_year;
    base->data_files.nation_names.assign(14, "");
    base->data_files.nation_names[2] = "Deutschland";
    base->data_files.nation_names[6] = "England";
    base->data_files.nation_names[9] = "Brasilien";
    base->data_files.nation_names[13] = "Albanien";  // neither a country nor a foreign nation
    base->data_files.countries[0] = club_country(2, 6, "DE");
    base->data_files.countries[3] = club_country(6, 2, "EN");
    base->data_files.foreign_nations = {9};
    return base;
}

rch::DialogTemplate club_dialog() {
    DialogBuilder builder("Vereinswahl");
    builder.text("Trainer %d: %s");
    with_id(builder, Kind::List{}, kLeagueList, {}, {0, 0, 200, 200});
    with_id(builder, Kind::List{}, kClubList, {}, {220, 0, 420, 200});
    builder.button(1, 1272).button(2, 1260);
    return builder.build();
}

rch::DialogTemplate nation_dialog(std::uint16_t cancel_picture = 1260) {
    DialogBuilder builder("Nationalteam");
    builder.text("Trainer %d: %s");
    with_id(builder, Kind::List{}, kNationList, {}, {0, 0, 200, 200});
    builder.button(1, 1272).button(2, cancel_picture);
    return builder.build();
}

// Country 3 stays switched on as a further country even when it is passed as home, which lets a
// test check that the home country is not listed twice.
NewGameSetup two_humans(std::uint64_t home = 0) {
    NewGameSetup setup;
    setup.humans.assign(2, screens::start::setup::default_human());
    setup.humans[0].first_name = "Anna";
    setup.humans[1].first_name = "Bernd";
    setup.main_country = home;
    setup.further_countries[3] = true;
    setup.further_countries[5] = true;  // absent from the base data: no rows
    return setup;
}

// The setup must be in the state before open(), since the screen fills its lists from it there.
// The references from leagues() and clubs() point into the current view; fetch them again after
// another open(), which replaces that view.
struct ClubRig : ScreenRig {
    explicit ClubRig(std::int32_t first_year = 1999, NewGameSetup setup = two_humans())
        : ScreenRig(std::make_unique<ClubChoice>(), club_dialog(), club_base(first_year)) {
        state.setup = std::move(setup);
        open();
    }
    std::vector<std::string>& leagues() { return state_of<widget::List>(kLeagueList).items; }
    std::vector<std::string>& clubs() { return state_of<widget::List>(kClubList).items; }
    Transition pick_league(std::size_t row) { return send(ev::Row{index_of(kLeagueList), row}); }
    Transition pick_club(std::size_t row) { return send(ev::Row{index_of(kClubList), row}); }
    Transition ok() { return send(ev::Click{index_of(1)}); }
};

TEST(ClubChoice, OffersTheHomeLeaguesThenTheTopLeagueOfEachFurtherCountry) {
    struct Case {
        std::int32_t first_year;
        std::uint64_t home;
        std::size_t home_leagues;
    };
    // The first case offers only 4 of the 6 home leagues, plus one row for England, which makes 5.
    // With England at home the rows are its 2 leagues and the top league of country 0, so 3.
    for (const Case c : {Case{2000, 0, 4}, Case{1999, 0, 6}, Case{2001, 3, 2}}) {
        NewGameSetup setup = two_humans(c.home);
        setup.further_countries[0] = c.home != 0;
        ClubRig rig(c.first_year, setup);
        const auto& rows = rig.leagues();
        ASSERT_EQ(rows.size(), c.home_leagues + 1) << c.first_year << " " << c.home;
        // league_rows runs parallel to the list; an entry pairs a country slot with a league index
        // inside that country.
        EXPECT_EQ(rig.state.setup.league_rows.size(), rows.size());
        EXPECT_EQ(rig.state.setup.league_rows.front(), (std::pair<std::uint64_t, std::uint64_t>{c.home, 0}));
        if (c.home == 0) {
            EXPECT_EQ(rows.front(), "DE Liga 1");
            EXPECT_EQ(rows.back(), "EN Liga 1 (England)");
            EXPECT_EQ(rig.state.setup.league_rows.back(), (std::pair<std::uint64_t, std::uint64_t>{3, 0}));
        } else {
            EXPECT_EQ(rows.back(), "DE Liga 1 (Deutschland)");
        }
    }
}

TEST(ClubChoice, FillsTheManagerTextsAndTheHomeTopLeagueClubs) {
    ClubRig rig;
    EXPECT_EQ(rig.view.control_text(0), "Trainer 1: Anna");
    // No row has been picked yet: opening alone fills in the clubs of the first league row.
    EXPECT_EQ(rig.clubs(), (std::vector<std::string>{"DE 0", "DE 1", "DE 2"}));
    EXPECT_EQ(rig.state.setup.club_rows, (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(rig.pick_league(2), kStay);
    EXPECT_EQ(rig.clubs(), (std::vector<std::string>{"DE 6", "DE 7", "DE 8"}));
    // The six home leagues take rows 0 to 5, so row 6 is the first further country.
    rig.pick_league(6);  // England's top league
    EXPECT_EQ(rig.clubs(), (std::vector<std::string>{"EN 0", "EN 1", "EN 2"}));
}

TEST(ClubChoice, AClubTakenByAnEarlierManagerIsNotOfferedAgain) {
    ClubRig rig;
    rig.pick_club(1);
    EXPECT_EQ(rig.ok(), kDone);
    const HumanSetup& first = rig.state.setup.humans[0];
    EXPECT_TRUE(first.choose_club);
    EXPECT_EQ(first.club_country, 0u);
    EXPECT_EQ(first.club, 1u);

    // The same state is opened again, so the first manager's club stays stored while the view is
    // built anew.
    rig.state.setup.current_human = 1;
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Trainer 2: Bernd");
    EXPECT_EQ(rig.clubs(), (std::vector<std::string>{"DE 0", "DE 2"}));
    // Row 1 now shows DE 2, because DE 1 dropped out and the row below it moved up.
    rig.pick_club(1);
    rig.ok();
    EXPECT_EQ(rig.state.setup.humans[1].club, 2u);  // the row's club, not the row

    // Back with the first manager, only the entries before him count.
    rig.state.setup.current_human = 0;
    rig.open();
    EXPECT_EQ(rig.clubs(), (std::vector<std::string>{"DE 0", "DE 1", "DE 2"}));
}

TEST(ClubChoice, TheStartValueFollowsTheLeaguePosition) {
    struct Case {
        std::size_t league_row;
        std::uint64_t country;
        std::int32_t start;
    };
    // What counts is the league's index within its country: 9 for the top league, 6 for the
    // second, 3 for the third and still 3 for the sixth. Row 6 gives 9 again, because the English
    // league there has index 0.
    for (const Case c : {Case{0, 0, 9}, Case{1, 0, 6}, Case{2, 0, 3}, Case{5, 0, 3}, Case{6, 3, 9}}) {
        ClubRig rig;
        // The league goes first, since picking it refills the club list that the next row refers
        // to.
        rig.pick_league(c.league_row);
        rig.pick_club(0);
        EXPECT_EQ(rig.ok(), kDone);
        const HumanSetup& human = rig.state.setup.humans[0];
        EXPECT_EQ(human.level, c.start) << c.league_row;
        EXPECT_EQ(human.club_country, c.country) << c.league_row;
    }
}

TEST(ClubChoice, WithoutBothChoicesOrPastTheEntriesNothingIsStored) {
    {
        ClubRig rig;
        // Cleared by hand, so the case does not depend on what open() preselects.
        rig.state_of<widget::List>(kClubList).selected.reset();
        EXPECT_EQ(rig.ok(), kDone);
        EXPECT_FALSE(rig.state.setup.humans[0].choose_club);
        EXPECT_EQ(rig.state.setup.humans[0].level, 2);
    }
    {
        NewGameSetup setup = two_humans();
        // Two humans have the indexes 0 and 1, so 2 points just past them, and both open() and OK
        // have to cope with that.
        setup.current_human = 2;
        ClubRig rig(1999, setup);
        EXPECT_EQ(rig.ok(), kDone);
        for (const HumanSetup& human : rig.state.setup.humans) EXPECT_FALSE(human.choose_club);
    }
    {
        // A country without data offers nothing; the club list keeps what it showed.
        NewGameSetup setup = two_humans(5);
        ClubRig rig(1999, setup);
        EXPECT_EQ(rig.leagues(), (std::vector<std::string>{"EN Liga 1 (England)"}));
        EXPECT_TRUE(rig.clubs().empty());
        EXPECT_EQ(rig.send(ev::Click{rig.index_of(2)}), kCancel);
    }
}

// The text table supplies the label of the first row, the one for no team. As in ClubRig, the
// setup is in place before open().
struct NationRig : ScreenRig {
    explicit NationRig(std::uint16_t cancel_picture = 1260)
        : ScreenRig(std::make_unique<NationChoice>(), nation_dialog(cancel_picture), club_base(),
                    {{kNoNationText, "kein Nationalteam"}}) {
        state.setup = two_humans();
        open();
    }
    std::vector<std::string>& rows() { return state_of<widget::List>(kNationList).items; }
    Transition ok() { return send(ev::Click{index_of(1)}); }
};

TEST(NationChoice, OffersNoTeamThenTheNationsByNameWithoutTakenOnes) {
    NationRig rig;
    // The order is by name, not by id: the nations here are 9, 2 and 6. Nation 13 would sort
    // before them, so its absence shows that a name in the table is not enough for a row.
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"kein Nationalteam", "Brasilien", "Deutschland", "England"}));
    rig.send(ev::Row{rig.index_of(kNationList), 2});
    EXPECT_EQ(rig.ok(), kDone);
    EXPECT_EQ(rig.state.setup.humans[0].national_team, 1);
    EXPECT_EQ(rig.state.setup.humans[0].nation, 2);

    rig.state.setup.current_human = 1;
    rig.open();
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"kein Nationalteam", "Brasilien", "England"}));
    // The pair holds the national_team value and the nation id that belong to the row, here 1 and
    // 6 for England.
    EXPECT_EQ(rig.state.setup.nation_rows.back(), (std::pair<std::uint8_t, std::uint16_t>{1, 6}));
}

TEST(NationChoice, OkWithoutASelectionStoresNoNationalTeam) {
    NationRig rig;
    // An earlier choice is put in first, so the test shows that OK clears it and does not merely
    // leave a default.
    rig.state.setup.humans[0].national_team = 1;
    rig.state.setup.humans[0].nation = 9;
    rig.state_of<widget::List>(kNationList).selected.reset();
    EXPECT_EQ(rig.ok(), kDone);
    EXPECT_EQ(rig.state.setup.humans[0].national_team, 0);
}

TEST(NationChoice, AnOkPictureOnControlTwoCancels) {
    // Control 2 gets the picture that control 1 carries as OK, yet the click cancels: the id
    // decides, not the picture. The row picked before it is not stored either.
    NationRig rig(1272);
    rig.send(ev::Row{rig.index_of(kNationList), 1});
    EXPECT_EQ(rig.send(ev::Click{rig.index_of(2)}), kCancel);
    EXPECT_EQ(rig.state.setup.humans[0].national_team, 0);
}

}  // namespace club_choice_test
}  // namespace qz
