/*
 * Pins down the byte layout of fixed-size game records by setting fields through accessors and
 * checking raw bytes, or by planting raw bytes and reading them back. Several cases first fill the
 * record with a marker such as 0xEE, so an untouched byte can be told from one written as zero.
 * The tests share no state, since each builds its own records; the two helpers below serve the
 * planner cases only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/players/individual_plan.hpp"
#include "qz_core/world/small_records.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Four leading bytes, then 28 per day: day 377 starts at 10560 and ends at 10587. A negative day
// would wrap in the unsigned cast.
std::size_t day_at(int day) { return 4 + 28 * static_cast<std::size_t>(day); }

// Packs the value into bits 0 to 31, the kind into 32 to 39 and the flag into 40 to 47.
std::uint64_t head(std::uint8_t kind, std::uint8_t flag, std::uint32_t value) {
    return std::uint64_t{value} | std::uint64_t{kind} << 32 | std::uint64_t{flag} << 40;
}

TEST(Planner, SetEntryHeadSplitsKind20) {
    struct Case {
        std::uint8_t kind;
        Bytes expected;  // bytes 0..7 of the entry
    };
    // Two distinct halves show where each goes: kind 20 stores 7 as a single byte at 4 and 69 as a
    // word at 6, while the other kinds store 7 as a word and drop 69.
    const std::uint32_t value = (69u << 16) | 7u;
    const Case cases[] = {
        {20, {20, 1, 0xEE, 0xEE, 7, 0xEE, 69, 0}},
        {3, {3, 1, 0xEE, 0xEE, 7, 0, 0xEE, 0xEE}},
        {5, {5, 1, 0xEE, 0xEE, 7, 0, 0xEE, 0xEE}},
    };
    for (const auto& c : cases) {
        Planner p;
        std::fill(p.bytes.begin() + day_at(100), p.bytes.begin() + day_at(101), std::uint8_t{0xEE});
        p.set_entry_head(100, head(c.kind, 1, value));
        const auto e = p.entry(100);
        EXPECT_EQ(Bytes(e.begin(), e.begin() + 8), c.expected) << int(c.kind);
        EXPECT_EQ(e[8], 0xEE);
    }
}

TEST(Planner, EntryHeadReadsKindFlagAndValue) {
    Planner p;
    Planner::Entry e{};
    e[0] = 6;
    e[1] = 1;
    // The top bit is set so that a sign-extending read would spill into the kind and flag bits and
    // fail.
    le::put_u32(&e[4], 0x8000'1234);
    le::put_u16(&e[8], 11);
    le::put_u16(&e[14], 44);
    p.set_entry(377, e);
    EXPECT_EQ(p.entry_head(377), head(6, 1, 0x8000'1234));
    EXPECT_EQ(p.entry_payload(377), (records::U16s<4>{11, 0, 0, 44}));
    EXPECT_EQ(p.entry(377), e);
    EXPECT_EQ(p.bytes[10587], 0);  // day 377 is the last 28 bytes, the record ends after it
    EXPECT_EQ(p.bytes[day_at(377) + 27], 0);
}

TEST(Planner, DaysOutsideTheSeasonAreEmptyAndIgnored) {
    Planner p;
    p.bytes[0] = 0x11;  // the leading u32 is carried
    for (int day : {378, 1000, -1}) {
        Planner::Entry e;
        e.fill(0x55);
        p.set_entry(day, e);
        p.set_entry_head(day, head(20, 1, 0xFFFF'FFFF));
        EXPECT_EQ(p.entry(day), Planner::Entry{}) << day;
        EXPECT_EQ(p.entry_head(day), 0u) << day;
        EXPECT_EQ(p.entry_payload(day), std::nullopt) << day;
    }
    // Comparing whole records proves that the rejected writes changed no byte anywhere.
    Planner fresh;
    fresh.bytes[0] = 0x11;
    EXPECT_EQ(p, fresh);
}

TEST(Note, TextIsCutTo1023BytesAndANul) {
    Note n;
    n.bytes.fill('x');
    EXPECT_EQ(n.text(), std::string(1023, 'x'));  // no NUL: the first 1023 bytes

    n.set_text(std::string(2000, 'a'));
    EXPECT_EQ(n.text(), std::string(1023, 'a'));
    EXPECT_EQ(n.bytes[1022], 'a');
    EXPECT_EQ(n.bytes[1023], 0);

    // The literal is split because a hex escape would otherwise swallow the following "e" as
    // another digit. Seven UTF-8 bytes become five stored ones.
    n.set_text("Gr\xC3\xBC\xC3\x9F" "e");  // "Grüße"
    EXPECT_EQ(Bytes(n.bytes.begin(), n.bytes.begin() + 6), (Bytes{'G', 'r', 0xFC, 0xDF, 'e', 0}));
    // The earlier long text must be cleared to the end, not merely cut off by one NUL.
    EXPECT_TRUE(std::all_of(n.bytes.begin() + 5, n.bytes.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(n.text(), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST(IndividualPlan, StoredForm) {
    training::IndividualPlan plan;
    plan.player = 0x1234;
    for (std::size_t i = 0; i < plan.slots.size(); ++i) {
        plan.slots[i] = static_cast<std::uint8_t>(i * 6);
    }
    plan.focus = 16;
    plan.flag_a = false;
    plan.flag_b = true;
    plan.state = 3;
    plan.extra.fill(0xA5);
    const auto s = training::encode_plan(plan);
    EXPECT_EQ(le::u16(&s[0]), 0x1234);
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[17], 90);
    EXPECT_EQ(le::u16(&s[18]), 16);
    EXPECT_EQ(le::u16(&s[20]), 0);
    EXPECT_EQ(le::u16(&s[22]), 1);
    EXPECT_EQ(le::u16(&s[24]), 3);
    EXPECT_EQ(s[26], 0xA5);
    EXPECT_EQ(s[47], 0xA5);
    EXPECT_EQ(training::decode_plan(s), plan);

    auto stored = s;
    // The low byte stays zero, so a decoder testing only that byte would fail here.
    le::put_u16(&stored[20], 0x0100);  // any set bit reads as set
    EXPECT_TRUE(training::decode_plan(stored).flag_a);
}

TEST(IndividualStore, StorePlansWritesAsManyAsFit) {
    struct Case {
        std::size_t plans;
        std::size_t written;
    };
    const Case cases[] = {{0, 0}, {2, 2}, {40, 40}, {41, 40}};
    for (const auto& c : cases) {
        IndividualStore store;
        store.bytes.fill(0xEE);
        std::vector<training::IndividualPlan> plans(c.plans);
        for (std::size_t k = 0; k < plans.size(); ++k) {
            plans[k].player = static_cast<std::uint16_t>(k + 1);
        }
        store.store_plans(plans);
        for (std::size_t k = 0; k < IndividualStore::kSlots; ++k) {
            // The last slot, 39, covers bytes 1872 to 1919.
            const std::span<const std::uint8_t, 48> slot(store.bytes.data() + 48 * k, 48);
            if (k < c.written) {
                EXPECT_EQ(training::decode_plan(slot), plans[k]) << c.plans << " slot " << k;
            } else {
                EXPECT_EQ(Bytes(slot.begin(), slot.end()), Bytes(48, 0xEE))
                    << c.plans << " slot " << k;
            }
        }
    }
}

TEST(TrikotBlock, EntriesSkipEmptyIdsInStoredOrder) {
    TrikotBlock t;
    const auto put = [&](int i, std::int16_t id, std::int32_t value) {
        le::put_u16(&t.bytes[8 * i], static_cast<std::uint16_t>(id));
        le::put_u32(&t.bytes[8 * i + 4], static_cast<std::uint32_t>(value));
    };
    put(0, 0, 999);  // empty despite a value
    put(1, 12, 500);
    put(2, 0, 0);
    put(3, -4, 700);
    put(49, 9, -1);
    // Only id 0 marks an empty entry; negative ids and values survive, and gaps close up.
    EXPECT_EQ(t.entries(), (std::vector<TrikotEntry>{{12, 500}, {-4, 700}, {9, -1}}));
    EXPECT_TRUE(TrikotBlock{}.entries().empty());
}

TEST(Person, TrainingByte) {
    Person p;
    p.bytes[6] = 42;
    EXPECT_EQ(p.training_byte(), 42);
}

}  // namespace
}  // namespace qz
