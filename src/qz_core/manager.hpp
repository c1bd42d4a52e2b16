// The record of a human manager (slots 0 to 3): 8504 bytes.
#pragma once

#include "qz_core/records.hpp"

namespace qz {

// clang-format off
#define QZ_MANAGER_FIELDS(R, RW, W, F)
// clang-format on

struct Manager {
    QZ_RECORD(Manager, 8504);
    QZ_RECORD_FIELDS(QZ_MANAGER_FIELDS);
};

}  // namespace qz
