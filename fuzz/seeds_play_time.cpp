/*
 * Registers inputs of 0, 3, 6, 16 and 18 bytes for the fuzz_play_time target.
 */
#include "seeds.hpp"

QZ_FUZZ_SEEDS("fuzz_play_time") {
    return {
        {},
        {41, 0, 0},
        {41, 0, 0, 0, 7, 0},
        {41, 0, 0, 0, 7, 0, 0, 0, 0x88, 0x13, 0, 0, 0x84, 0x03, 0, 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 9, 9},
    };
}
