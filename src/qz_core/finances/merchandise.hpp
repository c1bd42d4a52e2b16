// Fan articles of a human-run club: the merchandise block of the savegame (one per human club),
// worked on as a copy by the merchandise screens and written back on OK. Ordering, selling
// prices, price steps, taking an article out of the range and the article texts.
//
// Block layout: 40 article slots of 80 bytes; u32 options at 3204 and 3208; i16 fans' discount
// at 3212; i32 summary amount at 3216; u16 name flags at 3224 and 3226; two 30-byte names at
// 3228 and 3258; 40 kind states from 3298 (2 = taken out of the range).
// Slot: u8 in use, u8 flag, i16 kind at 2, i16 markup at 6, five i32 delivery slots from 12
// (now, then four still to come), i32 current sales at 32, nine earlier periods from 40, i32
// weekly figure at 76.
//
// Every read of the block gives 0 where the block is too short for the field, and every write
// there is skipped: the block comes from the savegame as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"

namespace qz::merchandise {

inline constexpr std::uint32_t kBlockAddress = 0xa32860;
inline constexpr int kArticleSlots = 40;

// One kind of the base data's article catalogue, as this module reads it: the unit cost and the
// base price, and whether the kind is a fixed part of every range (byte 12 of the entry = 1).
struct ArticleKind {
    std::int32_t unit_cost = 0;
    std::int32_t base_price = 0;
    std::uint8_t fixed = 0;
};
using ArticleCatalogue = std::span<const ArticleKind>;

struct ArticleSummary {
    int slot = 0;
    std::int16_t kind = 0;  // never below 0
    std::int32_t units_now = 0;
    std::int32_t units_on_order = 0;
    std::int32_t current_sales = 0;
    std::int32_t weekly = 0;
    std::int16_t markup = 0;
    int state = 2;  // 0 flag clear, 1 flag set, 2 no article

    friend bool operator==(const ArticleSummary&, const ArticleSummary&) = default;
};

// An order's answer: whether units were ordered, and what they cost.
struct Order {
    bool ordered = false;
    std::int32_t cost = 0;

    friend bool operator==(const Order&, const Order&) = default;
};

struct PriceStep {
    std::int32_t price = 0;
    std::int16_t markup = 0;

    friend bool operator==(const PriceStep&, const PriceStep&) = default;
};

struct Merchandise {
    std::vector<std::uint8_t> bytes;
    int n = 0;  // the club's Team byte 149 (1..4) it was loaded with

    // Copies the block back into the world's block n - 1 for n in 1..4 (as many bytes as both
    // hold); nothing for another n.
    void store_block(World& world, int n) const;

    bool first_option() const;
    bool second_option() const;
    void set_first_option(bool on);
    void set_second_option(bool on);
    std::int16_t fan_discount() const;
    void set_fan_discount(std::int16_t percent);
    std::int32_t summary_amount() const;

    void set_article_options(int slot, std::int16_t markup, std::uint8_t flag);

    ArticleSummary article_summary(int slot) const;
    std::vector<ArticleSummary> active_articles() const;
    // The nine earlier periods' sales (40..72), then the current one (32).
    std::array<std::int32_t, 10> article_figures(int slot) const;

    // Orders units of the article in a slot, into the delivery slot its kind has in
    // `delivery_slots`; at most up to 999,999 units held and on order.
    Order order_units(ArticleCatalogue catalogue, std::span<const std::uint16_t> delivery_slots, int slot,
                      std::int32_t units);
    // Orders units of every article whose flag is clear; gives the sum of the costs.
    std::int32_t order_all(ArticleCatalogue catalogue, std::span<const std::uint16_t> delivery_slots,
                           std::int32_t units);

    // The selling price of an article with its markup and the fans' discount, rounded down to
    // 50, 100 or 1,000.
    std::int32_t sale_price(ArticleCatalogue catalogue, const ArticleSummary& summary) const;

    // Takes the first article of a kind out of the range; refused for a fixed kind or when no
    // article of the kind is in the range.
    bool drop_article(ArticleCatalogue catalogue, int kind);
};

// The club's block (Team byte 149 = n in 1..4 names block n - 1), or none.
std::optional<Merchandise> load_block(const World& world, const Team& team);

// The prices of the markups -50..+50 for a base price, each rounded down; a markup whose price
// equals the one before is left out.
std::vector<PriceStep> price_steps(std::int32_t base_price);

// Fills the placeholders of an article text: %1 and %5 the block's two names (when set), %2 the
// club's name, %4 the rival's, %7 the design number of the year; any other digit after "%" is
// dropped with the "%", and a "%" before anything else stays.
std::string expand_text(const Merchandise& merchandise, std::string_view text, std::string_view club_name,
                        std::string_view rival_name, int year);

// The delivery slot of every article kind: the u16 values of the save block "local_a8".
std::vector<std::uint16_t> base_values(const World& world);

// The value of the club's stock of articles: over the slots in use, units in stock times the
// base amount of the article's kind (by kind; 0 for a negative kind or one past the list) / 100,
// each cut toward zero. 0 without the club's block.
std::int32_t merchandise_total(const World& world, const Team& team, std::span<const std::int32_t> base_amounts);

}  // namespace qz::merchandise
