// The pages of the statistics dialog on the small statistics world (see statistics_world.hpp),
// whose blocks and records come from the input: the first page on opening, two routes of the
// page table that the input picks, one pick of category, topic and selector step through the
// dialog's own events (so that an input stays quick however many pages there are; the fuzzer
// reaches every page and pick over its inputs), and the builders the pages share
// (line-up picture, byte curves, player rows). The input is: a u16 length n, n bytes that patch
// the human club's Extra record from its first byte on, 40 bytes of choices, then the parts of
// the statistics world. A damaged save must never fault.
#include <cstdint>
#include <span>
#include <utility>

#include "fuzz_target.hpp"

#include "support/statistics_pages.hpp"

#include "record_input.hpp"
#include "statistics_world.hpp"

namespace fuzz_statistics_pages {

namespace {

struct FuzzStatisticsPages {
    qz::fuzzing::StatisticsWorld& worlds = qz::fuzzing::statistics_world();
    qz::testkit::StatisticsPagesRig rig{static_cast<std::uint16_t>(qz::testkit::kStatsMain.country), 1};

    FuzzStatisticsPages() {
        // The human's club (club 1 of the main country) owns the first Extra record.
        qz::World& base = worlds.base;
        if (base.extras.empty()) base.extras.resize(1);
        base.teams[static_cast<std::size_t>(qz::testkit::kStatsMain.first_team + 1)].put_at<qz::records::U8>(
            149, 1, "fuzz_statistics_pages");
        qz::testkit::StatisticsPagesRig::offer_every_topic(base);
        worlds.world = qz::fuzzing::kept_world(base);
        rig.state.world.emplace();
    }
};

}  // namespace

QZ_FUZZ_TARGET(statistics_pages)(const std::uint8_t* data, std::size_t size) {
    static FuzzStatisticsPages f;
    std::span<const std::uint8_t> in(data, size);
    const std::size_t n = in.size() >= 2 ? std::min<std::size_t>(in[0] | in[1] << 8, in.size() - 2) : 0;
    const auto extra = in.subspan(std::min<std::size_t>(2, in.size()), n);
    in = in.subspan(std::min<std::size_t>(2, in.size()) + n);
    const auto choices = in.first(std::min<std::size_t>(40, in.size()));
    in = in.subspan(choices.size());
    qz::World& w = f.worlds.take_input(in);
    qz::fuzzing::patch(w.extras[0], extra);
    std::swap(w, *f.rig.state.world);
    qz::fuzzing::use(f.rig.run_picked(choices, 1));
    std::swap(w, *f.rig.state.world);
    return 0;
}

}  // namespace fuzz_statistics_pages
