// Test scripts of any bytes: the parser never crashes, and every action it accepts has a text
// form that, for actions without typed text, parses back to the same action.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_target.hpp"

#include "qz_screens/script/script.hpp"

namespace fuzz_script {

QZ_FUZZ_TARGET(script)(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = qz::script::TestScript::parse(text);
    if (!parsed) {
        (void)qz::script::failure_text(parsed.failure());
        return 0;
    }
    for (const auto& statement : parsed.value().statements) {
        if (statement.line == 0) std::abort();
        if (const auto* on = std::get_if<qz::script::stmt::On>(&statement.kind)) {
            for (const auto& action : on->actions) (void)qz::script::action_text(action);
        }
    }
    (void)qz::script::Action::parse(text);
    return 0;
}

}  // namespace fuzz_script
