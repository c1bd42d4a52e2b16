// The job offer screens 99, 103, 102 and 104, served by the real registry: one human without a
// club and two offers from clubs of country 0 ("Aachen", "Bonn"). Money texts show their parts
// ("T2156 1.005") so that a test sees the tier, the sign and the zero fill.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <memory>
#include <string>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/season_start.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/jobs.hpp"
#include "finance_rig.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace job_screens_test {

namespace jobs = screens::jobs;

// Only the second club gets figures, so a test that finds them on screen knows that the screen
// read club 1 and not the club at index 0.
std::shared_ptr<BaseData> jobs_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(2);
    country.clubs[0].name = "Aachen";
    country.clubs[1].name = "Bonn";
    country.clubs[1].figure_19 = 2;
    country.clubs[1].figure_15 = 9;
    // Lies between -5,000,001 and -2,000,001, which give texts 1479 and 1480 in the money class
    // test, so the offer list shows 1480, "sehr arm".
    country.clubs[1].figure_13 = -3'000'000;
    country.clubs[1].figure_22 = 0x0B;  // low bits 3
    country.clubs[1].figure_21 = 77;
    LeagueData first;
    first.name = "Liga A";
    LeagueData second;
    second.name = "Liga B";
    country.leagues = {first, second};
    base->data_files.countries[0] = std::move(country);
    // Both tables are indexed by the present role and hold the next one. The ends point at
    // themselves (role_down[0] is 0, role_up[11] is 11), so stepping past either end stays there.
    base->rules.jobs.role_up = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11};
    base->rules.jobs.role_down = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return base;
}

// Most texts carry their own id or a telling word, so an expected string also proves which id was
// looked up. In the amount texts %c takes the sign. The expected strings for positive amounts
// start without a blank, so the place of the missing sign does not show.
std::map<std::uint16_t, std::string> jobs_texts() {
    std::map<std::uint16_t, std::string> t = {
        {2157, "%c T2157 %d"},  {2156, "%c T2156 %d.%03d"}, {2155, "%c T2155 %d,%02d"},
        {4262, "keine Jahre"},  {1032, "ein Jahr"},           {1027, "%1 Jahre"},
        {1028, "ja"},           {1029, "nein"},               {1030, "Bedingungen"},
        {1042, "Vorstand 2"},   {1481, "arm"},                {1480, "sehr arm"},
        {3658, "Art 3"},        {1517, "T1517"},              {2488, "T2488"},
        {1069, "Rolle 0"},      {1070, "Rolle 1"},            {1545, "Willkommen V1"},
    };
    return t;
}

// The demands equal the club's terms, so a round on an untouched offer leaves the mood alone.
// Tests that want a quarrel raise a demand themselves. League 1 is "Liga B", the second league,
// which tells a correct lookup from a default of 0.
JobOffer jobs_offer(std::uint64_t club) {
    JobOffer o;
    o.nation_row = 0;
    o.club_slot = club;
    o.league = 1;
    o.club_terms = {1'100, 200, 300, 4'000, 50};
    o.demands = o.club_terms;
    o.recorded_demands = o.club_terms;
    o.offered_years = 2;
    o.demanded_years = 2;
    o.open = true;
    return o;
}

// Builds a throwaway dialog with one control and copies that control out, so that single controls
// can be appended to a dialog with ids of the test's choice.
rch::DialogControl jobs_control(rch::ControlKind::Payload payload, std::uint16_t id, std::string text = {}) {
    rch::DialogControl c = testkit::DialogBuilder().control(std::move(payload), {0, 0, 60, 14}, id, std::move(text)).build().controls[0];
    return c;
}

// The builder's order fixes the indexes: the button is control 0, which ev::Click{0} presses, and
// the next three get their ids below. Inserting a control before them would shift both. The texts
// "c" and "Drei" are there to be blanked by the screen.
rch::DialogTemplate offers_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Angebote").button(1, 1272).options({"a", "b", "c"}).options({"Start", "x", "Drei"}).picture_area().build();
    d.controls[1].id = jobs::kOfferChoice;
    d.controls[2].id = jobs::kOfferActions;
    d.controls[3].id = jobs::kOfferPicture;
    // The order of these ids does not matter, because the tests find the controls by id through
    // control_index.
    for (std::uint16_t id : {2042, 2045, 2046, 2047, 2048, 2050, 2049, 2051, 2052, 2053, 2054, 2055, 2056, 2057, 2058, 2059, 2060}) {
        d.controls.push_back(jobs_control(rch::ControlKind::Text{}, id));
    }
    return d;
}

// Controls 0 and 1 come from the builder and get their ids by position. The others are appended
// with their id already set.
rch::DialogTemplate talks_dialog() {
    rch::DialogTemplate d = testkit::DialogBuilder("Verhandlung").options({"Runde", "Annehmen"}).picture_area().build();
    d.controls[0].id = jobs::kTalksChoice;
    d.controls[1].id = jobs::kTalksCrest;
    d.controls.push_back(jobs_control(rch::ControlKind::Anim{}, jobs::kMoodMeter));
    d.controls.push_back(jobs_control(rch::ControlKind::Button{0, 0}, 2));
    for (std::uint16_t id = 2079; id <= 2103; ++id) {
        // 2080 and 2081 are added as spins below. A text with the same id would make the lookup by
        // id ambiguous, and a spin event could go to the wrong kind of control.
        if (id == 2080 || id == 2081 || id == 2101) continue;
        d.controls.push_back(jobs_control(rch::ControlKind::Text{}, id));
    }
    for (std::uint16_t id : {2080, 2110, 2111, 2112, 2081, 2108, 2109}) d.controls.push_back(jobs_control(rch::ControlKind::Spin{}, id));
    return d;
}

// Drives a single screen without a host or a second thread. Events pass through the view to the
// screen, and the returned transition goes straight to the test. Nothing acts on a transition, so
// a screen that answered Close can still be sent further events.
struct JobsRig {
    rch::DialogTemplate d;
    // The game holds no dialogs of its own here, since context() hands the template `d` to the
    // screen directly.
    Game game{Game{{}, {}, jobs_base(), jobs_texts(), {}}};
    SharedState state;
    View view;
    ScreenRegistry screens = registry::screen_registry();
    std::uint16_t dialog;

    JobsRig(rch::DialogTemplate dialog_template, std::uint16_t number) : d(std::move(dialog_template)), dialog(number) {
        state.game.emplace();
        // A fixed seed makes whatever a screen draws from the generator the same on each run.
        state.game->rng = GameRng::from_seed(11);
        HumanManager h;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        h.job_offers = {jobs_offer(0), jobs_offer(1)};
        state.game->humans.push_back(h);
        view = View::make(d, number);
    }
    DialogScreen& screen() { return finance_rig::served(screens, dialog); }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    // Makes a fresh view, so selections and texts of an earlier opening are gone, while the offers
    // in `state` keep their changes. Tests use this to open a dialog again, or on another offer.
    void open(const DialogArgs& args) {
        view = View::make(d, dialog);
        ScreenContext c = context();
        screen().open(c, view, args);
    }
    // The id must exist in the dialog, because the result is dereferenced without a check.
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    // The view sees the event first and may change a control's state, such as the selected item.
    // Only if it reports the event as handled does the screen get it. Otherwise the answer is Stay
    // without the screen being asked.
    Transition handle(const UiEvent& event) {
        if (!view.handle_event(d, event)) return transition::Stay{};
        ScreenContext c = context();
        return screen().event(c, view, event, false);
    }
    Transition spin(std::uint16_t id, bool up) { return handle(ev::SpinStep{index(id), static_cast<std::uint8_t>(up ? 1 : 0)}); }
    Transition tick(float dt) {
        ScreenContext c = context();
        return screen().tick(c, view, dt);
    }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    // Refers into the offer list itself, so writes change what the screen sees at its next event.
    // The reference holds only while the list is not resized.
    JobOffer& offer(std::size_t k) { return state.game->humans[0].job_offers[k]; }
    widget::Anim& meter() { return *view.states[index(jobs::kMoodMeter)].as<widget::Anim>(); }
};

TEST(JobScreens, AmountTextsRoundTowardZeroAndPickTheirTier) {
    const Game game{{}, {}, jobs_base(), jobs_texts(), {}};
    // Amounts are cut toward zero to steps of 5: 1,004 becomes 1,000 and -1,007 becomes -1,005. At
    // 4 and -3 nothing is left, and -3 loses its minus too. Millions show two decimals, also cut:
    // 12,345,678 gives 12,34. The smallest 64-bit number is included because its magnitude does
    // not fit the signed type, so a plain negation would overflow.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {4, "T2157 0"},
        {1'004, "T2156 1.000"},
        {-1'007, "- T2156 1.005"},
        {12'345'678, "T2155 12,34"},
        {-3, "T2157 0"},
        {std::numeric_limits<std::int64_t>::min(), "- T2155 9223372036854,77"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(jobs::amount_text(game, amount), expected) << amount;
}

TEST(JobScreens, AmountWidthsPadWithZerosAndRefuseAnythingButDigits) {
    // A width pads with zeros even without a leading 0, and a plus flag adds no sign. A width that
    // is not a number, or is absurdly large, is dropped, so "%99999d" gives "5" and not a huge
    // string. The second placeholder gets 0 for the amount 5, and a lone percent sign at the end
    // stays.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%03d", "005"}, {"%+4d", "0005"}, {"%x3d", "5"}, {"%99999d", "5"}, {"%d/%d", "5/0"}, {"50%", "50%"},
    };
    for (const auto& [text, expected] : cases) {
        const Game game{{}, {}, jobs_base(), {{2157, text}}, {}};
        EXPECT_EQ(jobs::amount_text(game, 5), expected) << text;
    }
}

TEST(JobScreens, CountTextsAndMeterFrames) {
    const Game game{{}, {}, jobs_base(), jobs_texts(), {}};
    EXPECT_EQ(jobs::count_text(game, 0), "keine Jahre");
    EXPECT_EQ(jobs::count_text(game, 1), "ein Jahr");
    EXPECT_EQ(jobs::count_text(game, 4), "4 Jahre");
    // The meter has frames 0 to 59, and moods beyond either end are held there: -5 gives 0 and 40
    // gives 59. The steps are not even, as mood 4 stands at 15, 6 at 23 and 7 at 24.
    EXPECT_EQ(jobs::meter_frame(7), 24u);
    EXPECT_EQ(jobs::meter_frame(6), 23u);
    EXPECT_EQ(jobs::meter_frame(-5), 0u);
    EXPECT_EQ(jobs::meter_frame(40), 59u);
    // Returns a text id, not the text, so ids absent from jobs_texts() can be checked here as
    // well.
    EXPECT_EQ(jobs::money_class_text(-5'000'001), 1479);
    EXPECT_EQ(jobs::money_class_text(-2'000'001), 1480);
    EXPECT_EQ(jobs::money_class_text(-1), 1481);
    EXPECT_EQ(jobs::money_class_text(1'999'999), 1482);
    EXPECT_EQ(jobs::money_class_text(5'000'000), 1484);
}

// Slot 9 lies beyond the two clubs and nation row 7 has no country loaded. Both give an empty
// label and are not left out, so the index of a label remains the index of its offer.
TEST(JobScreens, OfferLabelsNameTheOfferingClubs) {
    const Game game{{}, {}, jobs_base(), jobs_texts(), {}};
    JobOffer unknown = jobs_offer(9);
    JobOffer elsewhere = jobs_offer(0);
    elsewhere.nation_row = 7;
    const std::vector<JobOffer> offers = {jobs_offer(1), unknown, elsewhere};
    EXPECT_EQ(jobs::offer_labels(offers, game), (std::vector<std::string>{"Bonn", "", ""}));
}

TEST(JobScreens, OfferListShowsOpenOffersAndTheChosenOnesTerms) {
    JobsRig rig(offers_dialog(), jobs::kOffersDialog);
    // Offer 0 is closed and there is no third offer. Both entries end up blank and disabled, for
    // different reasons, and "Bonn" keeps index 1.
    rig.offer(0).open = false;
    rig.open(args::Job{1});
    const auto* choice = rig.view.states[rig.index(jobs::kOfferChoice)].as<widget::Options>();
    EXPECT_EQ(choice->texts, (std::vector<std::string>{"", "Bonn", ""}));
    EXPECT_EQ(choice->disabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(choice->selected, 1);
    const auto* actions = rig.view.states[rig.index(jobs::kOfferActions)].as<widget::Options>();
    EXPECT_TRUE(actions->disabled[2]);
    EXPECT_EQ(actions->texts[2], "");
    EXPECT_EQ(rig.text(2042), "Bonn (Liga B)");
    // 1,100 falls in the thousands tier: 1 and a remainder of 100, joined as "1.100".
    EXPECT_EQ(rig.text(2045), "T2156 1.100");
    EXPECT_EQ(rig.text(2051), "2");
    EXPECT_EQ(rig.text(2053), "Vorstand 2");
    EXPECT_EQ(rig.text(2054), "77");
    EXPECT_EQ(rig.text(2055), "Fans???");
    EXPECT_EQ(rig.text(2056), "sehr arm");
    EXPECT_EQ(rig.text(2057), "Art 3");
    // The "3" comes from the low bits of 0x0B, so the higher set bit must have been masked off.
    const auto* picture = rig.view.states[rig.index(jobs::kOfferPicture)].as<widget::Static>();
    ASSERT_TRUE(picture->picture);
    EXPECT_EQ(picture->picture->source, PictureSource(source::Graphic{2632}));
}

TEST(JobScreens, OfferListAnswersChoiceQuestionAndCancel) {
    JobsRig rig(offers_dialog(), jobs::kOffersDialog);
    rig.open(args::Job{0});
    // This choice has to come before the first action below: the list was opened on offer 0, and
    // the answer Choice{1} proves that the action reports the current selection.
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kOfferChoice), 1}), Transition(transition::Stay{}));
    EXPECT_EQ(rig.text(2042), "Bonn (Liga B)");
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kOfferActions), 1}), Transition(transition::Stay{}));
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kOfferActions), 0}), Transition(transition::Close{answer::Choice{1}}));
    // The button does not leave at once but opens dialog 384 as a question. Its answer comes back
    // through returned(): Cancel keeps the list open, while Done closes it with Cancel as the
    // list's own answer.
    EXPECT_EQ(rig.handle(ev::Click{0}), Transition(transition::Open{CycleRequest{384, args::Text{5001}}}));
    ScreenContext c = rig.context();
    EXPECT_EQ(rig.screen().returned(c, rig.view, answer::Cancel{}), Transition(transition::Stay{}));
    EXPECT_EQ(rig.screen().returned(c, rig.view, answer::Done{}), Transition(transition::Close{answer::Cancel{}}));
}

TEST(JobScreens, FirstTalksSetCeilingsThatStopTheDemandSpins) {
    JobsRig rig(talks_dialog(), jobs::kTalksDialog);
    // With no years and no first demand set, the opening has to raise the years to 1, and the spin
    // below starts from the bottom of its scale.
    rig.offer(1).demanded_years = 0;
    rig.offer(1).demands[0] = 0;
    rig.open(args::Job{1});
    ASSERT_TRUE(rig.offer(1).ceilings);
    // Each ceiling is three times the club's term, for instance 3 * 1,100 = 3,300 and 3 * 50 =
    // 150.
    EXPECT_EQ(*rig.offer(1).ceilings, (JobTerms{3'300, 600, 900, 12'000, 150}));
    EXPECT_EQ(rig.offer(1).demanded_years, 1);
    EXPECT_EQ(rig.text(jobs::kTalksClub), "Bonn");
    EXPECT_EQ(rig.text(jobs::kTalksLeague), "Liga B");
    // Forty steps are more than the scale needs to reach the ceiling, so the result shows where
    // the spin stops and not how far it was turned.
    for (int k = 0; k < 40; ++k) rig.spin(2080, true);
    // 3,300 in units of 100 is 33, whose highest scale step is 30.
    EXPECT_EQ(rig.offer(1).demands[0], 3'000);
    EXPECT_EQ(rig.text(2083), "T2156 3.000");
    rig.spin(2080, false);
    // One step down from 30 is 25, so the steps follow a scale with growing gaps and not a fixed
    // amount.
    EXPECT_EQ(rig.offer(1).demands[0], 2'500);
    // Nine steps up from 1 would give 10; the years stop at 5.
    for (int k = 0; k < 9; ++k) rig.spin(jobs::kYearsSpin, true);
    EXPECT_EQ(rig.offer(1).demanded_years, 5);
    rig.spin(jobs::kRoleSpin, true);
    EXPECT_EQ(rig.offer(1).demanded_role, 1u);
    EXPECT_EQ(rig.text(2079), "Rolle 1");
    // The ceilings stay as they were set at the first opening.
    rig.offer(1).club_terms[0] = 9'000;
    rig.open(args::Job{1});
    EXPECT_EQ((*rig.offer(1).ceilings)[0], 3'300);
}

TEST(JobScreens, TalksToggleTermsAcceptAndLeave) {
    JobsRig rig(talks_dialog(), jobs::kTalksDialog);
    rig.open(args::Job{0});
    EXPECT_EQ(rig.handle(ev::ControlClick{rig.index(jobs::kDemandA)}), Transition(transition::Stay{}));
    EXPECT_EQ(rig.offer(0).demanded_option_a, 1);
    EXPECT_EQ(rig.text(jobs::kDemandA), "ja");
    rig.handle(ev::ControlClick{rig.index(jobs::kDemandB)});
    EXPECT_TRUE(rig.offer(0).demanded_option_b);
    // Accepting needs no round before it and does not count as one, so `rounds` is still 0.
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kTalksChoice), 1}), Transition(transition::Close{answer::Done{}}));
    EXPECT_EQ(rig.offer(0).rounds, 0);
    EXPECT_EQ(rig.handle(ev::Click{rig.index(2)}), Transition(transition::Close{answer::Cancel{}}));
}

TEST(JobScreens, MeterShowsTheMoodAndARoundPastFourteenBreaksOff) {
    JobsRig rig(talks_dialog(), jobs::kTalksDialog);
    rig.offer(0).annoyance = 7;
    rig.open(args::Job{0});
    EXPECT_EQ(rig.meter().current, 24u);
    EXPECT_EQ(rig.meter().frames.size(), 60u);
    EXPECT_EQ(rig.meter().frames.front(), 1620);

    // Demands equal to the club's terms in a first round leave the mood where it is.
    rig.offer(1).annoyance = 14;
    rig.open(args::Job{1});
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kTalksChoice), 0}), Transition(transition::Stay{}));
    EXPECT_EQ(rig.offer(1).annoyance, 14);
    EXPECT_TRUE(rig.offer(1).open);
    // A demand far above the club's raises it past 14: the club breaks off.
    rig.offer(1).demands[0] = 100 * rig.offer(1).club_terms[0];
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kTalksChoice), 0}), Transition(transition::Close{answer::Cancel{}}));
    EXPECT_GE(rig.offer(1).annoyance, 15);
    EXPECT_FALSE(rig.offer(1).open);
}

TEST(JobScreens, MeterMovesOneFrameEveryStepToItsTarget) {
    JobsRig rig(talks_dialog(), jobs::kTalksDialog);
    rig.offer(0).annoyance = 4;
    rig.open(args::Job{0});
    rig.handle(ev::Item{rig.index(jobs::kTalksChoice), 0});  // mood stays 4: target frame 15
    // Set after the round, which gives the meter its target. Starting at 11 leaves four frames to
    // 15, and the fifth tick shows that the meter rests there and does not run past it.
    rig.meter().current = 11;
    const std::vector<std::size_t> frames = {12, 13, 14, 15, 15};
    for (const std::size_t expected : frames) {
        rig.tick(0.03f);
        EXPECT_EQ(rig.meter().current, expected);
    }
    // A shorter tick at the target must not move the meter either.
    rig.tick(0.01f);
    EXPECT_EQ(rig.meter().current, 15u);
}

TEST(JobScreens, WelcomeNamesTheNewClubAndTheNoticeClosesOnAClick) {
    rch::DialogTemplate welcome = testkit::DialogBuilder("Willkommen").text("Hallo %s!", jobs::kWelcomeText).build();
    JobsRig rig(welcome, jobs::kWelcomeDialog);
    rig.open(args::Plain{});
    EXPECT_EQ(rig.text(jobs::kWelcomeText), "Hallo %s!");  // without a club it stays as it is
    rig.state.game->humans[0].has_club = 1;
    rig.state.game->humans[0].club = 1;
    rig.open(args::Plain{});
    // The %s is replaced by text 1545, "Willkommen V1"; only its beginning is checked.
    EXPECT_NE(rig.text(jobs::kWelcomeText).find("Hallo Willkommen"), std::string::npos);
    // Control 0 is the text itself, as this dialog has no button: a click on it is enough to close
    // the welcome.
    EXPECT_EQ(rig.handle(ev::Click{0}), Transition(transition::Close{answer::Done{}}));

    rch::DialogTemplate failed = testkit::DialogBuilder("Abbruch").button(1, 1272).build();
    JobsRig notice(failed, jobs::kFailedDialog);
    notice.open(args::Plain{});
    EXPECT_EQ(notice.handle(ev::Click{0}), Transition(transition::Close{answer::Done{}}));
}

TEST(JobScreens, WithoutARunningGameOnlyTheAnswersWork) {
    JobsRig rig(talks_dialog(), jobs::kTalksDialog);
    // From here `offer()` must not be used, as it reads through the game that is now empty. The
    // spin and the round have no offer to work on and answer Stay, while accepting still closes
    // the dialog.
    rig.state.game.reset();
    rig.open(args::Job{0});
    EXPECT_EQ(rig.spin(2080, true), Transition(transition::Stay{}));
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kTalksChoice), 0}), Transition(transition::Stay{}));
    EXPECT_EQ(rig.handle(ev::Item{rig.index(jobs::kTalksChoice), 1}), Transition(transition::Close{answer::Done{}}));
}

TEST(JobScreens, CrestIsOpenedOnlyByAPlainNameInTheCrestFolder) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"ger", "Data.qz/Wappen/vw_ger2.bmp"},
        {"../x", std::nullopt},
        {"a/b", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        auto base = jobs_base();
        // The list is indexed by nation id. Country 0 has nation_id 3, so four entries are the
        // fewest that reach it.
        base->rules.nation_crest_names.assign(4, "");
        base->rules.nation_crest_names[3] = name;
        JobsRig rig(talks_dialog(), jobs::kTalksDialog);
        // The game is replaced before the opening, because the screen picks its crest from the
        // base data at that point. A name with a path separator leaves the control without a
        // picture.
        rig.game = Game{{}, {}, base, jobs_texts(), {}};
        rig.open(args::Job{1});
        const auto& picture = rig.view.states[rig.index(jobs::kTalksCrest)].as<widget::Static>()->picture;
        if (!expected) {
            EXPECT_FALSE(picture) << name;
            continue;
        }
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->source, PictureSource(source::File{*expected}));
        EXPECT_TRUE(picture->black_clear);
    }
}

// The career start of a new game through the real host: the cycle thread asks, the registry's
// screens answer. `act` is called with the host each time a dialog is shown and waits for input.
struct CareerThroughHost {
    // Has to stay above `game`, whose initializer reads it: members are initialized in the order
    // of their declaration.
    std::shared_ptr<BaseData> base = jobs_base();
    Game game{Game{{}, {{jobs::kOffersDialog, offers_dialog()}, {jobs::kTalksDialog, talks_dialog()},
                        {jobs::kFailedDialog, testkit::DialogBuilder("Abbruch").button(1, 1272).build()},
                        {jobs::kWelcomeDialog, testkit::DialogBuilder("Willkommen").text("Hallo %s", jobs::kWelcomeText).build()},
                        {380, testkit::DialogBuilder("Nachricht").button(1, 1272).build()}},
                   base, jobs_texts(), {}}};
    SharedStateHandle state = make_shared_state(cycle::new_play_time());
    std::vector<std::uint16_t> shown;

    // Runs the career start to its end; `act` answers each dialog by its number.
    void run(const std::function<void(ScreenHost&, std::uint16_t)>& act) {
        std::atomic<bool> finished{false};
        auto body = [this, &finished](GameCycleContext& c) {
            StartSteps steps = default_start_steps();
            // The new game's one human chooses no club; the clubs of country 0 make him offers.
            steps.set_up_offers = [](GameState& g, const BaseData&) {
                for (auto& h : g.humans) {
                    if (h.has_club == 0) h.job_offers = {jobs_offer(0), jobs_offer(1)};
                }
            };
            {
                auto s = c.state->lock();
                HumanSetup human;
                human.first_name = "Otto";
                human.last_name = "Rehm";
                const std::vector<std::size_t> countries = {0};
                s->game = season::new_game_state(*base, countries, 0, std::span<const HumanSetup>(&human, 1), 1, 2, steps);
            }
            cycle::StartEnvironment env{*base, *c.state, [&c](CycleRequest r) { return cycle::exchange(c, std::move(r)); },
                                        c.seed_source, steps, [](bool) { return true; }};
            cycle::start_careers(env);
            // Set only once start_careers has returned, so the polling loop below serves the
            // requests up to the last one.
            finished = true;
        };
        auto ends = cycle::spawn_game_cycle_with(body, nullptr, state, [] { return 1; });
        ScreenHost host(registry::screen_registry(), state, std::move(ends));
        // The time limit turns a request that is never answered into a failed check after the
        // loop, where the loop would otherwise run forever.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::uint64_t seen = 0;
        while (!finished && std::chrono::steady_clock::now() < until) {
            host.poll(game);
            // `seen` lets `act` run once for each request taken. Without it, a dialog that stays
            // open would be answered again on each pass, and `shown` would list it many times.
            if (host.requests_taken() != seen && !host.stack().empty() && !host.waiting()) {
                seen = host.requests_taken();
                // Noted before `act` runs, since the events sent there may close the dialog and
                // change the top view.
                shown.push_back(host.top_view().dialog);
                act(host, host.top_view().dialog);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(finished);
    }
    std::size_t index(std::uint16_t dialog, std::uint16_t id) const { return *screen::control_index(*game.dialog(dialog), id); }
};

TEST(JobScreensHost, AcceptingAnOfferStartsTheCareerAtThatClub) {
    CareerThroughHost rig;
    rig.run([&rig](ScreenHost& host, std::uint16_t dialog) {
        if (dialog == jobs::kOffersDialog) {
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kOfferChoice), 1}, false);
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kOfferActions), 0}, false);
        } else if (dialog == jobs::kTalksDialog) {
            // The offer's demands equal the club's terms, so this round does not end the talks and
            // the accept that follows still finds them open.
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kTalksChoice), 0}, false);  // one round
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kTalksChoice), 1}, false);  // accept
        } else {
            host.event(rig.game, ev::Click{0}, false);
        }
    });
    // Offer list, talks, welcome: the notice 102 must not appear when the talks succeed.
    EXPECT_EQ(rig.shown, (std::vector<std::uint16_t>{99, 103, 104}));
    auto s = rig.state->lock();
    const HumanManager& human = s->game->humans.at(0);
    EXPECT_EQ(human.has_club, 1u);
    EXPECT_EQ(human.country, 0u);
    EXPECT_EQ(human.club, 1u);
    // Taking a club clears the whole list, including the offer from "Aachen" that was never
    // answered.
    EXPECT_TRUE(human.job_offers.empty());
}

TEST(JobScreensHost, ABrokenOffTalkShowsTheNoticeAndTheListAgain) {
    CareerThroughHost rig;
    int talks = 0;
    rig.run([&rig, &talks](ScreenHost& host, std::uint16_t dialog) {
        if (dialog == jobs::kOffersDialog) {
            // No offer is chosen first, so the action takes the one the list opened on: offer 0
            // the first time and offer 1 after the break.
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kOfferActions), 0}, false);
        } else if (dialog == jobs::kTalksDialog && ++talks == 1) {
            {
                // The offer belongs to the state shared with the cycle thread, so it is changed
                // under the lock. The block gives the lock back before host.event, whose screen
                // works on the same state.
                auto s = host.lock_state();
                JobOffer& offer = s->game->humans[0].job_offers[0];
                offer.annoyance = 14;
                offer.demands[0] = 100 * offer.club_terms[0];
            }
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kTalksChoice), 0}, false);  // the club breaks off
        } else if (dialog == jobs::kTalksDialog) {
            host.event(rig.game, ev::Item{rig.index(dialog, jobs::kTalksChoice), 1}, false);
        } else {
            host.event(rig.game, ev::Click{0}, false);
        }
    });
    // The list comes back on the first offer still open.
    EXPECT_EQ(rig.shown, (std::vector<std::uint16_t>{99, 103, 102, 99, 103, 104}));
    auto s = rig.state->lock();
    // Club 1 proves that the broken-off offer 0 was passed over when the list came back.
    EXPECT_EQ(s->game->humans.at(0).club, 1u);
}

}  // namespace job_screens_test
}  // namespace qz
