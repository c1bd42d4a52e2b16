/*
 * Finds which of nine occasions today's game date is and dresses the OK and Cancel buttons to
 * match. `seasonal_buttons` takes the date and the manager's birth date from the world,
 * `seasonal_row` turns them into one row, and `dress_button` writes that row's pictures into the
 * view. The enum value is the index into both picture tables, so enum and tables must change
 * together.
 */
#include "qz_screens/host/seasonal.hpp"

#include <array>
#include <cstddef>

#include "qz_core/world/lookups.hpp"

namespace qz::screen {
namespace {

struct RowPictures {
    PicturePair small;
    PicturePair large;
};

// By `SeasonalRow`. Rows 3 and 4 carry the dialogs' ordinary pictures.
constexpr std::array<RowPictures, 9> kOk = {{
    {{2891, 2892}, {1086, 2511}},
    {{2883, 2884}, {1291, 1292}},
    {{2879, 2880}, {1004, 1005}},
    {{2887, 2888}, {1272, 1273}},
    {{2887, 2888}, {1272, 1273}},
    {{2893, 2894}, {2514, 2515}},
    {{2877, 2878}, {1002, 1003}},
    {{2889, 2890}, {1274, 1287}},
    {{2881, 2882}, {2591, 2513}},
}};

// Rows 3 and 4 are equal here as in `kOk`, so Carnival Sunday looks like any spring day.
constexpr std::array<RowPictures, 9> kCancel = {{
    {{2909, 2910}, {1268, 1269}},
    {{2901, 2902}, {1226, 1227}},
    {{2897, 2898}, {1256, 1257}},
    {{2905, 2906}, {1260, 1261}},
    {{2905, 2906}, {1260, 1261}},
    {{2911, 2912}, {1262, 1263}},
    {{2895, 2896}, {1264, 1265}},
    {{2907, 2908}, {1266, 1267}},
    {{2899, 2900}, {1270, 1271}},
}};

PicturePair pick(const std::array<RowPictures, 9>& table, SeasonalRow row, float width) {
    // The index is not checked, so `row` has to be one of the nine enumerators.
    const RowPictures& pictures = table[static_cast<std::size_t>(row)];
    return width < 32.0f ? pictures.small : pictures.large;
}

// Month and day as one comparable number.
constexpr int md(int month, int day) { return month * 100 + day; }

void dress_button(const DialogTemplate& dialog_template, View& view, std::uint16_t control_id,
                  const std::array<RowPictures, 9>& table, SeasonalRow row) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        const DialogControl& control = dialog_template.controls[i];
        if (control.id != control_id) continue;
        // Only the first control with the id counts, and only when it is a picture button.
        if (control.kind.id() != ControlKindId::Button || i >= view.states.size()) return;
        auto* button = view.states[i].as<widget::Button>();
        if (button == nullptr) return;
        // The width comes from the template's rectangle for each button, so OK and Cancel can take
        // different sizes of the same row.
        const PicturePair pair = pick(table, row, control.rect.right - control.rect.left);
        button->override_pictures = true;
        button->normal_picture = pair.normal;
        button->hover_picture = pair.hover;
        button->extra_pictures = {pair.normal, pair.hover};
        return;
    }
}

}  // namespace

int easter_day_of_year(int year) {
    const int c = year / 100;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int s = (3 * c + 3) / 4;
    const int g = year + year / 4 - s;
    const int n = year / 19;
    const int golden = year - 19 * n;
    const int l = 11 * golden + (8 * c + 13) / 25 - s + 38;
    int d = l % 30;
    // Moves the full moon a day earlier in these cases; otherwise d = 24 would put it on 19 April
    // and Easter could fall as late as 26 April.
    if (d == 24 || (d == 25 && golden > 10)) d += 1;
    // `44 - d` or `74 - d` is the full moon as a day counted from March, and `/ 7 * 7` rounds down
    // to reach a Sunday, so the integer division matters. For 2024, g is 2515 and d is 19: 2542
    // rounds to 2541, less 2517 is 24, plus 1 and 66 is day 91, 31 March.
    return ((d < 24 ? 44 : 74) - d + g + 2) / 7 * 7 - g - 2 + (leap ? 1 : 0) + 66;
}

// The order of the tests sets the priority: the movable Sundays beat a birthday, and a birthday on
// 24 December beats Christmas Eve. Single days must come before the seasons that contain them.
SeasonalRow seasonal_row(int year, int day_of_year, int day, int month, int birth_day, int birth_month) {
    const int easter = easter_day_of_year(year);
    if (easter == day_of_year) return SeasonalRow::EasterSunday;
    // For 2024 this is day 91 - 49 = 42, 11 February.
    if (easter == day_of_year + 49) return SeasonalRow::CarnivalSunday;
    if (day == birth_day && month == birth_month) return SeasonalRow::Birthday;
    const int today = md(month, day);
    if (today == md(12, 24)) return SeasonalRow::ChristmasEve;
    if (today == md(2, 14)) return SeasonalRow::Valentine;
    if (today >= md(3, 21) && today <= md(6, 20)) return SeasonalRow::Spring;
    if (today >= md(6, 21) && today <= md(9, 22)) return SeasonalRow::Summer;
    if (today >= md(9, 23) && today <= md(12, 20)) return SeasonalRow::Autumn;
    // Winter spans the turn of the year and cannot be one range of `md` values, so it takes what
    // is left: 21 December to 20 March.
    return SeasonalRow::Winter;
}

PicturePair seasonal_ok_pictures(SeasonalRow row, float width) { return pick(kOk, row, width); }
PicturePair seasonal_cancel_pictures(SeasonalRow row, float width) { return pick(kCancel, row, width); }

void seasonal_buttons(const ScreenContext& context, View& view) {
    const SharedState& state = context.state;
    if (!state.world || !state.game) return;
    const World& world = *state.world;
    const auto slot = lookups::human_slot(world, state.game->current_human);
    if (!slot || *slot >= world.managers.size()) return;
    const Manager& manager = world.managers[*slot];

    const auto today = world.globals.today();  // day, month, year
    const SeasonalRow row = seasonal_row(today[2], world.globals.day_of_year(), today[0], today[1],
                                         manager.birth_day(), manager.birth_month());
    dress_button(context.dialog_template, view, 1, kOk, row);
    dress_button(context.dialog_template, view, 2, kCancel, row);
}

}  // namespace qz::screen
