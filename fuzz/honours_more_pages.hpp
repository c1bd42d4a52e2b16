// The honours pages the personal page opens (highscores, coach career, confidence, popularity,
// the private life and the later ones), played by fuzz_honours_pages after its own pages on the
// same damaged world and the same events: each event picks a page by its first byte, a page opens
// afresh when it changes, and clicks, item choices and row picks reach it as the host would hand
// them over. The first part of the input whose tag is 240 or more is the manager's evaluation
// block.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
};

inline void fuzz_honours_more_pages(Game& game, SharedState& state, std::span<const std::array<std::uint8_t, 4>> events,
                                    std::span<const std::uint8_t> evaluation) {
    static MorePagesFuzz fuzz;
    World& world = *state.world;
    std::vector<std::uint8_t>* block = world.block("0xa4de58[0]");
    if (block != nullptr) block->assign(evaluation.begin(), evaluation.end());
    const std::size_t length = block != nullptr ? block->size() : 0;
    std::optional<std::size_t> open_page;
    View view;
    for (const auto& e : events) {
        const std::size_t page = e[0] % fuzz.numbers.size();
        const DialogTemplate& d = fuzz.templates[page];
        DialogScreen& screen = *fuzz.screens[page];
        ScreenContext context{game, d, state};
        if (open_page != page) {
            view = View::make(d, fuzz.numbers[page]);
            screen.open(context, view, args::Plain{});
            open_page = page;
        }
        const std::size_t control = d.controls.empty() ? 0 : e[2] % d.controls.size();
        const UiEvent event = e[1] % 3 == 0   ? UiEvent{ev::Click{control}}
                              : e[1] % 3 == 1 ? UiEvent{ev::Item{control, e[3] % 12u}}
                                              : UiEvent{ev::Row{control, e[3]}};
        if (!view.handle_event(d, event)) continue;
        if (std::holds_alternative<transition::Close>(screen.event(context, view, event, false))) open_page.reset();
    }
    if (block != nullptr && block->size() != length) std::abort();
}

}  // namespace qz::fuzzing
