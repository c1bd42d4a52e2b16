// One fuzz target: `QZ_FUZZ_TARGET(lz)(const std::uint8_t* data, std::size_t size) { ... }`.
//
// Every target is built into one libFuzzer program, fuzz_targets, in batches of files (the
// targets include the same library headers, and a batch generates their inline code once rather
// than once a target). The program runs the target its name is called by: the build makes a link
// fuzz_<name> to it for each target, so that `fuzz_lz -max_total_time=5 corpus/` fuzzes the LZ
// reader alone, with its own corpus and dictionary, as a program of its own would. Each target's
// file keeps what it declares in a namespace of its own name (`namespace fuzz_lz`), since its
// batch holds other targets' files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qz::fuzzing {

using Run = int (*)(const std::uint8_t* data, std::size_t size);

// Adds a target under its program name ("fuzz_lz"); returns a value so that it can run as the
// initialiser of a file's static.
int add_target(const char* name, Run run);

}  // namespace qz::fuzzing

#define QZ_FUZZ_TARGET(name)                                                              \
    static int qz_fuzz_run_##name(const std::uint8_t*, std::size_t);                   \
    [[maybe_unused]] static const int qz_fuzz_added_##name =                            \
        ::qz::fuzzing::add_target("fuzz_" #name, &qz_fuzz_run_##name);                  \
    static int qz_fuzz_run_##name
