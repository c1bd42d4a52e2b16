/*
 * Gives a list of players their beds in the camp rooms, writes a finished bed plan back to the
 * player records, and picks the colour mark for two room mates. The room byte in the player record
 * links the first two: the allocation reads it to restore earlier rooms and fills it for newly
 * placed players, and `assign_rooms` overwrites it from the plan.
 */
#include "qz_core/players/rooms.hpp"

#include <optional>
#include <vector>

namespace qz::players {

namespace {

constexpr std::string_view kRoomsAccessor = "rooms";
constexpr std::int64_t kRoomByte = 438;
constexpr std::uint16_t kLastWorldPlayer = 17000;

bool is_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

// Past the table's end the result is empty: two such entries compare as equal, and one never
// equals an entry that exists.
std::optional<std::uint8_t> table_entry(std::span<const std::uint8_t> table, std::size_t i) {
    if (i < table.size()) return table[i];
    return std::nullopt;
}

}  // namespace

RoomAllocation room_allocation(World& world, std::span<const std::uint16_t> ids) {
    RoomAllocation out;
    std::array<std::uint8_t, kRooms> count{};
    std::vector<std::uint16_t> waiting;
    for (const std::uint16_t id : ids) {
        if (id > kLastWorldPlayer) continue;
        if (is_player(world, id)) {
            const std::uint8_t r = world.players[id].get_at<records::U8>(kRoomByte, kRoomsAccessor);
            // The third player stored for one room has to wait. The second in room 3 gets bed 2 *
            // 3 + 1 = 7.
            if (r < kRooms && count[r] < 2) {
                out.beds[2 * r + count[r]] = id;
                ++count[r];
                continue;
            }
        }
        waiting.push_back(id);
    }
    // Runs after the whole list, so nobody without a stored room takes a bed that a later player's
    // record claims.
    for (const std::uint16_t id : waiting) {
        std::size_t r = 0;
        while (r < kRooms && count[r] >= 2) ++r;
        // When all rooms are full the player's stored room byte is left unchanged.
        if (r == kRooms) continue;
        out.beds[2 * r + count[r]] = id;
        ++count[r];
        if (is_player(world, id)) world.players[id].put_at<records::U8>(kRoomByte, static_cast<std::uint8_t>(r), kRoomsAccessor);
    }
    return out;
}

void assign_rooms(World& world, const std::array<std::uint16_t, 2 * kRooms>& beds) {
    for (std::size_t b = 0; b < beds.size(); ++b) {
        const std::uint16_t id = beds[b];
        if (id == kNothingSelected || !is_player(world, id)) continue;
        world.players[id].put_at<records::U8>(kRoomByte, static_cast<std::uint8_t>(b / 2), kRoomsAccessor);
    }
}

std::uint32_t room_pair_mark(const World& world, std::uint32_t pair, std::uint8_t club_country,
                             std::span<const std::uint8_t> table) {
    const auto first_id = static_cast<std::uint16_t>(pair);
    const auto second_id = static_cast<std::uint16_t>(pair >> 16);
    for (const std::uint16_t id : {first_id, second_id}) {
        if (id == kNothingSelected || !is_player(world, id)) return 0;
    }
    const Player& first = world.players[first_id];
    const Player& second = world.players[second_id];
    // The order decides when several cases apply. These id tests read only the first player's
    // record, so swapping the pair can change the mark.
    if (second_id == first.related_player()) return 0xFF0000;
    if (second_id == first.word_486()) return 0x0000FF;
    for (const std::int64_t at : {478, 480, 482}) {
        if (second_id == first.get_at<records::U16>(at, kRoomsAccessor)) return 0x8000FF;
    }
    const auto status_bit = [](const Player& p) { return (static_cast<std::uint32_t>(p.status_word()) & 0x1000u) != 0; };
    if (status_bit(first) || status_bit(second)) return 0x8000FF;
    const std::uint8_t nationality = first.nationality();
    if (nationality == second.nationality() && table_entry(table, nationality) != table_entry(table, club_country)) {
        return 0x8000FF;
    }
    return 0;
}

}  // namespace qz::players
