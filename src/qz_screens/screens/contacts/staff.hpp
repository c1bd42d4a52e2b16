// The club's two staff posts and the persons who can fill them. Each person is a 52-byte record
// in a save block of its own ("0xbe3920[n]" for the staff of kind 0, "0xbe17f8[n]" for kind 1);
// the posts are two words of the club's Team record, and each country slot keeps a market list
// of the persons on offer. Only the fields a person's bytes are long enough to hold are read or
// written: the second pool's blocks come from a saved game as they are and may be short. The
// first pool is the world's Person group, which the world writes back over those blocks when
// it saves: its persons are read and changed there, or a change would be lost on saving.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz {
class Game;
}

namespace qz::screens::contacts {

inline constexpr std::uint32_t kStaffPersonAddress = 0xbe3920;   // kind 0, persons 1..1499
inline constexpr std::uint32_t kOtherPersonAddress = 0xbe17f8;   // kind 1, persons 1..100
inline constexpr std::uint32_t kStaffMarketAddress = 0x8e27a0;   // kind 0, by country slot
inline constexpr std::uint32_t kOtherMarketAddress = 0x8e2490;   // kind 1, by country slot
inline constexpr std::size_t kMarketCapacity = 30;
inline constexpr std::uint16_t kCaptionId = 9935;  // the caption every contact dialog carries
inline constexpr std::uint16_t kContactMessageDialog = 380;  // refusals and answers with a classic text
inline constexpr int kStaffPostOffset = 130;  // Team word of the kind-0 post; kind 1 two bytes on

// What every staff screen shows of a person.
struct ContactEntry {
    std::string name;
    std::int32_t age = 0;
    std::int32_t salary = 0;
    std::int16_t refusals = 0;
    std::uint8_t rating = 0;
    std::uint8_t speciality = 0;
    std::uint8_t wanted_years = 0;
    std::uint8_t staff_years = 0;
    std::uint8_t coach_years = 0;
    friend bool operator==(const ContactEntry&, const ContactEntry&) = default;
};

struct StaffRow {
    std::uint16_t person = 0;
    ContactEntry entry;
    friend bool operator==(const StaffRow&, const StaffRow&) = default;
};

std::string person_block_name(int kind, std::uint16_t person);
// The bytes of a person of that kind; empty when he has none.
std::span<const std::uint8_t> person_record(const World& world, int kind, std::uint16_t person);
std::span<std::uint8_t> person_record_mut(World& world, int kind, std::uint16_t person);
std::string market_block_name(int kind, std::size_t slot);

// The person's entry; none without a world, for a negative number, a missing block or one
// shorter than 22 bytes. Refusal bits need more than 25 bytes (else 0).
std::optional<ContactEntry> contact_entry(const SharedState& state, int kind, std::int32_t person);

// The active human's manager slot; none without a running game, a world or a slot.
std::optional<std::size_t> staff_manager_slot(const SharedState& state);
// The country slot of the active club (its country's active simulation slot); none without one.
std::optional<std::size_t> club_country_slot(const Game& game, const SharedState& state);

// The person numbers of a market list in list order: the count clamped to 0..30, entries read
// only inside the block, empty entries (0) left out.
std::vector<std::uint16_t> market_persons(const std::vector<std::uint8_t>* block);

// The level a post holder's rating is measured against: the human manager's effective level at
// a human's club, else the rating of its first coach (2 without one).
std::int32_t coaching_level(const SharedState& state, const Team& team);

// Whether the person is on the market list of that kind of the active club's slot and under no
// staff contract.
bool is_negotiable(const Game& game, const SharedState& state, int kind, std::uint16_t person);

// The person refused the active human (bit slot + 1 of his refusal word; bit 1 without slot).
void mark_refusal(SharedState& state, std::uint16_t person, int kind);

// What an engagement acts on: the person, his kind and the severance for the former holder.
struct Engagement {
    std::uint16_t person = 0;
    std::uint8_t kind = 0;
    std::int64_t severance = 0;
};
// Puts the person onto the post of the active club on these terms, ends the former holder's
// staff contract, books the severance and (kind 0) updates the market list.
void engage_staff(const Game& game, SharedState& state, const Engagement& deal, std::int64_t salary,
                  std::int32_t years);

// Text 1080 + n for 1..10 years, else text 1587 with the number put in.
std::string contract_years_text(const Game& game, std::int64_t years);
// Text 4956 with the number put in above 1, else text 1007.
std::string duration_text(const Game& game, std::int64_t years);

}  // namespace qz::screens::contacts
