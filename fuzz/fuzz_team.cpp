// Chunks of bytes placed into a Team record, the Countries and Globals records and the small save
// blocks of the shared lookups -> every Team accessor, lookup, league-block, history, coach-report
// and European-status read over them, the season forecast of the finance screens, and the
// match-day recorders: damaged blocks must never reach an access fault.
//
// The input is a list of chunks: a target byte, a 3-byte offset, a 2-byte length and that many
// bytes, written at the offset of the target (records keep their size; blocks grow to hold the
// chunk, so small inputs reach deep fields and short blocks come naturally). One world of empty
// records is built once; each input replaces the targets in it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/forecast.hpp"
#include "qz_core/world/coach_report.hpp"
#include "qz_core/world/european_status.hpp"
#include "qz_core/world/history.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace fuzz_team {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The blocks the reads look up; target 3 + i writes block i.
const std::array<const char*, 17> kBlocks{
    "0x1a09d48[0]",  // league block of countries with base 0, level 0
    "0xb1f860",      // league history
    "0xb0b6b8",      // match history and club counters
    "0x1be0b40",     // deals
    "0x8be408",      // shares
    "0x1baf6f0",     // illegal actions
    "0x1ba9f38",     // season records
    "0xbdee80",      // market names
    "0x19f7fd0[0]",  // slot country
    "0x1a28dd8[0]",  // listed club
    "0x19f4ed8[1]",  // numbered person
    "0x8e7c88",      // European entries
    "0x8e91e0",      // first competition
    "0x8e8940",      // second competition
    "0xa4de58[0]",   // evaluation block
    "0x1a09d48[1]",  // league block, level 1
    "0x19f7fd0[1]",
};
// Block sizes a little past what the classic blocks hold: the league history's ten seasons of
// ten rows, the club counters, and 8 KiB for the others (a league block has 6792 bytes).
std::size_t max_block(std::size_t i) {
    return i == 1 ? 260'000 : i == 2 ? 80'000 : 8192;
}

void add(qz::QtxSave& save, std::string name, Bytes data) {
    qz::SaveBlock b;
    b.state = qz::BlockState::Stored;
    b.name = std::move(name);
    b.data = std::move(data);
    save.blocks.push_back(std::move(b));
}

qz::World make_world() {
    using namespace qz;
    QtxSave save;
    for (std::size_t b = 0; b < kPlayerBlockCount; ++b) {
        const std::size_t n = std::min(kPlayersPerBlock, kPlayerSlots - b * kPlayersPerBlock);
        add(save, player_block_name(b), Bytes(n * Player::kSize));
    }
    const auto group = [&](std::uint32_t address, std::size_t count, std::size_t size) {
        for (std::size_t i = 0; i < count; ++i) add(save, group_block_name(address, i), Bytes(size));
    };
    group(kTeamAddress, kTeamCount, Team::kSize);
    group(kManagerAddress, kHumanSlots, Manager::kSize);
    group(kExtraAddress, kHumanSlots, Extra::kSize);
    group(kTrikotBlockAddress, kHumanSlots, TrikotBlock::kSize);
    group(kPlannerAddress, kHumanSlots, Planner::kSize);
    group(kSecondPlannerAddress, kHumanSlots, Planner::kSize);
    group(kIndividualStoreAddress, kHumanSlots, IndividualStore::kSize);
    group(kNoteAddress, kHumanSlots, Note::kSize);
    group(kPersonAddress, kPersonCount, Person::kSize);
    group(kStadiumAddress, 268, 64);
    group(kSecondStadiumAddress, 224, 64);
    add(save, single_block_name(kGlobalsBlockAddress), Bytes(Globals::kSize));
    add(save, single_block_name(kLuckAddress), Bytes(Luck::kSize));
    add(save, single_block_name(kCountriesAddress), Bytes(Countries::kSize));
    add(save, "names", Bytes{'A', 0, 'B'});
    for (const char* name : kBlocks) add(save, name, {});
    auto w = World::from_save(std::move(save));
    if (!w) fatal("fuzz_team: " + w.error().message);
    return std::move(*w);
}

qz::CalendarTemplate make_calendar() {
    qz::CalendarTemplate c;
    c.rows.assign(34, std::vector<std::uint32_t>(364));
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        for (std::size_t d = 0; d < 364; ++d) c.rows[r][d] = static_cast<std::uint32_t>((d * 7 + r) % 64);
    }
    c.first_row.assign(117, 0);
    for (std::size_t i = 0; i < c.first_row.size(); ++i) c.first_row[i] = static_cast<std::uint16_t>(i % 40);
    return c;
}

volatile std::uint64_t sink;
void use(std::uint64_t v) { sink = sink + v; }
void use(const std::optional<std::string>& s) { use(s ? s->size() + 1 : 0); }

template <class R> void write_record(R& r, std::size_t at, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) r.bytes[(at + i) % R::kSize] = bytes[i];
}

}  // namespace

QZ_FUZZ_TARGET(team)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    static World w = make_world();
    static const CalendarTemplate calendar = make_calendar();

    Team team;
    w.countries = Countries{};
    w.globals = Globals{};
    // The world's own block buffers are filled in place: they keep their capacity from input to
    // input, so large blocks cost no fresh pages.
    std::array<Bytes*, kBlocks.size()> block_data{};
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        block_data[i] = w.block(kBlocks[i]);
        block_data[i]->clear();
    }
    for (std::size_t i = 0; i + 6 <= size;) {
        const std::uint8_t target = data[i];
        const std::size_t at = data[i + 1] | data[i + 2] << 8 | data[i + 3] << 16;
        const std::size_t len = std::min<std::size_t>(le::u16(data + i + 4), size - i - 6);
        const std::span<const std::uint8_t> bytes(data + i + 6, len);
        i += 6 + len;
        switch (target % (3 + kBlocks.size())) {
        case 0: write_record(team, at, bytes); break;
        case 1: write_record(w.countries, at, bytes); break;
        case 2: write_record(w.globals, at, bytes); break;
        default: {
            const std::size_t index = target % (3 + kBlocks.size()) - 3;
            Bytes& b = *block_data[index];
            const std::size_t end = std::min(at + len, max_block(index));
            if (at >= end) {
                b.resize(std::min(at, max_block(index)));  // an empty chunk sets the length
                break;
            }
            if (b.size() < end) b.resize(end);
            std::copy_n(bytes.begin(), end - at, b.begin() + static_cast<std::ptrdiff_t>(at));
        }
        }
    }
    const auto block = [&](std::size_t i) -> const Bytes& { return *block_data[i]; };
    w.teams[0] = team;
    Team other = team;
    other.put_at<records::U8>(265, static_cast<std::uint8_t>(team.club_number() + 1), "fuzz");
    w.teams[1] = other;

    // Team record.
    use(team.name().size() + team.merchandise_name().size() + team.squad().size());
    use(static_cast<std::uint64_t>(team.points_sum() + team.licence_percentage(w)));
    use(static_cast<std::uint64_t>(team.licence_assets(w)) + static_cast<std::uint64_t>(team.licence_balance(w)));
    use(static_cast<std::uint64_t>(finances::assets(team, w.globals.finance_figures())));
    Team squad = team;
    squad.set_squad(team.squad());

    // The season forecast of the finance screens over the damaged records and blocks.
    static const MarketTables market = [] {
        MarketTables m;
        m.months = {0, 6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7};
        m.words = {0, 5, 300, 1'000, 6'000};
        m.tickets.cup_rounds.assign(1024, 1);
        m.tickets.country_kind_flags.assign(128, 1);
        return m;
    }();
    if (const auto in = finances::season_forecast(w, 0, market, calendar)) {
        use(static_cast<std::uint64_t>(finances::projected_statement(*in).balance()) +
            static_cast<std::uint64_t>(finances::budget_statement(*in).balance()) +
            static_cast<std::uint64_t>(finances::forecast_total(*in)) + static_cast<std::uint64_t>(finances::forecast_balance(*in)));
    }

    // Lookups.
    for (std::uint64_t n = 0; n < 5; ++n) use(lookups::human_slot(w, n).value_or(9));
    use(lookups::active_managers(w).size());
    const std::uint16_t country = team.country();
    for (std::uint16_t c : {std::uint16_t{0}, country, std::uint16_t{116}, std::uint16_t{117},
                            std::uint16_t{0xFFFF}}) {
        for (std::uint16_t k : {std::uint16_t{0}, std::uint16_t{team.club_number()}, std::uint16_t{491},
                                std::uint16_t{0xFFFF}}) {
            use(lookups::country_team(w, c, k) != nullptr);
            use(static_cast<std::uint64_t>(lookups::club_league_level(w, c, k) +
                                           lookups::club_league_level(w, c, -k)));
            use(lookups::club_stadium(w, c, k) != nullptr);
            use(static_cast<std::uint64_t>(lookups::club_data_class(w, c, static_cast<std::uint8_t>(k))));
        }
        const auto c8 = static_cast<std::uint8_t>(c);
        use(lookups::slot_country_name(w, c8));
        use(lookups::slot_country_word(w, c8));
        for (std::uint64_t k : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1000}, ~std::uint64_t{0}}) {
            use(lookups::extra_club_name(w, c8, k));
        }
        for (std::uint16_t k : {0, 1, 255, 0xFFFF}) use(lookups::listed_club_name(w, c8, k));
        use(lookups::share_price(w, c8, team.club_number()).has_value());
    }
    for (std::uint16_t id : team.squad()) use(lookups::player_name(w, id));
    const std::uint64_t refs = team.coach_refs();
    for (int s = 0; s < 3; ++s) use(lookups::person_name(w, static_cast<std::uint16_t>(refs >> (16 * s))).size());
    use(lookups::countries_text_pair(w, 0xAE5B38 + 2902, 0xAE5B38 + 4763)[1].size());
    for (std::uint16_t n : {0, 1, 2, 240, 241, 0x8001}) {
        use(lookups::numbered_person_name(w, n));
        use(lookups::numbered_person_flag(w, n));
        use(lookups::numbered_person_brief(w, n).has_value());
    }
    use(lookups::season_records(w).size() + lookups::finance_entries(w).size() +
        lookups::illegal_list(w).size());
    for (std::int16_t n : {-1, 0, 1, 2, 1000, 32767}) use(lookups::market_entry(w, n));
    use(lookups::evaluation_block(w, 0).has_value());
    for (std::uint16_t id : {0, 1, 16999, 17006}) {
        use(lookups::player_filter(w, id, team.stat_888(), {team.dword_at(32 + 1884)}));
    }

    // League blocks.
    if (auto league = league_blocks::league_block(w, 0, 0)) {
        use(league->name().size() + league->next_matchday_fixtures().size());
        // Matchdays around the second cycle's turn and the ends of the schedule (a damaged team
        // count makes each read long, so not every matchday).
        const int t = league->team_count();
        for (int m : {-1, 0, 1, 2 * t - 3, 2 * t - 2, 2 * t - 1, league->matchdays_played(),
                      league->matchday_count(), 59}) {
            use(league->pairings(m).size() + league->matchday_results(m).size());
            use(league->fixture_of_team(m, team.league_slot()).has_value());
        }
        for (int s = -1; s <= 25; ++s) use(league->slot_day_byte(s) + league->team_at(s));
        use(static_cast<std::uint64_t>(league->matchday_figures()[23]) +
            static_cast<std::uint64_t>(league->slot_words()[23]));
        use(league_blocks::illegal_value(*league, team.club_number()));
    }
    use(league_blocks::league_fixtures_of_team(w, calendar, team).size());
    use(static_cast<std::uint64_t>(league_blocks::home_away_record(w, calendar, team, true).wins +
                                   league_blocks::home_away_record(w, calendar, team, false).losses));
    if (auto form = league_blocks::recent_form(w, team)) use(form->letters.size());

    // History.
    for (int k = -1; k <= 10; ++k) use(history::history_level_of_club(w, team.club_number(), k).value_or(0));
    use(history::extra_country_row(w, static_cast<std::int16_t>(country)).value_or(0));
    use(static_cast<std::uint64_t>(history::home_record_against(w, calendar, team, other).draws));
    for (int a = -1; a <= 10; ++a) {
        use(history::compare_clubs(w, team, other, a, false).a_goals +
            history::compare_clubs(w, team, other, a, true).b_goals);
    }
    use(history::club_statistics(w, team).size());
    use(static_cast<std::uint64_t>(history::club_history_counts(w, team)[3]));
    for (std::uint64_t s : {std::uint64_t{0}, std::uint64_t{4}, ~std::uint64_t{0}}) {
        use(static_cast<std::uint64_t>(history::history_odds_rows(*w.block("0xb1f860"), s)[23].first));
    }

    // Coach report and small reads.
    use(coach_report::coach_report(w, team).line_2.has_value());
    for (std::uint8_t n = 0; n < 6; ++n) use(coach_report::human_manager_name(w, n));
    use(coach_report::youth_flag_bytes(w, country, 0, 30).size());
    const std::array<std::pair<std::uint64_t, std::int32_t>, 3> pairs{{{0, 1}, {3, 2}, {~std::uint64_t{0}, 3}}};
    use(coach_report::human_slots_of(w, pairs).size());
    bool unfinished = false;
    use(coach_report::cup_round_winners(block(12), 0, 40, unfinished).size() + unfinished);
    for (int start : {-1, 0, 370, 377}) {
        for (std::size_t i : {0, 11, 12, 1000}) use(w.planners[0].span_is_free(block(14), start, i));
    }
    std::vector<YearTableEntry> entries(block(14).size() / 2 % 40);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].word_f = le::u16(&block(14)[2 * i]);
    for (std::size_t a = 0; a <= entries.size(); ++a) use(coach_report::same_group_entries(entries, a).size());

    // European status.
    use(european_status::european_status(w, team).text);

    // The recorders change the world; the next input resets what they wrote into the team,
    // Globals and blocks.
    for (std::uint8_t code = 0; code < 16; ++code) {
        lookups::record_team_event(w, country, team.club_number(), code);
        lookups::record_team_event(w, 0, 0, code);
    }
    lookups::record_match_event(w, country, std::span(data, std::min<std::size_t>(size, 20)));
    lookups::record_match_event(w, 0, block(6));
    return 0;
}

}  // namespace fuzz_team
