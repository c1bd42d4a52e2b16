// The private life page's five texts in the rule tables: the heading, the two offers, the text
// of a child not born yet and the age in months, stored one after the other.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/exe.hpp"

namespace qz::page_texts {

inline constexpr std::array<std::uint32_t, 5> kAddresses = {0x88664C, 0x886658, 0x886660, 0x88666C, 0x886684};

// The addresses of the texts whose zero byte does not come before the next text's address: such
// a text would show the next one (or whatever the executable holds there) as its own. The last
// text has no neighbour to run into; a text with an unreadable byte before its zero is not
// counted (it reads as empty anyway).
std::vector<std::uint32_t> unended(const ExeImage& exe);

// One warning naming those texts; empty when there are none.
std::string warning(std::span<const std::uint32_t> unended);

}  // namespace qz::page_texts
