// The countries record: 4764 bytes.
#pragma once

#include "qz_core/records.hpp"

namespace qz {

// clang-format off
#define QZ_COUNTRIES_FIELDS(R, RW, W, F)
// clang-format on

struct Countries {
    QZ_RECORD(Countries, 4764);
    QZ_RECORD_FIELDS(QZ_COUNTRIES_FIELDS);
};

}  // namespace qz
