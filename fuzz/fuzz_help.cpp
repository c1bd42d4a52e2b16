// Help files of any bytes (topic file, a NUL, contents file): reading never fails or hangs, and
// every kept topic can be found by its context.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "fuzz_target.hpp"

#include "qz_files/help.hpp"

namespace fuzz_help {

QZ_FUZZ_TARGET(help)(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const auto split = static_cast<std::size_t>(nul - bytes.begin());
    const auto rtf = bytes.first(split);
    const auto cnt = split < size ? bytes.subspan(split + 1) : std::span<const std::uint8_t>();

    const auto help = qz::help::HelpFile::parse(rtf, cnt);
    for (std::size_t i = 0; i < help.topics.size(); ++i) {
        const auto& topic = help.topics[i];
        if (topic.context.empty()) std::abort();
        const auto found = help.topic_index(topic.context);
        if (!found || *found > i) std::abort();
        for (const auto& block : topic.blocks) {
            if (const auto* row = std::get_if<qz::help::HelpRow>(&block)) {
                for (const auto& cell : row->cells) {
                    if (cell.paragraphs.empty()) std::abort();  // a cell always ends with a paragraph
                }
            }
        }
    }
    return 0;
}

}  // namespace fuzz_help
