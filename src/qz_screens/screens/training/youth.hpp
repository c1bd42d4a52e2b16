// The youth dialogs of the active club: the youth squad (428) in three lists by age class with
// the manager's youth setting, the youth marks, contracts and promotions; the contract question
// (325) with the talent price; the promotion dialog (11: promote, plan a day or cancel); the
// talent pool (107) and the amateurs (427) in youth_pool.hpp. The youth data itself belongs to
// the simulation (qz_core/players/youth.hpp); these screens show it and call its operations.
//
// Every youth read and write goes through the youth key of the club: a club with a youth
// department of its own (bit 7 of the youth flags) uses its own youth squad, any other the one of
// the club its flags' low seven bits name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::youth {

inline constexpr std::uint16_t kSquadDialog = 428;
inline constexpr std::uint16_t kOfferDialog = 325;
inline constexpr std::uint16_t kPromotionDialog = 11;
inline constexpr std::uint16_t kPoolDialog = 107;
inline constexpr std::uint16_t kAmateurDialog = 427;
inline constexpr std::uint16_t kTablesDialog = 430;

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kSettingCombo = 5270;
inline constexpr std::array<std::uint16_t, 3> kClassLists = {5262, 5263, 5264};
inline constexpr std::uint16_t kTablesChoice = 5271;
inline constexpr std::uint16_t kOfferText = 4189;
inline constexpr std::uint16_t kAnimId = 1336;
inline constexpr std::uint16_t kYesButton = 4190;
inline constexpr std::uint16_t kNoButton = 4191;
inline constexpr std::uint16_t kPlayerText = 1252;
inline constexpr std::uint16_t kPromotionChoice = 1254;
inline constexpr std::uint16_t kPoolList = 2124;
inline constexpr std::uint16_t kAmateurList = 5261;

// The mark column of the three class lists.
inline constexpr std::size_t kMarkColumn = 7;
// The first squad takes no player past this size from the youth screens.
inline constexpr std::size_t kSquadLimit = 35;
// The youth flag of the Team record: the club has a youth department of its own.
inline constexpr std::uint16_t kOwnYouth = 0x80;

// Dialogs 107, 325, 428, 427 and 11 (in this order, each when the file has it): the caption
// 9935 with the dialog's title at the front.
void patch_dialogs(rch::DialogMap& dialogs);

// The club whose youth squad a club uses: (country, club number).
struct YouthKey {
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    friend bool operator==(const YouthKey&, const YouthKey&) = default;
};
YouthKey youth_key(const Team& team);
bool has_own_youth(const Team& team);

// The contract amount for a youth player: the talent price of his age today and the active
// club's league; none without a world, a running game, the player or the active club.
std::optional<std::int64_t> youth_talent_offer(const ScreenContext& context, std::uint16_t player);

// Small readers the youth screens share: the class text of Player byte 514 (text 4074 + value,
// 4074 alone with bit 7 set), the base data's nation name, the player's view (none without a
// world and base data), whether an id names a player record, and the first squad's size as the
// running game keeps it (the club's own list without an overview).
std::string youth_class_text(const Game& game, std::uint8_t value);
std::string youth_nation_text(const Game& game, std::uint8_t nation);
std::optional<PlayerView> youth_player_view(const ScreenContext& context, std::uint16_t player);
bool is_player(const World& world, std::uint16_t player);
std::size_t first_squad_size(const SharedState& state, const Team& team);

// The rows of a youth list, as `show_youth_rows` puts them into the list.
struct YouthRows {
    std::vector<std::string> items;  // the columns joined by tabs
    std::vector<std::uint64_t> values;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> pictures;
    friend bool operator==(const YouthRows&, const YouthRows&) = default;
};
// The ability pictures of a player (at most three) at the first column stops, one per stop.
std::vector<std::pair<float, std::uint16_t>> ability_icons(const ScreenContext& context, const PlayerView& view,
                                                           std::span<const float> stops);
// Puts the rows into the list `control_id`: every row black, no selection, scrolled to the top.
void show_youth_rows(View& view, const DialogTemplate& dialog_template, std::uint16_t control_id, YouthRows rows);
// The tab stops of a list control of the view; empty for any other control.
std::vector<float> list_stops(const View& view, const DialogTemplate& dialog_template, std::uint16_t control_id);

// The rows of the youth list of one age class (0, 1, 2) of the active club, in youth-squad order:
// name, age, position, strength, class, nation, youth-league goals, mark, the class's strength
// mark, salary; the ability pictures and, with more than three column stops, the injury picture
// at the fourth.
YouthRows squad_class_rows(const ScreenContext& context, const YouthKey& key, int age_class,
                           std::span<const float> stops);

// Dialog 428.
class YouthSquadScreen final : public DialogScreen {
public:
    enum Action : std::uint32_t { Sign = 0, Promote = 1, Nothing = 2 };
    struct Pending {
        std::uint16_t player = 0;
        std::uint32_t action = Nothing;
        std::int64_t price = 0;
        friend bool operator==(const Pending&, const Pending&) = default;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const Pending& pending() const { return pending_; }
    bool no_own_youth() const { return no_own_youth_; }

private:
    void fill(ScreenContext& context, View& view) const;
    Transition player_action(ScreenContext& context, std::uint16_t player);

    Pending pending_;
    bool no_own_youth_ = false;
};

// Dialog 325: the contract question for one player.
class YouthOfferScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// Dialog 11: promote a player, plan his promotion in the year planner, or cancel.
class YouthPromotionScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    std::uint16_t player() const { return player_; }
    bool from_squad() const { return from_squad_; }

private:
    Transition promote(ScreenContext& context);
    Transition plan(ScreenContext& context);

    std::uint16_t player_ = 0;
    bool from_squad_ = false;
    bool close_on_return_ = false;
};

// One non-empty entry of the world's youth talent pool.
struct YouthPoolItem {
    std::uint64_t pool_position = 0;  // 0 to 49
    std::uint16_t player = 0;         // 0: none
    std::int16_t club = 0;            // negative: no club
    std::int16_t day = 0;             // a day of the season stored with the entry
    std::uint8_t country = 0;
    friend bool operator==(const YouthPoolItem&, const YouthPoolItem&) = default;
};

// A pool entry the youth screen lists, with the player's playing position.
struct TalentRow {
    std::uint64_t pool_position = 0;
    std::uint16_t player = 0;
    std::int16_t club = 0;
    std::int16_t day = 0;
    std::uint8_t country = 0;
    std::uint8_t position = 0;
    friend bool operator==(const TalentRow&, const TalentRow&) = default;
};

// The club of the current human: country and club number.
struct OwnClubKey {
    std::uint8_t country = 0;
    std::uint16_t club = 0;
};

// Takes items off the front of `items` until one is listed (that one is taken too): not of the
// own club, of the own club's country, without a club or of a club no human manages or held for
// 28 days at least, with a valid player. None when the items run out.
std::optional<TalentRow> next_talent_row(std::span<const YouthPoolItem>& items, const OwnClubKey& own,
                                         const Team& own_team, const World& world, std::int32_t season_day);

}  // namespace qz::screens::youth
