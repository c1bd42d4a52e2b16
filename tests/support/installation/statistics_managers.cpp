/*
 * Gives the demo installation a manager list category with two topics, a few titles, and saved
 * manager data. Captions and table entries are both made from kStatisticsManagersTopics, so the
 * number in an entry finds its text. The world step builds two byte blocks, a season list and a
 * career record, field by field at fixed offsets, and stores them under the names that
 * group_block_name makes from their addresses and index 0. Files and save get nothing.
 */
#include "support/installation/statistics_managers.hpp"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "qz_core/statistics/manager_record.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "support/installation/statistics.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The slot code the statistics area marks as having data.
constexpr std::uint16_t kStatisticsManagersSlot = 1;

struct StatisticsManagersTopic {
    std::size_t category;
    std::size_t position;  // in the category, after the topics of earlier areas
    std::uint16_t caption;
    std::uint16_t selector_kind;  // 2: no selector
    std::uint16_t page_kind;
};

// Only the manager lists' own category: the statistics area's topics of category 4 (kinds 45 and
// 46) already show the named record lists, and other areas put their topics behind those.
constexpr std::array<StatisticsManagersTopic, 2> kStatisticsManagersTopics = {{
    {kDemoManagerListCategory, 0, kDemoManagerTopicTexts + 0, 2, 0},
    {kDemoManagerListCategory, 1, kDemoManagerTopicTexts + 1, 2, 5},
}};

// A 184-byte season entry: its name, the count at 40 and the half figure at 36.
std::vector<std::uint8_t> statistics_managers_season(const std::string& name, std::int32_t count, std::int16_t half) {
    std::vector<std::uint8_t> e(184);
    // At most 32 bytes are copied, which keeps the name clear of the figure at 36. Bytes 32 to 35
    // stay zero, so even a full-length name is followed by a zero.
    std::memcpy(e.data(), name.data(), std::min<std::size_t>(name.size(), 32));
    le::put_u16(e.data() + 36, static_cast<std::uint16_t>(half));
    le::put_u32(e.data() + 40, static_cast<std::uint32_t>(count));
    le::put_u32(e.data() + 64, static_cast<std::uint32_t>(count * 3));
    return e;
}

std::vector<std::uint8_t> statistics_managers_seasons_block() {
    std::vector<std::uint8_t> block(8248);
    // The number of entries comes first and the entries follow from byte 4, 184 bytes apart, so
    // the second starts at 188. A third would need the count raised to 3 and would go to 372.
    le::put_u32(block.data(), 2);
    const auto first = statistics_managers_season(kDemoManagerSeasonName, 34, 51);
    const auto second = statistics_managers_season("Saison 1996", 12, 20);
    std::memcpy(block.data() + 4, first.data(), first.size());
    std::memcpy(block.data() + 4 + 184, second.data(), second.size());
    return block;
}

std::vector<std::uint8_t> statistics_managers_record() {
    std::vector<std::uint8_t> r(qz::statistics::kManagerRecordSize);
    le::put_u16(r.data() + 0, kSavedNation);
    le::put_u16(r.data() + 2, kSavedClub);
    le::put_u16(r.data() + 4, kSavedNation);
    le::put_u16(r.data() + 6, 0);
    le::put_u16(r.data() + 14, 2);
    le::put_u16(r.data() + 16, 1);
    le::put_u32(r.data() + 60, 250'000);
    // These agree with the first season entry: 34 is its count, 102 the 34 * 3 that
    // statistics_managers_season writes at 64.
    le::put_u16(r.data() + 312, 34), le::put_u16(r.data() + 812, 102);
    le::put_u16(r.data() + 1546, 3);
    return r;
}

// Replaces the whole content of the first block with that name, or appends a new one, so a second
// call does not add a second block of the same name.
void statistics_managers_put_block(WorldBuilder& world, const std::string& name, std::vector<std::uint8_t> bytes) {
    for (auto& [n, b] : world.blocks) {
        if (n == name) {
            b = std::move(bytes);
            return;
        }
    }
    world.blocks.push_back({name, std::move(bytes)});
}

}  // namespace

void statistics_managers_dialogs(GameInstallationPlan& plan) {
    const std::array<const char*, kStatisticsManagersTopics.size()> captions = {"Trainerlaufbahn", "Ohne Liste"};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        plan.texts.push_back({kStatisticsManagersTopics[k].caption, file_text(captions[k])});
    }
    plan.texts.push_back({4764, file_text("Laufbahn")});
    plan.texts.push_back({3696, file_text("Rekorde")});
    plan.texts.push_back({3697, file_text("Rekorde der Länder")});
}

void statistics_managers_exe(PeBuilder& exe) {
    for (const StatisticsManagersTopic& t : kStatisticsManagersTopics) {
        const std::uint32_t at =
            kDemoStatisticsTopicTable + static_cast<std::uint32_t>(960 * t.category + 12 * t.position);
        // An entry is three words: the slot code in the upper half, the caption, then selector and
        // page kind. Kind 5 without a selector gives 2 | 5 << 16 = 0x00050002.
        exe.poke_u32(at, std::uint32_t{kStatisticsManagersSlot} << 16);
        exe.poke_u32(at + 4, t.caption);
        exe.poke_u32(at + 8, t.selector_kind | (std::uint32_t{t.page_kind} << 16));
    }
}

void statistics_managers_files(GameInstallationPlan&) {}

void statistics_managers_world(WorldBuilder& world) {
    statistics_managers_put_block(world, group_block_name(qz::statistics::kManagerSeasonsAddress, 0),
                                  statistics_managers_seasons_block());
    statistics_managers_put_block(world, group_block_name(qz::statistics::kManagerRecordAddress, 0),
                                  statistics_managers_record());
}

void statistics_managers_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
