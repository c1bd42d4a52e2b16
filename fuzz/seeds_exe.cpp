/*
 * Builds three executables with the fixture kit and appends address probes to two of them; the
 * third gets neither sections nor probes.
 */
#include "seeds.hpp"

#include "qz_files/le.hpp"
#include "support/pe_builder.hpp"

namespace seeds_exe {

// (address, length) probes appended at the end of an executable, as the target reads them.
std::vector<std::uint8_t> with_probes(std::vector<std::uint8_t> file,
                                      std::initializer_list<std::pair<std::uint32_t, std::uint16_t>> probes) {
    // Each probe adds eight bytes: the address, the length and two zero bytes.
    for (auto [va, len] : probes) {
        qz::le::push_u32(file, va);
        qz::le::push_u16(file, len);
        qz::le::push_u16(file, 0);
    }
    return file;
}

QZ_FUZZ_SEEDS("fuzz_exe") {
    using qz::testkit::PeBuilder;
    PeBuilder small(0x400000);
    // Probe {0x4011FF, 2} crosses 0x401000 + 0x200 = 0x401200 by one byte, and 0x3FFFFF lies one
    // below 0x400000.
    small.section(0x401000, 0x200, 0x1000).section(0x402000, 0x100, 0x80).fill_pattern();
    small.poke_cstr(0x401010, "Nordheim");
    PeBuilder based(0xFFFFF000);
    based.section(0xFFFFF400, 0x40, 0x100).fill_pattern();
    PeBuilder empty(0x400000);
    return {
        with_probes(small.build(), {{0x401010, 8}, {0x4011FF, 2}, {0x402000, 0x100}, {0x3FFFFF, 1}}),
        with_probes(based.build(), {{0xFFFFF400, 0x40}, {0xFFFFF43C, 4}}),
        empty.build(),
    };
}

}  // namespace seeds_exe
