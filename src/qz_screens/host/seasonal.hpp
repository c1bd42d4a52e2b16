// Seasonal OK and Cancel pictures: some dialogs dress their OK and Cancel picture buttons for the
// game date (Christmas Eve, the manager's birthday, Valentine's day, Easter Sunday, Carnival
// Sunday and the four seasons). The screens call `seasonal_buttons` from their `open`.
#pragma once

#include <cstdint>

#include "qz_screens/host/screen.hpp"

namespace qz::screen {

// The nine occasions, in the order of the picture tables.
enum class SeasonalRow : std::uint8_t {
    ChristmasEve = 0,
    Birthday = 1,
    Autumn = 2,
    CarnivalSunday = 3,  // Easter Sunday - 49 days
    Spring = 4,
    EasterSunday = 5,
    Summer = 6,
    Valentine = 7,
    Winter = 8,
};

// A pair of button pictures: shown normally, shown while the pointer is over the button.
struct PicturePair {
    std::uint16_t normal = 0;
    std::uint16_t hover = 0;
    friend bool operator==(const PicturePair&, const PicturePair&) = default;
};

// Easter Sunday of the year as a day of the year, 1 January = 1 (Gregorian computus).
int easter_day_of_year(int year);

// The occasion of a date: `day_of_year` is the day number the world stores for today (1 January
// = 1), `day` and `month` today's date, the birth date the manager's.
SeasonalRow seasonal_row(int year, int day_of_year, int day, int month, int birth_day, int birth_month);

// The pictures of a row for an OK or a Cancel button of the given width: buttons narrower than
// 32 pixels take the small pair.
PicturePair seasonal_ok_pictures(SeasonalRow row, float width);
PicturePair seasonal_cancel_pictures(SeasonalRow row, float width);

// Writes the pictures of today's occasion into the OK (control id 1) and Cancel (control id 2)
// picture buttons of the open dialog. Does nothing without a running game whose current human
// has a manager slot.
void seasonal_buttons(const ScreenContext& context, View& view);

}  // namespace qz::screen
