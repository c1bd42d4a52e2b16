#include "qz_screens/screens/help.hpp"

#include <algorithm>

namespace qz::screens::help {

std::vector<IndexEntry> index_entries(const qz::help::HelpFile& file) {
    std::vector<IndexEntry> entries;
    for (const auto& topic : file.topics) {
        for (const std::string& keyword : topic.keywords) {
            if (!keyword.empty()) entries.emplace_back(keyword, topic.title);
        }
    }
    return entries;
}

std::vector<IndexEntry> dedup_entries(std::vector<IndexEntry> sorted) {
    const auto end = std::unique(sorted.begin(), sorted.end(),
                                 [](const IndexEntry& a, const IndexEntry& b) { return a.first == b.first; });
    sorted.erase(end, sorted.end());
    return sorted;
}

}  // namespace qz::screens::help
