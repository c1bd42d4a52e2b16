/*
 * Draws the user's line-up against the next opponent's on a pitch, lets him edit marking, zones, a
 * chosen defender and two option bits, and lists the opponent's squad in a second dialog. Opening
 * the pitch stores the opponent in the screen object, while the own side is read from the shared
 * club overview at each use. Edits go into that overview first, and write_tactics then copies them
 * to the club's Team record. The check boxes are read on leaving through the navigation bar. The
 * hit and resize arithmetic repeats numbers of the position functions, so these must change
 * together.
 */
#include "qz_screens/screens/squad/comparison.hpp"

#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/cycle/season_start.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/matches/cohesion.hpp"
#include "qz_core/matches/duties.hpp"
#include "qz_core/matches/lineup_arrange.hpp"
#include "qz_core/matches/tactics_settings.hpp"
#include "qz_core/matches/team_average.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_view.hpp"
#include "qz_screens/screens/squad/opponent_list.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::comparison {
namespace {

constexpr std::array<std::uint16_t, 1> kPitchDialogs = {kPitchDialog};
constexpr std::array<std::uint16_t, 1> kSquadDialogs = {kSquadDialog};
constexpr std::uint64_t kOwnButton = 1;  // this screen's entry of the navigation bar
constexpr std::uint16_t kPlayerInfo = 399;
constexpr std::uint16_t kCaptionText = 4241;
constexpr std::uint16_t kNoDefenderText = 1091;
// Literals further down are built on this size: 49 is half the width and 12 half the height, so 63
// is 14 + 49, 75 is 63 + 12 and 410 is 509 - 99. A change here alone would leave those behind.
constexpr std::int32_t kTokenWidth = 99;
constexpr std::int32_t kTokenHeight = 24;
// In square pixels, out of 99 * 24 = 2376 for a complete cover, so slightly less than half. With
// the tokens level in height, 49 columns are enough (49 * 24 = 1176) and 48 are not (1152).
constexpr std::int32_t kOverlapNeeded = 1172;
constexpr std::int32_t kBarHeight = 48;
constexpr std::uint32_t kOwnBarColour = 0xFF0000C8;       // (200, 0, 0, 255), red lowest
constexpr std::uint32_t kOpponentBarColour = 0xFFC80000;  // (0, 0, 200, 255)
constexpr std::uint16_t kBit14 = 1u << 14;
constexpr std::uint16_t kBit13 = 1u << 13;
constexpr std::size_t kPlaces = 11;

// The pitch area of the zone view.
constexpr std::int32_t kPitchLeft = 14, kPitchTop = 24, kPitchRight = 509, kPitchBottom = 440;
// The largest extents of a zone from the token's centre, to either side and up or down.
// resized_zone stores an extent in one byte, so neither limit may exceed 255.
constexpr std::int32_t kSideLimit = 160, kVerticalLimit = 240;

// Both ends belong to the range; a control without an id is in no range.
bool in_range(std::optional<std::uint16_t> id, std::uint16_t first, std::uint16_t last) {
    return id && *id >= first && *id <= last;
}

bool is_bar_chart(std::optional<std::uint16_t> id) {
    return id && std::find(kBarIds.begin(), kBarIds.end(), *id) != kBarIds.end();
}

// The pitch's y stretched by 5/3 for the zone view, where one team has the whole height: 100
// becomes 500 / 3 = 166. Division truncates toward zero, unlike the floor in half_offset.
std::int32_t zone_m(std::int16_t y) { return 5 * std::int32_t{y} / 3; }

// Null as long as no base data is loaded, which callers must test. The pointer borrows from the
// base data and owns nothing.
const LineupRules* lineup_rules(const Game& game) {
    const BaseData* base = game.base().get();
    return base != nullptr ? &base->rules.lineup : nullptr;
}

// A club key holds the country's index first and the club's index within that country second; the
// order matters, since both are plain numbers.
const Team* club_record(const Game& game, const SharedState& state, const ClubKey& key) {
    return screen::base_club_team(game, state.world ? &*state.world : nullptr, key.first, key.second);
}

// `Team::name`, or the base data's club name without the record.
std::string club_name_of(const Game& game, const SharedState& state, const ClubKey& key) {
    if (const Team* team = club_record(game, state, key)) return team->name();
    return screen::base_club_name(game, key.first, key.second).value_or(std::string());
}

// The code is not a field of its own but one word inside the encoded settings bytes, so reading it
// decodes the block.
std::uint16_t formation_code(const ClubOverview& overview) {
    return TacticsSettings::from_bytes(overview.settings).option_word;
}

// Decodes the whole settings block, replaces the one word and encodes the block again, so that the
// other settings are carried along.
void set_formation_code(ClubOverview& overview, std::uint16_t code) {
    TacticsSettings s = TacticsSettings::from_bytes(overview.settings);
    s.option_word = code;
    overview.settings = s.to_bytes();
}

// The club's marking, zones, chosen defender and formation code, from the overview into its
// Team record; nothing without a world or a record.
void write_tactics(ScreenContext& context, const ClubOverview& overview) {
    // The overview is what this screen edits and the record is a copy of it, so this has to run
    // after each change to the marking words, zone words, chosen defender or code. The code is
    // taken from the settings bytes and must therefore be stored there before the call.
    Team* team = screen::active_club_record_mut(context);
    if (team == nullptr) return;
    marking::write_pairs(overview.marking_words, *team);
    team->write_formation(overview.words_416);
    team->set_formation_variant(overview.formation_variant);
    team->set_formation_code(formation_code(overview));
}

// The slot must lie inside the squad, as at() throws otherwise. The contracts may be a shorter
// list than the squad, and a slot beyond their end gets an empty contract.
PlayerView view_of(const ClubOverview& overview, std::uint64_t slot) {
    return PlayerView{overview.squad.at(slot), lineup::values_at(overview.squad_values, slot),
                      slot < overview.squad_contracts.size() ? overview.squad_contracts[slot] : PlayerContractView{}};
}

// The player number of a squad slot, or 0 for a slot without a contract. Numbers above 32767 turn
// negative in this signed type: 40000 becomes -25536, and the callers that need the number cast it
// back to 16 unsigned bits.
std::int16_t number_of(const ClubOverview& overview, std::uint64_t slot) {
    return slot < overview.squad_contracts.size() ? static_cast<std::int16_t>(overview.squad_contracts[slot].person_link)
                                                  : std::int16_t{0};
}

// True for a place whose slot also lies inside the squad. Code that indexes the squad through a
// place relies on this test having been made first. The place itself must be below 11.
bool filled(const ClubOverview& overview, std::size_t place) {
    const auto& slot = overview.lineup.places[place];
    return slot && *slot < overview.squad.size();
}

using PointOf = std::pair<std::int32_t, std::int32_t> (*)(PitchPoint);

// The tip of one token: the player's card with the place's position class, or the name of that
// class for an empty place. `duty` is the place's duty kind (255 none).
TipContent token_tip(const Game& game, const SharedState& state, const ClubOverview& overview,
                     const LineupRules& rules, PointOf point, std::uint8_t duty, std::size_t place) {
    const PitchPoint at = overview.lineup.coordinates[place];
    // The position class follows from where the place stands on the pitch, not from the player in
    // it, so an empty place has one too.
    const std::uint8_t position = lineup::position_at(rules, at.x, at.y);
    TipContent tip;
    if (filled(overview, place)) {
        const std::uint64_t slot = *overview.lineup.places[place];
        tip = hub::lineup_player_row(game, overview.squad[slot], lineup::values_at(overview.squad_values, slot),
                                     position);
        // The cast undoes the sign of number_of, so the number can serve as an index. It must be
        // neither 0, which stands for no number, nor beyond the world's players.
        const auto number = static_cast<std::uint16_t>(number_of(overview, slot));
        // Of the two top bits, bit 6 must be set and bit 7 clear: 0x40 and 0x7F pass, 0xC0 and
        // 0x80 do not.
        if (state.world && number != 0 && number < state.world->players.size() &&
            (state.world->players[number].bits_593() & 0xC0) == 0x40) {
            tip.sub_text = "0.1";
        }
        if (duty != qz::duties::kNoDuty) tip.extra_icon = lineup::position_group_text_id(rules, duty);
    } else {
        tip.title = hub::position_text(game, position);
    }
    // The caller's point function decides the view: the same pitch coordinates land in the lower
    // half, mirrored in the upper half, or on the full pitch.
    const auto [x, y] = point(at);
    tip.placement = std::pair{static_cast<float>(x), static_cast<float>(y)};
    return tip;
}

void show_tip(const DialogTemplate& dialog_template, View& view, std::uint16_t id, std::optional<TipContent> tip,
              bool hidden) {
    // A dialog whose template lacks the control, or in which it was not turned into a tip, is
    // passed over silently; patch_dialog_78 does that conversion for the tokens.
    const auto i = screen::control_index(dialog_template, id);
    if (!i || *i >= view.states.size() || view.states[*i].as<widget::Tip>() == nullptr) return;
    view.set_tip_at(*i, std::move(tip));
    view.states[*i].hidden = hidden;
}

// One duty kind per place, in the order of the places, so the result is indexed like the line-up.
std::array<std::uint8_t, kPlaces> duty_kinds(const ClubOverview& overview) {
    return qz::duties::duty_of_places(overview.squad, overview.duty_lists, overview.lineup.places);
}

// The quantities' texts into the control ids, their bars appended to the six bar lists.
void set_quantity_texts(const DialogTemplate& dialog_template, View& view, std::span<const std::uint16_t> ids,
                        const std::array<Quantity, 6>& values, std::array<std::vector<widget::PaintFill>, 6>& bars,
                        std::int32_t bar_x, std::uint32_t colour) {
    const Rgba4 rgba{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                     static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 24)};
    // The ids must hold at least six entries in the order of quantities(). Calling this once for
    // each team leaves two fills side by side in a chart, the own at x 0 and the opponent's at x
    // 5.
    for (std::size_t k = 0; k < values.size(); ++k) {
        view.set_text(dialog_template, ids[k], values[k].text);
        // The y runs downward, so a bar starts at 48 minus its height to stand on the chart's
        // floor: a height of 30 gives y 18.
        bars[k].push_back(widget::PaintFill{bar_x, kBarHeight - values[k].bar, 5, values[k].bar, rgba});
    }
}

void set_strength_texts(const DialogTemplate& dialog_template, View& view, std::span<const std::uint16_t> ids,
                        const TeamStrength& s) {
    // The order must match the id tables passed in, which need at least four entries.
    const std::array<std::int32_t, 4> values = {s.keeper, s.defence, s.midfield, s.attack};
    for (std::size_t k = 0; k < values.size(); ++k) view.set_text(dialog_template, ids[k], decimals::tenths_text(values[k]));
}

bool checked(const DialogTemplate& dialog_template, const View& view, std::uint16_t id) {
    const auto* check = screen::control_state<widget::Check>(dialog_template, view, id);
    return check != nullptr && check->checked;
}

// The check boxes into the formation code (bit 14: 5662, bit 13: 5663), then into the record.
void apply_options(ScreenContext& context, const View& view) {
    ClubOverview* own = screen::own_club_overview(context.state);
    if (own == nullptr) return;
    // Both bits are cleared first, so an unticked box removes its bit while the rest of the code
    // stays. A code of 0x6001 with just 5662 ticked ends as 0x4001.
    std::uint16_t code = formation_code(*own) & static_cast<std::uint16_t>(~(kBit14 | kBit13));
    if (checked(context.dialog_template, view, kCheckBit14)) code |= kBit14;
    if (checked(context.dialog_template, view, kCheckBit13)) code |= kBit13;
    // The overview must get the code before write_tactics runs, since that reads it back from the
    // overview's settings.
    set_formation_code(*own, code);
    write_tactics(context, *own);
}

bool is_control(const DialogTemplate& dialog_template, std::size_t index, std::uint16_t id) {
    return index < dialog_template.controls.size() && dialog_template.controls[index].id == id;
}

// The place of an own (or opponent) token at control `index`; none for another control.
std::optional<std::size_t> token_place(const DialogTemplate& dialog_template, std::size_t index, std::uint16_t first) {
    // An index from an event may point past the template's controls, so it is checked before use.
    // The result is the distance from the first id: first + 3 is place 3.
    if (index >= dialog_template.controls.size()) return std::nullopt;
    const auto id = dialog_template.controls[index].id;
    if (!in_range(id, first, static_cast<std::uint16_t>(first + kPlaces - 1))) return std::nullopt;
    // Only the first control with the id is the token.
    if (screen::control_index(dialog_template, *id) != index) return std::nullopt;
    return static_cast<std::size_t>(*id - first);
}

}  // namespace

// Reshapes the dialog template before it is shown; a map without the dialog is left alone. Events
// and drawing find their controls by the ids set up here.
void patch_dialog_78(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    const auto found = dialogs.find(kPitchDialog);
    if (found == dialogs.end()) return;
    DialogTemplate& d = found->second;
    patches::remove_ok_button(d.controls);
    for (DialogControl& c : d.controls) {
        // One range runs from the first own token to the last opponent token, so a control with an
        // id between the two groups would be converted as well. The rectangle starts at 0, 0
        // because each tip brings its own placement later.
        if (in_range(c.id, kOwnTokens, kOpponentTokens + kPlaces - 1)) {
            c.kind.payload = rch::ControlKind::Tip{};
            c.rect = rch::Rect{0, 0, kTokenWidth, kTokenHeight};
        } else if (is_bar_chart(c.id)) {
            c.kind.payload = rch::ControlKind::Paint{};
        }
    }
    // This copy must come after the loop, since it takes over the tip kind and the size given to
    // the token there. It is a full copy made before push_back, which may move the list's
    // elements. Without an own token there is no box, and fill_pitch then skips it.
    if (const auto first = screen::control_index(d, kOwnTokens)) {
        DialogControl box = d.controls[*first];
        box.id = kZoneBoxId;
        d.controls.push_back(std::move(box));
    }
    patches::insert_caption(d, kCaptionId, {});
    hub::add_navigation_bar(d, bar);
}

// Adds just the caption control that the list screen fills on opening; without the dialog nothing
// happens.
void patch_dialog_476(rch::DialogMap& dialogs) {
    const auto found = dialogs.find(kSquadDialog);
    if (found == dialogs.end()) return;
    patches::insert_caption(found->second, kListCaptionId, {});
}

// Shrinks y to about 7/8 so that each team fits into half of the pitch. The eighth is rounded down
// for negative values too: 100 gives 100 - 12 = 88, and -20 gives -20 + 3 = -17, where plain
// division would give -18.
std::int32_t half_offset(std::int16_t y) {
    const std::int32_t v = y;
    const std::int32_t floor_eighth = v >= 0 ? v / 8 : -((-v + 7) / 8);
    return v - floor_eighth;
}

// The top left corner of an own token in the pitch view, in the lower half.
std::pair<std::int32_t, std::int32_t> own_half_point(PitchPoint at) { return {at.x + 14, 234 + half_offset(at.y)}; }

// The opponent's formation turned by 180 degrees. The own left edge x + 14 becomes 523 - (x + 14)
// - 99 = 410 - x, where 523 is the sum of the pitch's left and right edges.
std::pair<std::int32_t, std::int32_t> opponent_half_point(PitchPoint at) {
    return {410 - at.x, 220 - half_offset(at.y)};
}

// The top left corner of a token in the zone view; zone_box centres on the same token by adding 49
// and 12.
std::pair<std::int32_t, std::int32_t> full_pitch_point(PitchPoint at) { return {at.x + 14, 63 + zone_m(at.y)}; }

// Measures the extents from the token's centre and cuts the box at the pitch's edges. At (200, 90)
// the centre is (263, 225): 160 to the left reaches 103, and 240 upward would reach -15 and stops
// at 24.
ZoneBox zone_box(PitchPoint at, std::uint32_t zone_word) {
    const ZoneExtents e = ZoneExtents::of(zone_word);
    const std::int32_t cx = at.x + 63, cy = zone_m(at.y) + 75;
    return {std::max(kPitchLeft, cx - e.left), std::max(kPitchTop, cy - e.up), std::min(kPitchRight, cx + e.right),
            std::min(kPitchBottom, cy + e.down)};
}

// Finds the opponent's place under a dragged own token by overlap area. The first place in order
// that passes wins, even if a later one overlaps more. Example: own (200, 0) moved by (0, -140)
// gives a = 200, y = 70, u = 144; an opponent at (190, 150) overlaps by 79 * 18 = 1422 and is hit.
std::optional<std::size_t> drop_target(PitchPoint own, std::int32_t dx, std::int32_t dy,
                                       std::span<const PlaceEntry> opponent,
                                       std::span<const PitchPoint> opponent_coordinates) {
    const std::int32_t a = std::max(kPitchLeft, own.x + dx);
    const std::int32_t y = std::max(0, dy + half_offset(own.y) + 210);
    // Turns the dragged token's height into the opponent's own y coordinate. His token top,
    // counted from the pitch's top, is 196 - 7/8 of his y, and solving for his y gives (196 * 8 -
    // 8 * y) / 7. The heights below are thus compared before the 7/8 shrinking.
    const std::int32_t u = (1568 - 8 * y) / 7;
    const std::size_t n = std::min(opponent.size(), opponent_coordinates.size());
    for (std::size_t j = 0; j < n; ++j) {
        // An empty place, or a player without a number, cannot be a target, because marking is
        // recorded by player number.
        if (opponent[j].player == 0) continue;
        const std::int32_t xj = opponent_coordinates[j].x, yj = opponent_coordinates[j].y;
        std::int32_t ow = 0;
        // The opponent's left edge is 410 - xj, so this is the case in which he starts to the left
        // of the dragged token; the other branch has him level or to the right. Tokens without a
        // common column are skipped.
        if (410 - a < xj) {
            if (xj > 509 - a) continue;
            ow = 509 - a - xj;
        } else {
            ow = xj + kTokenWidth - (410 - a);
            if (ow <= 0) continue;
        }
        std::int32_t oh = 0;
        if (u < yj) {
            // A gap of 24 or 25 passes this test with an overlap of 0 or -1, but the product then
            // stays below the area needed.
            if (yj > u + 25) continue;
            oh = u + kTokenHeight - yj;
        } else {
            oh = yj + kTokenHeight - u;
            if (oh <= 0) continue;
        }
        if (ow * oh > kOverlapNeeded) return j;
    }
    return std::nullopt;
}

// Gives the zone word after a handle of the box was dragged to (px, py). Example: at (200, 90) m
// is 150 and c is 201. Handle 4 dragged to px 400 gives qx = 386, which is at least 329, so the
// right extent becomes 386 - 249 = 137.
std::uint32_t resized_zone(PitchPoint at, std::uint32_t zone_word, std::size_t handle, std::int32_t px,
                           std::int32_t py) {
    const ZoneExtents e = ZoneExtents::of(zone_word);
    const std::int32_t x = at.x;
    const std::int32_t m = zone_m(at.y);
    // From here on positions count from the pitch's corner (14, 24), so the token's centre is (x +
    // 49, c) and the pitch spans 0..495 by 0..416.
    const std::int32_t c = m + 51;
    // The current edges are cut at the pitch before anything moves. A resize therefore also
    // shortens sides that were not dragged: with x = 20, a left extent of 160 is stored as 69.
    std::int32_t left = std::max(0, x + 49 - e.left);
    std::int32_t top = std::max(0, c - e.up);
    std::int32_t right = std::min(x + 49 + e.right, 495);
    std::int32_t bottom = std::min(c + e.down, 416);
    // The eight handles are the cells of a 3 by 3 grid without its middle, row by row. Skipping
    // cell 4 makes h % 3 the column and h / 3 the row: handle 3 is the middle left, handle 4
    // becomes cell 5, the middle right, and handle 7 the bottom right.
    const std::size_t h = handle + (handle >= 4 ? 1 : 0);
    const std::int32_t qx = std::min(px, kPitchRight) - kPitchLeft;
    const std::int32_t qy = py - kPitchTop;
    // A corner handle enters two of these four blocks and moves two edges. A pointer too near the
    // centre leaves the old edge where it was; it does not snap to the smallest size.
    if (h % 3 == 0) {
        if (px <= x - 16) left = qx;
        left = std::max(left, x - 240);
    }
    if (h <= 2) {
        if (qy <= m + 9) top = qy;
        top = std::max(top, m - 201);
    }
    if (h % 3 == 2) {
        // The nearest right edge accepted is 80 from the centre, while the top and bottom edges
        // need 42.
        if (qx >= x + 129) right = qx;
        right = std::min(right, x + 240);
    }
    if (h >= 6) {
        if (qy >= m + 93) bottom = qy;
        bottom = std::min(bottom, m + 279);
    }
    // A token centre outside the pitch area can make an extent negative: it is stored as 0
    // rather than wrapped into a large byte.
    const auto extent = [](std::int32_t v, std::int32_t limit) {
        // The clamp has to come before the cast: -3 would otherwise become 253. It also sets the
        // final side limit, since a right edge at x + 240 would still be 191 from the centre.
        return static_cast<std::uint8_t>(std::clamp(v, 0, limit));
    };
    return ZoneExtents{extent(x + 49 - left, kSideLimit), extent(c - top, kVerticalLimit),
                       extent(right - x - 49, kSideLimit), extent(bottom - c, kVerticalLimit)}
        .word();
}

// Values held in tenths are shown as whole numbers but drawn at full precision: 153 is shown as
// 15, with a bar of 153 * 48 / 200 = 36. Without a record its three values count as 0. A bar is at
// least 1 high, so that 0 stays visible, and has no upper limit here.
std::array<Quantity, 6> quantities(const ClubOverview& overview, const Team* team, std::int32_t cohesion) {
    const auto bar = [](std::int32_t value, std::int32_t whole) { return std::max(1, value * kBarHeight / whole); };
    const std::int32_t p = team ? team->points_sum() : 0;
    const std::int32_t b = team ? team->value_164() : 0;
    const std::int32_t a = lineup::team_average(overview, lineup::strength_part_a);
    const std::int32_t s = lineup::team_average(overview, lineup::strength_part_b);
    const std::int32_t v = team ? team->value_150() : 0;
    return {Quantity{std::to_string(p / 10), bar(p, 200)}, Quantity{std::to_string(b / 10), bar(b, 200)},
            Quantity{std::to_string(a), bar(a, 100)},       Quantity{std::to_string(s), bar(s, 100)},
            Quantity{decimals::tenths_text(cohesion), bar(cohesion, 200)},
            Quantity{std::to_string(v / 10), bar(v, 200)}};
}

// Player number and zone kind for the places from first up to but not including last. An empty
// place stays in the list with number 0, so when first is 0 the index is the place; marking and
// drop_target depend on that.
std::vector<PlaceEntry> place_entries(const ClubOverview& overview, const LineupRules& rules, std::size_t first,
                                      std::size_t last) {
    std::vector<PlaceEntry> out;
    for (std::size_t i = first; i < last && i < kPlaces; ++i) {
        const PitchPoint at = overview.lineup.coordinates[i];
        const auto& slot = overview.lineup.places[i];
        out.push_back({slot ? number_of(overview, *slot) : std::int16_t{0}, lineup::zone_value_at(rules, at.x, at.y)});
    }
    return out;
}

// Squad slots in the order of the places, with gaps closed up: places {4, none, 9} give {4, 9}, so
// a position in the result is not a place.
std::vector<std::uint64_t> collect_indices(const Lineup& lineup) {
    std::vector<std::uint64_t> out;
    for (const auto& slot : lineup.places) {
        if (slot) out.push_back(*slot);
    }
    return out;
}

// The counterpart for player numbers: zeros are dropped and the sign taken on in number_of is
// undone.
std::vector<std::uint16_t> collect_words(std::span<const PlaceEntry> places) {
    std::vector<std::uint16_t> out;
    for (const PlaceEntry& p : places) {
        if (p.player != 0) out.push_back(static_cast<std::uint16_t>(p.player));
    }
    return out;
}

std::optional<ClubKey> next_opponent(const Game& game, const SharedState& state) {
    const HumanManager* human = screen::current_club_human(state);
    const BaseData* base = game.base().get();
    if (human == nullptr || base == nullptr) return std::nullopt;
    const ClubKey own{human->country, human->club};
    // With a world, the club's record alone decides; there is no fallback to the fixture list. The
    // record names the country by a code, which must be translated to the base data's index before
    // it can form a key.
    if (state.world) {
        const Team* team = club_record(game, state, own);
        if (team == nullptr) return std::nullopt;
        const std::int16_t club = team->next_opponent_club();
        const std::uint8_t country = team->next_opponent_country();
        if (club < 0 || country == 0) return std::nullopt;
        const auto nation = base->nation_index(country);
        if (!nation) return std::nullopt;
        return ClubKey{*nation, static_cast<std::uint64_t>(club)};
    }
    const auto fixture = season::next_fixture_from_today(*state.game, *base, base->calendar, human->country, human->club);
    // Only a fixture less than 63 days ahead counts: one 62 days away is taken, one 63 days away
    // gives no opponent.
    if (!fixture || fixture->day >= state.game->day + 63) return std::nullopt;
    return fixture->home == own ? fixture->away : fixture->home;
}

std::optional<ClubOverview> opponent_overview(const Game& game, const SharedState& state) {
    const auto key = next_opponent(game, state);
    const BaseData* base = game.base().get();
    if (!key || base == nullptr) return std::nullopt;
    if (state.world) {
        // An empty answer is no failure here: the code goes on to build the overview from the base
        // data.
        if (auto overview = players::club_overview_at(*state.world, *base, key->first, key->second)) return overview;
    }
    // A club the world keeps no record of: its base-data squad in the first formation, with the
    // default line-up values and no player numbers.
    const auto& countries = base->data_files.countries;
    if (key->first >= countries.size() || !countries[key->first]) return std::nullopt;
    const auto& clubs = countries[key->first]->clubs;
    if (key->second >= clubs.size()) return std::nullopt;
    std::vector<SquadEntry> squad = squad_entries(clubs[key->second]);
    const Lineup lineup = lineup::arrange_by_formation(base->rules.lineup, squad, 0);
    // Without player numbers, place_entries reports 0 for his places. Such an opponent is drawn,
    // but drop_target finds nobody to mark, and a secondary click on his tokens opens nothing.
    return season::assemble_club_overview(std::move(squad), lineup, {}, 0);
}

// ---------------------------------------------------------------------------------------------
// Dialog 78

std::span<const std::uint16_t> ComparisonScreen::dialogs() const { return kPitchDialogs; }

// Resets the screen's own state first, since everything later builds on it, then fills the
// strengths, quantities, bars, combo and check boxes, and draws the pitch last.
void ComparisonScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& t = context.dialog_template;
    hub::set_navigation_bar(context, view, kOwnButton);
    view_mode_ = 0;
    selected_ = 1;
    apply_on_return_ = false;
    defender_numbers_.clear();

    const LineupRules* rules = lineup_rules(context.game);
    opponent_ = opponent_overview(context.game, context.state);
    opponent_places_.reset();
    opponent_coordinates_ = {};
    // Places and coordinates are kept together and indexed alike. Without the rules the places
    // stay unset, which the marking code tests separately from the opponent.
    if (opponent_ && rules != nullptr) {
        opponent_places_ = place_entries(*opponent_, *rules, 0, kPlaces);
        opponent_coordinates_ = opponent_->lineup.coordinates;
    }
    // Applied before the early return below, so the controls match the missing or present opponent
    // even when there is no own overview.
    disable_filters::apply(view, t, disable_filters::Rule::ClubComparison, {opponent_.has_value(), 0});

    ClubOverview* own = screen::own_club_overview(context.state);
    if (own == nullptr || rules == nullptr) return;
    // The zone words are normalised in the shared overview before they are copied to the record
    // and before a box is drawn from them.
    PlayerZones::normalise(own->words_416);
    write_tactics(context, *own);

    const HumanManager& human = *screen::current_club_human(context.state);
    const ClubKey own_key{human.country, human.club};
    const std::string own_name = club_name_of(context.game, context.state, own_key);
    if (opponent_) {
        const auto key = next_opponent(context.game, context.state);
        std::string caption = context.game.text(kCaptionText);
        // Each call replaces one placeholder, so the own name has to go in first for the second
        // call to reach the opponent's.
        caption = screen::replace_first(std::move(caption), "%s", own_name);
        caption = screen::replace_first(std::move(caption), "%s", key ? club_name_of(context.game, context.state, *key) : "");
        view.set_text(t, kCaptionId, std::move(caption));
    } else {
        view.set_text(t, kCaptionId, fmt::format("{} {}", t.title, own_name));
    }

    // A manager who works in the pitch variant of the office sees the strengths frozen there.
    const TeamStrength own_strength = human.office_alt == 1 && own->cached_strength
                                          ? *own->cached_strength
                                          : lineup::team_strength(*rules, own->lineup, own->squad, own->squad_values);
    set_strength_texts(t, view, kOwnStrengthIds, own_strength);
    const std::int32_t cohesion = cohesion::compute(*rules, *own, qz::calendar::current_date(*context.state.game));
    std::array<std::vector<widget::PaintFill>, 6> bars;
    set_quantity_texts(t, view, kOwnQuantityIds,
                       quantities(*own, screen::active_club_record(context), cohesion), bars, 0, kOwnBarColour);
    if (opponent_) {
        const auto key = next_opponent(context.game, context.state);
        const Team* record = key ? club_record(context.game, context.state, *key) : nullptr;
        // The opponent's cohesion is read from his record, whereas the own is computed for today;
        // without a record it counts as 0.
        const std::int32_t their_cohesion = record ? record->formation_variant_462() : 0;
        set_quantity_texts(t, view, kOpponentQuantityIds, quantities(*opponent_, record, their_cohesion), bars,
                           5, kOpponentBarColour);
        set_strength_texts(t, view, kOpponentStrengthIds,
                           lineup::team_strength(*rules, opponent_->lineup, opponent_->squad, opponent_->squad_values));
    } else {
        for (const std::uint16_t id : kOpponentStrengthIds) view.set_text(t, id, "0.0");
    }
    for (std::size_t k = 0; k < kBarIds.size(); ++k) {
        if (auto* paint = screen::control_state<widget::Paint>(t, view, kBarIds[k])) {
            paint->fills = std::move(bars[k]);
            paint->lines.clear();
        }
    }

    // Item 0 means no defender, and item n stands for defender_numbers_[n - 1]. With numbers {412,
    // 87} and 87 stored, the find stops at index 1 and item 2 is selected; the Row event makes the
    // same step back.
    if (auto* combo = screen::control_state<widget::Combo>(t, view, kDefenderList)) {
        std::vector<std::string> items = {context.game.text(kNoDefenderText)};
        for (std::size_t i = 0; i < kPlaces; ++i) {
            // Both lists grow together in this loop, so a place that is skipped must be skipped
            // for both, or the items would name the wrong players.
            if (!filled(*own, i)) continue;
            const PitchPoint at = own->lineup.coordinates[i];
            if (!marking::is_defence_kind(lineup::zone_value_at(*rules, at.x, at.y))) continue;
            const std::uint64_t slot = *own->lineup.places[i];
            const auto number = static_cast<std::uint16_t>(number_of(*own, slot));
            items.push_back(person_name_text(context, view_of(*own, slot), number));
            defender_numbers_.push_back(number);
        }
        const auto chosen = std::find(defender_numbers_.begin(), defender_numbers_.end(), own->formation_variant);
        combo->items = std::move(items);
        combo->selected = chosen == defender_numbers_.end()
                              ? 0
                              : static_cast<std::size_t>(chosen - defender_numbers_.begin()) + 1;
    }
    const std::uint16_t code = formation_code(*own);
    if (auto* check = screen::control_state<widget::Check>(t, view, kCheckBit14)) check->checked = (code & kBit14) != 0;
    if (auto* check = screen::control_state<widget::Check>(t, view, kCheckBit13)) check->checked = (code & kBit13) != 0;
    // The view selector may exist as either kind of widget, so both are tried; the one that does
    // not match yields null.
    if (auto* options = screen::control_state<widget::Options>(t, view, kViewSelector)) options->selected = 0;
    if (auto* bar = screen::control_state<widget::Bar>(t, view, kViewSelector)) bar->current = 0;

    fill_pitch(context, view);
}

// Redraws everything that depends on the view mode or the selected place: tokens, zone shades,
// zone box and marking lines. Mode 1 is the zone view, and any other value is treated as the pitch
// view.
void ComparisonScreen::fill_pitch(ScreenContext& context, View& view) {
    const DialogTemplate& t = context.dialog_template;
    const LineupRules* rules = lineup_rules(context.game);
    const ClubOverview* own = screen::own_club_overview(context.state);
    if (own == nullptr || rules == nullptr) return;
    const bool zones = view_mode_ == 1;
    const std::vector<PlaceEntry> own_places = place_entries(*own, *rules, 0, kPlaces);
    const auto duties_of_places = duty_kinds(*own);

    for (std::size_t i = 0; i < kPlaces; ++i) {
        show_tip(t, view, static_cast<std::uint16_t>(kOwnTokens + i),
                 token_tip(context.game, context.state, *own, *rules, zones ? full_pitch_point : own_half_point,
                           duties_of_places[i], i),
                 false);
    }
    for (std::size_t j = 0; j < kPlaces; ++j) {
        const auto id = static_cast<std::uint16_t>(kOpponentTokens + j);
        if (!opponent_ || zones) {
            show_tip(t, view, id, std::nullopt, true);
        } else {
            // The opponent's tokens carry no duty: the duty lists are the own club's.
            show_tip(t, view, id,
                     token_tip(context.game, context.state, *opponent_, *rules, opponent_half_point, qz::duties::kNoDuty, j),
                     false);
        }
    }

    // Cleared in both modes, so that no shade remains after switching back to the pitch view.
    view.shades.clear();
    if (zones) {
        for (std::size_t i = 0; i < kPlaces; ++i) {
            // The selected place is left out because its zone is drawn by the zone box below, as
            // the mark of that control's tip.
            if (i == selected_) continue;
            const ZoneBox box = zone_box(own->lineup.coordinates[i], own->words_416[i]);
            view.shades.push_back(ShadeRect{box.left, box.top, box.right - box.left, box.bottom - box.top, kZoneShade});
        }
    }

    const auto box_index = screen::control_index(t, kZoneBoxId);
    const bool box_tip = box_index && *box_index < view.states.size() && view.states[*box_index].as<widget::Tip>();
    if (zones) {
        if (box_tip) {
            view.states[*box_index].hidden = false;
            if (selected_ < kPlaces) {
                TipContent tip = token_tip(context.game, context.state, *own, *rules, full_pitch_point,
                                           duties_of_places[selected_], selected_);
                const ZoneBox box = zone_box(own->lineup.coordinates[selected_], own->words_416[selected_]);
                tip.mark = RectF{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                                 static_cast<float>(box.bottom)};
                view.set_tip_at(*box_index, std::move(tip));
            }
        }
        view.lines.clear();
        view.lines_on_top = false;
    } else {
        if (box_tip) view.states[*box_index].hidden = true;
        show_marking(context, view, own_places);
    }
}

// Draws the marking lines of the pitch view. Without an opponent it returns early and leaves both
// the lines and the record as they are.
void ComparisonScreen::show_marking(ScreenContext& context, View& view, std::span<const PlaceEntry> own_places) {
    ClubOverview* own = screen::own_club_overview(context.state);
    if (!opponent_ || !opponent_places_ || own == nullptr) return;
    const auto pairs = marking::valid_pairs(own->marking_words, own_places, *opponent_places_);
    // Comes after valid_pairs, so the record receives the marking words in the state in which that
    // call leaves them.
    write_tactics(context, *own);
    view.lines.clear();
    for (const auto& [i, k] : pairs) {
        const PitchPoint a = own->lineup.coordinates[i];
        const PitchPoint b = opponent_coordinates_[k];
        // Runs from the middle of the own token's upper edge (x + 14 + 49) to the middle of the
        // opponent token's lower edge (410 - x + 49 and 220 + 24).
        view.lines.push_back(OverlayLine{a.x + 63, 234 + half_offset(a.y), 459 - b.x, 244 - half_offset(b.y), 0, 0, 0});
    }
}

// Handles both a drop and a plain click, which arrives with a move of 0, 0. In the pitch view a
// click thus removes the player's marking unless his token at rest already overlaps an opponent he
// may mark. The place must be below 11.
Transition ComparisonScreen::drop_token(ScreenContext& context, View& view, std::size_t place, std::int32_t dx,
                                        std::int32_t dy) {
    // Place 0 can be dragged or clicked but never becomes the selected one, so its zone cannot be
    // resized through the box.
    if (place != 0) selected_ = place;
    if (view_mode_ == 1) {
        fill_pitch(context, view);
        return transition::Stay{};
    }
    ClubOverview* own = screen::own_club_overview(context.state);
    const LineupRules* rules = lineup_rules(context.game);
    if (own == nullptr || rules == nullptr) return transition::Stay{};
    const std::vector<PlaceEntry> own_places = place_entries(*own, *rules, 0, kPlaces);
    // Marking is keyed by player number, so a player without one cannot take part.
    const std::int16_t id = own_places[place].player;
    const std::uint8_t kind = own_places[place].kind;
    if (id == 0 || !opponent_ || !opponent_places_ ||
        !(marking::is_defence_kind(kind) || marking::is_midfield_kind(kind))) {
        return transition::Stay{};
    }
    const auto hit = drop_target(own->lineup.coordinates[place], dx, dy, *opponent_places_, opponent_coordinates_);
    // Place 0 of the opponent cannot be marked. A drop on him, on empty pitch or on a kind this
    // player may not mark ends the existing marking.
    if (hit && *hit != 0 && marking::may_mark(kind, (*opponent_places_)[*hit].kind)) {
        marking::assign(own->marking_words, id, (*opponent_places_)[*hit].player);
    } else {
        marking::remove_marker(own->marking_words, id);
    }
    write_tactics(context, *own);
    show_marking(context, view, own_places);
    return transition::Stay{};
}

// Handle numbers run from 0 to 7. The zone words are indexed by place, so the new zone belongs to
// the selected place. The whole pitch is redrawn, since the box is cut anew from the stored word.
Transition ComparisonScreen::resize(ScreenContext& context, View& view, std::size_t handle, std::int32_t px,
                                    std::int32_t py) {
    ClubOverview* own = screen::own_club_overview(context.state);
    if (own == nullptr || selected_ >= kPlaces || handle > 7) return transition::Stay{};
    own->words_416[selected_] =
        resized_zone(own->lineup.coordinates[selected_], own->words_416[selected_], handle, px, py);
    write_tactics(context, *own);
    fill_pitch(context, view);
    return transition::Stay{};
}

Transition ComparisonScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& t = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (is_control(t, item->control, hub::kNavigationBarId)) {
            Transition next = hub::navigate(context, view, item->item, kOwnButton);
            // Ticking a check box writes nothing by itself, so the options must be stored here
            // before the screen closes. If the bar opens another dialog instead, storing waits for
            // returned().
            if (std::holds_alternative<transition::Close>(next)) apply_options(context, view);
            apply_on_return_ = std::holds_alternative<transition::Open>(next);
            return next;
        }
        if (is_control(t, item->control, kViewSelector)) {
            view_mode_ = item->item;
            fill_pitch(context, view);
        }
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        // apply_on_return_ stays false on this path, so closing the squad list leads back to this
        // screen.
        if (is_control(t, click->control, kSquadButton)) return transition::Open{CycleRequest{kSquadDialog, args::Plain{}}};
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (!is_control(t, row->control, kDefenderList)) return transition::Stay{};
        ClubOverview* own = screen::own_club_overview(context.state);
        const auto* combo = screen::control_state<widget::Combo>(t, view, kDefenderList);
        if (own == nullptr || combo == nullptr) return transition::Stay{};
        const std::size_t n = combo->selected.value_or(0);
        // Item 0, no selection or an item beyond the list stores 0, meaning no chosen defender.
        own->formation_variant = n >= 1 && n - 1 < defender_numbers_.size() ? defender_numbers_[n - 1] : 0;
        write_tactics(context, *own);
        view.lines_on_top = true;
        return transition::Stay{};
    }
    if (const auto* toggle = std::get_if<ev::ComboToggle>(&event)) {
        const auto i = toggle->control;
        const auto* combo = i < view.states.size() ? view.states[i].as<widget::Combo>() : nullptr;
        // Acts when the combo is no longer open; opening it leaves the order of the lines
        // unchanged.
        if (combo != nullptr && !combo->open) view.lines_on_top = true;
        return transition::Stay{};
    }
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        const std::size_t index = element_control(secondary->element);
        const ClubOverview* own = screen::own_club_overview(context.state);
        if (const auto place = token_place(t, index, kOwnTokens); place && own && filled(*own, *place)) {
            // For the own team the info dialog gets squad slots, for the opponent player numbers;
            // the list left in the shared state and the argument must be of the same sort.
            context.state.player_refs = collect_indices(own->lineup);
            return transition::Open{CycleRequest{kPlayerInfo, args::PersonRef{*own->lineup.places[*place]}}};
        }
        if (const auto place = token_place(t, index, kOpponentTokens); place && opponent_ && opponent_places_) {
            const std::int16_t number = (*opponent_places_)[*place].player;
            if (number == 0) return transition::Stay{};
            context.state.player_numbers = collect_words(*opponent_places_);
            return transition::Open{CycleRequest{kPlayerInfo, args::Number{static_cast<std::uint16_t>(number)}}};
        }
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::ControlClick>(&event)) {
        const ClubOverview* own = screen::own_club_overview(context.state);
        if (const auto place = token_place(t, click->control, kOwnTokens); place && own && filled(*own, *place)) {
            return drop_token(context, view, *place, 0, 0);
        }
        return transition::Stay{};
    }
    if (const auto* drop = std::get_if<ev::Drop>(&event)) {
        // A dragged control is a token, and a dragged row is one of the zone box's handles, with
        // the row as the handle's number.
        if (const auto* control = std::get_if<element::Control>(&drop->dragged)) {
            const ClubOverview* own = screen::own_club_overview(context.state);
            if (const auto place = token_place(t, control->control, kOwnTokens); place && own && filled(*own, *place)) {
                return drop_token(context, view, *place, drop->moved_x, drop->moved_y);
            }
        } else if (const auto* handle = std::get_if<element::Row>(&drop->dragged)) {
            if (is_control(t, handle->control, kZoneBoxId)) {
                // resize needs the pointer's position at release, not the distance moved, so the
                // start of the press is added.
                return resize(context, view, handle->row, std::int32_t{drop->press_x} + drop->moved_x,
                              std::int32_t{drop->press_y} + drop->moved_y);
            }
        }
        return transition::Stay{};
    }
    return transition::Stay{};
}

Transition ComparisonScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // The flag is read and cleared at once, so a later answer from another dialog cannot close the
    // screen. Done after a navigation stores the options and closes too; any other answer stays.
    const bool apply = apply_on_return_;
    apply_on_return_ = false;
    if (apply && std::holds_alternative<answer::Done>(answer)) {
        apply_options(context, view);
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// Dialog 476

std::span<const std::uint16_t> ComparisonListScreen::dialogs() const { return kSquadDialogs; }

// Works out the opponent afresh instead of sharing the pitch screen's copy. Without an opponent
// the dialog stays as its template has it; without a running game only the caption is set, since
// the rows need today's date.
void ComparisonListScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& t = context.dialog_template;
    const auto overview = opponent_overview(context.game, context.state);
    if (!overview) return;
    const auto key = next_opponent(context.game, context.state);
    view.set_text(t, kListCaptionId,
                  fmt::format("{} {}", t.title, key ? club_name_of(context.game, context.state, *key) : std::string()));
    if (!context.state.game) return;
    const Date today = qz::calendar::current_date(*context.state.game);
    fill_opponent_list(t, view, opponent_list_rows(*overview, [&](std::size_t i) {
                           return squad::overview_row_cells(context, *overview, i, today);
                       }));
    disable_filters::apply(view, t, disable_filters::Rule::Comparison, {});
}

Transition ComparisonListScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= context.dialog_template.controls.size()) return transition::Stay{};
    const DialogControl& c = context.dialog_template.controls[click->control];
    const auto* button = std::get_if<rch::ControlKind::Button>(&c.kind.payload);
    // The control must be a button in either case: a control with id 1 of another kind does not
    // close the dialog. The first test uses the picture, so such a button closes whatever its id
    // is.
    if (button != nullptr && (button->picture == 1272 || c.id == 1)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::comparison
