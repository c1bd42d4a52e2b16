// The contact screens' readers of saved-game blocks: a person of the second staff pool, the two
// staff market lists and the club contact lists, as a damaged or forged save may hold them.
// Entries, rows, negotiability, an engagement and the league lists run over them; none may read
// or write outside a block or end the program.
//
// Input: up to four parts, each a u16 length and that many bytes (the last part takes the rest):
// the person block "0xbe17f8[1]", the market lists of kind 0 and kind 1 of the club's slot and
// the contact lists block.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/contacts/club_contact.hpp"
#include "qz_screens/screens/contacts/staff.hpp"
#include "qz_screens/screens/contacts/staff_post.hpp"
#include "support/world_builder.hpp"

namespace fuzz_contacts {

namespace {

namespace contacts = qz::screens::contacts;

struct ContactsFuzz {
    qz::Game game{{}, {}, base(), {}, {}};
    qz::SharedState state;

    static std::shared_ptr<qz::BaseData> base() {
        auto b = std::make_shared<qz::BaseData>();
        qz::CountryData country;
        country.nation_id = 3;
        country.clubs.resize(4);
        b->data_files.countries[0] = std::move(country);
        return b;
    }

    ContactsFuzz() {
        qz::testkit::WorldBuilder b;
        qz::testkit::put_i16(b.countries, 718 + 6, 4);
        qz::testkit::put_i16(b.countries, 952 + 6, 10);
        qz::testkit::put_i16(b.countries, 1420 + 6, 3);
        qz::testkit::put_i16(b.globals, 40, 3);
        qz::testkit::put_u16(b.globals, 20, 1);
        for (int k = 0; k < 4; ++k) {
            qz::testkit::put_u8(b.teams.at(static_cast<std::size_t>(10 + k)), 269, 3);
            qz::testkit::put_u8(b.teams.at(static_cast<std::size_t>(10 + k)), 265, static_cast<std::uint8_t>(k));
        }
        b.blocks.push_back({contacts::person_block_name(1, 1), {}});
        b.blocks.push_back({contacts::market_block_name(0, 0), {}});
        b.blocks.push_back({contacts::market_block_name(1, 0), {}});
        b.blocks.push_back({qz::single_block_name(contacts::kContactListsAddress), {}});
        state.world = b.world();
        state.game.emplace();
        state.game->season_year = 1999;
        qz::HumanManager h;
        h.has_club = 1;
        h.club = 1;
        state.game->humans.push_back(h);
    }
};

std::uint16_t contacts_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

QZ_FUZZ_TARGET(contacts)(const std::uint8_t* data, std::size_t size) {
    static ContactsFuzz fuzz;
    qz::World& world = *fuzz.state.world;
    const std::string names[4] = {contacts::person_block_name(1, 1), contacts::market_block_name(0, 0),
                                  contacts::market_block_name(1, 0), qz::single_block_name(contacts::kContactListsAddress)};
    std::size_t at = 0;
    std::size_t lengths[4] = {};
    for (int part = 0; part < 4; ++part) {
        std::size_t n = size - at;
        if (part < 3 && size - at >= 2) {
            n = std::min<std::size_t>(contacts_u16(data + at), size - at - 2);
            at += 2;
        } else if (part < 3) {
            n = 0;
        }
        *world.block(names[part]) = std::vector<std::uint8_t>(data + at, data + at + n);
        lengths[part] = n;
        at += n;
    }

    qz::Team& team = world.teams.at(11);
    team.put_at<qz::records::U16>(130, 1, "fuzz");
    team.put_at<qz::records::U16>(132, 1, "fuzz");
    for (int kind = 0; kind < 2; ++kind) {
        for (const auto& row : contacts::person_rows(fuzz.game, fuzz.state, kind)) {
            (void)contacts::staff_row_text(fuzz.game, row, kind);
            (void)contacts::is_negotiable(fuzz.game, fuzz.state, kind, row.person);
        }
        (void)contacts::contact_entry(fuzz.state, kind, 1);
        (void)contacts::coaching_level(fuzz.state, team);
        contacts::mark_refusal(fuzz.state, 1, kind);
        contacts::engage_staff(fuzz.game, fuzz.state, {2, static_cast<std::uint8_t>(kind), 1000}, 5'000'000'000, 3);
    }
    const auto* lists = world.block(names[3]);
    for (std::size_t league = 0; league < 40; ++league) {
        (void)contacts::contact_list(lists, league, false);
        (void)contacts::contact_list(lists, league, true);
    }
    for (int part = 0; part < 4; ++part) {
        if (world.block(names[part])->size() != lengths[part]) std::abort();
    }
    return 0;
}

}  // namespace fuzz_contacts
