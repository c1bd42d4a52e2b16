// Talks of a human manager with one of his players: the player's answer to one of twelve
// topics, a promise noted on a yes/no reply, the reconciliation of two players who do not get on,
// and what the talk does to the club's mood value (Team byte 164).
//
// Every answer is a classic text named by its number. Random picks go through
// `GameRng::below` in the order the rules list them: a one-entry list is picked without a draw.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

// What the talk screen does with an answer: 0 shows the text, 1 asks it as a yes/no question
// (the reply goes to `Talk::note_promise`), 2 lets the manager choose a second player (who goes
// to `Talk::reconcile_with`).
struct TalkAnswer {
    std::uint8_t kind = 0;
    std::uint16_t text = 0;

    friend bool operator==(const TalkAnswer&, const TalkAnswer&) = default;
};

// One talk, built by the talk screen for the chosen player.
struct Talk {
    std::vector<std::uint16_t> line_up;          // the eleven starting places, 0 = empty
    std::span<const std::uint32_t> flag_groups;  // mask i for bit i of the flags word
    World& world;
    GameRng& rng;
    std::function<std::int32_t(std::uint16_t)> rating;  // line-up base strength; 0 outside the overview
    std::size_t manager = 0;                     // the talking human's Manager record
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    std::int32_t age = 0;
    std::int32_t days_absent = 0;
    std::uint16_t player = 0;

    // The player's answer to topic 0..11 and what it changes. A topic past 11 gets no answer
    // (text 0) and changes nothing.
    TalkAnswer answer(int topic);
    // Yes notes the promise (status bit 15) and gives 4110; no gives 4111 and changes nothing.
    std::uint16_t note_promise(bool yes);
    // None when `other` is 0 or the talk's player; else 4115..4118.
    std::optional<std::uint16_t> reconcile_with(std::uint16_t other);
    // Moves the club's Team byte 164 by `amount` (kept in 0..200) and sets or clears the squad's
    // mood flags by the unclamped sum. Nothing without a Team record for the club.
    void adjust_team_value_164(std::int32_t amount);

private:
    Player& talked();
    std::int32_t manager_k() const;  // fourth ability value of the manager's level; 0 without one
    std::uint16_t pick(std::span<const std::uint16_t> texts);
    std::int32_t others_below(std::int32_t value);
};

namespace talk {

// Takes `id` out of a three-place list of player ids when it stands before the first empty
// place: the later places move forward and the last place becomes empty. True when taken out.
bool remove_from_list(std::array<std::uint16_t, 3>& list, std::uint16_t id);

}  // namespace talk
}  // namespace qz
