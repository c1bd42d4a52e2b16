#include "support/installation/contacts.hpp"

#include <string>
#include <utility>
#include <vector>

#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// The contacts menu of the office: OK (the patch takes it out and adds the caption and the
// navigation bar) and the group of the nine entries.
RchDialog contacts_menu_dialog() {
    const std::vector<std::string> labels = {"Vereinskontakt",  "Vereinskontakt (Leihe)", "Kontakte",
                                             "Beziehungen",     "Verbände",               "Partnerverein",
                                             "Einbürgerung",    "Sponsoren",              "Nationalteam"};
    constexpr std::uint16_t kStep = 20;
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * kStep), 200, static_cast<std::uint16_t>(kStep - 2), 0, 0,
                         file_text(labels[k]), ""});
    }
    RchDialog menu = sample_dialog(kDemoContactsMenu, "Kontakte");
    menu.controls = {
        rch_item(2, 500, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(11, 40, 60, 220, 190, "", options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}),
                 kDemoContactsEntries),
    };
    return menu;
}

}  // namespace

void contacts_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(contacts_menu_dialog());
    // The menu's caption, and the notices its partner club entry shows instead of the dialog.
    plan.texts.push_back({2523, "Kontakte von"});
    plan.texts.push_back({4458, file_text("Partnervereine gibt es nur im Land der ersten Liga.")});
    plan.texts.push_back({4967, file_text("Ohne eigene Jugendabteilung kein Partnerverein.")});
}

void contacts_exe(PeBuilder&) {}
void contacts_files(GameInstallationPlan&) {}
void contacts_world(WorldBuilder&) {}
void contacts_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
