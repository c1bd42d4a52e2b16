// The companion record of a human-run club (one per manager slot): 10528 bytes.
#pragma once

#include "qz_core/records.hpp"

namespace qz {

// clang-format off
#define QZ_EXTRA_FIELDS(R, RW, W, F)
// clang-format on

struct Extra {
    QZ_RECORD(Extra, 10528);
    QZ_RECORD_FIELDS(QZ_EXTRA_FIELDS);
};

}  // namespace qz
