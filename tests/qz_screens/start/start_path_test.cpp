// The start path end to end: the real game cycle on its own thread asks for the dialogs, the host
// opens the start screens on generated dialog templates, and the test plays the user.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "qz_screens/host/host.hpp"
#include "qz_screens/screens/start/network.hpp"
#include "qz_screens/screens/start/setup/setup.hpp"
#include "qz_screens/screens/start/setup/trainer.hpp"
#include "qz_screens/screens/start/start.hpp"
#include "qz_screens/start/rig.hpp"
#include "support/game_installation.hpp"
#include "support/save_builder.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using namespace screens::start;
using testkit::DialogBuilder;
using testkit::option_items;
using testkit::with_id;
using Kind = rch::ControlKind;

void add_date_controls(DialogBuilder& builder) {
    for (std::uint16_t id : {kDayText, kMonthText, kYearText}) with_id(builder, Kind::Text{}, id);
    for (std::uint16_t id : {kDaySpin, kMonthSpin, kYearSpin}) with_id(builder, Kind::Spin{}, id);
}

// The start dialogs with the controls the screens work with; OK is control 0, Cancel control 1.
void add_start_dialogs(rch::DialogMap& dialogs) {
    {
        DialogBuilder b("Spielrahmen");
        b.button(1, 1272).button(2, 1260);
        for (std::size_t i = 0; i < setup::kHomeFlags.size(); ++i) {
            with_id(b, Kind::Anim{}, setup::kHomeFlags[i]);
            with_id(b, Kind::Text{}, setup::kHomeNames[i], "Heim");
        }
        for (const auto& country : setup::kCountries) {
            with_id(b, Kind::Anim{}, country.flag);
            with_id(b, Kind::Text{}, country.name, "Land");
        }
        with_id(b, option_items({"echt", "Auswahl", "Dauer"}), setup::kCareerKind);
        with_id(b, Kind::Slider{}, setup::kDurationSlider);
        dialogs[140] = b.build();
    }
    {
        DialogBuilder b("Anzahl");
        b.button(1, 1272).button(2, 1260);
        with_id(b, option_items({"1", "2", "3", "4"}), setup::kHumanCount);
        dialogs[209] = b.build();
    }
    dialogs[212] = DialogBuilder("Name")
                       .button(1, 1272)
                       .button(2, 1260)
                       .text("Trainer %d")
                       .control(Kind::Edit{20}, {0, 0, 100, 14})
                       .control(Kind::Edit{20}, {0, 0, 100, 14})
                       .options({"leicht", "mittel", "schwer", "sehr schwer"})
                       .build();
    {
        DialogBuilder b("Fähigkeiten");
        b.button(1, 1272).text("Trainer %d: %s");
        for (std::uint16_t id : setup::trainer::kValueTexts) with_id(b, Kind::Text{}, id);
        for (std::uint16_t id : setup::trainer::kValueSpins) with_id(b, Kind::Spin{}, id);
        with_id(b, Kind::Text{}, setup::trainer::kPointsMessage);
        dialogs[374] = b.build();
    }
    {
        DialogBuilder b("Geburt");
        b.button(1, 1272).button(2, 1260);
        add_date_controls(b);
        with_id(b, option_items({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), setup::kPosition);
        dialogs[491] = b.build();
    }
    dialogs[474] = DialogBuilder("Netz")
                       .button(1, 1272)
                       .button(2, 1260)
                       .control(Kind::Edit{20}, {0, 0, 100, 14})
                       .control(Kind::Edit{20}, {0, 0, 100, 14})
                       .options({"a", "b", "c"})
                       .build();
    {
        DialogBuilder b("Netz Geburt");
        b.button(1, 1272).button(2, 1260).options({"a", "b", "c"});
        add_date_controls(b);
        dialogs[473] = b.build();
    }
    dialogs[416] = DialogBuilder("Lobby")
                       .button(1, 1272)
                       .button(2, 1260)
                       .control(Kind::List{}, {10, 40, 400, 300}, network::kLobbyList)
                       .build();
    dialogs[424] = DialogBuilder("Spielstände")
                       .button(1, 1272)
                       .button(2, 1260)
                       .control(Kind::List{}, {10, 40, 400, 300}, kSavedGamesList)
                       .control(Kind::List{}, {410, 40, 630, 120}, kSavedGameDetails)
                       .build();
}

class StartPath : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::write_game_installation(dir_.path(), testkit::small_game());
        auto loaded = Game::load(dir_.path());
        ASSERT_TRUE(loaded) << loaded.error().message;
        game_.emplace(std::move(*loaded));
        add_start_dialogs(game_->dialogs_mut());
        patch_start_menu(game_->dialogs_mut());
        host_.emplace(ScreenHost::start(*game_, [] { return std::uint64_t{42}; }));
    }

    // Polls until the cycle has asked for the dialog and its screen is open and usable.
    ::testing::AssertionResult shows(std::uint16_t dialog) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            host_->poll(*game_);
            if (!host_->stack().empty() && !host_->waiting() && host_->top_view().dialog == dialog) {
                return ::testing::AssertionSuccess();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::uint16_t shown = host_->stack().empty() ? 0 : host_->top_view().dialog;
        return ::testing::AssertionFailure() << "dialog " << dialog << " not shown; top is " << shown;
    }

    const rch::DialogTemplate& top_template() { return *game_->dialog(host_->top_view().dialog); }
    std::size_t index_of(std::uint16_t id) { return *find_control(top_template(), id); }
    void send(const UiEvent& event, bool flag = false) { host_->event(*game_, event, flag); }
    void ok() { send(ev::Click{0}); }
    void type(std::string_view text) { host_->top_view_mut().type_text(top_template(), text); }
    // Puts the text into the n-th Edit control of the open dialog.
    void type_into(std::size_t n, std::string_view text) {
        send(ev::EditClick{edit_controls(top_template()).at(n)});
        type(text);
    }

    testkit::ScratchDir dir_;
    std::optional<Game> game_;
    std::optional<ScreenHost> host_;
};

TEST_F(StartPath, TheSetupChainFillsTheNewGameSetup) {
    ASSERT_TRUE(shows(9));
    // The patched start menu shows its caption first; the first entry is chosen.
    EXPECT_EQ(host_->top_view().control_text(0), top_template().title);
    EXPECT_EQ(top_template().controls.at(0).id, kStartMenuCaption);
    send(ev::Click{2});  // OK of the sample dialog, behind the caption

    ASSERT_TRUE(shows(140));
    send(ev::ControlClick{index_of(setup::kCountries[1].flag)});
    send(ev::ControlClick{index_of(setup::kCountries[2].name)});
    send(ev::ControlClick{index_of(setup::kHomeNames[1])});  // home: country 1, its own flag goes off
    send(ev::SetValue{index_of(setup::kDurationSlider), 3});
    ok();

    ASSERT_TRUE(shows(209));
    send(ev::Item{index_of(setup::kHumanCount), 1});
    ok();

    ASSERT_TRUE(shows(212));
    type_into(0, "Otto");
    type_into(1, "Kranzbichler");
    ok();
    ASSERT_TRUE(shows(212));
    type_into(0, "Ede");
    type_into(1, "Z");
    ok();  // too short: the dialog stays with the focus on the surname
    ASSERT_TRUE(shows(212));
    EXPECT_EQ(host_->top_view().focus, edit_controls(top_template()).at(1));
    type("immermann");
    send(ev::Item{5, 3});
    ok();

    ASSERT_TRUE(shows(374));
    send(ev::SpinStep{index_of(4702), 1});
    ok();  // one point too many: OK is disabled
    ASSERT_TRUE(shows(374));
    send(ev::SpinStep{index_of(4703), 0});
    ok();

    ASSERT_TRUE(shows(491));
    send(ev::SpinStep{index_of(kYearSpin), 0});
    send(ev::Item{index_of(setup::kPosition), 3});
    ok();

    ASSERT_TRUE(shows(374));
    ok();
    ASSERT_TRUE(shows(491));
    ok();

    // No screen confirms the new game yet (dialog 256): the cycle goes back to the start menu,
    // which leaves the filled setup in place.
    ASSERT_TRUE(shows(9));
    auto state = host_->lock_state();
    const NewGameSetup& setup = state->setup;
    EXPECT_EQ(setup.main_country, 1u);
    std::array<bool, 12> further{};
    further[2] = true;
    EXPECT_EQ(setup.further_countries, further);
    EXPECT_EQ(setup.career_kind, CareerKind::RealManager);
    EXPECT_EQ(setup.duration_index, 3u);
    ASSERT_EQ(setup.humans.size(), 2u);
    const HumanSetup& otto = setup.humans[0];
    EXPECT_EQ(otto.first_name, "Otto");
    EXPECT_EQ(otto.last_name, "Kranzbichler");
    EXPECT_EQ(otto.difficulty, 2u);
    EXPECT_EQ(otto.abilities, (std::array<std::int32_t, 7>{3, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(otto.strength, 1);
    EXPECT_EQ(std::tie(otto.birth_day, otto.birth_month, otto.birth_year), std::make_tuple(1, 1, 1969));
    EXPECT_EQ(otto.position, 3);
    const HumanSetup& ede = setup.humans[1];
    EXPECT_EQ(ede.first_name, "Ede");
    EXPECT_EQ(ede.last_name, "Zimmermann");
    EXPECT_EQ(ede.difficulty, 3u);
    EXPECT_EQ(ede.abilities, (std::array<std::int32_t, 7>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(ede.position, 9);
}

TEST_F(StartPath, TheSavedGamesListHandsTheChosenNameToTheCycle) {
    std::vector<std::uint8_t> header(kHeaderFieldBytes, 0);
    header[6] = 'O';
    dir_.write("saves/Meister.qtx", testkit::SaveBuilder().set_raw("0x1b990d8[0]", header).bytes());
    ASSERT_TRUE(shows(9));
    send(ev::Item{6, 1});  // "load a game"
    send(ev::Click{2});
    ASSERT_TRUE(shows(424));
    EXPECT_EQ(host_->top_view().states.at(2).widget.index(), Widget(widget::List{}).index());
    ok();
    // The cycle tries to load the game (this save holds no world) and shows the start menu again.
    ASSERT_TRUE(shows(9));
    auto state = host_->lock_state();
    EXPECT_EQ(state->save_name, std::optional<std::string>("Meister"));
    EXPECT_EQ(state->start_mode, 1u);
}

TEST_F(StartPath, TheNetworkDialogsEndInTheLobby) {
    ASSERT_TRUE(shows(9));
    // The sample menu has two entries; the third ("open a network game") is chosen directly.
    std::get<widget::Options>(host_->top_view_mut().states.at(6).widget).selected = 2;
    send(ev::Click{2});  // "open a network game"
    ASSERT_TRUE(shows(474));
    type_into(0, "Ede");
    type_into(1, "Zett");
    ok();
    ASSERT_TRUE(shows(473));
    send(ev::SpinStep{index_of(kMonthSpin), 1});
    ok();
    ASSERT_TRUE(shows(416));
    const auto& lobby = std::get<widget::List>(host_->top_view().states.at(2).widget);
    EXPECT_EQ(lobby.items, std::vector<std::string>{"Ede Zett\t1/4\toffen"});
    ok();
    ASSERT_TRUE(shows(9));
    auto state = host_->lock_state();
    EXPECT_EQ(state->network_texts[0], "Ede");
    EXPECT_EQ(state->network_date.month, 6u);
}

}  // namespace
}  // namespace qz
