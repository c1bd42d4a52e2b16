// The honours pages the personal page opens (highscores, coach career, confidence, popularity,
// the private life and the later ones), played by fuzz_honours_pages beside its own pages on the
// same damaged world: an event whose first byte picks one of these pages opens it afresh when it
// is not the open one, and its clicks, item choices and row picks reach it as the host would
// hand them over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/honours/abilities.hpp"
#include "qz_screens/screens/honours/beliebtheit.hpp"
#include "qz_screens/screens/honours/confidence.hpp"
#include "qz_screens/screens/honours/pay.hpp"
#include "qz_screens/screens/honours/privates.hpp"
#include "qz_screens/screens/honours/scores.hpp"
#include "qz_screens/screens/honours/season_records.hpp"
#include "qz_screens/screens/honours/trainer_erfolge.hpp"
#include "qz_screens/screens/honours/vergleich.hpp"
#include "support/honours_page_dialogs.hpp"

namespace qz::fuzzing {

struct MorePagesFuzz {
    std::vector<std::uint16_t> numbers;
    std::vector<rch::DialogTemplate> templates;
    std::vector<std::unique_ptr<DialogScreen>> screens;

    template <class S> void add(std::uint16_t number, rch::DialogTemplate (*dialog)()) {
        numbers.push_back(number);
        templates.push_back(dialog());
        screens.push_back(std::make_unique<S>());
    }
    MorePagesFuzz() {
        namespace h = screens::honours;
        add<h::scores::ScoresScreen>(95, testkit::scores_dialog);
        add<h::trainer_erfolge::CoachCareerScreen>(405, testkit::coach_career_dialog);
        add<h::confidence::ConfidenceScreen>(320, testkit::confidence_dialog);
        add<h::beliebtheit::PopularityScreen>(26, testkit::popularity_dialog);
        add<h::pay::PayScreen>(84, testkit::pay_dialog);
        add<h::abilities::AbilitiesScreen>(378, testkit::abilities_dialog);
        add<h::season_records::SeasonRecordsScreen>(174, testkit::season_records_dialog);
        add<h::vergleich::ManagerComparisonScreen>(211, testkit::comparison_dialog);
        add<h::privates::PrivatesScreen>(443, testkit::privates_dialog);
    }

    std::size_t size() const { return numbers.size(); }

    // One event on `page`, which opens afresh when it is not the open one; `open_page` is the
    // caller's, shared with its own pages.
    void play(Game& game, SharedState& state, std::size_t page, std::optional<std::size_t>& open_page, std::size_t page_key,
              View& view, const std::array<std::uint8_t, 4>& e) {
        const DialogTemplate& d = templates[page];
        DialogScreen& screen = *screens[page];
        ScreenContext context{game, d, state};
        if (open_page != page_key) {
            view = View::make(d, numbers[page]);
            screen.open(context, view, args::Plain{});
            open_page = page_key;
        }
        const std::size_t control = d.controls.empty() ? 0 : e[2] % d.controls.size();
        const UiEvent event = e[1] % 3 == 0   ? UiEvent{ev::Click{control}}
                              : e[1] % 3 == 1 ? UiEvent{ev::Item{control, e[3] % 12u}}
                                              : UiEvent{ev::Row{control, e[3]}};
        if (!view.handle_event(d, event)) return;
        if (std::holds_alternative<transition::Close>(screen.event(context, view, event, false))) open_page.reset();
    }
};

}  // namespace qz::fuzzing
