// The rule tables, the calendar template and the presale tables read from a classic executable
// whose tables the input changes: each loader gives its tables or an error, never a crash, a
// hang or a read outside the image.
//
// Every input starts from one fake executable built once (its data section covers the whole
// table range with a pattern), so an input is only the changes: records of a 3-byte offset, a
// length byte and that many bytes. An offset below 0x800000 counts from the start of the table
// range (0x830000); with bit 23 set, the rest counts from the start of the file, which reaches
// the headers and so the section table. The dictionary fuzz_rules.dict holds the offsets of the
// tables and their addresses as words.
//
// The first byte chooses the loader (one loader a run keeps the target fast; the whole rule
// table builder, which calls them all, is the choice 0x7F) and, with bit 7, adds a bonus
// country to the data files, whose calendar figures are the next three bytes.
//
// Both step-scale conversions run on every scale a loader gives, at the slider positions and
// amounts the dialogs use and at the extremes.
//
// The training rules take their seven item counts as stored and read items until a count is
// reached or the reads leave the image: one fuzzed count would have them read some 130,000 items
// across the table range, a run of milliseconds. The target keeps each count, wherever the image
// maps it, at most kMaxTrainingItems, which still reaches well past a group's own 80 bytes.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/rules.hpp"
#include "qz_core/world/rules/autolineup.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_core/world/rules/dremlor.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/rules/market.hpp"
#include "qz_core/world/rules/match_tables.hpp"
#include "qz_core/world/rules/presale_tables.hpp"
#include "qz_core/world/rules/tactics.hpp"
#include "qz_core/world/rules/training.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_files/exe.hpp"
#include "support/pe_builder.hpp"

namespace fuzz_rules {

namespace {

struct Base {
    std::vector<std::uint8_t> file;
    std::size_t tables_at = 0;  // file offset of classic address kClassicDataStart
};

// The row lists of the automatic line-up tables (their address and row width in words). A list
// ends at a row whose second word is FFFF, or after 40 rows; the address pattern holds no end
// mark, so every run of the whole builder would read each of them to its 40 rows, a few hundred
// checked reads that cost most of a run. The base ends each after three rows, as the game's own
// lists end after a few; an input can still move or remove the marks.
struct RowList {
    std::uint32_t va;
    std::uint32_t width;
};
constexpr RowList kRowLists[] = {
    {0x877530, 15}, {0x8775C8, 15}, {0x8776B8, 15}, {0x8777A8, 15}, {0x877840, 15},
    {0x877860, 21}, {0x877890, 21}, {0x877A88, 21}, {0x877C80, 21}, {0x877FF8, 21},
    {0x8782C8, 21}, {0x878498, 21}, {0x8784C4, 21},
};
constexpr std::uint32_t kRowsInBase = 3;

Base make_base() {
    Base out;
    out.file = qz::testkit::fake_classic_exe([](qz::testkit::PeBuilder& b) {
        for (const RowList& list : kRowLists) {
            b.poke_u16(list.va + (kRowsInBase - 1) * 2 * list.width + 2, 0xFFFF);
        }
    });
    auto image = qz::ExeImage::parse(out.file);
    if (!image) std::abort();
    for (const auto& s : image->sections()) {
        if (s.virtual_address == qz::testkit::kClassicDataStart) out.tables_at = s.raw_offset;
    }
    if (out.tables_at == 0) std::abort();
    return out;
}

// The image's bytes are one buffer for all runs (a fresh copy of half a megabyte a run would
// cost more than most loaders): changed in place, handed to the image and taken back, and then
// put back to the base bytes where the input changed them.
struct Patch {
    std::size_t offset;
    std::size_t size;
};

constexpr std::uint32_t kTrainingCountsVa = 0x88B6A0;
constexpr std::size_t kTrainingCounts = 7;
constexpr std::uint32_t kMaxTrainingItems = 64;

// The file offsets of the training item counts above the cap, as the image maps them (the image
// holds the buffer whose data began at `file_data`).
std::vector<std::size_t> counts_to_cap(const qz::ExeImage& image, const std::uint8_t* file_data) {
    std::vector<std::size_t> out;
    auto counts = image.bytes(kTrainingCountsVa, 4 * kTrainingCounts);
    if (!counts) return out;
    for (std::size_t i = 0; i < kTrainingCounts; ++i) {
        const std::uint8_t* p = counts->data() + 4 * i;
        const std::uint32_t n = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
        if (n > kMaxTrainingItems) out.push_back(static_cast<std::size_t>(p - file_data));
    }
    return out;
}

void convert(const qz::StepScale& scale) {
    for (const std::int32_t n : {0, 1, 100, 280, 500, INT32_MAX, INT32_MIN}) {
        (void)qz::discipline::amount_for_steps(scale, n);
    }
    for (const std::int64_t a : {std::int64_t{0}, std::int64_t{1}, std::int64_t{100000}, std::int64_t{1000000},
                                 std::int64_t{INT32_MAX}, std::int64_t{-1}}) {
        (void)qz::discipline::steps_for_amount(scale, a);
    }
}

void run(const qz::ExeImage& exe, std::uint8_t choice, const qz::DataFiles& data_files) {
    // The whole builder costs as much as all the others together: it gets the one value 0x7F.
    if ((choice & 0x7F) == 0x7F) {
        if (auto tables = qz::load_exe_tables(exe)) {
            convert(tables->discipline.bonus_scale);
            convert(tables->discipline.fine_scale);
            convert(tables->betting_scale);
            convert(tables->tactics.amount_scale);
        }
        return;
    }
    switch ((choice & 0x7F) % 17) {
        case 0: {
            auto calendar = qz::calendar::load_calendar_template(exe, data_files);
            if (calendar) {
                if (calendar->rows.size() != qz::CalendarTemplate::kRows) std::abort();
                for (const auto& row : calendar->rows) {
                    if (row.size() != qz::CalendarTemplate::kDays) std::abort();
                }
            }
            break;
        }
        case 1: (void)qz::PresaleTables::load(exe); break;
        case 2: (void)qz::rules::read_u16_triples(exe, 0x8ABB10); break;
        case 3: (void)qz::LineupRules::load(exe); break;
        case 4: (void)qz::ValueRules::load(exe); break;
        case 5: (void)qz::autolineup::load_rules(exe); break;
        case 6: (void)qz::autolineup::load_tables(exe); break;
        case 7: (void)qz::market::load_rules(exe); break;
        case 8: (void)qz::market::load_tables(exe); break;
        case 9: (void)qz::market::load_byte_table(exe); break;
        case 10:
            if (auto tactics = qz::TacticsRules::load(exe)) convert(tactics->amount_scale);
            break;
        case 11: (void)qz::TrainingRules::load(exe); break;
        case 12: (void)qz::ContractRules::load(exe); break;
        case 13: (void)qz::load_rule_tables(exe); break;
        case 14: (void)qz::dremlor::load_search_tables(exe); break;
        case 15: (void)qz::stadium::load_tables(exe); break;
        case 16: (void)qz::tickets::load_tables(exe); break;
    }
}

}  // namespace

QZ_FUZZ_TARGET(rules)(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const Base b = make_base();
    static std::vector<std::uint8_t> file = b.file;
    const std::uint8_t choice = data[0];
    std::size_t at = 1;
    qz::DataFiles data_files;
    if (choice & 0x80) {
        qz::CountryData bonus;
        qz::BonusFigures figures;
        if (size >= 4) {
            figures.first = static_cast<std::int8_t>(data[1]);
            figures.second = data[2];
            bonus.nation_id = data[3];
            at = 4;
        }
        bonus.bonus = figures;
        data_files.countries[qz::kBonusCountry] = std::move(bonus);
    }

    std::vector<Patch> patches;
    while (at + 4 <= size) {
        const std::uint32_t word = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16);
        const std::size_t len = data[at + 3];
        at += 4;
        const std::size_t n = std::min(len, size - at);
        const std::size_t offset = (word & 0x800000) ? (word & 0x7FFFFF) : b.tables_at + word;
        if (offset < file.size()) {
            const std::size_t fit = std::min(n, file.size() - offset);
            std::copy_n(data + at, fit, file.begin() + static_cast<std::ptrdiff_t>(offset));
            patches.push_back({offset, fit});
        }
        at += n;
    }

    const std::uint8_t* file_data = file.data();
    auto image = qz::ExeImage::parse(std::move(file));
    if (!image) {
        file = b.file;  // the moved-from buffer is gone
        return 0;
    }
    if (const auto capped = counts_to_cap(*image, file_data); !capped.empty()) {
        // The image holds the same buffer: it is taken back, capped and handed over again.
        file = std::move(*image).into_bytes();
        for (const std::size_t offset : capped) {
            const std::uint8_t count[4] = {kMaxTrainingItems, 0, 0, 0};
            std::copy_n(count, 4, file.begin() + static_cast<std::ptrdiff_t>(offset));
            patches.push_back({offset, 4});
        }
        image = qz::ExeImage::parse(std::move(file));
        if (!image) {
            file = b.file;
            return 0;
        }
    }
    run(*image, choice, data_files);
    file = std::move(*image).into_bytes();
    for (const Patch& p : patches) {
        std::copy_n(b.file.begin() + static_cast<std::ptrdiff_t>(p.offset), p.size,
                    file.begin() + static_cast<std::ptrdiff_t>(p.offset));
    }
    return 0;
}

}  // namespace fuzz_rules
