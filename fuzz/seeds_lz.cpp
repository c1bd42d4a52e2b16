/*
 * Registers three short byte sequences as inputs for the fuzz_lz target.
 */
#include "seeds.hpp"

QZ_FUZZ_SEEDS("fuzz_lz") {
    return {
        {9, 0, 0xC2, 0x88, 0x19, 0x1B, 0x0E},
        {1, 0, 0x82, 0x00},
        {0, 0},
    };
}
