/*
 * Copies fields at fixed byte offsets of a Player record into two plain value structs. Only the
 * names need the world, since the record holds just their indexes. Every read passes the name of
 * the view it is made for.
 */
#include "qz_core/players/player_views.hpp"

#include "qz_core/world/lookups.hpp"

namespace qz::players {

namespace {
constexpr std::string_view kIdentity = "player_identity_view";
constexpr std::string_view kSummary = "player_summary";
}  // namespace

PlayerIdentityView player_identity_view(const World& world, const Player& player) {
    PlayerIdentityView v;
    v.first_name = lookups::name(world, player.get_at<records::U16>(414, kIdentity));
    v.surname = lookups::name(world, player.get_at<records::U16>(416, kIdentity));
    v.strength = player.get_at<records::U8>(508, kIdentity);
    v.position = player.get_at<records::U8>(509, kIdentity);
    v.ability_words = {player.get_at<records::U16>(420, kIdentity), player.get_at<records::U16>(422, kIdentity)};
    v.trait_halves = {2 * static_cast<std::uint64_t>(player.get_at<records::U16>(424, kIdentity)),
                      2 * static_cast<std::uint64_t>(player.get_at<records::U16>(426, kIdentity))};
    return v;
}

PlayerSummary player_summary(const Player& player) {
    PlayerSummary s;
    s.first_value = player.get_at<records::I16>(430, kSummary);
    for (std::size_t i = 0; i < s.partial_values.size(); ++i) {
        s.partial_values[i] = player.get_at<records::I16>(static_cast<std::int64_t>(432 + 2 * i), kSummary);
    }
    s.condition = player.get_at<records::U8>(630, kSummary);
    // The byte is read unsigned and then taken as signed, so a stored 255 becomes -1.
    s.skill = static_cast<std::int8_t>(player.get_at<records::U8>(819, kSummary));
    // True as soon as one of the bits 13 to 15 is set, whatever the lower bits hold.
    s.place_penalty = player.get_at<records::U16>(504, kSummary) >= 8192;
    s.first_value_penalty = (player.get_at<records::U32>(404, kSummary) & (1u << 11)) != 0;
    return s;
}

}  // namespace qz::players
