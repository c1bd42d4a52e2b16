/*
 * Finds texts that run into their neighbour and words one warning about them.
 */
#include "qz_core/world/rules/page_texts.hpp"

#include <fmt/format.h>

namespace qz::page_texts {

std::vector<std::uint32_t> unended(const ExeImage& exe) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i + 1 < kAddresses.size(); ++i) {
        bool runs_on = true;
        // The next text's address is excluded: the text at 0x886658 has 8 bytes, so its zero must
        // be at 0x88665F or earlier. A failed read ends the scan like a zero.
        for (std::uint32_t at = kAddresses[i]; runs_on && at < kAddresses[i + 1]; ++at) {
            const auto byte = exe.bytes(at, 1);
            if (!byte || (*byte)[0] == 0) runs_on = false;
        }
        if (runs_on) out.push_back(kAddresses[i]);
    }
    return out;
}

std::string warning(std::span<const std::uint32_t> unended) {
    if (unended.empty()) return {};
    std::string at;
    for (std::uint32_t va : unended) at += fmt::format("{}0x{:x}", at.empty() ? "" : ", ", va);
    return "brenlow3.exe: the private life's texts at " + at + " do not end before the next text; they show empty";
}

}  // namespace qz::page_texts
