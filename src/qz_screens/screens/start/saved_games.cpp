// The saved-games list (dialog 424): the games of the folder "saves", newest first, the details of
// the selected one, and the chosen name handed to the game cycle, which loads it.
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::start {
namespace {

const std::uint16_t kSavedGamesDialogs[] = {kSavedGamesDialog};

// The selected row of list 5144 up to its first tab: the game's name.
std::optional<std::string> selected_name(const View& view, const DialogTemplate& dialog_template) {
    const auto index = find_control(dialog_template, kSavedGamesList);
    // No list, no selection or a selection past the items all answer none, so callers need a
    // single test.
    if (!index || *index >= view.states.size()) return std::nullopt;
    const auto* list = view.states[*index].as<widget::List>();
    if (!list || !list->selected || *list->selected >= list->items.size()) return std::nullopt;
    const std::string& row = list->items[*list->selected];
    // Without a tab, find gives npos and substr keeps the whole row. A row "Alpha\tx" gives
    // "Alpha".
    return row.substr(0, row.find('\t'));
}

}  // namespace

std::string saved_game_list_row(const save::SaveEntry& entry) {
    // The save dialog's row without the file ending.
    return save::saved_game_rows(std::span(&entry, 1), "").front();
}

// The comparison is exact and the first match wins. The entry is returned as a copy, so it does
// not depend on the caller's list staying alive.
std::optional<save::SaveEntry> collect_matching_entries(std::span<const save::SaveEntry> entries,
                                                        std::string_view name) {
    for (const auto& entry : entries) {
        if (entry.name == name) return entry;
    }
    return std::nullopt;
}

// Rebuilds the details from the row selected in the list. With no selection, or a name that is no
// longer found, rows stays empty and the old details are cleared.
void saved_game_rows(ScreenContext& context, View& view) {
    const DialogTemplate& dialog_template = context.dialog_template;
    std::vector<std::string> rows;
    if (const auto name = selected_name(view, dialog_template)) {
        // Listed afresh: a game removed since the dialog opened shows no details.
        const auto entries = save::list_saves(context.game);
        // The lookup works because a list row begins with the entry's name, followed by a tab. A
        // change to the row's first column must keep it equal to entry.name.
        if (const auto entry = collect_matching_entries(entries, *name)) {
            rows = {
                "Trainer:\t" + entry->manager,
                "Verein:\t" + entry->club,
                "Land:\t" + entry->country,
                "Gespeichert:\t" + save::local_time_text(entry->modified, "%d.%m.%Y, %H:%M Uhr"),
            };
        }
    }
    // One stop for the label and one for the value, matching the single tab in each row above.
    constexpr float kDetailStops[] = {0.0f, 95.0f};
    screen::set_list_items(view, dialog_template, kSavedGameDetails, std::move(rows), kDetailStops);
    // The details are for reading, so a refill leaves none of their rows selected.
    if (const auto index = find_control(dialog_template, kSavedGameDetails); index && *index < view.states.size()) {
        if (auto* details = view.states[*index].as<widget::List>()) details->selected.reset();
    }
}

// Without a selected game the dialog stays open. Otherwise the name is stored in the shared state
// before the Done answer closes the dialog.
Transition choose_saved_game(ScreenContext& context, View& view) {
    auto name = selected_name(view, context.dialog_template);
    if (!name) return transition::Stay{};
    context.state.save_name = std::move(*name);
    return transition::Close{answer::Done{}};
}

// The list has to be filled before the details, because saved_game_rows reads the selection out of
// it.
void saved_games_open(ScreenContext& context, View& view) {
    std::vector<std::string> rows;
    for (const auto& entry : save::list_saves(context.game)) rows.push_back(saved_game_list_row(entry));
    constexpr float kListStops[] = {0.0f, 225.0f, 318.0f};
    screen::set_list_items(view, context.dialog_template, kSavedGamesList, std::move(rows), kListStops);
    saved_game_rows(context, view);
}

// A row event refreshes the details first. With flag set it then also takes the game, exactly as
// OK does.
Transition saved_games_event(ScreenContext& context, View& view, const UiEvent& event, bool flag) {
    if (std::holds_alternative<ev::Row>(event)) {
        saved_game_rows(context, view);
        if (flag) return choose_saved_game(context, view);
        return transition::Stay{};
    }
    if (is_ok(context.dialog_template, event)) return choose_saved_game(context, view);
    if (is_cancel(context.dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> SavedGames::dialogs() const { return kSavedGamesDialogs; }

void SavedGames::open(ScreenContext& context, View& view, const DialogArgs&) { saved_games_open(context, view); }

Transition SavedGames::event(ScreenContext& context, View& view, const UiEvent& event, bool flag) {
    return saved_games_event(context, view, event, flag);
}

}  // namespace qz::screens::start
