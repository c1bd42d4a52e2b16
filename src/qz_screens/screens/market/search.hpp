// The player search dialogs: the club browser (306: a country, a club and its squad), the search
// form (154) that runs the search at once and shows the hits in the result list (155), and the
// search order (156) that the search agent carries out over the following days. A player found
// in 306 or 155 is approached through the planner, watched, or looked at in his information.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/matches/player_search.hpp"
#include "qz_core/players/search_order.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::search {

inline constexpr std::uint16_t kSearchCaption = 9935;
inline constexpr std::uint16_t kPopupId = 9950;

// Dialog 306.
inline constexpr std::uint16_t kClubSquad = 4059;
inline constexpr std::uint16_t kClubList = 4060;
inline constexpr std::uint16_t kBrowseMoney = 4063;
inline constexpr std::uint16_t kCountryCombo = 4064;
inline constexpr std::uint16_t kSquadCaption = 6286;
// Dialog 154.
inline constexpr std::uint16_t kSearchName = 2602;
inline constexpr std::uint16_t kNationalityCombo = 2630;
inline constexpr std::uint16_t kRegionCombo = 2631;
inline constexpr std::uint16_t kTraitCombo = 2632;
inline constexpr std::uint16_t kAbilityCombo = 2633;
inline constexpr std::uint16_t kSearchButton = 2634;
inline constexpr std::uint16_t kLevelSpin = 6148;
inline constexpr std::uint16_t kLevelPicture = 6149;
// Dialog 155.
inline constexpr std::uint16_t kResultList = 2636;
// Dialog 156.
inline constexpr std::uint16_t kOrderClearCheck = 2640;
inline constexpr std::uint16_t kOrderCost = 2641;
inline constexpr std::uint16_t kOrderPositions = 2650;
inline constexpr std::uint16_t kOrderKind = 2656;
inline constexpr std::uint16_t kOrderNationality = 2666;
inline constexpr std::uint16_t kOrderTraits = 2667;
inline constexpr std::uint16_t kOrderRegion = 2668;
inline constexpr std::uint16_t kOrderAbilities = 2669;
inline constexpr std::uint16_t kOrderDays = 2670;
inline constexpr std::uint16_t kOrderOk = 2671;
inline constexpr std::uint16_t kOrderCancel = 2672;
inline constexpr std::uint16_t kOrderName = 6150;

// A search-table option row's bit number: 100 is no restriction, the flag 0x8000 marks a bit of
// the goalkeepers' kind.
inline constexpr std::uint32_t kNoBit = 100;
inline constexpr std::uint32_t kSecondKindFlag = 0x8000;

// Dialogs 306, 154, 155 and 156: the caption 9935 (the title) in front; 306 and 155 also the
// pop-up list 9950 at the end.
void patch_dialogs(rch::DialogMap& dialogs);

// The approach of a player found here: the approach rules (check mode 0), then the planner with
// mode 2, the two flag bytes and purpose 13.
Transition approach_player(const ScreenContext& context, std::uint16_t player, bool first_flag, bool second_flag);

// A row of the region combos 2631 and 2668: its text and (country, scope) pair.
struct RegionOption {
    std::string text;
    std::uint8_t country = 0;
    std::uint8_t scope = 0;
    friend bool operator==(const RegionOption&, const RegionOption&) = default;
};
std::vector<RegionOption> region_options(const ScreenContext& context);

// The bit value of an option row's bit number (the 0x8000 flag left out): 1 << bit, 0 for a bit
// past 31.
std::uint32_t option_bit_value(std::uint32_t bit);

// The club list of country `country` (306): its clubs without the own club, stably ordered by
// `name_lower_less`; item values (country << 16) | club number.
std::vector<std::pair<std::string, std::uint64_t>> club_rows(const ScreenContext& context, std::uint8_t country);

// The squad of a club as 306 shows it: the players the search would collect, ordered by position
// and within it by strength from the highest (the classic exchange sort).
std::vector<std::uint16_t> browse_squad(const World& world, const Team& team);

// The caption 6286 of a shown squad: text 4432 with the club, the squad's average strength and
// its league, or the club's name alone for a squad without players.
std::string squad_caption(const ScreenContext& context, const Team& team, bool has_players);

// The contract cell of 306 (and 155 with `as_date`): "-" for no year left, the year (or 30 June
// of it) otherwise, text 3311 for a contract in its last season from day 217 on.
std::string contract_cell(const ScreenContext& context, const Player& player, bool as_date);

// What a search order of `days` costs, in units of 10,000.
std::int64_t order_cost_units(std::int64_t days);

class ClubBrowseScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    void show_clubs(ScreenContext& context, View& view);
    void show_squad(ScreenContext& context, View& view);

    std::vector<std::uint8_t> countries_;
    bool popup_pending_ = false;
    std::uint16_t popup_player_ = 0;
    bool has_club_ = false;
    std::uint8_t club_country_ = 0;
    std::int16_t club_ = 0;
    std::uint8_t country_ = 0;
};

// The criteria the search form fills, in the fields of the search itself.
class PlayerSearchScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const dremlor::SearchCriteria& criteria() const { return criteria_; }
    std::uint8_t level() const { return level_; }

private:
    dremlor::SearchCriteria criteria_;
    std::uint8_t level_ = 2;
    std::vector<RegionOption> regions_;
};

class SearchResultsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    bool popup_pending_ = false;
    std::uint16_t popup_player_ = 0;
};

class SearchOrderScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const std::optional<dremlor::SearchOrder>& order() const { return order_; }

private:
    void fill_option_combos(ScreenContext& context, View& view);

    std::vector<RegionOption> regions_;
    std::optional<dremlor::SearchOrder> order_;
    std::uint8_t option_set_ = 1;
    std::uint8_t level_ = 2;
};

}  // namespace qz::screens::search
