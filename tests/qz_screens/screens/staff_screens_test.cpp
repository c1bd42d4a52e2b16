// The staff posts over a small world: country 3 (base-data country 0, simulation slot 2) with
// four clubs from team 10; the current human (manager slot 0) manages club 1. Persons are put
// into their own save blocks as a saved game holds them; dialogs are made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qz_core/season/trainers.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/negotiation.hpp"
#include "qz_screens/screens/contacts/staff_post.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"
#include "support/cpu_time.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

#include "registry_dialog_rig.hpp"

namespace qz {
namespace staff_screens_test {

using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
namespace contacts = screens::contacts;

// The slot goes into the names of the market blocks, so market() has to use the same 2. Club 1 is
// again team 10 + 1.
constexpr testkit::StatsCountry kStaffCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20, .slot = 2};
constexpr std::size_t kStaffTeam = 11;

// The defaults describe a person who can be hired: no contract as coach or staff and no refusals.
// first and last are indexes into the world's names, "Hans" and "Berg" by default. A size below 52
// cuts the record short.
struct PersonSpec {
    std::uint16_t first = 1;
    std::uint16_t last = 2;
    std::uint8_t rating = 5;
    std::uint8_t speciality = 0;
    std::uint8_t day = 1, month = 1;
    std::uint16_t year = 1950;
    std::uint8_t coach_years = 0;
    std::uint8_t staff_years = 0;
    std::uint32_t salary = 100000;
    std::uint8_t wanted = 2;
    std::uint16_t refusals = 0;
    std::size_t size = 52;
};

std::vector<std::uint8_t> person_bytes(const PersonSpec& p) {
    std::vector<std::uint8_t> b(52, 0);
    le::put_u16(b.data(), p.first);
    le::put_u16(b.data() + 2, p.last);
    b[4] = p.rating;
    b[6] = p.speciality;
    b[8] = p.day;
    b[9] = p.month;
    le::put_u16(b.data() + 10, p.year);
    b[12] = p.coach_years;
    b[14] = p.staff_years;
    le::put_u32(b.data() + 16, p.salary);
    b[21] = p.wanted;
    le::put_u16(b.data() + 24, p.refusals);
    // The fields go into a full record first and the cut comes last, so no write can pass the end.
    // A size of 25 leaves half of the refusals at bytes 24 and 25; a size of 18 leaves half of the
    // salary at 16 to 19.
    b.resize(p.size);
    return b;
}

// A market list: the stored count and the (person, rating) entries.
std::vector<std::uint8_t> staff_market(std::int16_t count, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries,
                                       std::size_t size = 2 + 4 * 30) {
    std::vector<std::uint8_t> b(size, 0);
    // The count is stored as given and need not match the entries, so a test can claim too many. A
    // negative one keeps its bit pattern: -3 is stored as 65533.
    le::put_u16(b.data(), static_cast<std::uint16_t>(count));
    // Only whole entries are written. With a size of 16 the fourth entry would end at byte 18, so
    // it is left out and two loose bytes remain.
    for (std::size_t k = 0; k < entries.size() && 2 + 4 * k + 4 <= size; ++k) {
        le::put_u16(b.data() + 2 + 4 * k, entries[k].first);
        le::put_u16(b.data() + 4 + 4 * k, entries[k].second);
    }
    return b;
}

rch::DialogTemplate staff_dialog(std::uint16_t number) {
    testkit::DialogBuilder b("Stab " + std::to_string(number));
    b.button(1, 1272);
    // All controls share one rectangle, since the tests reach them by id and not by position.
    const auto add = [&](rch::ControlKind::Payload p, std::uint16_t id, std::string text = {}) {
        b.control(std::move(p), {10, 10, 400, 200}, id, std::move(text));
    };
    switch (number) {
        case 35:
            add(rch::ControlKind::TabText{}, 1375, "Name\tAlter");
            add(rch::ControlKind::List{}, 1359);
            add(rch::ControlKind::Text{}, 1362);
            add(rch::ControlKind::Static{}, 1361);
            break;
        case 32:
            for (std::uint16_t id : {1353, 1346, 1348, 1342, 1344}) add(rch::ControlKind::Text{}, id);
            add(rch::ControlKind::Slider{}, 1350);
            add(rch::ControlKind::Spin{}, 1349);
            b.button(1351, 5);
            b.button(1352, 6);
            break;
        // The format strings are short, so a test can spell out the whole expected sentence with
        // the name, amount or years filled in.
        case 31: add(rch::ControlKind::Text{}, 1338, "%s bekommt %s"); break;
        case 34: add(rch::ControlKind::Text{}, 1357, "%s bricht ab"); break;
        case 37: add(rch::ControlKind::Text{}, 1367, "%s will %s fuer %s"); b.button(1369, 7); break;
        case 39: add(rch::ControlKind::Text{}, 1373, "%s kommt"); break;
        case 36: add(rch::ControlKind::Text{}, 1364, "%s lehnt ab"); break;
        case 38: add(rch::ControlKind::Text{}, 1371, "%s bleibt bis %d"); break;
        default: break;
    }
    // Only the answer dialogs have animations; the post 35 and the negotiation 32 go without.
    for (std::uint16_t id : {1340, 1358, 1366}) {
        if (number != 35 && number != 32) add(rch::ControlKind::Anim{}, id);
    }
    rch::DialogMap map;
    map[number] = b.build();
    // The patch works on a whole map, so the single dialog is put into one and taken out again
    // afterwards.
    screens::hub::patch_dialog_404(map, {});
    return map[number];
}

std::map<std::uint16_t, std::string> staff_texts() {
    std::map<std::uint16_t, std::string> t = {
        {1587, "%d Jahre"}, {1007, "ein Jahr"}, {4956, "%d Jahre lang"}, {2370, "%s|%s|%s|%d|%s"}, {2371, "%s|%s|%s|%d"},
        {2372, "Zweiter Posten"}, {3865, "Kopf"}, {1449, "Verhandlung 2"}, {1450, "Antwort 2"},
        {2156, "%c%d.%03d"}, {2157, "%c%d"}, {2155, "%c%d,%02d Mio"}};
    // Years 1 to 10 have texts of their own, 1081 to 1090, which read "J1" to "J10" here; other
    // numbers go through the format 1587.
    for (std::uint16_t n = 1081; n <= 1090; ++n) t[n] = "J" + std::to_string(n - 1080);
    // Seven specialities, "Fach0" to "Fach6". A larger number in a record has no text of its own.
    for (std::uint16_t n = 3858; n <= 3864; ++n) t[n] = "Fach" + std::to_string(n - 3858);
    return t;
}

// The staff world: its persons and market lists.
struct StaffRig : registry_dialog_rig::DialogRig {
    StaffRig() : DialogRig(4, staff_texts(), 11, 40) {
        // This only prepares the builder b. The world is made later, so persons, lists and team
        // fields can still be added or changed by the test.
        kStaffCountry.set_up(b);
        put_u16(b.globals, 20, 1);  // manager slot 0 is the first human
        // Name 0 is empty. Persons use the indexes 1 to 4, and any higher index lies past the
        // list.
        b.names = {"", "Hans", "Berg", "Udo", "Kern"};
    }
    // Writes here go into the builder and count only before the world is made; afterwards
    // world_team() is the one to read and change.
    Team& team() { return b.teams.at(kStaffTeam); }
    // The first pool is the world's Person group; the second pool's blocks are added as given.
    void person(int kind, std::uint16_t n, const PersonSpec& p) {
        const auto bytes = person_bytes(p);
        if (kind == 0) {
            // A pool 0 record is copied over an existing one of fixed length, so a cut record
            // cannot be used here. Short records are for the other pool.
            ASSERT_EQ(bytes.size(), 52u) << "the first pool's records are whole";
            std::copy(bytes.begin(), bytes.end(), b.persons.at(n).bytes.begin());
        } else {
            // A block of the same name is removed first, so giving a person twice leaves the later
            // record, just as copying does in the first pool.
            std::erase_if(b.blocks, [&](const auto& bl) { return bl.first == contacts::person_block_name(kind, n); });
            b.blocks.push_back({contacts::person_block_name(kind, n), bytes});
        }
    }
    // Gives the bytes in the current world, so a change made by the code under test is seen at
    // once.
    std::span<std::uint8_t> record(int kind, std::uint16_t n) { return contacts::person_record_mut(*state.world, kind, n); }
    void market(int kind, std::vector<std::uint8_t> bytes) {
        b.blocks.push_back({contacts::market_block_name(kind, 2), std::move(bytes)});
    }
    void build() { state.world = b.world(); }
    Team& world_team() { return state.world->teams.at(kStaffTeam); }
    std::vector<std::uint8_t>& block(const std::string& name) { return *state.world->block(name); }
    // Reads a word of the first kind's list by its byte offset: 0 is the count, 2 + 4k the person
    // of entry k, and 4 + 4k his rating.
    std::uint16_t market_word(std::size_t at) { return le::u16(block(contacts::market_block_name(0, 2)).data() + at); }
};

// A screen of the real registry, opened on its own dialog.
struct StaffScreenRig : StaffRig {
    // Tests put persons, lists and team fields in before this call and read the world after it,
    // without calling build() themselves.
    void open(std::uint16_t dialog, const DialogArgs& args) { DialogRig::open(dialog, staff_dialog(dialog), args); }
    Transition click(std::uint16_t id) { return send(ev::Click{index(id)}); }
    const widget::List& list() const { return *view.states[index(1359)].as<widget::List>(); }
};


// ---------------------------------------------------------------------------------------------
// The model

TEST(StaffModel, EntryReadsOnlyWhatTheBlockHolds) {
    StaffRig rig;
    // Number 7 is given in both pools with different ratings, 9 here and 3 in the first pool, so a
    // mix-up of the pools would show.
    rig.person(1, 7, PersonSpec{.first = 1, .last = 4, .rating = 9, .salary = 250000, .wanted = 3, .refusals = 6});
    rig.person(1, 8, PersonSpec{.refusals = 6, .size = 25});
    // These 21 bytes end just before the wanted years at byte 21, and no entry is made. The 25
    // bytes above still give one, with the cut refusals read as 0.
    rig.person(1, 9, PersonSpec{.size = 21});
    rig.person(1, 10, PersonSpec{.first = 1, .last = 900});  // past the names list
    rig.person(1, 11, PersonSpec{.day = 31, .month = 2});    // no such date
    rig.person(0, 7, PersonSpec{.rating = 3});
    rig.build();
    const auto e = contacts::contact_entry(rig.state, 1, 7);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "Hans Kern");
    EXPECT_EQ(e->rating, 9);
    EXPECT_EQ(e->salary, 250000);
    EXPECT_EQ(e->refusals, 6);
    EXPECT_EQ(e->wanted_years, 3);
    EXPECT_EQ(e->age, qz::age_on(make_date(1950, 1, 1), calendar::current_date(*rig.state.game)));
    EXPECT_EQ(contacts::contact_entry(rig.state, 1, 8)->refusals, 0);
    EXPECT_FALSE(contacts::contact_entry(rig.state, 1, 9));
    EXPECT_FALSE(contacts::contact_entry(rig.state, 1, 12));  // no block
    EXPECT_EQ(contacts::contact_entry(rig.state, 0, 7)->rating, 3);  // the other pool
    EXPECT_FALSE(contacts::contact_entry(rig.state, 0, -1));
    // First and last name are joined with a space, so a last name past the list leaves "Hans "
    // with the space at its end.
    EXPECT_EQ(contacts::contact_entry(rig.state, 1, 10)->name, "Hans ");
    EXPECT_EQ(contacts::contact_entry(rig.state, 1, 11)->age, 0);
    // Without a game there is no current date to count from, and the age falls back to 0 as it
    // does for a birthday that does not exist.
    rig.state.game.reset();
    EXPECT_EQ(contacts::contact_entry(rig.state, 1, 7)->age, 0);  // no today
}

// The world writes its Person group back over the first pool's blocks when it saves, so a change
// there is made in the group.
TEST(StaffModel, AnEngagementOfTheFirstPoolSurvivesSaving) {
    StaffRig rig;
    rig.person(0, 5, PersonSpec{});
    rig.build();
    // The three values are the person, the kind of post and the severance; the salary and the
    // years follow.
    contacts::engage_staff(rig.game, rig.state, {5, 0, 0}, 300000, 3);
    const World saved = World::from_save(rig.state.world->to_save()).value();
    EXPECT_EQ(contacts::person_record(saved, 0, 5)[14], 3);
    EXPECT_EQ(le::u32(contacts::person_record(saved, 0, 5).data() + 16), 300000u);
}

TEST(StaffModel, MarketListClampsItsCountAndReadsOnlyInsideTheBlock) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> many;
    for (std::uint16_t k = 1; k <= 31; ++k) many.push_back({k, 1});
    // The block really holds 31 entries and claims 35, so the result of 30 comes from the list's
    // limit and not from the end of the block.
    auto full = staff_market(35, many, 2 + 4 * 31);
    EXPECT_EQ(contacts::market_persons(&full).size(), 30u);
    auto negative = staff_market(-3, many);
    EXPECT_TRUE(contacts::market_persons(&negative).empty());
    auto cut = staff_market(5, many, 2 + 4 * 3 + 2);  // the fourth entry is cut off
    EXPECT_EQ(contacts::market_persons(&cut), (std::vector<std::uint16_t>{1, 2, 3}));
    // Person 0 marks an empty entry. It is skipped, but it still uses up one of the three places
    // counted.
    auto gaps = staff_market(3, {{4, 1}, {0, 0}, {6, 1}});
    EXPECT_EQ(contacts::market_persons(&gaps), (std::vector<std::uint16_t>{4, 6}));
    EXPECT_TRUE(contacts::market_persons(nullptr).empty());
}

TEST(StaffModel, EngagingOntoAVacantPostTakesThePersonOffTheListAndAddsNobody) {
    StaffRig rig;
    rig.person(0, 5, PersonSpec{});
    rig.market(0, staff_market(3, {{4, 1}, {5, 2}, {6, 3}}));
    rig.build();
    contacts::engage_staff(rig.game, rig.state, {5, 0, 7000}, 300000, 3);
    // The word at 130 is the holder of the first kind's post, and 0 there means the post is
    // vacant.
    EXPECT_EQ(rig.world_team().get_at<records::U16>(130, "t"), 5);
    EXPECT_EQ(rig.market_word(0), 2);
    EXPECT_EQ(rig.market_word(2), 4);
    // Removing the middle entry pulls the last one forward, rating included: person 6 with rating
    // 3 now stands at bytes 6 and 8.
    EXPECT_EQ(rig.market_word(6), 6);
    EXPECT_EQ(rig.market_word(8), 3);
    const auto& p = rig.record(0, 5);
    EXPECT_EQ(le::u32(p.data() + 16), 300000u);
    EXPECT_EQ(p[14], 3);
    // Kind 0 books the severance into the season's wages and field +60.
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1240, "t"), 7000);
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1212, "t"), 7000);
    // The field 1216 belongs to the other kind of post and must stay untouched.
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1216, "t"), 0);
}

TEST(StaffModel, EngagingOntoAHeldPostAppendsTheFormerHolderUnlessTheListIsFull) {
    struct Case {
        std::int16_t count;
        bool hired_listed;
        std::uint16_t new_count;
        bool holder_appended;
    };
    const Case cases[] = {
        {3, true, 3, true},    // one out, the holder in
        {3, false, 4, true},   // nobody out, the holder in
        {30, false, 30, false},// thirty in use: no room
        {35, true, 34, false}, // a count above 30 is rewritten from the working count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        StaffRig rig;
        rig.person(0, 5, PersonSpec{});
        rig.person(0, 9, PersonSpec{.rating = 8, .staff_years = 2});
        std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
        // The list has 31 distinct entries, one more than may be in use, so a person written or
        // moved to the wrong place can be recognised by his number.
        for (std::uint16_t k = 0; k < 31; ++k) entries.push_back({static_cast<std::uint16_t>(100 + k), 1});
        // The hired person takes the place of 101 in entry 1, at byte 6. Once he is gone, 102 must
        // stand there.
        if (c.hired_listed) entries[1] = {5, 4};
        rig.market(0, staff_market(c.count, entries, 2 + 4 * 31));
        put_u16(rig.team(), 130, 9);
        rig.build();
        contacts::engage_staff(rig.game, rig.state, {5, 0, 0}, 1000, 1);
        EXPECT_EQ(rig.market_word(0), c.new_count);
        // The byte offset of the last counted entry: a count of 3 gives 2 + 4 × 2 = 10. For 34 it
        // is 134, past the 126 bytes of this block, which is why the next step checks the size
        // before reading.
        const std::size_t last = 2 + 4 * (std::size_t{c.new_count} - 1);
        // A count beyond the list's room names no entry inside the block: nobody was appended there.
        const bool inside = last + 4 <= rig.block(contacts::market_block_name(0, 2)).size();
        EXPECT_EQ(inside && rig.market_word(last) == 9 && rig.market_word(last + 2) == 8, c.holder_appended);
        EXPECT_EQ(rig.record(0, 9)[14], 0);  // his staff contract ends
        if (c.hired_listed) {
            EXPECT_EQ(rig.market_word(6), 102);  // the rest moved forward
        }
    }
}

TEST(StaffModel, KindOneBooksTheSeveranceIntoOneFieldAndLeavesItsListAlone) {
    StaffRig rig;
    // The 18 bytes still hold the years at byte 14 but only half of the salary. The years are
    // written, and the two salary bytes keep the old 100000, of which the low word is checked
    // below.
    rig.person(1, 5, PersonSpec{.size = 18});  // too short for the salary: only the years
    rig.person(1, 9, PersonSpec{});
    rig.b.blocks.push_back({contacts::market_block_name(1, 2), staff_market(2, {{5, 1}, {7, 1}})});
    put_u16(rig.team(), 132, 9);
    put_i32(rig.team(), 1216, 2147483000);
    rig.build();
    contacts::engage_staff(rig.game, rig.state, {5, 1, 1000}, 90000, 2);
    EXPECT_EQ(rig.world_team().get_at<records::U16>(132, "t"), 5);
    // 2147483000 + 1000 is above the largest 32-bit value, so the sum wraps to -2147483296.
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1216, "t"), static_cast<std::int32_t>(2147484000u));  // wraps
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1240, "t"), 0);
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1212, "t"), 0);
    const auto& p = rig.record(1, 5);
    EXPECT_EQ(p[14], 2);
    EXPECT_EQ(le::u16(p.data() + 16), 100000 & 0xffff);
    // The hired person is on this list and the post had a holder, yet the count stays 2: this kind
    // neither removes nor appends anyone.
    EXPECT_EQ(le::u16(rig.block(contacts::market_block_name(1, 2)).data()), 2);
}

TEST(StaffModel, YearTextsAndRefusalBits) {
    StaffRig rig;
    rig.person(0, 3, PersonSpec{.refusals = 1});
    rig.person(1, 4, PersonSpec{.size = 25});
    rig.build();
    // 0 and 11 lie outside the ten ready texts, so both are built from the number format.
    EXPECT_EQ(contacts::contract_years_text(rig.game, 0), "0 Jahre");
    EXPECT_EQ(contacts::contract_years_text(rig.game, 11), "11 Jahre");
    EXPECT_EQ(contacts::contract_years_text(rig.game, 1), "J1");
    EXPECT_EQ(contacts::contract_years_text(rig.game, 10), "J10");
    EXPECT_EQ(contacts::duration_text(rig.game, 0), "ein Jahr");
    EXPECT_EQ(contacts::duration_text(rig.game, 1), "ein Jahr");
    EXPECT_EQ(contacts::duration_text(rig.game, 4), "4 Jahre lang");

    // Bit 0 was already set, and the refusal adds the value 2 to it, which gives 3. The bits of
    // other humans must survive.
    contacts::mark_refusal(rig.state, 3, 0);  // slot 0: bit 1
    EXPECT_EQ(contacts::contact_entry(rig.state, 0, 3)->refusals, 3);
    // The record ends in the middle of the refusals word, so it must be neither written nor made
    // longer.
    contacts::mark_refusal(rig.state, 4, 1);  // too short: nothing written
    EXPECT_EQ(rig.record(1, 4).size(), 25u);
}

TEST(StaffModel, CoachingLevelComesFromTheManagerOrTheCoach) {
    StaffRig rig;
    // A rating of 200 reads as 200 - 256 = -56, the value expected below.
    rig.person(0, 12, PersonSpec{.rating = 200});  // read as a signed byte
    put_u8(rig.b.managers.at(0), 35, 6);
    rig.build();
    Team& team = rig.world_team();
    EXPECT_EQ(contacts::coaching_level(rig.state, team), 2);  // no coach
    team.put_at<records::U16>(126, 12, "t");
    EXPECT_EQ(contacts::coaching_level(rig.state, team), -56);
    // The word at 124 goes before the one at 126: although 126 still names person 12, the unknown
    // person 1600 gives the default level 2 and not -56.
    team.put_at<records::U16>(124, 1600, "t");  // no such person
    EXPECT_EQ(contacts::coaching_level(rig.state, team), 2);
    // With 136 set, the human's own level counts and neither coach word is looked at any more.
    team.put_at<records::U16>(136, 1, "t");
    EXPECT_EQ(contacts::coaching_level(rig.state, team), rig.state.world->managers[0].effective_level());
}

// A forged market list of a megabyte with the largest count: the engagement moves the whole
// list once, within the block, for less than a plain pass over it (a twentieth); moving it entry
// by entry would cost thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 1.1 passes.
constexpr double kStaffForgedListPasses = 6;

TEST(StaffModel, AForgedMegabyteListCostsLittle) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> entries(30, {9, 1});
    entries[0] = {5, 1};
    // 32767 is the largest signed count. Its entries need 2 + 4 × 32767 = 131070 bytes, so every
    // counted entry lies inside the megabyte and would really have to be moved.
    const auto forged = staff_market(32767, entries, 1 << 20);
    // A world of its own for each of the timed rounds.
    std::vector<std::unique_ptr<StaffRig>> rigs;
    // An engagement changes its world, so no world can be timed twice. The three made here are the
    // most the timing may use; a fourth round would throw at rigs.at().
    for (int k = 0; k < 3; ++k) {
        auto& r = *rigs.emplace_back(std::make_unique<StaffRig>());
        r.person(0, 5, PersonSpec{});
        r.market(0, forged);
        // The post is held, so the appending of the former holder is tried as well; with this
        // count there is no room for him.
        put_u16(r.team(), 130, 8);
        r.build();
    }
    std::size_t round = 0;
    const double passes = testkit::cost_ratio_to_plain_pass(forged, [&] {
        StaffRig& r = *rigs.at(round++);
        contacts::engage_staff(r.game, r.state, {5, 0, 0}, 1, 1);
        (void)contacts::market_persons(r.state.world->block(contacts::market_block_name(0, 2)));
    });
    EXPECT_LT(passes, kStaffForgedListPasses);
    StaffRig& rig = *rigs[0];
    // One person is taken out and nobody is added: 32767 - 1. The block must also keep its length.
    EXPECT_EQ(rig.market_word(0), 32766);
    EXPECT_EQ(rig.block(contacts::market_block_name(0, 2)).size(), std::size_t{1} << 20);
}

// ---------------------------------------------------------------------------------------------
// The staff post 35

TEST(StaffPost, ListsAtMostThirtyAndHidesRefusingAndCoachingPersons) {
    StaffScreenRig rig;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
    for (std::uint16_t k = 1; k <= 31; ++k) {
        entries.push_back({k, 1});
        rig.person(0, k, PersonSpec{.rating = 3});
    }
    rig.market(0, staff_market(31, entries, 2 + 4 * 31));
    // These records replace the ones written in the loop, while the persons stay on the list.
    rig.person(0, 2, PersonSpec{.refusals = 2});     // refused this human (slot 0: bit 1)
    rig.person(0, 3, PersonSpec{.coach_years = 1});  // a coach
    rig.person(0, 4, PersonSpec{.refusals = 4});     // refused another human
    rig.open(35, args::ContactFlag{false});
    const auto& values = rig.list().row_values;
    // The limit of 30 is applied before anybody is hidden. Person 31 therefore does not move up,
    // although persons 2 and 3 leave their places free.
    EXPECT_EQ(values.size(), 28u);  // 30 listed, two hidden
    EXPECT_EQ(std::count(values.begin(), values.end(), 2), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), 3), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), 4), 1);
    EXPECT_EQ(std::count(values.begin(), values.end(), 31), 0);
    EXPECT_FALSE(rig.list().selected);
    EXPECT_TRUE(rig.view.states[rig.index(1362)].hidden);  // no holder
}

TEST(StaffPost, EqualRatingsEndAsThePairwiseSwapsLeaveThem) {
    struct Case {
        std::vector<std::uint8_t> ratings;
        std::vector<std::uint64_t> order;
    };
    // Each place is compared with all later ones and swapped when the later rating is higher. For
    // 5, 6, 6, 7 the persons go 1234, 2134, 4132, 4312, 4321, so the equal ratings end as 3, 2. A
    // stable sort would give 4, 2, 3, 1 and fail here.
    const Case cases[] = {{{5, 7, 7}, {2, 3, 1}}, {{5, 6, 6, 7}, {4, 3, 2, 1}}};
    for (const Case& c : cases) {
        StaffScreenRig rig;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
        for (std::size_t k = 0; k < c.ratings.size(); ++k) {
            const auto n = static_cast<std::uint16_t>(k + 1);
            entries.push_back({n, 0});
            rig.person(0, n, PersonSpec{.rating = c.ratings[k]});
        }
        rig.market(0, staff_market(static_cast<std::int16_t>(entries.size()), entries));
        rig.open(35, args::ContactFlag{false});
        EXPECT_EQ(rig.list().row_values, c.order);
    }
}

TEST(StaffPost, RowsAndHolderLineOfBothKinds) {
    StaffScreenRig rig;
    rig.person(0, 1, PersonSpec{.first = 3, .last = 4, .rating = 6, .speciality = 9, .salary = 5000, .wanted = 2});
    // The holder line takes its years from the coach years, 3 here and shown as "J3"; his staff
    // years are 0.
    rig.person(0, 2, PersonSpec{.first = 1, .last = 2, .rating = 4, .speciality = 2, .coach_years = 3, .salary = 1000});
    rig.market(0, staff_market(1, {{1, 6}}));
    put_u16(rig.team(), 130, 2);
    rig.open(35, args::ContactFlag{false});
    const std::string age = std::to_string(contacts::contact_entry(rig.state, 0, 1)->age);
    ASSERT_EQ(rig.list().items.size(), 1u);
    // Speciality 9 lies past the last text and is shown as "Fach6". The columns are name, age,
    // rating, speciality, salary and wanted years.
    EXPECT_EQ(rig.list().items[0], "Udo Kern\t" + age + "\t6\tFach6\t" + money_text(rig.game, 5000) + "\t2");
    EXPECT_EQ(rig.text(1362), "Hans Berg|" + money_text(rig.game, 1000) + "|J3|4|Fach2");
    EXPECT_EQ(rig.text(contacts::kCaptionId), "Stab 35");
    EXPECT_TRUE(rig.view.states[rig.index(1361)].as<widget::Static>()->clickable);

    StaffScreenRig second;
    second.person(1, 1, PersonSpec{.first = 3, .last = 4, .rating = 6, .salary = 5000});
    second.b.blocks.push_back({contacts::market_block_name(1, 2), staff_market(1, {{1, 6}})});
    second.open(35, args::ContactFlag{true});
    EXPECT_EQ(second.text(contacts::kCaptionId), "Zweiter Posten");
    EXPECT_EQ(second.text(1375), "Kopf");
    EXPECT_EQ(second.list().tab_stops, (std::vector<float>{0, 130, 190, 260, 370}));
    ASSERT_EQ(second.list().items.size(), 1u);
    // The second kind has no speciality column, so four tabs part five columns, matching the five
    // tab stops.
    EXPECT_EQ(std::count(second.list().items[0].begin(), second.list().items[0].end(), '\t'), 4);
}

TEST(StaffPost, ExtensionByAgeYearsLevelAndSalary) {
    struct Case {
        std::string what;
        int kind;
        std::uint8_t rating;
        std::uint32_t salary;
        std::uint8_t staff_years;
        std::int32_t age;
        bool agrees;
    };
    // Each salary limit is tested at the amount itself and at one less. The cases on years and age
    // use a salary of 900,000 and rating 1, so that only the years or the age can decide.
    const Case cases[] = {
        {"threshold kind 0 rating 4", 0, 4, 150000, 0, 50, true},
        {"below it", 0, 4, 149999, 0, 50, false},
        {"kind 0 rating 5", 0, 5, 370000, 0, 50, true},
        {"below it", 0, 5, 369999, 0, 50, false},
        {"kind 0 rating 10", 0, 10, 1070000, 0, 50, true},
        {"below it", 0, 10, 1069999, 0, 50, false},
        {"kind 1 rating 4", 1, 4, 50000, 0, 50, true},
        {"below it", 1, 4, 49999, 0, 50, false},
        {"years 3 go to 4", 0, 1, 900000, 3, 50, true},
        {"years 4 refuse", 0, 1, 900000, 4, 50, false},
        {"aged 64", 0, 1, 900000, 0, 64, true},
        {"aged 65", 0, 1, 900000, 0, 65, false},
        {"rating above the level", 0, 11, 9000000, 0, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffScreenRig rig;
        const Date today = calendar::date_of_day(1999, 40);
        // The birthday is today's day and month, so the person is exactly c.age years old on the
        // day of the test.
        rig.person(c.kind, 9, PersonSpec{.rating = c.rating, .day = today.day, .month = today.month,
                                         .year = static_cast<std::uint16_t>(today.year - c.age),
                                         .staff_years = c.staff_years, .salary = c.salary});
        // The holder's word is at 130 for kind 0 and at 132 for kind 1.
        put_u16(rig.team(), static_cast<std::size_t>(130 + 2 * c.kind), 9);
        // The coach's rating of 10 is the level that the holder's rating is measured against. In
        // the last case 11 is above it, and no salary helps.
        put_u16(rig.team(), 124, 20);
        rig.person(0, 20, PersonSpec{.rating = 10});  // the coach: level 10
        rig.open(35, args::ContactFlag{c.kind == 1});
        const Transition t = rig.send(ev::ControlClick{rig.index(1361)});
        const auto kind = static_cast<std::uint8_t>(c.kind);
        const auto years = rig.record(c.kind, 9)[14];
        if (c.agrees) {
            // The year shown is two past the season plus the old staff years: with 3 years it is
            // 1999 + 3 + 2 = 2004. The record itself gains just one year.
            const auto year = static_cast<std::uint32_t>(1999 + c.staff_years + 2);
            EXPECT_EQ(t, (Transition{transition::Open{CycleRequest{38, args::ContactRecordShort{year, 38, 9, kind}}}}));
            EXPECT_EQ(years, c.staff_years + 1);
        } else {
            EXPECT_EQ(t, (Transition{transition::Open{CycleRequest{36, args::ContactRecordShort{0, 36, 9, kind}}}}));
            EXPECT_EQ(years, c.staff_years);
        }
    }
}

TEST(StaffPost, ChoosingAPersonNegotiatesOrRefuses) {
    StaffScreenRig rig;
    rig.person(0, 1, PersonSpec{.rating = 6});
    rig.person(0, 2, PersonSpec{.rating = 5, .staff_years = 1});
    rig.market(0, staff_market(2, {{1, 6}, {2, 5}}));
    rig.open(35, args::ContactFlag{false});
    // The pair is the person and the kind of post. Row 0 is person 1, who has the higher rating.
    EXPECT_EQ(rig.send(ev::Row{rig.index(1359), 0}), (Transition{transition::Open{CycleRequest{32, args::ContactPair{1, 0}}}}));
    // A negotiation that ended without an engagement rebuilds the list and stays.
    EXPECT_EQ(rig.answer(answer::Cancel{}), (Transition{transition::Stay{}}));
    // Person 2 still has a staff contract, so a message comes instead of a negotiation.
    EXPECT_EQ(rig.send(ev::Row{rig.index(1359), 1}), (Transition{transition::Open{CycleRequest{380, args::Text{4312}}}}));
    // There are only two rows; a row past the end is ignored.
    EXPECT_EQ(rig.send(ev::Row{rig.index(1359), 5}), (Transition{transition::Stay{}}));
    rig.send(ev::Row{rig.index(1359), 0});
    // Done from the negotiation means somebody was engaged, so the post closes too.
    EXPECT_EQ(rig.answer(answer::Done{}), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(rig.click(1), (Transition{transition::Close{answer::Done{}}}));
}

// ---------------------------------------------------------------------------------------------
// The negotiation 32 and its answers

TEST(StaffNegotiation, OpeningOfferAndYears) {
    struct Case {
        std::uint32_t salary;
        std::uint8_t wanted;
        std::int64_t offer;
        std::int32_t position;
        std::int32_t years;
    };
    // The first offer is half the salary in whole thousands, so 1999 gives 0. The wanted years are
    // kept within 1 to 5: 0 becomes 1 and 7 becomes 5. The slider is not linear, with 50,000 at
    // position 50 and 250,000 at 90.
    const Case cases[] = {{500000, 0, 250000, 90, 1}, {1999, 7, 0, 0, 5}, {100000, 3, 50000, 50, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.salary);
        StaffScreenRig rig;
        rig.person(0, 4, PersonSpec{.salary = c.salary, .wanted = c.wanted});
        rig.open(32, args::ContactPair{4, 0});
        const auto* negotiation = dynamic_cast<contacts::StaffNegotiationScreen*>(rig.screen);
        ASSERT_NE(negotiation, nullptr);
        EXPECT_EQ(negotiation->state().offer, c.offer);
        EXPECT_EQ(negotiation->state().offered_years, c.years);
        EXPECT_EQ(rig.view.states[rig.index(1350)].as<widget::Slider>()->value, c.position);
        // amount_to_slider() counts in thousands, so the end of the slider stands for 10,000,000.
        EXPECT_EQ(rig.view.states[rig.index(1350)].as<widget::Slider>()->max, trainers::amount_to_slider(10000));
        EXPECT_EQ(rig.view.states[rig.index(1349)].as<widget::Spin>()->value, c.years);
        EXPECT_EQ(rig.text(1342), money_text(rig.game, c.offer));
    }
}

// The person on a vacant post accepts an offer at most 19,999 below his salary: no draw, and
// the engagement follows at once.
TEST(StaffNegotiation, AnOfferCloseToTheSalaryIsAcceptedAndOnAVacantPostEngagesAtOnce) {
    StaffScreenRig rig;
    rig.person(0, 4, PersonSpec{.salary = 300000, .wanted = 2});
    rig.market(0, staff_market(1, {{4, 5}}));
    rig.open(32, args::ContactPair{4, 0});
    rig.view.states[rig.index(1350)].as<widget::Slider>()->value = trainers::amount_to_slider(290);
    rig.send(ev::SetValue{rig.index(1350), trainers::amount_to_slider(290)});
    // Recording is on only around the click, so draws made while opening do not count, and it is
    // turned off again for the tests that follow.
    DrawLog::set_recording(true);
    const Transition t = rig.click(1351);
    const auto draws = DrawLog::take();
    DrawLog::set_recording(false);
    EXPECT_TRUE(draws.empty());
    // With no holder to pay off, dialog 31 is skipped and the engagement is already made when 39
    // opens, as the checks below read it before any answer.
    EXPECT_EQ(t, (Transition{transition::Open{CycleRequest{39, args::ContactRecord{0, 0, 39, 4, 0}}}}));
    EXPECT_EQ(rig.world_team().get_at<records::U16>(130, "t"), 4);
    EXPECT_EQ(le::u32(rig.record(0, 4).data() + 16), 290000u);
    EXPECT_EQ(rig.answer(answer::Done{}), (Transition{transition::Close{answer::Done{}}}));
}

// Finds a seed whose first offer far below the salary gives the wanted reaction.
std::uint64_t staff_seed_for(int wanted_reaction, std::int64_t offer, std::int64_t salary) {
    // Tries the seeds 1 to 1999 on a fresh generator each, with two years offered and two wanted,
    // as in the tests that use it. If none fits, the test is marked as failed and seed 1 is
    // returned so that it can run on.
    for (std::uint64_t seed = 1; seed < 2000; ++seed) {
        GameRng rng = GameRng::from_seed(seed);
        if (trainers::offer_reaction(offer, 2, salary, 2, rng) == wanted_reaction) return seed;
    }
    ADD_FAILURE() << "no seed";
    return 1;
}

TEST(StaffNegotiation, ADemandDrawsTheReactionThenTheDemandAndIsEngagedOnItsOwnTerms) {
    const std::int64_t salary = 300000;
    const std::int64_t offer = 260000;
    const std::uint64_t seed = staff_seed_for(trainers::kCounters, offer, salary);
    StaffScreenRig rig;
    rig.person(0, 4, PersonSpec{.salary = 300000, .wanted = 2});
    rig.person(0, 8, PersonSpec{.staff_years = 1, .salary = 80000});  // the holder
    put_u16(rig.team(), 130, 8);
    rig.market(0, staff_market(1, {{4, 5}}));
    rig.open(32, args::ContactPair{4, 0});
    // The seed is set after opening and just before the offer, so that the reaction is the
    // generator's first draw, as it was in the search.
    rig.state.game->rng = GameRng::from_seed(seed);
    rig.send(ev::SetValue{rig.index(1350), trainers::amount_to_slider(260)});
    ASSERT_EQ(rig.view.states[rig.index(1350)].as<widget::Slider>()->value, trainers::amount_to_slider(260));

    // A second generator from the same seed repeats the draws. The reaction must be drawn before
    // the demand, because both move the generator on and the other order would give other values.
    GameRng expected = GameRng::from_seed(seed);
    DrawLog::set_recording(true);
    const Transition t = rig.click(1351);
    const auto draws = DrawLog::take();
    DrawLog::set_recording(false);
    ASSERT_EQ(trainers::offer_reaction(offer, 2, salary, 2, expected), trainers::kCounters);
    const auto [amount, years] = trainers::salary_demand(salary, offer, 2, 2, expected);
    ASSERT_FALSE(draws.empty());
    EXPECT_NE(draws.front().call_site.file.find("trainers.cpp"), std::string_view::npos);
    // The equal state shows that the screen drew neither more nor less than these two calls.
    EXPECT_EQ(rig.state.game->rng.s1, expected.s1);  // exactly the reaction's and the demand's draws
    EXPECT_EQ(t, (Transition{transition::Open{CycleRequest{
                     37, args::ContactRecord{static_cast<std::uint64_t>(amount), static_cast<std::uint32_t>(years), 37, 4, 0}}}}));

    // Accepting the demand pays off the holder first (dialog 31), whose answer is not looked at.
    const std::int64_t severance = trainers::severance(80000, 1, calendar::current_date(*rig.state.game).month);
    // The record now names the holder, person 8, and carries his severance as the amount, no
    // longer the person being hired.
    EXPECT_EQ(rig.answer(answer::Done{}), (Transition{transition::Open{CycleRequest{
                                              31, args::ContactRecord{static_cast<std::uint64_t>(severance), 0, 31, 8, 0}}}}));
    // Cancel goes on just as Done would: the new person is engaged on the demanded salary and not
    // on the offer.
    EXPECT_EQ(rig.answer(answer::Cancel{}), (Transition{transition::Open{CycleRequest{39, args::ContactRecord{0, 0, 39, 4, 0}}}}));
    EXPECT_EQ(rig.world_team().get_at<records::U16>(130, "t"), 4);
    EXPECT_EQ(static_cast<std::int64_t>(le::u32(rig.record(0, 4).data() + 16)), amount);
    EXPECT_EQ(rig.world_team().get_at<records::I32>(1240, "t"), severance);
    // Person 4 was the only entry and is taken out, so the former holder becomes the first one.
    EXPECT_EQ(rig.market_word(2), 8);  // the former holder is back on the market
}

TEST(StaffNegotiation, RejectingTheDemandOrABreakOffMarksTheRefusalLeavingDoesNot) {
    const std::uint64_t seed = staff_seed_for(trainers::kCounters, 260000, 300000);
    StaffScreenRig rig;
    rig.person(0, 4, PersonSpec{.salary = 300000, .wanted = 2});
    rig.open(32, args::ContactPair{4, 0});
    // Leaving by the button closes with Cancel before any offer is made, and the person stays
    // available for this human.
    EXPECT_EQ(rig.click(1352), (Transition{transition::Close{answer::Cancel{}}}));
    EXPECT_EQ(contacts::contact_entry(rig.state, 0, 4)->refusals, 0);

    rig.open(32, args::ContactPair{4, 0});
    rig.state.game->rng = GameRng::from_seed(seed);
    rig.send(ev::SetValue{rig.index(1350), trainers::amount_to_slider(260)});
    rig.click(1351);
    EXPECT_EQ(rig.answer(answer::Cancel{}), (Transition{transition::Open{CycleRequest{34, args::ContactRecord{0, 0, 34, 4, 0}}}}));
    // The value 2 is the bit of slot 0, the one by which the post's list hides a person.
    EXPECT_EQ(contacts::contact_entry(rig.state, 0, 4)->refusals, 2);
    // The break-off was confirmed with Done, yet the negotiation closes with Cancel, because
    // nobody was engaged and the post must stay open.
    EXPECT_EQ(rig.answer(answer::Done{}), (Transition{transition::Close{answer::Cancel{}}}));

    // A very low offer is broken off at once.
    StaffScreenRig low;
    low.person(0, 4, PersonSpec{.salary = 900000, .wanted = 2});
    low.open(32, args::ContactPair{4, 0});
    // Slider 0 against a salary of 900,000: the break-off comes straight from the click, with no
    // demand in between.
    low.send(ev::SetValue{low.index(1350), 0});
    EXPECT_EQ(low.click(1351), (Transition{transition::Open{CycleRequest{34, args::ContactRecord{0, 0, 34, 4, 0}}}}));
    EXPECT_EQ(contacts::contact_entry(low.state, 0, 4)->refusals, 2);
}

TEST(StaffNegotiation, YearsAndSalaryFollowTheirControls) {
    StaffScreenRig rig;
    rig.person(1, 4, PersonSpec{.salary = 300000, .wanted = 2});
    rig.open(32, args::ContactPair{4, 1});
    EXPECT_EQ(rig.text(contacts::kCaptionId), "Verhandlung 2");
    // The spin starts at the wanted 2 years, so one step gives 3.
    rig.send(ev::SpinStep{rig.index(1349), 1});
    EXPECT_EQ(rig.text(1344), "3 Jahre lang");
    // Position 115 stands for 500,000, a third point on the uneven scale of the slider.
    rig.send(ev::SetValue{rig.index(1350), 115});
    EXPECT_EQ(rig.text(1342), money_text(rig.game, 500000));
}

TEST(StaffAnswers, TextsCaptionsAndAnimations) {
    struct Case {
        std::uint16_t dialog;
        std::uint32_t years;
        std::uint8_t kind;
        std::uint16_t text_id;
        std::string text;
        std::string caption;
    };
    // The second kind changes the caption of 37, 34 and 39, but 31 keeps the dialog's own. The
    // years 4 and 11 cover a ready text and the number format.
    const Case cases[] = {
        {37, 0, 0, 1367, "Hans Berg will " , "Stab 37"},
        {37, 11, 1, 1367, "Hans Berg will ", "Antwort 2"},
        {37, 4, 0, 1367, "Hans Berg will ", "Stab 37"},
        {31, 0, 1, 1338, "Hans Berg bekommt ", "Stab 31"},
        {34, 0, 1, 1357, "Hans Berg bricht ab", "Antwort 2"},
        {39, 0, 1, 1373, "Hans Berg kommt", "Antwort 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        StaffScreenRig rig;
        rig.person(c.kind, 6, PersonSpec{});
        rig.open(c.dialog, args::ContactRecord{12000, c.years, c.dialog, 6, c.kind});
        std::string want = c.text;
        // The table holds only the fixed start of the sentence for 37 and 31; the amount and the
        // years are added with the same functions the screen's texts must match.
        if (c.dialog == 37) want += money_text(rig.game, 12000) + " fuer " + contacts::contract_years_text(rig.game, c.years);
        if (c.dialog == 31) want += money_text(rig.game, 12000);
        EXPECT_EQ(rig.text(c.text_id), want);
        EXPECT_EQ(rig.text(contacts::kCaptionId), c.caption);
        const auto* anim = rig.view.states[rig.index(1358)].as<widget::Anim>();
        EXPECT_TRUE(anim->playing);
        EXPECT_EQ(anim->frames.front(), 1778);
        EXPECT_EQ(rig.view.states[rig.index(1340)].as<widget::Anim>()->frames.size(), 12u);
    }
    EXPECT_EQ(contacts::contract_years_text(StaffRig{}.game, 0), "0 Jahre");

    StaffScreenRig demand;
    demand.person(0, 6, PersonSpec{});
    demand.open(37, args::ContactRecord{1, 1, 37, 6, 0});
    // Button 1369 turns the demand down and button 1 accepts it. The negotiation depends on this:
    // it reads Done as agreement and Cancel as a refusal to be marked.
    EXPECT_EQ(demand.click(1369), (Transition{transition::Close{answer::Cancel{}}}));
    EXPECT_EQ(demand.click(1), (Transition{transition::Close{answer::Done{}}}));

    StaffScreenRig extension;
    extension.person(0, 6, PersonSpec{});
    // The short record carries the year itself and not a number of years, so 2003 appears in the
    // text unchanged.
    extension.open(38, args::ContactRecordShort{2003, 38, 6, 0});
    EXPECT_EQ(extension.text(1371), "Hans Berg bleibt bis 2003");
    EXPECT_TRUE(extension.view.states[extension.index(1366)].as<widget::Anim>()->playing);
    // The same rig is opened again on another dialog, so the view and the controls looked up from
    // here on belong to 36.
    extension.open(36, args::ContactRecordShort{0, 36, 6, 0});
    EXPECT_EQ(extension.text(1364), "Hans Berg lehnt ab");
}

}  // namespace staff_screens_test
}  // namespace qz
