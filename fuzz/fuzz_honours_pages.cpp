// The honours pages of the manager's personal page over a small world made from the input: the
// page itself (175), the share market (431, 432, 433), the betting office (410, 411) and the
// pages the personal page opens (honours_more_pages.hpp) open on a damaged share block, holdings
// block, betting blocks, evaluation block, manager record, Globals and club record, and the
// input's events are played on them as the host would hand them over (the view first, then the
// screen; a child a screen opens answers at once). Each event goes to the one page its first byte
// picks, so that an input walks the pages it names and no others: the fuzzer reaches every page
// over its inputs, each input staying quick. Nothing may fault, end the program or change a
// block's length. A page of a later issue joins with a row in kHonoursFuzzPages.
//
// Input: parts of a tag byte, a u16 length and that many bytes. Tags (mod 9): 0 the share block,
// 1 the holdings block of manager slot 0, 2 the Manager record of slot 0, 3 the Globals, 4 the
// Team record of the human's club, 5 events of four bytes each: page, kind, control, value;
// 6 the human's betting block, 7 the betting offers, 8 the shared betting block. The first part
// whose tag is 240 or more is the manager's evaluation block.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/honours/betting.hpp"
#include "qz_screens/screens/honours/honours.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "support/honours_pages.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

#include "honours_more_pages.hpp"
#include "record_input.hpp"

namespace fuzz_honours_pages {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace honours = qz::screens::honours;

// The share block of 64 KiB holds 248 entries: every path, at speed.
constexpr std::size_t kHonoursMaxBlock = 1 << 16;
// Events per input: a megabyte of events costs no more than a hundred, which reach every control
// of a page (the seeds cover the controls of each page in ranges).
constexpr std::size_t kHonoursMaxEvents = 96;
constexpr std::size_t kHonoursTeam = 11;
constexpr qz::testkit::StatsCountry kHonoursCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};

struct HonoursFuzzPage {
    std::uint16_t dialog;
    qz::rch::DialogTemplate (*dialog_template)();
    std::unique_ptr<qz::DialogScreen> (*make)();
};

template <class S> std::unique_ptr<qz::DialogScreen> honours_make() { return std::make_unique<S>(); }

const HonoursFuzzPage kHonoursFuzzPages[] = {
    {175, qz::testkit::personal_page_dialog, honours_make<honours::HonoursScreen>},
    {431, qz::testkit::share_trading_dialog, honours_make<honours::market::ShareMarketScreen>},
    {432, qz::testkit::share_chart_dialog, honours_make<honours::market::ShareChartScreen>},
    {433, qz::testkit::share_movers_dialog, honours_make<honours::market::MoversScreen>},
    {410, qz::testkit::season_bets_dialog, honours_make<honours::betting::SeasonBetsScreen>},
    {411, qz::testkit::bet_slips_dialog, honours_make<honours::betting::BetSlipsScreen>},
};
const std::array<std::string, 3> kHonoursBettingBlocks = {"0x1c67ce0[0]", "0x1c65e88", "0x1c645d8"};
constexpr std::size_t kHonoursPageCount = std::size(kHonoursFuzzPages);

std::shared_ptr<qz::BaseData> honours_base() {
    auto base = std::make_shared<qz::BaseData>();
    base->rules.navigation_bar.positions.assign(qz::testkit::honours_bar().begin(), qz::testkit::honours_bar().end());
    base->rules.market.steps = {{100, 1}, {1000, 10}, {0xFFFFFFFFu, 100}};
    base->rules.market.grade_limits = {0xC0A00000u, 0x40A00000u};
    base->rules.market.grades = {0x0000C0, 0x000000, 0x008000};
    base->rules.betting_scale.segments = {{1000, 10}, {0xFFFFFFFFu, 50}};
    qz::CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    base->data_files.countries[0] = std::move(country);
    return base;
}

struct HonoursFuzz {
    qz::Game game{{}, {}, honours_base(), {{2905, "%c %d,%02d"}, {2906, "%c %d.%03d"}, {2907, "%c %d"},
                                           {2157, "%c %d"}, {2156, "%c %d.%03d"}, {1596, "%4d %4d"}}, {}};
    qz::SharedState state;
    std::vector<qz::rch::DialogTemplate> templates;
    std::vector<std::unique_ptr<qz::DialogScreen>> screens;
    qz::Team team;

    HonoursFuzz() {
        qz::testkit::WorldBuilder b;
        kHonoursCountry.set_up(b);
        qz::testkit::put_i16(b.globals, 20, 1);
        b.blocks.push_back({"0x8be408", {}});
        b.blocks.push_back({"0x8dc6e0[0]", {}});
        b.blocks.push_back({"0x8dc6e0[1]", {}});
        for (const std::string& name : kHonoursBettingBlocks) b.blocks.push_back({name, {}});
        b.blocks.push_back({"0xa4de58[0]", {}});
        state.world = b.world();
        team = state.world->teams[kHonoursTeam];
        for (const HonoursFuzzPage& p : kHonoursFuzzPages) {
            templates.push_back(p.dialog_template());
            screens.push_back(p.make());
        }
    }

    void reset_game() {
        state.game.emplace();
        state.game->season_year = 1999;
        state.game->day = 40;
        qz::HumanManager h;
        h.has_club = 1;
        h.club = 1;
        state.game->humans.push_back(h);
    }
};

template <class R> void honours_patch(R& r, std::span<const std::uint8_t> bytes) {
    std::copy_n(bytes.begin(), std::min(bytes.size(), R::kSize), r.bytes.begin());
}

qz::UiEvent honours_event(std::uint8_t kind, std::size_t control, std::uint8_t value, qz::View& view) {
    switch (kind % 8) {
        case 0: return qz::ev::Item{control, value % 12u};
        case 6: return qz::ev::ControlClick{control};
        case 7: {
            if (control < view.states.size()) {
                if (auto* check = view.states[control].as<qz::widget::Check>()) check->checked = (value & 1) != 0;
            }
            return qz::ev::CheckToggle{control};
        }
        case 1: return qz::ev::Click{control};
        case 2: {
            if (control < view.states.size()) {
                if (auto* combo = view.states[control].as<qz::widget::Combo>()) {
                    const std::size_t row = value % (combo->items.size() + 1);
                    if (row < combo->items.size()) combo->selected = row;
                }
                if (auto* list = view.states[control].as<qz::widget::List>()) {
                    const std::size_t n = list->items.size() + 1;
                    const std::size_t row = value % n;
                    if (row == list->items.size()) {
                        list->selected.reset();
                    } else {
                        list->selected = row;
                    }
                }
            }
            return qz::ev::Row{control, value};
        }
        case 3: return qz::ev::SpinStep{control, static_cast<std::uint8_t>(value & 1)};
        case 4: return qz::ev::SetValue{control, static_cast<std::int32_t>(value) * 997 - 30'000};
        default: return qz::ev::Step{control, static_cast<std::uint8_t>(value & 1)};
    }
}

}  // namespace

QZ_FUZZ_TARGET(honours_pages)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    static HonoursFuzz fuzz;
    World& world = *fuzz.state.world;
    Bytes& shares = *world.block("0x8be408");
    Bytes& holdings = *world.block("0x8dc6e0[0]");
    shares.clear();
    holdings.clear();
    std::array<Bytes*, 3> betting{};
    for (std::size_t k = 0; k < betting.size(); ++k) {
        betting[k] = world.block(kHonoursBettingBlocks[k]);
        betting[k]->clear();
    }
    world.managers[0] = Manager{};
    world.globals = Globals{};
    testkit::put_i16(world.globals, 20, 1);
    world.teams[kHonoursTeam] = fuzz.team;
    fuzz.reset_game();

    std::vector<std::array<std::uint8_t, 4>> events;
    std::span<const std::uint8_t> evaluation;
    std::span<const std::uint8_t> in(data, size);
    while (const auto part = fuzzing::next_part(in)) {
        if (part->tag >= 240 && evaluation.empty()) evaluation = part->bytes.first(std::min<std::size_t>(part->bytes.size(), 4096));
        switch (part->tag % 9) {
            case 0: shares.assign(part->bytes.begin(), part->bytes.begin() + static_cast<std::ptrdiff_t>(std::min(part->bytes.size(), kHonoursMaxBlock))); break;
            case 1: holdings.assign(part->bytes.begin(), part->bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(part->bytes.size(), 4096))); break;
            case 2: honours_patch(world.managers[0], part->bytes); break;
            case 3: honours_patch(world.globals, part->bytes); break;
            case 4: honours_patch(world.teams[kHonoursTeam], part->bytes); break;
            case 6:
            case 7:
            case 8: {
                Bytes& b = *betting[part->tag % 9 - 6u];
                b.assign(part->bytes.begin(), part->bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(part->bytes.size(), 8192)));
                break;
            }
            default:
                for (std::size_t k = 0; k + 4 <= part->bytes.size() && events.size() < kHonoursMaxEvents; k += 4) {
                    events.push_back({part->bytes[k], part->bytes[k + 1], part->bytes[k + 2], part->bytes[k + 3]});
                }
        }
    }
    const std::size_t share_length = shares.size();
    const std::size_t holding_length = holdings.size();
    std::array<std::size_t, 3> betting_lengths{};
    for (std::size_t k = 0; k < betting.size(); ++k) betting_lengths[k] = betting[k]->size();
    // The own player whom joining the squad writes: restored after the run.
    const auto own = static_cast<std::uint16_t>(world.managers[0].word_at(28) + 17000);
    const bool own_valid = own < world.players.size();
    const Player own_before = own_valid ? std::as_const(world.players)[own] : Player{};

    static fuzzing::MorePagesFuzz more;
    Bytes* evaluation_block = world.block("0xa4de58[0]");
    if (evaluation_block != nullptr) evaluation_block->assign(evaluation.begin(), evaluation.end());
    const std::size_t evaluation_length = evaluation_block != nullptr ? evaluation_block->size() : 0;
    std::optional<std::size_t> open_page;
    View view;
    for (const auto& e : events) {
        const std::size_t page = e[0] % (kHonoursPageCount + more.size());
        if (page >= kHonoursPageCount) {
            more.play(fuzz.game, fuzz.state, page - kHonoursPageCount, open_page, page, view, e);
            continue;
        }
        const DialogTemplate& d = fuzz.templates[page];
        DialogScreen& screen = *fuzz.screens[page];
        ScreenContext context{fuzz.game, d, fuzz.state};
        if (open_page != page) {
            view = View::make(d, kHonoursFuzzPages[page].dialog);
            const DialogArgs args = kHonoursFuzzPages[page].dialog == 432
                                        ? DialogArgs{args::ThreeValues{{e[3] % 2u, e[3] % 53u, e[2] % 11u}}}
                                        : DialogArgs{args::Plain{}};
            screen.open(context, view, args);
            open_page = page;
        }
        if (e[1] % 10 >= 8) {
            const CycleAnswer answer = e[3] % 2 == 0 ? CycleAnswer{answer::Done{}} : CycleAnswer{answer::Cancel{}};
            if (std::holds_alternative<transition::Close>(screen.returned(context, view, answer))) open_page.reset();
            continue;
        }
        const std::size_t control = d.controls.empty() ? 0 : e[2] % d.controls.size();
        const UiEvent event = honours_event(e[1], control, e[3], view);
        if (!view.handle_event(d, event)) continue;
        const Transition t = screen.event(context, view, event, false);
        if (std::holds_alternative<transition::Open>(t)) {
            if (std::holds_alternative<transition::Close>(screen.returned(context, view, answer::Done{}))) open_page.reset();
        } else if (std::holds_alternative<transition::Close>(t)) {
            open_page.reset();
        }
        fuzzing::use(view.states.size());
    }
    if (evaluation_block != nullptr && evaluation_block->size() != evaluation_length) std::abort();
    if (shares.size() != share_length || holdings.size() != holding_length) std::abort();
    for (std::size_t k = 0; k < betting.size(); ++k) {
        if (betting[k]->size() != betting_lengths[k]) std::abort();
    }
    if (own_valid) world.players[own] = own_before;
    return 0;
}

}  // namespace fuzz_honours_pages
