// An all-time records file of any bytes and any length, read as the statistics dialog reads it:
// no rows below the records' size, otherwise two rows (caption and data) per record with a day;
// and the records page built from the same bytes as the running game's records.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/statistics/country_records.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/statistics/alltime_records.hpp"
#include "support/stats_store.hpp"

namespace fuzz_alltime_records {

QZ_FUZZ_TARGET(alltime_records)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    namespace st = screens::statistics;
    static const Game game{{}, {}, nullptr,
                           std::map<std::uint16_t, std::string>{{1997, "%1.%2.%3"}, {2314, "%d:%d %s"}, {2317, "%d/%d%d%s"},
                                                                {2312, "caption"}},
                           {}};
    static const World world = [] {
        testkit::WorldBuilder b = testkit::statistics_world_builder(2, 4, 2);
        b.names = {"", "A", "B"};
        return b.world();
    }();
    const std::span<const std::uint8_t> bytes(data, size);
    const auto rows = st::alltime_record_rows(game, world, bytes);
    if (size < statistics::kAlltimeRecordsSize) {
        if (!rows.empty()) std::abort();
        return 0;
    }
    if (rows.size() % 2 != 0 || rows.size() > 42) std::abort();
    for (std::size_t i = 1; i < rows.size(); i += 2) {
        if (rows[i].text.find('\t') == std::string::npos) std::abort();
    }
    return 0;
}

}  // namespace fuzz_alltime_records
