// The transfer market screens of the demo installation: the market list (287), the bid dialogs
// (289, 290), the offers (25), the watch list (27) and the watched player (28), the stars (462),
// the club browser (306), the player search (154) with its results (155) and the search order
// (156), with their texts and the search tables of the executable; and in the saved game three
// more listings (one of a country that is not simulated), an offer, the human's watch list with
// marks, the stars in Globals and the club's search service (Team byte 2106), so that the team
// menu opens every market dialog.
#pragma once

#include <array>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The players the market area adds.
inline constexpr std::uint16_t kDemoStriker = 61;     // club 0, listed with an asking price, a star
inline constexpr std::uint16_t kDemoMidfielder = 62;  // club 3, listed with price and loan, offered
inline constexpr std::uint16_t kDemoForeigner = 63;   // a club of country 5, listed
inline constexpr std::uint16_t kDemoKeeper = 64;      // club 1, watched, the goalkeepers' star
inline constexpr std::uint16_t kDemoForeignCountry = 5;

// The search tables in the executable: the eight region texts (u32, the text id in the low half),
// the default list of regions (8 bytes up to a 255) and the six option lists of (text, bit)
// pairs; their labels are the texts kDemoSearchTexts + k.
inline constexpr std::uint32_t kDemoRegionTexts = 0x885C5C;
inline constexpr std::uint32_t kDemoRegionList = 0x885C8C;
inline constexpr std::array<std::uint32_t, 6> kDemoOptionLists = {0x885FB0, 0x885E10, 0x885EE8, 0x885D28, 0x885F20, 0x885D80};
inline constexpr std::uint16_t kDemoSearchTexts = 7600;

// Controls the script test uses.
inline constexpr std::uint16_t kDemoListingList = 3937;
inline constexpr std::uint16_t kDemoWatchList = 1330;

void market_dialogs(GameInstallationPlan& plan);
// The search tables: region texts, the default region list and the six option lists.
void market_exe(PeBuilder& exe);
void market_files(GameInstallationPlan& plan);
// The four players, their listings behind the squad area's, the offer, the watch list, the
// stars and the search service.
void market_world(WorldBuilder& world);
void market_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
