// The grounds pictures from outside data: the patterns file of the installation and the grounds
// record of a savegame (with its stored view). Input: a u16 length and that many bytes of
// patterns text, then the view (x, y as i16, cell size, zoom, cells, picture size as bytes),
// then patches of the record, four bytes each (a 24-bit offset and the byte to put there).
//
// The patched record also feeds the save blocks of a world built once: bytes the grounds module
// leaves unused (from 130,408) set the lengths of the owners block, of one grounds block and of
// one stadium block; the owners entries come from the record's tail and the stadium records from
// its head. So the club lookup, every grounds accessor and the stadium records meet short and
// damaged blocks. On the grounds found, every tool of the grounds screen, the figures, the advice
// and the view run; the stadium records go through the building works and the weekly step.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_core/finances/grounds_report.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/stadium_works.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/classic/buildings.hpp"
#include "qz_screens/host/game.hpp"
#include "support/world_builder.hpp"

namespace fuzz_grounds {

namespace {

qz::grounds::BuildingRow row(std::string bitmap, std::uint8_t width, std::uint8_t height, std::uint8_t depth) {
    qz::grounds::BuildingRow r;
    r.bitmap = std::move(bitmap);
    r.width = width;
    r.height = height;
    r.depth = depth;
    return r;
}

std::vector<qz::grounds::BuildingRow> table() {
    std::vector<qz::grounds::BuildingRow> rows(103, row("b%d.bmp", 2, 3, 2));
    rows[2] = rows[3] = row("p-O-U.bmp", 1, 1, 1);
    rows[9] = row("", 0, 0, 0);
    return rows;
}

qz::RgbaImage sheet() {
    qz::RgbaImage p{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return p;
}

volatile std::uint64_t sink;
void use(std::uint64_t v) { sink = sink + v; }

constexpr std::uint8_t kStadiumCountry = 1;

qz::World make_world() {
    qz::testkit::WorldBuilder b;
    qz::testkit::put_i16(b.countries, 952 + 2 * kStadiumCountry, 0);
    b.blocks.emplace_back(qz::single_block_name(qz::grounds::kOwnersAddress), std::vector<std::uint8_t>{});
    for (std::size_t i = 0; i < qz::grounds::kOwnerSlots; ++i) {
        b.blocks.emplace_back(qz::group_block_name(qz::grounds::kGroundsAddress, i), std::vector<std::uint8_t>{});
    }
    return b.world();
}

// The screens' work on a damaged copy: the stored selection and view as the save has them,
// then a selection of the record's choosing with every tool's preview, analysis and action, the
// figures, the advice, a few view steps and building removals.
void grounds_work(qz::grounds::Grounds& g, std::span<const std::uint8_t> record) {
    using namespace qz;
    GameRng rng = GameRng::from_seed(11);
    Team team;
    // Each pass over the 10,000 entries costs its time: the record's byte 130419 leaves some of
    // the groups out, so that an input stays cheap while every group is reached.
    const std::uint8_t skip = record[130419];
    const auto i8 = [&](std::size_t at) { return static_cast<std::int8_t>(record[at]); };
    const std::uint16_t kind = static_cast<std::uint16_t>(record[130433] % 106);
    const int tool = record[130434] % 5;
    for (int round = 0; round < 2 && (skip & 1) == 0; ++round) {
        use(static_cast<std::uint64_t>(grounds::selection_cost(g).value + grounds::selection_info(g).value +
                                       grounds::selection_demolition_value(g).value + grounds::build_cost(g, kind).value));
        if (const auto a = grounds::analyse_area(g)) {
            use(static_cast<std::uint64_t>(a->items_value + a->facility_count));
            if (tool == grounds::kBuyLand) g.buy_land(a->cell_mask, a->entries);
        }
        if (const auto a = grounds::analyse_selection(g); a && tool == grounds::kSellLand) g.sell_land(a->cell_mask, a->entries);
        if (const auto a = grounds::selection_clear_value(g); a && tool == grounds::kDemolish) g.demolish_marked(a->entry_mask, team);
        const grounds::BuildResult built = grounds::build_over_selection(g, kind, team, rng);
        if (const auto* p = std::get_if<grounds::Placements>(&built)) g.place_and_pay(kind, p->positions, team, rng);
        g.set_selection(grounds::Selection{i8(130435), i8(130436), i8(130437), i8(130438)}, tool, kind);
    }
    g.set_selection(std::nullopt, tool, kind);
    for (std::size_t e : {std::size_t{record[130439]}, std::size_t{0}, std::size_t{9999}}) {
        g.remove_building(e, (e & 1) != 0, team);
        g.connect_path(static_cast<std::int32_t>(e % 101), static_cast<std::int32_t>(e / 101));
    }
    if ((skip & 2) == 0) {
        use(static_cast<std::uint64_t>(grounds::summary(g).area + grounds::items_total(g) + g.buildings_value()) +
            grounds::built_buildings(g).size() + g.stored_pair().first);
    }

    grounds::GroundsView view = g.view_values();
    view = view.for_zoom(record[130433] % 3);
    use(static_cast<std::uint64_t>(view.clamp_to_map()));
    g.scroll(view, std::uint32_t{record[130434]} * 0x01010101u);
    if ((skip & 4) == 0) g.animate(rng);
    use(static_cast<std::uint64_t>(g.kinds_in_view(view)[2]));
    g.set_view(view);

    grounds::AdviceInput advice;
    std::copy_n(record.begin(), Stadium::kSize, advice.stadium.bytes.begin());
    advice.site = g.foundation(record[130435] % 3);
    advice.month = record[130436];
    advice.country = record[130437];
    advice.league = record[130438];
    if ((skip & 8) == 0) use(grounds::advice_list(g.bytes(), advice).size());
}

// The stadium works over two damaged records: the stands, a plan, a speed-up and the value.
void stadium_work(qz::Stadium& current, const qz::Stadium& plan, std::span<const std::uint8_t> record) {
    using namespace qz;
    Team team;
    for (int s = 0; s < kStands; ++s) {
        const auto w = stadium::stand_works(plan, current, s);
        use(static_cast<std::uint64_t>(w.construction + w.roof + w.fittings + w.duration + w.change));
    }
    use(stadium::has_changes(current, plan));
    const stadium::WorksSummary summary = stadium::plan_works(team, current, plan);
    if (stadium::WorksSummary::unpack(summary.packed()) != summary) std::abort();
    stadium::speed_up_works(team, current, summary, record[130440 - 1]);
    StadiumRules rules;
    for (std::size_t k = 0; k < 5; ++k) rules.prices.emplace_back(record.begin() + 8 * k, record.begin() + 8 * k + 8);
    use(static_cast<std::uint64_t>(stadium::stadium_value(rules, current)) + static_cast<std::uint64_t>(stadium::new_stadium_price(current.kind())));
}

void grounds_reads(qz::World& w, std::span<const std::uint8_t> record) {
    using namespace qz;
    const std::size_t owners_length = record[130420] % 45;
    const std::size_t position = record[130421] % grounds::kOwnerSlots;
    const std::size_t grounds_length = 130440 - le::u16(record.data() + 130422) % 200;
    const std::size_t stadium_length = le::u16(record.data() + 130426) % 700;

    std::vector<std::uint8_t>& owners = *w.block(single_block_name(grounds::kOwnersAddress));
    owners.assign(record.begin() + 130396, record.begin() + 130396 + static_cast<std::ptrdiff_t>(owners_length));
    for (std::size_t i = 0; i < grounds::kOwnerSlots; ++i) w.block(group_block_name(grounds::kGroundsAddress, i))->clear();
    w.block(group_block_name(grounds::kGroundsAddress, position))->assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(grounds_length));

    const std::uint8_t country = record[130396 + 4 * (record[130424] % 11)];
    const std::uint8_t club = record[130398 + 4 * (record[130424] % 11)];
    if (auto g = grounds::grounds_of_club(w, country, club)) {
        for (std::size_t e : {std::size_t{0}, std::size_t{1}, std::size_t{record[130425]} * 39}) {
            const auto entry = g->building_entry(e);
            use(entry.kind + entry.x + entry.days_left);
            const auto f = grounds::footprint(*g, entry.kind);
            use(static_cast<std::uint64_t>(f.width + f.depth));
            use(g->fits(entry.x, entry.y, entry.kind));
            use(grounds::entry_at_position(*g, entry.x, entry.y).value_or(0));
            use(static_cast<std::uint32_t>(g->count_kind(entry.kind, 1).second));
        }
        for (std::int32_t cell : {0, 101, 9999, 10000, -1}) use(g->building_at(cell).value_or(1));
        for (std::uint16_t kind : {90, 91, 92, 9, 102, 103}) use(g->fits(record[3] % 100, record[4] % 100, kind));
        for (std::size_t i = 0; i < grounds::kGroundsItems; ++i) use(static_cast<std::uint64_t>(g->item_count(i)));
        g->set_foundations({g->foundation(2), g->foundation(0), g->foundation(1)});
        g->set_money_available(g->money_available() + 1);
        grounds_work(*g, record);
        g->store_block(w);
    }

    for (std::size_t n = 0; n < 4; ++n) w.block(group_block_name(kStadiumAddress, n))->assign(64, 0);
    std::vector<std::uint8_t>& stadium_block = *w.block(group_block_name(kStadiumAddress, record[130428] % 4));
    stadium_block.assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(stadium_length));
    const std::uint8_t stadium_club = record[130429] % 4;
    std::array<Stadium, kStadiumRecords> records{};
    if (const auto loaded = stadium::load_stadium(w, kStadiumCountry, stadium_club)) records = *loaded;
    Team team;
    for (Stadium& s : records) {
        s.recompute_capacity();
        s.update_feature_flags();
        use(static_cast<std::uint64_t>(stadium::capacity_summary(s).total) + s.name().size() + s.second_name().size());
        const auto p = stadium::picture_state(s);
        use(p.drawn + p.whole_picture + p.pictures[0]);
        std::array<bool, kStadiumFeatures> wanted{};
        for (int i = 0; i < kStadiumFeatures; ++i) wanted[static_cast<std::size_t>(i)] = (record[130430] >> i & 1) != 0;
        stadium::buy_feature(team, s, wanted, record[130431]);
        stadium::settle_damage(team, s);
        use(static_cast<std::uint64_t>(s.longest_works()) + s.works_running());
    }
    stadium_work(records[0], records[1], record);
    stadium::store_stadium(w, kStadiumCountry, stadium_club, records, record[130432] % 5);
    // The weekly step looks at every club's stadium block.
    if ((record[130419] & 16) != 0) stadium::lower_works_counters(w);
}

}  // namespace

QZ_FUZZ_TARGET(grounds)(const std::uint8_t* data, std::size_t size) {
    static const std::vector<qz::grounds::BuildingRow> rows = table();
    static const qz::Game game("/nonexistent-grounds-fuzz", {}, nullptr, {}, {});
    // The sheets stay loaded from one input to the next; the patterns and stadium sites are the
    // input's own.
    static qz::buildings::BuildingMapCache cache = [] {
        qz::buildings::BuildingMapCache c(rows);
        const qz::RgbaImage picture = sheet();
        for (std::uint32_t level = 0; level < 3; ++level) {
            for (std::uint8_t s = 0; s < 4; ++s) c.sheets[{level, s}] = picture;
        }
        return c;
    }();
    static std::vector<std::uint8_t> record(130440, 0);
    if (size < 2) return 0;
    const std::size_t text_length = std::min<std::size_t>(data[0] | (std::size_t{data[1]} << 8), size - 2);
    const std::string text = qz::cp1252_to_string({data + 2, text_length});
    std::size_t at = 2 + text_length;

    cache.patterns = qz::buildings::parse_patterns(text);
    cache.stadium_sites.clear();
    if (size - at < 8) return 0;
    const auto i16 = [&](std::size_t k) { return static_cast<std::int16_t>(data[k] | (data[k + 1] << 8)); };
    qz::grounds::GroundsView view{i16(at), i16(at + 2), static_cast<std::int8_t>(data[at + 4]),
                                  static_cast<std::int8_t>(data[at + 5]), data[at + 6]};
    if (view.zoom == 3) view.zoom = 2;  // the grounds view never holds zoom 3
    const std::uint32_t picture_size = data[at + 7] % 96;
    at += 8;

    std::vector<std::size_t> patched;
    for (; at + 4 <= size; at += 4) {
        const std::size_t offset = (data[at] | (std::size_t{data[at + 1]} << 8) | (std::size_t{data[at + 2]} << 16)) % record.size();
        record[offset] = data[at + 3];
        patched.push_back(offset);
    }
    qz::RgbaImage picture = qz::buildings::grounds_picture(cache, game, record, view, picture_size);
    qz::buildings::cursor_picture(cache, game, record, view, picture);
    const qz::RgbaImage map = qz::buildings::grounds_minimap(record, view);
    static qz::World world = make_world();
    grounds_reads(world, record);
    for (std::size_t offset : patched) record[offset] = 0;
    if (picture.pixels.size() != std::size_t{picture_size} * picture_size * 4 || map.pixels.size() != 100 * 100 * 4) std::abort();
    return 0;
}

}  // namespace fuzz_grounds
