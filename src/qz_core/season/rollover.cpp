#include "qz_core/season/rollover.hpp"

#include <algorithm>
#include <string_view>

#include "qz_files/fatal.hpp"

namespace qz::rollover {

void human_squads(World&, GameRng&) { not_built("rollover::human_squads"); }

void mark_squad_players(World&) { not_built("rollover::mark_squad_players"); }

std::vector<ReleasedPlayer> contracts_and_youth(World&, GameRng&) { not_built("rollover::contracts_and_youth"); }

void reset_country_squads(World&, GameRng&) { not_built("rollover::reset_country_squads"); }

void reset_listed_teams(World&, GameRng&) { not_built("rollover::reset_listed_teams"); }

void release_player(World&, std::uint8_t, std::int16_t, std::uint16_t, GameRng&) { not_built("rollover::release_player"); }

void reset_season_averages(World&) { not_built("rollover::reset_season_averages"); }

void start_country_squads(World&, const ContractRules*, const ValueRules&, GameRng&) {
    not_built("rollover::start_country_squads");
}

void start_other_squads(World&, const ContractRules*, const ValueRules&, GameRng&) {
    not_built("rollover::start_other_squads");
}

namespace {
constexpr std::int64_t kHistoryCount = 3518;
constexpr std::int64_t kHistoryEntries = 3520;
constexpr std::int64_t kEntrySize = 20;

int history_count(const Extra& extra) {
    return std::clamp<int>(extra.get_at<records::I16>(kHistoryCount, "history_count"), 0,
                           static_cast<int>(kTransferHistoryEntries));
}
}  // namespace

void push_history_entry(Extra& extra, const TransferHistoryEntry& entry) {
    constexpr std::string_view kAccessor = "push_history_entry";
    constexpr int kFull = static_cast<int>(kTransferHistoryEntries);
    const int n = history_count(extra);
    int at = n;
    if (n >= kFull) {
        for (int i = 1; i < kFull; ++i) {
            extra.put_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * (i - 1),
                                               extra.get_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * i, kAccessor),
                                               kAccessor);
        }
        at = kFull - 1;
    }
    extra.put_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * at, entry, kAccessor);
    extra.put_at<records::I16>(kHistoryCount, static_cast<std::int16_t>(at + 1), kAccessor);
}

std::vector<TransferHistoryEntry> history_entries(const Extra& extra) {
    const int n = history_count(extra);
    std::vector<TransferHistoryEntry> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back(extra.get_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * i, "history_entries"));
    }
    return out;
}

}  // namespace qz::rollover
