#include "qz_screens/screens/squad/opponent.hpp"

#include <fmt/format.h>

#include "qz_core/world/history.hpp"
#include "qz_files/fatal.hpp"

namespace qz::screens::opponent {

void patch_dialogs(rch::DialogMap&) { not_built("opponent::patch_dialogs"); }

std::vector<std::string> history_rows(const World& world, const Team& a, const Team& b, std::int32_t season_year,
                                      bool two_legs) {
    const auto two_digits = [](std::int64_t v) { return ((v % 100) + 100) % 100; };
    const auto result = [&](const Team& home, const Team& away, int back, bool second, const char* none) {
        const history::Comparison c = history::compare_clubs(world, home, away, back, second);
        return c.found ? fmt::format("{}:{}", c.a_goals, c.b_goals) : std::string(none);
    };
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) {
        const std::int64_t y = std::int64_t{season_year} - i;
        const std::string label = fmt::format("{:02}/{:02}", two_digits(y + 99), two_digits(y + 100));
        const std::string r1 = result(a, b, i, false, "-");
        const std::string r2 = two_legs ? result(a, b, i, true, "") : std::string();
        const std::string r3 = result(b, a, i, false, "-");
        const std::string r4 = two_legs ? result(b, a, i, true, "") : std::string();
        rows.push_back(fmt::format("{}\t{}\t{}\t{}\t{}\t{}", label, r1, r2, label, r3, r4));
    }
    return rows;
}

}  // namespace qz::screens::opponent
