// The player search's name pattern, typed by the manager: any bytes as text and pattern never
// fault, a long or star-laden pattern stays cheap, and the matcher agrees with a plain reading of
// its rules (tried character by character, every star by backtracking) on short inputs.
//
// Input: byte 0 splits the rest into a name (the first part) and a pattern (Windows-1252 bytes);
// byte 1 picks the search's scope. The pattern also runs through a whole search of a small world.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/matches/player_search.hpp"
#include "qz_files/text.hpp"
#include "support/world_builder.hpp"

namespace fuzz_player_search {

namespace {

// The rules as stated, with backtracking; only for short inputs.
bool plain_match(std::u32string_view t, std::u32string_view p) {
    if (p.size() == 1 && p[0] == U'*') return true;
    if (p.empty()) return t.empty();
    if (p[0] != U'*') {
        if (t.empty()) return false;
        if (p[0] != U'?' && p[0] != t[0]) return false;
        return plain_match(t.substr(1), p.substr(1));
    }
    if (t.empty()) return false;
    const char32_t c = p[1];
    const std::u32string_view rest = p.substr(2);
    if (c == U'?') {
        for (std::size_t k = 1; k <= t.size(); ++k) {
            if (plain_match(t.substr(k), rest)) return true;
        }
        return false;
    }
    for (std::size_t q = 0; q < t.size(); ++q) {
        if (t[q] == c && plain_match(t.substr(q + 1), rest)) return true;
    }
    return false;
}

qz::World small_world() {
    qz::testkit::WorldBuilder b;
    qz::testkit::put_i16(b.globals, 40, 3);
    qz::testkit::put_u16(b.globals, 66, 1998);
    qz::testkit::put_u8(b.countries, 1654 + 3, 1);
    qz::testkit::put_i16(b.countries, 952 + 2 * 3, 0);
    qz::testkit::put_i16(b.countries, 718 + 2 * 3, 2);
    const char* names[] = {"Meier", "M\xC3\xBCller", "Abel", "Nobody*", "Ott", "A*B", "??", "Schmidt"};
    for (const char* n : names) b.names.emplace_back(n);
    for (std::uint16_t id = 1; id <= 40; ++id) {
        qz::Player& p = b.players[id];
        qz::testkit::put_u16(p, 414, static_cast<std::uint16_t>(1 + id % 8));
        qz::testkit::put_u16(p, 416, static_cast<std::uint16_t>(1 + (id * 3) % 8));
    }
    for (std::uint16_t club = 0; club < 2; ++club) {
        std::vector<std::uint16_t> squad;
        for (std::uint16_t id = static_cast<std::uint16_t>(1 + club); id <= 40; id = static_cast<std::uint16_t>(id + 2)) squad.push_back(id);
        b.teams[club].set_squad(squad);
    }
    return b.world();
}

}  // namespace

QZ_FUZZ_TARGET(player_search)(const std::uint8_t* data, std::size_t size) {
    static const qz::World world = small_world();
    if (size < 2) return 0;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    const std::size_t cut = rest.size() * data[0] / 256;
    const std::u32string text = qz::dremlor::upper_ascii_chars(rest.first(cut));
    const std::u32string pattern = qz::dremlor::upper_ascii_chars(rest.subspan(cut));
    const bool match = qz::dremlor::pattern_matches(text, pattern);
    if (text.size() <= 12 && pattern.size() <= 12 && match != plain_match(text, pattern)) std::abort();

    qz::dremlor::SearchCriteria criteria;
    criteria.name_pattern = qz::cp1252_to_string(rest.subspan(cut));
    criteria.scope = data[1] % 9;
    const auto hits = qz::dremlor::search_players(world, criteria, qz::Date{1998, 9, 1});
    if (hits.size() > qz::dremlor::kMaxHits) std::abort();
    for (const auto& h : hits) {
        if (h.player == 0 || h.player > 17000) std::abort();
    }
    return 0;
}

}  // namespace fuzz_player_search
