// Probe replies of any bytes: the reply framing, the dialog list and the day reply never crash,
// and a dialog on top is always one of the listed entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_target.hpp"

#include "qz_screens/script/probe.hpp"

namespace fuzz_probe_reply {

QZ_FUZZ_TARGET(probe_reply)(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    auto text = qz::script::reply_text("dialogs", line);
    const std::string_view reply = text ? std::string_view(text.value()) : line;
    if (auto top = qz::script::top_of_dialogs_reply(reply)) {
        const auto words = qz::script::split_words(reply);
        if (words.empty()) std::abort();
        const auto list = qz::script::collect_probe_dialogs({words.begin() + 1, words.end()}, top->stamp);
        bool listed = false;
        for (const auto& entry : list) listed |= entry.window == top->window && entry.dialog == top->dialog;
        if (!listed) std::abort();
    }
    (void)qz::script::day_of_reply(reply);
    (void)qz::script::probe_text_bytes(reply);
    return 0;
}

}  // namespace fuzz_probe_reply
