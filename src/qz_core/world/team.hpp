// The record of one club's team: 2416 stored bytes. The classic object began with 32 bytes that
// the savegame does not hold, so the generic accessors take classic offsets (stored + 32).
#pragma once

#include <cstdint>

#include "qz_core/world/records.hpp"

namespace qz {

// clang-format off
#define QZ_TEAM_FIELDS(R, RW, W, F)
// clang-format on

struct Team {
    QZ_RECORD(Team, 2416);
    QZ_RECORD_FIELDS(QZ_TEAM_FIELDS);

    std::uint8_t byte_at(int classic) const;
    std::uint16_t word_at(int classic) const;
    std::uint32_t dword_at(int classic) const;
    void set_byte_at(int classic, std::uint8_t value);
    void set_dword_at(int classic, std::uint32_t value);
    records::I16s<10> ten_words_at(int classic) const;
    void set_ten_words_at(int classic, const records::I16s<10>& values);
};

}  // namespace qz
