// The eight player lists that the statistics store keeps for each league with a statistics slot:
// the top scorers (ordered by their writer on match days) and seven further lists a..g of at most
// 20 players, as the savegame holds them. Every query gives the used entries in stored order; none
// sorts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct PlayerCountsRow {
    std::array<std::uint16_t, 6> counts{};  // the list's values; unused places 0
    std::uint16_t first_name = 0;           // names-list indexes
    std::uint16_t surname = 0;
    std::uint16_t club = 0;  // club number within the league's country

    friend bool operator==(const PlayerCountsRow&, const PlayerCountsRow&) = default;
};

// A list's used entries, held in place: no list has more than 100 entries (the top scorers; the
// others 20), so a query fills one of these where its caller keeps it and allocates nothing. It
// reads as a constant sequence of rows.
class PlayerList {
public:
    static constexpr std::size_t kCapacity = 100;
    using value_type = PlayerCountsRow;
    using size_type = std::size_t;
    using const_iterator = const PlayerCountsRow*;
    using iterator = const_iterator;

    PlayerList() = default;
    PlayerList(const PlayerList& other) : size_(other.size_) { std::copy(other.begin(), other.end(), rows()); }
    PlayerList& operator=(const PlayerList& other) {
        size_ = other.size_;
        std::copy(other.begin(), other.end(), rows());
        return *this;
    }

    const PlayerCountsRow* data() const { return reinterpret_cast<const PlayerCountsRow*>(storage_); }
    const PlayerCountsRow* begin() const { return data(); }
    const PlayerCountsRow* end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const PlayerCountsRow& operator[](std::size_t i) const { return data()[i]; }
    operator std::span<const PlayerCountsRow>() const { return {data(), size_}; }

    friend bool operator==(const PlayerList& a, const PlayerList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
    friend bool operator==(const PlayerList& a, const std::vector<PlayerCountsRow>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    friend struct PlayerListFill;
    PlayerCountsRow* rows() { return reinterpret_cast<PlayerCountsRow*>(storage_); }

    // Rows past the size are never read; the storage is not cleared, so a query pays only for
    // the rows it writes.
    alignas(PlayerCountsRow) unsigned char storage_[kCapacity * sizeof(PlayerCountsRow)];
    std::size_t size_ = 0;
};

// Each takes the league as (country, level); a league without a statistics slot, a missing store
// block or one that ends inside the slot's region gives an empty list.
PlayerList top_scorers(const World& world, std::uint16_t country, std::uint8_t level);
PlayerList player_records_a(const World& world, std::uint16_t country, std::uint8_t level);
PlayerList player_records_b(const World& world, std::uint16_t country, std::uint8_t level);
PlayerList player_records_c(const World& world, std::uint16_t country, std::uint8_t level);
PlayerList player_records_d(const World& world, std::uint16_t country, std::uint8_t level);
PlayerList player_records_e(const World& world, std::uint16_t country, std::uint8_t level);
PlayerList player_records_f(const World& world, std::uint16_t country, std::uint8_t level);
// Counts: 5 x byte 5 + 3 x byte 6 + byte 7 (a weighted total, at most 2295), then the three bytes.
PlayerList player_records_g(const World& world, std::uint16_t country, std::uint8_t level);

}  // namespace qz::statistics
