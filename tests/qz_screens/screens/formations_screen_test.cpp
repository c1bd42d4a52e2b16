// The formations dialog (244): the patch's caption and markers, the names and markers at open,
// a choice past the manager's formations, and the answers of OK and Cancel.
#include <gtest/gtest.h>

#include "qz_screens/screens/squad/formations.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace formations_screen_test {

namespace fm = screens::formations;

// Two pitch zones: class 4 at x 0..21, y 0..17, class 7 at x 100..121, y 100..117.
LineupRules formations_pitch() {
    // Zones name their place by indexes into the two boundary lists, so the second zone, 1 to 1
    // both ways, starts at x 100 and y 100.
    LineupRules rules;
    rules.x_boundaries = {0, 100};
    rules.y_boundaries = {0, 100};
    rules.zones = {PitchZone{0, 0, 0, 0, 4}, PitchZone{1, 1, 1, 1, 7}};
    // Entry k is the id of the text for class k; the rig stores "Klasse k" under 900 + k, so a
    // marker's title shows its class directly.
    for (std::uint32_t k = 0; k < 11; ++k) rules.second_place_kind_words.push_back(900 + k);
    LineupFormation first;
    first.name = "4-4-2";
    // These points only place the markers while the dialog is patched. The manager's own
    // formations, built in the rig, lie elsewhere, so the two sources cannot be confused.
    for (std::size_t i = 0; i < 11; ++i) first.points[i] = PitchPoint{static_cast<std::int16_t>(10 * i), 5};
    rules.formations.push_back(first);
    return rules;
}

// The eleven points as the manager's formations keep them: (x, y) as little-endian i16 pairs.
Formation formations_entry(std::string name, std::array<PitchPoint, 11> points) {
    Formation f{std::move(name), {}};
    for (const PitchPoint& p : points) {
        for (const std::int16_t v : {p.x, p.y}) {
            // The cast to unsigned comes before the shift, so a negative coordinate is split by
            // its bit pattern. 300 is 0x012C and is stored as 0x2C, 0x01; eleven points make 44
            // bytes.
            f.settings.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF));
            f.settings.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
        }
    }
    return f;
}

// Holds everything the screen needs without a screen host: rules, patched dialog, game state,
// screen and view. The Game is optional because it can be built only after the dialog map has been
// patched with the rules in base.
struct FormationsRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    std::optional<Game> game;
    SharedState state;
    fm::FormationsScreen screen;
    View view;

    FormationsRig() {
        base->rules.lineup = formations_pitch();
        testkit::DialogBuilder b("Formationen");
        b.frame({100, 50, 600, 450});
        rch::ControlKind::Options names;
        // Twelve items against nine formations leave items 9 to 11 without a formation, which the
        // tests on surplus names rely on.
        for (int i = 0; i < 12; ++i) {
            const float y = 14.0f * static_cast<float>(i);
            names.items.push_back(rch::OptionItem{"?", {0, y, 100, y + 12}, {}});
        }
        b.control(names, {110, 80, 210, 260}, fm::kNames);
        rch::ControlKind::Options unused;
        unused.items = {rch::OptionItem{"A", {0, 0, 60, 12}, {}}, rch::OptionItem{"B", {0, 14, 60, 26}, {}}};
        b.control(unused, {110, 300, 170, 330}, fm::kUnusedOptions);
        b.control(rch::ControlKind::Button{1272, 1273}, {480, 420, 540, 444}, 1);
        b.control(rch::ControlKind::Button{1260, 1261}, {540, 420, 600, 444}, 2);
        rch::DialogMap map;
        map[244] = b.build();
        // Patching must happen before the map is moved into the Game, since the tests read the
        // caption and markers from the Game's copy of the dialog.
        fm::patch_dialog(map, {}, &base->rules.lineup);
        std::map<std::uint16_t, std::string> texts{{4361, "Formationen"}, {1431, "%s %s %s"}, {1997, "%1.%2.%3"}};
        for (std::uint16_t k = 0; k < 11; ++k) texts[static_cast<std::uint16_t>(900 + k)] = "Klasse " + std::to_string(k);
        game.emplace(std::filesystem::path{}, std::move(map), base, texts, std::map<std::uint16_t, std::string>{});

        GameState g;
        HumanManager human;
        human.has_club = 1;
        human.first_name = "Otto";
        human.last_name = "Rehm";
        for (int k = 0; k < 9; ++k) {
            std::array<PitchPoint, 11> points{};
            // Even formations put their first ten points at (0, 0), in class 4, and odd ones at
            // (100, 100), in class 7. The title of marker 0 therefore tells which kind of
            // formation is shown.
            points.fill(PitchPoint{static_cast<std::int16_t>(100 * (k % 2)), static_cast<std::int16_t>(100 * (k % 2))});
            points[10] = PitchPoint{300, 300};  // in no zone
            human.formations.push_back(formations_entry("F" + std::to_string(k), points));
        }
        g.humans.push_back(std::move(human));
        g.season_year = 1998;
        state.game = std::move(g);
    }
    const DialogTemplate& dialog() const { return *game->dialog(244); }
    // A missing id fails the test without stopping it, and the caller carries on with control 0;
    // later failures may only follow from the first.
    std::size_t at(std::uint16_t id) const {
        for (std::size_t i = 0; i < dialog().controls.size(); ++i) {
            if (dialog().controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    // Builds a new view each time, so selections and texts of an earlier opening are gone. Call it
    // before send or marker, and after any change to the state that the opening should see.
    void open() {
        view = View::make(dialog(), 244);
        ScreenContext c{*game, dialog(), state};
        screen.open(c, view, args::Plain{});
    }
    // The view gets the event first, and the screen sees it only if the view accepts it. A Stay
    // can thus mean that the event never reached the screen.
    Transition send(const UiEvent& e) {
        if (!view.handle_event(dialog(), e)) return transition::Stay{};
        ScreenContext c{*game, dialog(), state};
        return screen.event(c, view, e, false);
    }
    const TipContent& marker(std::size_t i) const { return *view.states[at(static_cast<std::uint16_t>(fm::kFirstMarker + i))].as<widget::Tip>()->content; }
};

// The markers are the last eleven controls, in order. Marker 3 has the point (30, 5): x is 100 +
// 11 + 30 = 141, y is 50 + 22 + 5 = 77, so its rectangle runs from (141, 77) to (240, 101).
TEST(FormationsPatch, CaptionInFrontAndElevenMarkersByTheFirstFormation) {
    FormationsRig rig;
    const DialogTemplate& d = rig.dialog();
    EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(fm::kCaptionId));
    EXPECT_EQ(d.controls.front().rect, (rch::Rect{108, 52, 600, 70}));
    for (std::size_t i = 0; i < 11; ++i) {
        const DialogControl& m = d.controls[d.controls.size() - 11 + i];
        EXPECT_EQ(m.id, std::optional<std::uint16_t>(fm::kFirstMarker + i));
        EXPECT_EQ(m.kind.id(), rch::ControlKind::Id::Tip);
        const float x = 100 + 11 + 10.0f * static_cast<float>(i);
        EXPECT_EQ(m.rect, (rch::Rect{x, 50 + 22 + 5, x + 99, 50 + 22 + 5 + 24})) << i;
    }
}

TEST(FormationsOpen, WithoutAnOverviewTheFirstFormationAndItsMarkers) {
    FormationsRig rig;
    rig.open();
    EXPECT_EQ(rig.screen.selected(), 0u);
    const auto* names = rig.view.states[rig.at(fm::kNames)].as<widget::Options>();
    EXPECT_EQ(names->selected, 0);
    EXPECT_EQ(names->texts[8], "F8");
    EXPECT_EQ(names->texts[9], "?");  // past the nine formations
    EXPECT_EQ(rig.view.control_text(rig.at(fm::kCaptionId)), "Formationen Otto Rehm");
    EXPECT_EQ(rig.marker(0).title, "Klasse 4");
    // A marker in no zone names the goalkeeper's class.
    EXPECT_EQ(rig.marker(10).title, "Klasse 1");
    // The placement is the point plus the frame's corner and the same offsets of 11 and 22, even
    // outside the zones: (411, 372).
    EXPECT_EQ(rig.marker(10).placement, (std::optional<std::pair<float, float>>{{100 + 11 + 300, 50 + 22 + 300}}));
    const std::size_t unused = rig.at(fm::kUnusedOptions);
    for (std::size_t item = 0; item < 2; ++item) {
        EXPECT_NE(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), TargetKey{ev::Item{unused, item}}),
                  rig.view.disabled.end());
    }
}

TEST(FormationsOpen, TheOverviewsFormationIsSelected) {
    FormationsRig rig;
    // Set before the opening, which is when the index is read. Index 1 is an odd formation, hence
    // class 7.
    rig.state.game->club_overviews[ClubKey{0, 0}].formation_index = 1;
    rig.open();
    EXPECT_EQ(rig.screen.selected(), 1u);
    EXPECT_EQ(rig.marker(0).title, "Klasse 7");
}

TEST(FormationsChoice, AnItemPastTheListIsAnsweredButMovesNoMarker) {
    FormationsRig rig;
    rig.open();
    rig.send(ev::Item{rig.at(fm::kNames), 1});
    EXPECT_EQ(rig.marker(0).title, "Klasse 7");
    // Index 10 is a valid item but lies past formations 0 to 8. The selection follows it while the
    // markers keep the formation chosen before, and OK hands back the raw 10.
    rig.send(ev::Item{rig.at(fm::kNames), 10});
    EXPECT_EQ(rig.screen.selected(), 10u);
    EXPECT_EQ(rig.marker(0).title, "Klasse 7");
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Choice{10}}});
    EXPECT_EQ(rig.send(ev::Click{rig.at(2)}), Transition{transition::Close{answer::Cancel{}}});
    // The second group does nothing.
    EXPECT_EQ(rig.send(ev::Item{rig.at(fm::kUnusedOptions), 1}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.selected(), 10u);
}

}  // namespace formations_screen_test
}  // namespace qz
