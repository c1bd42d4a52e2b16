/*
 * Turns a club's fixed-offset records into a ClubOverview and writes a changed overview back to
 * the same offsets. Loading filters the stored squad ids, and from then on a player of the club is
 * named by his slot in the filtered list; storing goes from slot back to player id through the
 * squad notes. Both directions must agree on offsets, widths and how a list ends, so a changed
 * read in the load needs the same change in the store. The store first loads the records again and
 * compares, to leave unchanged parts alone.
 */
#include "qz_core/matches/club_overview.hpp"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "qz_core/matches/autolineup_rating.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz::players {

namespace {

constexpr std::string_view kClubOverviewAccessor = "club_overview";
// Upper bound for the stored squad count, so that a larger count word cannot lengthen the read.
constexpr std::size_t kSquadLimit = 50;
// Entries of one duty list: 35 ids of 2 bytes make the 70-byte step between lists in the Extra
// record.
constexpr std::size_t kDutyIds = 35;
// Compared with the globals word at 1514; on a match the load ends with the automatic line-up.
constexpr std::uint16_t kFirstWeekMarker = 998;
// Fills the training week of a club that has no Extra record to read it from.
constexpr std::uint8_t kNoTraining = 11;

std::uint16_t team_u16(const Team& team, std::int64_t offset) { return team.get_at<records::U16>(offset, kClubOverviewAccessor); }
std::uint8_t team_u8(const Team& team, std::int64_t offset) { return team.get_at<records::U8>(offset, kClubOverviewAccessor); }

// The first min(count, 50) ids of the squad list, as stored (zeros and strangers included).
std::vector<std::uint16_t> raw_squad_list(const Team& team) {
    // The count word at 242 is capped before it sizes the vector. A count of 3 reads the words at
    // 466, 468 and 470; a count of 60 still reads 50.
    const std::size_t n = std::min<std::size_t>(team_u16(team, 242), kSquadLimit);
    std::vector<std::uint16_t> ids(n);
    for (std::size_t i = 0; i < n; ++i) ids[i] = team_u16(team, static_cast<std::int64_t>(466 + 2 * i));
    return ids;
}

// The position of the first entry equal to `id`; an id of 0 never matches.
std::optional<std::uint64_t> position_of(std::span<const std::uint16_t> ids, std::uint16_t id) {
    // 0 marks an empty place in the records, so it must not match a 0 that a raw squad list may
    // hold.
    if (id == 0) return std::nullopt;
    // With a duplicate id the first position wins, so a later copy is never the slot a line-up or
    // list refers to.
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return std::nullopt;
    return static_cast<std::uint64_t>(it - ids.begin());
}

// The identity view with the single name in place of the surname for a player known by one
// name.
SquadEntry squad_entry(const World& world, const Player& player) {
    SquadEntry e = player_identity_view(world, player);
    // The top bit of the status word marks such a player; the cast to unsigned lets the mask test
    // the plain bits.
    if ((static_cast<std::uint32_t>(player.status_word()) & 0x8000'0000u) != 0) {
        e.name = lookups::name(world, player.single_name_ref());
        e.other_name.clear();
    }
    return e;
}

// Extra part: v up to 29 counts whole, from 30 on half. Tenure part: from the manager's day of
// the year (its year takes no part) to 1 July, four sevenths of the days; from 30 it jumps to 35
// and then counts half.
std::int32_t manager_bonus(const World& world, const Extra* extra, std::size_t slot) {
    std::int32_t extra_part = 0;
    if (extra != nullptr) {
        // Widens each word to 32 bits before adding. Five words, one of them doubled, reach at
        // most 6 * 65535 = 393210, so the sum cannot overflow.
        const auto w = [extra](std::int64_t at) { return std::int32_t{extra->get_at<records::U16>(at, kClubOverviewAccessor)}; };
        const std::int32_t v = w(822) + w(836) + w(862) + w(864) + 2 * w(9540);
        // A v of 29 gives 29, and a v of 50 gives 30 + 20 / 2 = 40.
        extra_part = v < 30 ? v : 30 + (v - 30) / 2;
    }
    std::int32_t tenure = 0;
    // The slot is 1-based and must not be 0 here, since slot - 1 would wrap around; the caller
    // checks that. A slot past the managers leaves the tenure part at 0.
    if (slot <= world.managers.size()) {
        const Manager& m = world.managers[slot - 1];
        const auto since = make_date(m.get_at<records::U16>(382, kClubOverviewAccessor), m.get_at<records::U8>(381, kClubOverviewAccessor),
                                     m.get_at<records::U8>(380, kClubOverviewAccessor));
        // If the three stored fields make no date, the tenure part stays 0 and only the extra part
        // counts.
        if (since) {
            const auto july = make_date(world.globals.season_year(), 7, 1);
            const std::int32_t j = july ? day_of_year0(*july) : 181;
            const std::int32_t d = j - (day_of_year0(*since) + 1);
            // A start on or after 1 July gives a negative d and so no tenure part.
            if (d >= 0) {
                const std::int32_t x = (4 * d + 4) / 7;
                // For d = 51, x is 208 / 7 = 29 and is kept. For d = 52, x is 212 / 7 = 30 and
                // becomes 40 + (-10) / 2 = 35. For d = 180, x is 103 and becomes 40 + 31 = 71.
                tenure = x < 30 ? x : 40 + (x - 40) / 2;
            }
        }
    }
    return tenure + extra_part;
}

// The area strengths as the line-up reads them: 340 each when all four are 0.
std::array<std::int32_t, 4> area_strengths(const Team& team) {
    std::array<std::int32_t, 4> out{};
    bool any = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = team.get_at<records::I16>(static_cast<std::int64_t>(152 + 2 * i), kClubOverviewAccessor);
        any = any || out[i] != 0;
    }
    // One value other than 0 is enough to keep all four as stored: 0, 0, 0, 200 stays as it is.
    if (!any) out.fill(340);
    return out;
}

// The settings bytes keep the tactics part of the club: the Extra amount, the tactic flags, the
// formation code and the four tactic bytes, little-endian.
std::array<std::uint8_t, 12> tactics_settings(const Team& team, const Extra* extra) {
    // Without an Extra record the first four bytes are 0. The cast to unsigned keeps the bit
    // pattern of a negative amount, so that the shifts below split it byte by byte.
    const std::uint32_t amount = extra ? static_cast<std::uint32_t>(extra->get_at<records::I32>(884, kClubOverviewAccessor)) : 0;
    const std::uint16_t flags = team_u16(team, 176);
    const std::uint16_t code = team_u16(team, 178);
    // The order of the twelve bytes is a contract with store_club_overview, which takes them apart
    // by index: 0 to 3 amount, 4 and 5 flags, 6 and 7 code, 8 to 11 the bytes at 172, 173, 174 and
    // 166.
    return {static_cast<std::uint8_t>(amount), static_cast<std::uint8_t>(amount >> 8),
            static_cast<std::uint8_t>(amount >> 16), static_cast<std::uint8_t>(amount >> 24),
            static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(flags >> 8),
            static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8),
            team_u8(team, 172), team_u8(team, 173), team_u8(team, 174), team_u8(team, 166)};
}

// Resolves a stored player id to a designation within the team's own club. The slot counts in the
// filtered squad passed in, and the country is the base data's index for the byte at 269, not that
// byte itself. An id of 0, a player no longer in the squad or an unknown nation gives none.
std::optional<Designation> own_designation(const BaseData& base, const Team& team,
                                           std::span<const std::uint16_t> squad, std::uint16_t id) {
    const auto slot = position_of(squad, id);
    const auto nation = base.nation_index(static_cast<std::int16_t>(team_u8(team, 269)));
    if (!slot || !nation) return std::nullopt;
    return Designation{*nation, team_u8(team, 265), *slot};
}

// A player of the next opponent, found in the opponent's raw squad list.
std::optional<Designation> opponent_designation(const World& world, const BaseData& base, const Team& team,
                                                std::uint16_t id) {
    const std::uint8_t country = team_u8(team, 562);
    const auto club = team.get_at<records::I16>(564, kClubOverviewAccessor);
    // Country 0 or a negative club number means there is no opponent to search; the test also has
    // to come before the club number is cast to unsigned.
    if (country == 0 || club < 0) return std::nullopt;
    const Team* opponent = lookups::country_team(world, country, static_cast<std::uint16_t>(club));
    if (opponent == nullptr) return std::nullopt;
    // The slot counts in the unfiltered list, zeros included, unlike the slot of an own player.
    // designated_id indexes the same raw list on the way back, so the two must change together.
    const auto slot = position_of(raw_squad_list(*opponent), id);
    const auto nation = base.nation_index(static_cast<std::int16_t>(country));
    if (!slot || !nation) return std::nullopt;
    return Designation{*nation, static_cast<std::uint64_t>(club), *slot};
}

}  // namespace

// Country 14 counts only for its two top leagues.
bool foreigner_rule(const BaseData& base, const Team& team) {
    const std::uint8_t country = team_u8(team, 269);
    const auto& table = base.rules.lineup.nation_table;
    // The range check comes first because the country byte is used directly as an index; a country
    // past the table has no rule.
    if (country >= table.size() || table[country] != 1) return false;
    return country != 14 || team_u8(team, 270) < 2;
}

// The record's 22 coordinate words, or the club's base formation when all of them are 0.
std::array<PitchPoint, 11> lineup_coordinates(const Team& team, const BaseData& base) {
    std::array<PitchPoint, 11> out{};
    bool any = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Each place takes four bytes, x before y: place 0 is at 372 and 374, place 10 at 412 and
        // 414. The cast to signed restores negative coordinates.
        out[i].x = static_cast<std::int16_t>(team_u16(team, static_cast<std::int64_t>(372 + 4 * i)));
        out[i].y = static_cast<std::int16_t>(team_u16(team, static_cast<std::int64_t>(374 + 4 * i)));
        any = any || out[i].x != 0 || out[i].y != 0;
    }
    if (any) return out;
    const auto& formations = base.rules.lineup.formations;
    // With no formations in the base data the all-zero points are returned, since not even entry 0
    // exists to fall back on.
    if (formations.empty()) return out;
    const std::size_t f = team_u8(team, 464);
    // A formation byte past the table falls back to the first formation.
    return formations[f < formations.size() ? f : 0].points;
}

// Builds the filtered squad first, because every later step that names an own player searches it
// for a slot. The optional manager records are then read where the slot byte points to them, and
// the automatic line-up comes last, on an otherwise filled overview.
ClubOverview club_overview(const World& world, const BaseData& base, const Team& team) {
    std::vector<std::uint16_t> squad;
    for (const std::uint16_t id : raw_squad_list(team)) {
        // Dropping an entry shifts the ones behind it: stored ids 5, 0, 9 become 5, 9, and player
        // 9 has slot 1 rather than 2. The upper check also keeps the indexing of world.players
        // below in range.
        if (id != 0 && id < world.players.size()) squad.push_back(id);
    }
    std::vector<SquadEntry> entries;
    std::vector<LineupPlayer> rows;
    std::vector<PlayerContractView> contracts;
    entries.reserve(squad.size());
    rows.reserve(squad.size());
    contracts.reserve(squad.size());
    // Entries, rows and contracts are filled in squad order, so that one slot means the same
    // player in all three.
    for (const std::uint16_t id : squad) entries.push_back(squad_entry(world, world.players[id]));
    for (const std::uint16_t id : squad) rows.push_back(player_summary(world.players[id]));
    for (const std::uint16_t id : squad) contracts.push_back(player_contract_view(world, base.injury_bytes, world.players[id]));

    Lineup lineup;
    lineup.coordinates = lineup_coordinates(team, base);
    for (std::size_t i = 0; i < lineup.places.size(); ++i) {
        // The record holds player ids, the overview holds slots; an id of 0 or one that is not in
        // the squad becomes an empty place.
        lineup.places[i] = position_of(squad, team_u16(team, static_cast<std::int64_t>(296 + 2 * i)));
    }
    for (std::size_t i = 0; i < lineup.substitutes.size(); ++i) {
        lineup.substitutes[i] = position_of(squad, team_u16(team, static_cast<std::int64_t>(318 + 2 * i)));
    }

    ClubOverview o = season::assemble_club_overview(std::move(entries), lineup, std::move(rows), 0);
    const Date first_day = calendar::date_of_day(world.globals.season_year(), 0);
    o.squad_notes.reserve(squad.size());
    // The note carries the player id of its slot. slot_ids reads it again when the overview is
    // stored, so notes must stay in step with the squad.
    for (const std::uint16_t id : squad) o.squad_notes.push_back(SquadNote{0, 0, 0, first_day, id});
    o.squad_contracts = std::move(contracts);

    // The manager slot names the club's Extra and individual-plan records (1-based).
    const std::size_t slot = team_u8(team, 149);
    // Slot 0 means no manager, and slot 1 is the first record. A slot past the records gives null
    // as well, and the code below then treats the club as having no Extra.
    const Extra* extra = slot != 0 && slot <= world.extras.size() ? &world.extras[slot - 1] : nullptr;
    const IndividualStore* plans =
        slot != 0 && slot <= world.individual_stores.size() ? &world.individual_stores[slot - 1] : nullptr;

    o.settings = tactics_settings(team, extra);
    if (extra != nullptr) {
        for (std::size_t k = 0; k < o.duty_lists.size(); ++k) {
            for (std::size_t j = 0; j < kDutyIds; ++j) {
                // List k starts at 172 + 70 * k, so list 1 begins at 242 and its third id is at
                // 246.
                const auto id = extra->get_at<records::U16>(static_cast<std::int64_t>(172 + 70 * k + 2 * j), kClubOverviewAccessor);
                if (id == 0) break;
                // Ids without a squad slot are skipped without ending the list, so the overview's
                // list can be shorter than the stored one.
                if (const auto p = position_of(squad, id)) o.duty_lists[k].push_back(*p);
            }
        }
        for (std::size_t b = 0; b < o.training_week.size(); ++b) {
            for (std::size_t i = 0; i < o.training_week[b].size(); ++i) {
                // A block takes 21 bytes: block 0 starts at 592, block 1 at 613.
                o.training_week[b][i] = extra->get_at<records::U8>(static_cast<std::int64_t>(592 + 21 * b + i), kClubOverviewAccessor);
            }
        }
        // The words at 874 and 876 name own players, those at 878 and 880 players of the next
        // opponent; the store relies on the same split at index 2.
        o.designations[0] = own_designation(base, team, squad, extra->get_at<records::U16>(874, kClubOverviewAccessor));
        o.designations[1] = own_designation(base, team, squad, extra->get_at<records::U16>(876, kClubOverviewAccessor));
        o.designations[2] = opponent_designation(world, base, team, extra->get_at<records::U16>(878, kClubOverviewAccessor));
        o.designations[3] = opponent_designation(world, base, team, extra->get_at<records::U16>(880, kClubOverviewAccessor));
    } else {
        for (auto& block : o.training_week) block.fill(kNoTraining);
    }
    if (plans != nullptr) {
        // Replaces the plan slots the overview came with; a club without a plan record keeps
        // those.
        o.plan_slots.clear();
        o.plan_slots.reserve(IndividualStore::kSize / training::kStoredPlanSize);
        // The condition admits only plans that fit completely, so a remainder shorter than one
        // plan at the end of the store is not decoded.
        for (std::size_t k = 0; k * training::kStoredPlanSize + training::kStoredPlanSize <= IndividualStore::kSize; ++k) {
            std::span<const std::uint8_t, training::kStoredPlanSize> stored(
                plans->bytes.data() + k * training::kStoredPlanSize, training::kStoredPlanSize);
            o.plan_slots.push_back(training::decode_plan(stored));
        }
    }
    if (extra != nullptr) {
        o.extra_word_10244 = extra->get_at<records::U16>(10244, kClubOverviewAccessor);
        o.extra_word_10260 = extra->get_at<records::U16>(10260, kClubOverviewAccessor);
        o.training_mode_permission = extra->get_at<records::U8>(10264, kClubOverviewAccessor);
        for (std::size_t i = 0; i < o.extra_bytes_10246.size(); ++i) {
            o.extra_bytes_10246[i] = extra->get_at<records::U8>(static_cast<std::int64_t>(10246 + i), kClubOverviewAccessor);
        }
        for (std::size_t i = 0; i < o.extra_bytes_10250.size(); ++i) {
            o.extra_bytes_10250[i] = extra->get_at<records::U8>(static_cast<std::int64_t>(10250 + i), kClubOverviewAccessor);
        }
        o.extra_byte_10258 = extra->get_at<records::U8>(10258, kClubOverviewAccessor);
    }

    o.formation_index = team_u8(team, 464);
    o.stat_1776 = team.get_at<records::I32>(1776, kClubOverviewAccessor);
    o.stat_892 = team.get_at<records::I32>(892, kClubOverviewAccessor);
    for (std::size_t i = 0; i < o.marking_words.size(); ++i) {
        o.marking_words[i] = team.get_at<records::I16>(static_cast<std::int64_t>(332 + 2 * i), kClubOverviewAccessor);
    }
    o.area_strengths = area_strengths(team);
    // The bonus needs a manager slot but no Extra: with a null Extra it consists of the tenure
    // part alone.
    if (slot != 0) o.manager_bonus = manager_bonus(world, extra, slot);
    for (std::size_t i = 0; i < o.words_416.size(); ++i) {
        o.words_416[i] = team.get_at<records::U32>(static_cast<std::int64_t>(416 + 4 * i), kClubOverviewAccessor);
    }
    o.training_word = team.get_at<records::U32>(744, kClubOverviewAccessor);
    o.formation_variant = team_u16(team, 460);
    o.has_training_ref = team.get_at<records::I16>(130, kClubOverviewAccessor) != 0;
    o.country_flag = foreigner_rule(base, team);
    o.training_byte = team_u8(team, 175);

    // Runs after all other fields are set, because it is handed the overview itself to work on. In
    // other weeks the record's line-up stands.
    if (world.globals.get_at<records::U16>(1514, kClubOverviewAccessor) == kFirstWeekMarker) {
        autolineup::for_rating(world, base, team, o);
    }
    return o;
}

namespace {

constexpr std::string_view kStoreOverviewAccessor = "store_club_overview";

// Writes a field only if the stored value differs. The caller names the kind K, which must be the
// one the load reads at that offset, or the comparison covers other bytes than the load does.
template <class K, class R> void put_if_changed(R& record, std::int64_t at, records::Value<K> value) {
    if (record.template get_at<K>(at, kStoreOverviewAccessor) != value) {
        record.template put_at<K>(at, value, kStoreOverviewAccessor);
    }
}

// The player id of each squad slot of the overview, by the slot's note.
std::vector<std::uint16_t> slot_ids(const ClubOverview& o) {
    // Starts with 0 for each slot, so a squad slot without a note counts as no player.
    std::vector<std::uint16_t> ids(o.squad.size(), 0);
    for (std::size_t k = 0; k < ids.size() && k < o.squad_notes.size(); ++k) ids[k] = o.squad_notes[k].player;
    return ids;
}

std::uint16_t id_of(std::span<const std::uint16_t> ids, const std::optional<std::uint64_t>& slot) {
    // An empty slot and one past the ids both give 0, which the load reads back as an empty place.
    return slot && *slot < ids.size() ? ids[*slot] : 0;
}

// The player ids of the starting places, then of the substitutes, by the overview's own slots.
std::array<std::uint16_t, 18> placed_ids(const ClubOverview& o) {
    // Ids rather than slots make two overviews comparable even if their squads are ordered
    // differently.
    const std::vector<std::uint16_t> ids = slot_ids(o);
    std::array<std::uint16_t, 18> out{};
    for (std::size_t i = 0; i < o.lineup.places.size(); ++i) out[i] = id_of(ids, o.lineup.places[i]);
    // The substitutes follow the 11 starting places, which leaves indexes 11 to 17 for them.
    for (std::size_t i = 0; i < o.lineup.substitutes.size(); ++i) out[11 + i] = id_of(ids, o.lineup.substitutes[i]);
    return out;
}

// The id a designation names: an own player by the overview's slot, a player of another club by
// the place in that club's squad list.
std::uint16_t designated_id(const World& world, const BaseData& base, const Team& team,
                            std::span<const std::uint16_t> ids, const std::optional<Designation>& d) {
    if (!d) return 0;
    const auto own_nation = base.nation_index(static_cast<std::int16_t>(team_u8(team, 269)));
    // The own club is tested first, because its slots count in the overview's squad and not in the
    // raw list used below.
    if (own_nation && d->country == *own_nation && d->club == team_u8(team, 265)) return id_of(ids, d->slot);
    const auto& countries = base.data_files.countries;
    // The club number must fit 16 bits before the cast; 65537 would otherwise turn into club 1.
    if (d->country >= countries.size() || !countries[d->country] || d->club > 0xFFFF) return 0;
    const Team* other = lookups::country_team(world, countries[d->country]->nation_id, static_cast<std::uint16_t>(d->club));
    if (other == nullptr) return 0;
    const auto list = raw_squad_list(*other);
    return d->slot < list.size() ? list[d->slot] : 0;
}

}  // namespace

// Writes every place, substitute and coordinate without comparing. Whether a write is needed is
// decided by store_club_overview before the call.
void store_lineup(Team& team, const Lineup& lineup, std::span<const std::uint16_t> ids) {
    constexpr std::string_view kAccessor = "store_lineup";
    for (std::size_t p = 0; p < lineup.places.size(); ++p) {
        team.put_at<records::U16>(296 + 2 * static_cast<std::int64_t>(p), id_of(ids, lineup.places[p]), kAccessor);
    }
    for (std::size_t p = 0; p < lineup.substitutes.size(); ++p) {
        team.put_at<records::U16>(318 + 2 * static_cast<std::int64_t>(p), id_of(ids, lineup.substitutes[p]), kAccessor);
    }
    for (std::size_t p = 0; p < lineup.coordinates.size(); ++p) {
        const std::int64_t at = 372 + 4 * static_cast<std::int64_t>(p);
        // The cast keeps the bits of a negative coordinate: -1 is stored as 65535 and
        // lineup_coordinates reads it back as -1.
        team.put_at<records::U16>(at, static_cast<std::uint16_t>(lineup.coordinates[p].x), kAccessor);
        team.put_at<records::U16>(at + 2, static_cast<std::uint16_t>(lineup.coordinates[p].y), kAccessor);
    }
}

// Compares each part with what the records give and writes the differences. Two lists are in play:
// squad holds the record's players and explains stored ids, while ids holds the overview's players
// and translates its slots. Mixing them up would name the wrong player once the two orders differ.
void store_club_overview(World& world, const BaseData& base, const ClubOverview& o, Team& team) {
    std::vector<std::uint16_t> squad;
    for (const std::uint16_t id : raw_squad_list(team)) {
        if (id != 0 && id < world.players.size()) squad.push_back(id);
    }
    const std::vector<std::uint16_t> ids = slot_ids(o);
    // Against the line-up a load gives: the record's, or in a season's first week the one the
    // load makes from it by itself, which a load makes again.
    const ClubOverview loaded = club_overview(world, base, team);
    if (placed_ids(loaded) != placed_ids(o) || loaded.lineup.coordinates != o.lineup.coordinates) {
        store_lineup(team, o.lineup, ids);
    }

    const std::size_t slot = team_u8(team, 149);
    Extra* extra = slot != 0 && slot <= world.extras.size() ? &world.extras[slot - 1] : nullptr;
    IndividualStore* plans =
        slot != 0 && slot <= world.individual_stores.size() ? &world.individual_stores[slot - 1] : nullptr;

    // The tactics settings: the Extra amount, then the Team's flags, formation code and tactic bytes.
    const auto& b = o.settings;
    if (extra != nullptr) {
        // The bytes are widened to unsigned before shifting, so that a high byte of 128 or more
        // does not shift into a sign bit. Bytes 1, 2, 0, 0 give 1 + 512 = 513.
        const auto amount = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
        put_if_changed<records::I32>(*extra, 884, amount);
    }
    put_if_changed<records::U16>(team, 176, static_cast<std::uint16_t>(b[4] | b[5] << 8));
    put_if_changed<records::U16>(team, 178, static_cast<std::uint16_t>(b[6] | b[7] << 8));
    put_if_changed<records::U8>(team, 172, b[8]);
    put_if_changed<records::U8>(team, 173, b[9]);
    put_if_changed<records::U8>(team, 174, b[10]);
    put_if_changed<records::U8>(team, 166, b[11]);

    if (extra != nullptr) {
        // A duty list is its ids up to the first 0; ids that name no squad player drop out at a load.
        for (std::size_t k = 0; k < o.duty_lists.size(); ++k) {
            std::vector<std::uint64_t> stored;
            for (std::size_t j = 0; j < kDutyIds; ++j) {
                const auto id = extra->get_at<records::U16>(static_cast<std::int64_t>(172 + 70 * k + 2 * j), kStoreOverviewAccessor);
                if (id == 0) break;
                if (const auto p = position_of(squad, id)) stored.push_back(*p);
            }
            std::vector<std::uint16_t> wanted;
            for (const std::uint64_t s : o.duty_lists[k]) wanted.push_back(id_of(ids, s));
            std::vector<std::uint16_t> have;
            for (const std::uint64_t s : stored) have.push_back(squad[s]);
            // The comparison is by player id, after stale ids have been skipped, so a list that
            // differs from the overview only by them is not rewritten.
            if (have == wanted) continue;
            for (std::size_t j = 0; j < kDutyIds; ++j) {
                // A rewrite covers all 35 entries and puts 0 behind the wanted ids. Without these
                // zeros, the rest of a longer old list would be read as part of the new one.
                extra->put_at<records::U16>(static_cast<std::int64_t>(172 + 70 * k + 2 * j), j < wanted.size() ? wanted[j] : 0,
                                            kStoreOverviewAccessor);
            }
        }
        for (std::size_t w = 0; w < o.training_week.size(); ++w) {
            for (std::size_t i = 0; i < o.training_week[w].size(); ++i) {
                put_if_changed<records::U8>(*extra, static_cast<std::int64_t>(592 + 21 * w + i), o.training_week[w][i]);
            }
        }
        // Each designation as the load reads it back; one that reads back otherwise, or names
        // another player, is written.
        for (std::size_t k = 0; k < o.designations.size(); ++k) {
            const std::int64_t at = 874 + 2 * static_cast<std::int64_t>(k);
            const std::uint16_t stored = extra->get_at<records::U16>(at, kStoreOverviewAccessor);
            const std::optional<Designation> read = k < 2 ? own_designation(base, team, squad, stored)
                                                          : opponent_designation(world, base, team, stored);
            const std::uint16_t wanted = designated_id(world, base, team, ids, o.designations[k]);
            // The second test covers an equal slot that stands for different players in the record
            // and in the overview. If neither side has a designation, a stale stored id stays.
            if (read != o.designations[k] || (read && stored != wanted)) {
                extra->put_at<records::U16>(at, wanted, kStoreOverviewAccessor);
            }
        }
        put_if_changed<records::U16>(*extra, 10244, o.extra_word_10244);
        put_if_changed<records::U16>(*extra, 10260, o.extra_word_10260);
        put_if_changed<records::U8>(*extra, 10264, o.training_mode_permission);
        for (std::size_t i = 0; i < o.extra_bytes_10246.size(); ++i) {
            put_if_changed<records::U8>(*extra, static_cast<std::int64_t>(10246 + i), o.extra_bytes_10246[i]);
        }
        for (std::size_t i = 0; i < o.extra_bytes_10250.size(); ++i) {
            put_if_changed<records::U8>(*extra, static_cast<std::int64_t>(10250 + i), o.extra_bytes_10250[i]);
        }
        put_if_changed<records::U8>(*extra, 10258, o.extra_byte_10258);
    }
    if (plans != nullptr) {
        std::vector<training::IndividualPlan> stored;
        for (std::size_t k = 0; k * training::kStoredPlanSize + training::kStoredPlanSize <= IndividualStore::kSize; ++k) {
            std::span<const std::uint8_t, training::kStoredPlanSize> bytes(plans->bytes.data() + k * training::kStoredPlanSize,
                                                                         training::kStoredPlanSize);
            stored.push_back(training::decode_plan(bytes));
        }
        // Decoded plans are compared, not raw bytes, so stored bytes that decode to the same plans
        // are left alone.
        if (stored != o.plan_slots) plans->store_plans(o.plan_slots);
    }

    // The record has one byte for the index, so only its low 8 bits are kept.
    put_if_changed<records::U8>(team, 464, static_cast<std::uint8_t>(o.formation_index));
    for (std::size_t i = 0; i < o.marking_words.size(); ++i) {
        put_if_changed<records::I16>(team, static_cast<std::int64_t>(332 + 2 * i), o.marking_words[i]);
    }
    for (std::size_t i = 0; i < o.words_416.size(); ++i) {
        put_if_changed<records::U32>(team, static_cast<std::int64_t>(416 + 4 * i), o.words_416[i]);
    }
    put_if_changed<records::U32>(team, 744, o.training_word);
    put_if_changed<records::U16>(team, 460, o.formation_variant);
    put_if_changed<records::U8>(team, 175, o.training_byte);
}

// The country is an index into the base data's countries, and its nation_id is what finds the
// team. Each check guards the next step: the index before the access, the club number before the
// cast to 16 bits, the team before it is dereferenced.
std::optional<ClubOverview> club_overview_at(const World& world, const BaseData& base, std::uint64_t country,
                                             std::uint64_t club) {
    const auto& countries = base.data_files.countries;
    if (country >= countries.size() || !countries[country]) return std::nullopt;
    if (club > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    const Team* team = lookups::country_team(world, countries[country]->nation_id, static_cast<std::uint16_t>(club));
    if (team == nullptr) return std::nullopt;
    return club_overview(world, base, *team);
}

std::optional<std::pair<ClubKey, ClubOverview>> club_overview_entry(const World& world, const BaseData& base,
                                                                    const HumanManager& human) {
    // Only the value 1 counts as having a club; country and club are not looked at otherwise.
    if (human.has_club != 1) return std::nullopt;
    auto overview = club_overview_at(world, base, human.country, human.club);
    if (!overview) return std::nullopt;
    return std::pair{ClubKey{human.country, human.club}, std::move(*overview)};
}

}  // namespace qz::players
