/*
 * Drives the new-game setup screens one at a time, without the game cycle or a real installation.
 * Builder functions assemble a dialog template in code, a rig opens the screen on it, and the
 * tests send UI events and compare the returned transition, the widget states and the shared
 * `state.setup`. Raw events address controls by their position in the template, so the order of
 * builder calls fixes the numbers in `ev::Click` and `ev::Item`. Values a screen should pick up on
 * opening have to be in `state.setup` before `open()` runs.
 */
#include "qz_screens/screens/start/setup/setup.hpp"

#include <gtest/gtest.h>

#include "qz_screens/screens/start/setup/trainer.hpp"
#include "qz_screens/screens/start/start.hpp"
#include "qz_screens/start/rig.hpp"

namespace qz {
namespace {

using namespace screens::start;
using namespace screens::start::setup;
using setup::BirthScreen;  // network_test's names meet these in a unity build
using testkit::DialogBuilder;
using testkit::kCancel;
using testkit::kDone;
using testkit::kStay;
using testkit::option_items;
using testkit::ScreenRig;
using testkit::with_id;
using Kind = rch::ControlKind;

// --- Dialog 140 ---

rch::DialogTemplate frame_dialog() {
    DialogBuilder builder("Spielrahmen");
    // The two buttons come first so that OK is control 0 and Cancel control 1, whatever number of
    // flags and names follows. The tests reach the other controls through their ids.
    builder.button(1, 1272).button(2, 1260);
    for (std::size_t i = 0; i < kHomeFlags.size(); ++i) {
        with_id(builder, Kind::Anim{}, kHomeFlags[i]);
        with_id(builder, Kind::Text{}, kHomeNames[i], "Heim");
    }
    for (const auto& country : kCountries) {
        with_id(builder, Kind::Anim{}, country.flag);
        with_id(builder, Kind::Text{}, country.name, "Land");
    }
    with_id(builder, option_items({"echt", "Auswahl", "Dauer"}), kCareerKind);
    with_id(builder, Kind::Slider{}, kDurationSlider);
    builder.text("frei");
    return builder.build();
}

// Both variants know the nation name "Malta"; they differ just in the country record at
// `kBonusCountry`. Hiding the bonus country therefore has to depend on that record and not on the
// name table.
std::shared_ptr<const BaseData> base_with_bonus_country(bool bonus) {
    auto base = std::make_shared<BaseData>();
    base->data_files.nation_names = {"", "Deutschland", "Malta"};
    if (bonus) {
        CountryData country;
        // Indexes `nation_names`, so 2 leads to "Malta" as the caption the screen shows.
        country.nation_id = 2;
        base->data_files.countries[kBonusCountry] = country;
    }
    return base;
}

// One year has a text of its own without placeholders. The other durations use the second text,
// whose two placeholders both end up as the number of years, as in "10 Jahre (10)".
std::map<std::uint16_t, std::string> duration_texts() {
    return {{1719, "Feste Dauer: 1 Jahr"}, {1720, "Feste Dauer: %d Jahre (%d)"}};
}

// Opens the frame dialog on a default setup within the constructor. A test that changes
// `state.setup` directly afterwards has to call `open()` again before the widgets reflect it;
// changes made by events need no reopening.
struct FrameRig : ScreenRig {
    explicit FrameRig(bool bonus = true)
        : ScreenRig(std::make_unique<FrameScreen>(), frame_dialog(), base_with_bonus_country(bonus), duration_texts()) {
        state.setup = NewGameSetup{};
        open();
    }
    Transition click(std::uint16_t id) { return send(ev::ControlClick{index_of(id)}); }
    // A reference into the live state, so each call after a click sees the current flags.
    const std::array<bool, 12>& flags() const { return state.setup.further_countries; }
};

TEST(GameFrame, ShowsFlagsForTheHomeAndFurtherCountries) {
    FrameRig rig;
    rig.state.setup.main_country = 2;
    rig.state.setup.further_countries[7] = true;
    // The constructor has already opened the screen with the default countries; this second
    // opening makes it pick up home country 2 and further country 7.
    rig.open();
    for (std::size_t i = 0; i < kHomeFlags.size(); ++i) {
        const auto& anim = rig.state_of<widget::Anim>(kHomeFlags[i]);
        // The home flags take their pictures from the same table as the further countries: entry i
        // of `kHomeFlags` has to match entry i of `kCountries`.
        EXPECT_EQ(anim.frames.size(), kCountries[i].pictures);
        EXPECT_EQ(anim.frames.front(), kCountries[i].first_picture);
        EXPECT_EQ(anim.playing, i == 2) << i;
        EXPECT_TRUE(anim.clickable);
        EXPECT_TRUE(rig.state_of<widget::Text>(kHomeNames[i]).clickable);
    }
    for (std::size_t i = 0; i < kCountries.size(); ++i) {
        const auto& anim = rig.state_of<widget::Anim>(kCountries[i].flag);
        // The frames are a consecutive run, so the last one is the first picture plus the count
        // minus one. A playing animation marks a chosen country, here number 7.
        EXPECT_EQ(anim.frames.back(), kCountries[i].first_picture + kCountries[i].pictures - 1);
        EXPECT_EQ(anim.playing, i == 7) << i;
        EXPECT_TRUE(rig.state_of<widget::Text>(kCountries[i].name).clickable);
    }
    EXPECT_EQ(rig.state_of<widget::Anim>(5346).frames.size(), 9u);
    // The template's placeholder "Land" has been replaced: `nation_id` 2 selects the third entry
    // of `nation_names`.
    EXPECT_EQ(rig.state_of<widget::Text>(5348).text, "Malta");
    EXPECT_FALSE(rig.view.states[rig.index_of(5347)].hidden);
}

TEST(GameFrame, HidesTheBonusCountryWhenTheInstallationLacksIt) {
    FrameRig rig(false);
    EXPECT_TRUE(rig.view.states[rig.index_of(5347)].hidden);
    EXPECT_TRUE(rig.view.states[rig.index_of(5348)].hidden);
    // With no country record the caption keeps the template text, which does not matter to the
    // player because the control is hidden.
    EXPECT_EQ(rig.state_of<widget::Text>(5348).text, "Land");
}

TEST(GameFrame, AtMostFourFurtherCountriesAndNeverTheHomeCountry) {
    FrameRig rig;
    // Clicks on the names must toggle just as clicks on the flags do, so this loop uses names and
    // the steps below use flags. It fills all four places.
    for (std::size_t i : {1, 3, 5, 7}) EXPECT_EQ(rig.click(kCountries[i].name), kStay);
    EXPECT_EQ(std::count(rig.flags().begin(), rig.flags().end(), true), 4);
    rig.click(kCountries[9].flag);  // a fifth: refused
    EXPECT_FALSE(rig.flags()[9]);
    EXPECT_FALSE(rig.state_of<widget::Anim>(kCountries[9].flag).playing);
    rig.click(kCountries[3].flag);  // one of the four: off
    EXPECT_FALSE(rig.flags()[3]);
    // The same click that was refused before now succeeds, because switching country 3 off left
    // three chosen.
    rig.click(kCountries[9].flag);
    EXPECT_TRUE(rig.flags()[9]);
    EXPECT_TRUE(rig.state_of<widget::Anim>(kCountries[9].flag).playing);

    // Choosing a further country as home switches its own flag off ...
    rig.click(kHomeNames[1]);
    EXPECT_EQ(rig.state.setup.main_country, 1u);
    // Countries 5, 7 and 9 remain switched on, which leaves one place free for the next step.
    EXPECT_FALSE(rig.flags()[1]);
    EXPECT_TRUE(rig.state_of<widget::Anim>(kHomeFlags[1]).playing);
    EXPECT_FALSE(rig.state_of<widget::Anim>(kHomeFlags[0]).playing);
    // ... and the home country cannot be switched on as a further one.
    rig.click(kCountries[1].flag);
    // The limit of four cannot be the reason for this refusal, since three further countries are
    // on; it is the clash with home country 1.
    EXPECT_FALSE(rig.flags()[1]);
    rig.click(kHomeFlags[4]);
    EXPECT_EQ(rig.state.setup.main_country, 4u);
}

TEST(GameFrame, CareerKindAndDuration) {
    FrameRig rig;
    const auto& options = rig.state_of<widget::Options>(kCareerKind);
    EXPECT_EQ(options.selected, 0);
    EXPECT_EQ(options.texts.back(), "Feste Dauer: 10 Jahre (10)");  // duration index 5
    // The slider holds an index into the durations, not a number of years: 0 stands for 1 year, 5
    // for 10 and 8 for 100.
    EXPECT_EQ(rig.state_of<widget::Slider>(kDurationSlider).max, 8);
    EXPECT_EQ(rig.state_of<widget::Slider>(kDurationSlider).value, 5);

    EXPECT_EQ(rig.send(ev::Item{rig.index_of(kCareerKind), 2}), kStay);
    EXPECT_EQ(rig.state.setup.career_kind, CareerKind::FixedDuration);

    EXPECT_EQ(rig.send(ev::SetValue{rig.index_of(kDurationSlider), 0}), kStay);
    EXPECT_EQ(rig.state.setup.duration_index, 0u);
    // Moving the slider rewrites the third option's caption at once. Index 0 is the case that
    // needs the singular text.
    EXPECT_EQ(rig.state_of<widget::Options>(kCareerKind).texts.back(), "Feste Dauer: 1 Jahr");
    EXPECT_EQ(rig.send(ev::SetValue{rig.index_of(kDurationSlider), 8}), kStay);
    EXPECT_EQ(rig.state_of<widget::Options>(kCareerKind).texts.back(), "Feste Dauer: 100 Jahre (100)");
    // Direction 0 steps down, here from 8 to 7.
    EXPECT_EQ(rig.send(ev::Step{rig.index_of(kDurationSlider), 0}), kStay);
    EXPECT_EQ(rig.state.setup.duration_index, 7u);
    // Rewriting the caption on each slider move must not lose the option chosen earlier.
    EXPECT_EQ(rig.state_of<widget::Options>(kCareerKind).selected, 2);

    EXPECT_EQ(rig.send(ev::Click{0}), kDone);
    EXPECT_EQ(rig.send(ev::Click{1}), kCancel);
}

// --- Dialog 209 ---

TEST(HumanCount, MakesThatManyDefaultEntries) {
    DialogBuilder builder("Anzahl");
    builder.button(1, 1272).button(2, 1260);
    with_id(builder, option_items({"1", "2", "3", "4"}), kHumanCount);
    ScreenRig rig(std::make_unique<HumansScreen>(), builder.build());
    // Leftovers from an earlier pass: four entries, a name and a current index of 3. Merely
    // shrinking the list to three would keep "alt" in entry 0, so the checks below prove that OK
    // builds fresh entries and returns to the first human.
    rig.state.setup.humans.resize(4);
    rig.state.setup.humans[0].first_name = "alt";
    rig.state.setup.current_human = 3;
    rig.open();
    // Control 2 is the option group behind the two buttons; its option 2 is the third, meaning
    // three humans.
    EXPECT_EQ(rig.send(ev::Item{2, 2}), kStay);
    EXPECT_EQ(rig.send(ev::Click{0}), kDone);
    ASSERT_EQ(rig.state.setup.humans.size(), 3u);
    EXPECT_EQ(rig.state.setup.current_human, 0u);
    const HumanSetup& human = rig.state.setup.humans[0];
    EXPECT_EQ(human.first_name, "");
    EXPECT_FALSE(human.choose_club);
    EXPECT_EQ(human.difficulty, 2u);
    EXPECT_EQ(human.position, 9);
    EXPECT_EQ(human.level, 2);
    EXPECT_EQ(human.abilities, (std::array<std::int32_t, 7>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(human.strength, 1);
    EXPECT_EQ(std::tie(human.birth_day, human.birth_month, human.birth_year), std::make_tuple(1, 1, 1970));
    EXPECT_EQ(rig.send(ev::Click{1}), kCancel);

    // A template without the option group still has to yield one human, so that the dialogs that
    // follow have an entry to fill.
    ScreenRig without(std::make_unique<HumansScreen>(), DialogBuilder().button(1, 1272).build());
    without.open();
    EXPECT_EQ(without.send(ev::Click{0}), kDone);
    EXPECT_EQ(without.state.setup.humans.size(), 1u);
}

// --- Dialog 212 ---

rch::DialogTemplate name_dialog() {
    return DialogBuilder("Name")
        .text("Trainer %d, Netz %s")
        .edit()
        .edit()
        .options({"leicht", "mittel", "schwer", "sehr schwer"})
        .button(1, 1272)
        .button(2, 1260)
        .build();
}

TEST(ManagerName, NeedsTwoCharactersInEachName) {
    ScreenRig rig(std::make_unique<NameScreen>(), name_dialog());
    rig.state.setup.humans.assign(2, default_human());
    rig.state.setup.current_human = 1;
    rig.state.network_texts[0] = "Ede";
    rig.open();
    // The caption counts humans from one while `current_human` counts from zero.
    EXPECT_EQ(rig.view.control_text(0), "Trainer 2, Netz Ede");
    EXPECT_EQ(rig.view.focus, std::optional<std::size_t>(1));
    EXPECT_EQ(std::get<widget::Options>(rig.view.states[3].widget).selected, 2);

    // These references point into the open view and stay in use across the events below. They hold
    // as long as the screen keeps its widget states in place instead of rebuilding them.
    auto& first = std::get<widget::Edit>(rig.view.states[1].widget).text;
    auto& second = std::get<widget::Edit>(rig.view.states[2].widget).text;
    struct Case {
        std::string first, second;
        std::optional<std::size_t> focus;  // none: accepted
    };
    // Blanks around a name do not count: "B  " has one character and sends the focus to control 2.
    // If both names are too short, the first field gets the focus.
    const std::vector<Case> cases = {
        {"Anna", "B  ", 2},
        {" A ", "Berg", 1},
        {"A", "B", 1},
        {"Äö", "Üß", std::nullopt},  // characters, not bytes
    };
    for (const auto& c : cases) {
        first = c.first;
        second = c.second;
        // Clears the focus left by opening or by the previous case; otherwise the two cases in a
        // row that expect control 1 could pass without the screen setting it.
        rig.view.focus.reset();
        const Transition t = rig.send(ev::Click{4});
        EXPECT_EQ(t, c.focus ? kStay : kDone) << c.first << "/" << c.second;
        if (c.focus) {
            EXPECT_EQ(rig.view.focus, c.focus);
        }
    }
    EXPECT_EQ(rig.state.setup.humans[1].first_name, "Äö");
    EXPECT_EQ(rig.state.setup.humans[1].last_name, "Üß");
    EXPECT_EQ(rig.state.setup.humans[1].difficulty, 2u);
    // Human 1 is the current one, so entry 0 must keep its empty default name.
    EXPECT_EQ(rig.state.setup.humans[0].first_name, "");

    first = "  Karl ";
    second = " Heinz";
    rig.send(ev::Item{3, 0});
    EXPECT_EQ(rig.send(ev::Click{4}), kDone);
    // The outer blanks are also removed from what is stored, not just ignored in the length check.
    EXPECT_EQ(rig.state.setup.humans[1].first_name, "Karl");
    EXPECT_EQ(rig.state.setup.humans[1].last_name, "Heinz");
    EXPECT_EQ(rig.state.setup.humans[1].difficulty, 0u);
    EXPECT_EQ(rig.send(ev::Click{5}), kCancel);
}

TEST(ManagerName, OutOfRangeIndexOrMissingEditsChangeNothing) {
    ScreenRig rig(std::make_unique<NameScreen>(), name_dialog());
    // The list of humans is empty, so index 3 has no entry. Opening still has to produce a
    // caption, and OK has to close without creating an entry.
    rig.state.setup.current_human = 3;
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Trainer 4, Netz Trainer");
    std::get<widget::Edit>(rig.view.states[1].widget).text = "Anna";
    std::get<widget::Edit>(rig.view.states[2].widget).text = "Berg";
    EXPECT_EQ(rig.send(ev::Click{4}), kDone);
    EXPECT_TRUE(rig.state.setup.humans.empty());

    ScreenRig one_edit(std::make_unique<NameScreen>(), DialogBuilder().edit("Anna").button(1, 1272).build());
    one_edit.state.setup.humans.assign(1, default_human());
    one_edit.open();
    // OK is control 1 here because a single edit precedes it. "Anna" alone would be long enough,
    // yet with no second edit the dialog stays open.
    EXPECT_EQ(one_edit.send(ev::Click{1}), kStay);
}

// --- Dialog 374 ---

rch::DialogTemplate trainer_dialog() {
    DialogBuilder builder("Fähigkeiten");
    // The caption is control 0 and OK control 1; this dialog has no Cancel button.
    builder.text("Trainer %d: %s").button(1, 1272);
    for (std::uint16_t id : trainer::kValueTexts) with_id(builder, Kind::Text{}, id);
    for (std::uint16_t id : trainer::kValueSpins) with_id(builder, Kind::Spin{}, id);
    with_id(builder, Kind::Text{}, trainer::kSkillPointsText, "Punkte: %s (%s)");
    with_id(builder, Kind::Text{}, trainer::kPointsMessage);
    return builder.build();
}

std::map<std::uint16_t, std::string> points_texts() {
    return {{3817, "ein Punkt zu viel"}, {3818, "%d Punkte zu viel"}, {3819, "ein Punkt fehlt"},
            {3820, "%d Punkte fehlen"},  {3821, "passt"}};
}

// Starts from abilities of 0 and strength 3, values the screen has to overwrite on opening.
// Without them a test could not tell whether the level was applied or the defaults were simply
// left alone.
struct TrainerRig : ScreenRig {
    explicit TrainerRig(std::int32_t level)
        : ScreenRig(std::make_unique<trainer::TrainerScreen>(), trainer_dialog(), nullptr, points_texts()) {
        state.setup.humans.assign(1, default_human());
        state.setup.humans[0].first_name = "Otto";
        state.setup.humans[0].level = level;
        state.setup.humans[0].abilities.fill(0);
        state.setup.humans[0].strength = 3;
        open();
    }
    // Values 0 to 6 are the abilities and 7 is the strength, in the order of `kValueSpins`.
    // Direction 1 raises the value and 0 lowers it.
    Transition step(std::size_t value, std::uint8_t direction) {
        return send(ev::SpinStep{index_of(trainer::kValueSpins[value]), direction});
    }
    const std::string& message() { return state_of<widget::Text>(trainer::kPointsMessage).text; }
    bool ok_enabled() { return !std::get<widget::Button>(view.states[1].widget).inactive; }
};

TEST(TrainerAbilities, StartBalancedAtLevelTwo) {
    TrainerRig rig(2);
    EXPECT_EQ(rig.view.control_text(0), "Trainer 1: Otto");
    const HumanSetup& human = rig.state.setup.humans[0];
    EXPECT_EQ(human.abilities, (std::array<std::int32_t, 7>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(human.strength, 1);
    // Seven abilities at level 2 add up to 14, exactly the points available at strength 1, so the
    // dialog opens with OK enabled.
    EXPECT_EQ(rig.state_of<widget::Text>(trainer::kSkillPointsText).text, "Punkte: 14 (14)");
    EXPECT_EQ(rig.message(), "passt");
    EXPECT_TRUE(rig.ok_enabled());
    EXPECT_EQ(rig.state_of<widget::Text>(4695).text, "2");
    EXPECT_EQ(rig.state_of<widget::Text>(6205).text, "1");
    const auto& ability = rig.state_of<widget::Spin>(4702);
    EXPECT_EQ(std::tie(ability.min, ability.max, ability.value), std::make_tuple(0, 15, 2));
    const auto& strength = rig.state_of<widget::Spin>(6206);
    // The upper limit 3 is `max_strength(2)`; unlike an ability, strength cannot go down to 0.
    EXPECT_EQ(std::tie(strength.min, strength.max, strength.value), std::make_tuple(1, 3, 1));
}

TEST(TrainerAbilities, OkOnlyWhenTheAbilitiesUseExactlyTheSkillPoints) {
    TrainerRig rig(2);
    // Raises the sum from 14 to 15 against 14 points. Too many points block OK just as too few do.
    EXPECT_EQ(rig.step(0, 1), kStay);
    EXPECT_EQ(rig.message(), "ein Punkt zu viel");
    EXPECT_FALSE(rig.ok_enabled());
    EXPECT_EQ(rig.send(ev::Click{1}), kStay);  // the disabled OK does nothing
    rig.step(1, 1);
    EXPECT_EQ(rig.message(), "2 Punkte zu viel");
    // More strength leaves fewer points for abilities: the sum stays at 16 while the allowance
    // falls from 14 to 9, hence 7 too many.
    rig.step(7, 1);  // strength 2: 9 points for a sum of 16
    EXPECT_EQ(rig.state.setup.humans[0].strength, 2);
    EXPECT_EQ(rig.message(), "7 Punkte zu viel");
    // Two of the eight steps take effect, so the sum falls from 16 to 14, which is 5 above the
    // allowance.
    for (int i = 0; i < 8; ++i) rig.step(2, 0);  // ability 2 from 2 down to 0, stops there
    EXPECT_EQ(rig.state.setup.humans[0].abilities[2], 0);
    EXPECT_EQ(rig.message(), "5 Punkte zu viel");
    // Five single steps remove the remaining excess, leaving abilities 2, 2, 0, 1, 1, 1, 2.
    for (std::size_t k : {0, 1, 3, 4, 5}) rig.step(k, 0);
    EXPECT_EQ(rig.message(), "passt");  // sum 9
    EXPECT_TRUE(rig.ok_enabled());
    rig.step(6, 0);
    EXPECT_EQ(rig.message(), "ein Punkt fehlt");
    rig.step(5, 0);
    EXPECT_EQ(rig.message(), "2 Punkte fehlen");
    EXPECT_EQ(rig.state_of<widget::Text>(4700).text, "0");
    // Undoes the last two steps, so the sum is back at 9 and OK works again.
    rig.step(5, 1);
    rig.step(6, 1);
    EXPECT_EQ(rig.send(ev::Click{1}), kDone);
}

TEST(TrainerAbilities, StrengthRangeFollowsTheLevel) {
    // Level 0 still permits strength 1, and levels 5 and 9 share the limit 7.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 1}, {2, 3}, {4, 6}, {5, 7}, {9, 7}};
    for (const auto& [level, max] : cases) {
        EXPECT_EQ(trainer::max_strength(level), max) << level;
        TrainerRig rig(level);
        EXPECT_EQ(rig.state_of<widget::Spin>(6206).max, max) << level;
        // Seven abilities at the level need seven times the level in points, for example 63 at
        // level 9 and none at level 0.
        EXPECT_EQ(rig.message(), "passt") << level;  // every ability starts at the level
    }
}

TEST(TrainerAbilities, WithoutACurrentHumanTheDialogStillCloses) {
    ScreenRig rig(std::make_unique<trainer::TrainerScreen>(), trainer_dialog(), nullptr, points_texts());
    rig.state.setup.current_human = 2;
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Trainer 3: ");
    // There is no entry to change, so the step must be ignored; the OK button has to remain
    // enabled for the next line to close the dialog.
    EXPECT_EQ(rig.send(ev::SpinStep{rig.index_of(4702), 1}), kStay);
    EXPECT_EQ(rig.send(ev::Click{1}), kDone);
}

// --- Dialog 491 ---

rch::DialogTemplate setup_birth_dialog() {
    DialogBuilder builder("Geburt");
    builder.text("Trainer %d: %s").button(1, 1272).button(2, 1260);
    with_id(builder, Kind::Text{}, kDayText);
    with_id(builder, Kind::Text{}, kMonthText);
    with_id(builder, Kind::Text{}, kYearText);
    with_id(builder, Kind::Spin{}, kDaySpin);
    with_id(builder, Kind::Spin{}, kMonthSpin);
    with_id(builder, Kind::Spin{}, kYearSpin);
    // Ten options give positions 0 to 9; the default 9 is the last of them.
    with_id(builder, option_items({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), kPosition);
    return builder.build();
}

TEST(BirthAndPosition, OpensAtTheDefaultsAndKeepsTheDateValid) {
    auto base = std::make_shared<BaseData>();
    ScreenRig rig(std::make_unique<BirthScreen>(), setup_birth_dialog(), base);
    rig.state.setup.humans.assign(1, default_human());
    rig.state.setup.humans[0].first_name = "Otto";
    // Year and position differ from the defaults on purpose: opening has to reset both, as the
    // checks after `open()` show.
    rig.state.setup.humans[0].birth_year = 1960;
    rig.state.setup.humans[0].position = 3;
    rig.open();
    const HumanSetup& human = rig.state.setup.humans[0];
    EXPECT_EQ(rig.view.control_text(0), "Trainer 1: Otto");
    EXPECT_EQ(std::tie(human.birth_day, human.birth_month, human.birth_year), std::make_tuple(1, 1, 1970));
    EXPECT_EQ(human.position, 9);
    EXPECT_EQ(rig.state_of<widget::Options>(kPosition).selected, 9);
    EXPECT_EQ(rig.state_of<widget::Spin>(kYearSpin).max, 1980);  // first season 1998

    // Twenty steps from 1970 would reach 1990; the year stops at the maximum of 1980.
    for (int i = 0; i < 20; ++i) rig.send(ev::SpinStep{rig.index_of(kYearSpin), 1});
    EXPECT_EQ(human.birth_year, 1980);
    rig.send(ev::SpinStep{rig.index_of(kMonthSpin), 1});
    // Takes the day from 1 to 29, which February allows because 1980 is a leap year.
    for (int i = 0; i < 28; ++i) rig.send(ev::SpinStep{rig.index_of(kDaySpin), 1});
    EXPECT_EQ(std::tie(human.birth_day, human.birth_month, human.birth_year), std::make_tuple(29, 2, 1980));
    // 1979 has no 29 February, so changing the year has to pull the day back to 28 and update the
    // day's text and spin range with it.
    rig.send(ev::SpinStep{rig.index_of(kYearSpin), 0});
    EXPECT_EQ(std::tie(human.birth_day, human.birth_month, human.birth_year), std::make_tuple(28, 2, 1979));
    EXPECT_EQ(rig.state_of<widget::Text>(kDayText).text, "28");
    EXPECT_EQ(rig.state_of<widget::Spin>(kDaySpin).max, 28);

    rig.send(ev::Item{rig.index_of(kPosition), 4});
    EXPECT_EQ(rig.send(ev::Click{1}), kDone);
    EXPECT_EQ(human.position, 4);
    EXPECT_EQ(rig.send(ev::Click{2}), kCancel);
}

}  // namespace
}  // namespace qz
