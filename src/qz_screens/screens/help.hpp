// The index page of the help dialog (423): one (keyword, topic title) pair per keyword of the
// help file's topics, sorted by the help screen and then kept once per keyword.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qz_files/help.hpp"

namespace qz::screens::help {

using IndexEntry = std::pair<std::string, std::string>;  // keyword, topic title

// Every non-empty keyword of every topic with its topic's title, topics and keywords in file order.
std::vector<IndexEntry> index_entries(const qz::help::HelpFile& file);
// Of every run of consecutive entries whose keywords are equal byte for byte, only the first.
std::vector<IndexEntry> dedup_entries(std::vector<IndexEntry> sorted);

}  // namespace qz::screens::help
