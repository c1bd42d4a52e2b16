// The record of one club's team: 2416 stored bytes (classic offset = stored + 32).
#pragma once

#include "qz_core/records.hpp"

namespace qz {

// clang-format off
#define QZ_TEAM_FIELDS(R, RW, W, F)
// clang-format on

struct Team {
    QZ_RECORD(Team, 2416);
    QZ_RECORD_FIELDS(QZ_TEAM_FIELDS);
};

}  // namespace qz
