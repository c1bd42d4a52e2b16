// The smaller records of the running game: the year planners (`Planner`), the managers' notes
// (`Note`), the stores of individual training plans (`IndividualStore`), the persons such as
// coaches (`Person`) and the shirt entries of a human's club (`TrikotBlock`).
#pragma once

#include "qz_core/records.hpp"

namespace qz {

// clang-format off
#define QZ_PLANNER_FIELDS(R, RW, W, F)
#define QZ_NOTE_FIELDS(R, RW, W, F)
#define QZ_INDIVIDUAL_STORE_FIELDS(R, RW, W, F)
#define QZ_PERSON_FIELDS(R, RW, W, F)
#define QZ_TRIKOT_BLOCK_FIELDS(R, RW, W, F)
// clang-format on

// A u32 and 378 day entries of 28 bytes.
struct Planner {
    QZ_RECORD(Planner, 10588);
    QZ_RECORD_FIELDS(QZ_PLANNER_FIELDS);
};

// One text of at most 1023 bytes.
struct Note {
    QZ_RECORD(Note, 1024);
    QZ_RECORD_FIELDS(QZ_NOTE_FIELDS);
};

// 40 slots of 48 bytes, one individual training plan each.
struct IndividualStore {
    QZ_RECORD(IndividualStore, 1920);
    QZ_RECORD_FIELDS(QZ_INDIVIDUAL_STORE_FIELDS);
};

struct Person {
    QZ_RECORD(Person, 52);
    QZ_RECORD_FIELDS(QZ_PERSON_FIELDS);
};

// 50 entries of 8 bytes.
struct TrikotBlock {
    QZ_RECORD(TrikotBlock, 400);
    QZ_RECORD_FIELDS(QZ_TRIKOT_BLOCK_FIELDS);
};

}  // namespace qz
