/*
 * Works on a copy of a club's article block, reading and writing fields at fixed byte offsets.
 * load_block makes the copy, the methods change it, and the world sees nothing of that until
 * store_block is called. Ordering and dropping look at a slot through article_summary first, whose
 * state 2 stands for no article. Costs and prices are worked out in double and pass through
 * saturate before they become 32-bit values. merchandise_total loads a copy of its own, so it
 * counts only what has been stored.
 */
#include "qz_core/finances/merchandise.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::merchandise {

namespace {

// The 40 slots fill bytes 0 to 3,199, so a slot number of 40 or more would land in the options and
// names behind them.
constexpr std::size_t kSlotSize = 80;
constexpr std::size_t kFirstOption = 3204;
constexpr std::size_t kSecondOption = 3208;
constexpr std::size_t kFanDiscount = 3212;
constexpr std::size_t kSummaryAmount = 3216;
constexpr std::size_t kNameOneSet = 3224;
constexpr std::size_t kNameTwoSet = 3226;
constexpr std::size_t kNameOne = 3228;
constexpr std::size_t kNameTwo = 3258;
constexpr std::size_t kNameLength = 30;
constexpr std::size_t kKindStates = 3298;
constexpr int kDeliverySlots = 5;
constexpr std::int32_t kMostUnits = 1'000'000;

using block_read::fits;
using block_read::i16;
using block_read::i32;
using block_read::u16;
using block_read::u32;
using block_read::u8;

void put_u8(std::vector<std::uint8_t>& b, std::size_t at, std::uint8_t v) {
    if (fits(b, at, 1)) b[at] = v;
}
void put_u16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    if (fits(b, at, 2)) le::put_u16(&b[at], v);
}
void put_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    if (fits(b, at, 4)) le::put_u32(&b[at], v);
}

// The slot must not be negative, since the cast would turn it into a huge offset. Callers check
// the range first or loop over valid slots.
std::size_t slot_at(int slot) { return kSlotSize * static_cast<std::size_t>(slot); }

// Casting a double outside the 32-bit range is undefined, so the ends are handled first. The
// negated test also sends NaN to the minimum; other values are cut toward zero.
std::int32_t saturate(double v) {
    if (!(v > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// A price rounded down to the step of its size.
std::int32_t round_price(std::int32_t p, double size) {
    // `size` is the value before it was cut to an integer, and it alone picks the step: 999
    // becomes 950, 1,234 becomes 1,200 and 12,345 becomes 12,000.
    const std::int32_t step = size < 1000 ? 50 : size < 10000 ? 100 : 1000;
    return p - p % step;
}

// Gives null for a kind outside the catalogue; the price and cost code then counts 0. The pointer
// leads into the caller's catalogue and lasts no longer than that.
const ArticleKind* kind_entry(ArticleCatalogue catalogue, int kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= catalogue.size()) return nullptr;
    return &catalogue[static_cast<std::size_t>(kind)];
}

// A name of the block: its bytes up to the first NUL or the 30th, read as ISO 8859-1.
std::string block_name(std::span<const std::uint8_t> b, std::size_t at) {
    std::string out;
    for (std::size_t i = 0; i < kNameLength && fits(b, at + i, 1); ++i) {
        const std::uint8_t c = b[at + i];
        if (c == 0) break;
        // Bytes from 0x80 up take two bytes in UTF-8, so the result can be longer than the 30
        // bytes of the field.
        append_utf8(out, c);
    }
    return out;
}

}  // namespace

std::optional<Merchandise> load_block(const World& world, const Team& team) {
    const int n = team.extra_slot();
    if (n < 1 || n > 4) return std::nullopt;
    const std::vector<std::uint8_t>* block = world.block(group_block_name(kBlockAddress, static_cast<std::size_t>(n - 1)));
    if (!block) return std::nullopt;
    return Merchandise{*block, n};
}

// The target is chosen by the argument, not by the member `n`. Copying the shorter of the two
// lengths leaves the world's block at its own size.
void Merchandise::store_block(World& world, int block_n) const {
    if (block_n < 1 || block_n > 4) return;
    std::vector<std::uint8_t>* block = world.block(group_block_name(kBlockAddress, static_cast<std::size_t>(block_n - 1)));
    if (!block) return;
    std::copy_n(bytes.begin(), std::min(bytes.size(), block->size()), block->begin());
}

// Any value other than 0 reads as on, while the setters write exactly 1 or 0.
bool Merchandise::first_option() const { return u32(bytes, kFirstOption) != 0; }
bool Merchandise::second_option() const { return u32(bytes, kSecondOption) != 0; }
void Merchandise::set_first_option(bool on) { put_u32(bytes, kFirstOption, on ? 1 : 0); }
void Merchandise::set_second_option(bool on) { put_u32(bytes, kSecondOption, on ? 1 : 0); }
std::int16_t Merchandise::fan_discount() const { return i16(bytes, kFanDiscount); }
void Merchandise::set_fan_discount(std::int16_t percent) {
    put_u16(bytes, kFanDiscount, static_cast<std::uint16_t>(percent));
}
std::int32_t Merchandise::summary_amount() const { return i32(bytes, kSummaryAmount); }

void Merchandise::set_article_options(int slot, std::int16_t markup, std::uint8_t flag) {
    // Without this check slot 40 would write its markup at 3,206, inside the first option.
    if (slot < 0 || slot >= kArticleSlots) return;
    put_u16(bytes, slot_at(slot) + 6, static_cast<std::uint16_t>(markup));
    put_u8(bytes, slot_at(slot) + 1, flag);
}

// An empty slot, a bad slot number or a block that ends inside the slot gives the default summary
// with state 2. Callers can therefore test the state alone before they use the other fields.
ArticleSummary Merchandise::article_summary(int slot) const {
    ArticleSummary s;
    s.slot = slot;
    if (slot < 0 || slot >= kArticleSlots || !fits(bytes, slot_at(slot), kSlotSize) || u8(bytes, slot_at(slot)) == 0) {
        return s;
    }
    const std::size_t at = slot_at(slot);
    s.kind = std::max<std::int16_t>(i16(bytes, at + 2), 0);
    s.units_now = i32(bytes, at + 12);
    // Added unsigned so that odd values from a savegame wrap instead of overflowing. The loop
    // starts at 1 because delivery slot 0 is the stock already there.
    std::uint32_t on_order = 0;
    for (int q = 1; q < kDeliverySlots; ++q) on_order += u32(bytes, at + 12 + 4 * static_cast<std::size_t>(q));
    s.units_on_order = static_cast<std::int32_t>(on_order);
    s.current_sales = i32(bytes, at + 32);
    s.weekly = i32(bytes, at + 76);
    s.markup = i16(bytes, at + 6);
    s.state = u8(bytes, at + 1) != 0 ? 1 : 0;
    return s;
}

std::vector<ArticleSummary> Merchandise::active_articles() const {
    std::vector<ArticleSummary> out;
    for (int slot = 0; slot < kArticleSlots; ++slot) {
        ArticleSummary s = article_summary(slot);
        if (s.state != 2) out.push_back(s);
    }
    return out;
}

// The in-use byte is not looked at, and drop_article clears just that byte, so the figures of a
// dropped article can still be read.
std::array<std::int32_t, 10> Merchandise::article_figures(int slot) const {
    std::array<std::int32_t, 10> out{};
    if (slot < 0 || slot >= kArticleSlots) return out;
    const std::size_t at = slot_at(slot);
    for (std::size_t i = 0; i < 9; ++i) out[i] = i32(bytes, at + 40 + 4 * i);
    out[9] = i32(bytes, at + 32);
    return out;
}

Order Merchandise::order_units(ArticleCatalogue catalogue, std::span<const std::uint16_t> delivery_slots, int slot,
                               std::int32_t units) {
    const ArticleSummary s = article_summary(slot);
    if (s.state == 2) return {};
    const std::int64_t total = std::int64_t{s.units_now} + s.units_on_order;
    // Cuts the order so that stock and deliveries end at 999,999: with 999,950 held, 100 units
    // become 49. A total already past the limit gives a negative number, which is refused below,
    // as is a negative request.
    const std::int64_t ordered = total + units < kMostUnits ? units : kMostUnits - 1 - total;
    // Nothing ordered costs nothing.
    if (ordered < 0) return {};
    // A delivery slot beyond the five of an article would add the units to its neighbour's
    // fields: such an order is refused whole.
    const auto kind_at = static_cast<std::size_t>(s.kind);
    // Read as signed, so 0xFFFF becomes -1 and then slot 0, immediate stock. A kind missing from
    // the list is delivered into slot 1.
    const int listed = kind_at < delivery_slots.size() ? static_cast<std::int16_t>(delivery_slots[kind_at]) : 1;
    const int q = std::max(listed, 0);
    if (q >= kDeliverySlots) return {};
    // The percentage applies to the whole order, not only to the units above a threshold. At a
    // unit cost of 1,000 per hundred units, 99 units cost 990 * 120 / 100 = 1,188 and 100 units
    // cost 1,100.
    const int factor = ordered < 100      ? 120
                       : ordered < 500    ? 110
                       : ordered < 1000   ? 100
                       : ordered < 10000  ? 90
                       : ordered < 100000 ? 80
                                          : 70;
    const ArticleKind* kind = kind_entry(catalogue, s.kind);
    const double unit_cost = kind ? kind->unit_cost : 0;
    const double cost = static_cast<double>(ordered) * unit_cost / 100.0 * factor / 100.0;
    const std::size_t at = slot_at(slot) + 12 + 4 * static_cast<std::size_t>(q);
    put_u32(bytes, at, u32(bytes, at) + static_cast<std::uint32_t>(ordered));
    return {true, saturate(cost)};
}

std::int32_t Merchandise::order_all(ArticleCatalogue catalogue, std::span<const std::uint16_t> delivery_slots,
                                    std::int32_t units) {
    std::int64_t sum = 0;
    for (int slot = 0; slot < kArticleSlots; ++slot) {
        // This skips set flags only. Empty slots with a clear flag go on to order_units, which
        // refuses them, so they add nothing to the sum.
        if (u8(bytes, slot_at(slot) + 1) != 0) continue;
        const Order o = order_units(catalogue, delivery_slots, slot, units);
        if (o.ordered) sum += o.cost;
    }
    return saturate(static_cast<double>(sum));
}

std::int32_t Merchandise::sale_price(ArticleCatalogue catalogue, const ArticleSummary& summary) const {
    const ArticleKind* kind = kind_entry(catalogue, summary.kind);
    const double base = kind ? kind->base_price : 0;
    // Markup comes first, then the discount. A base of 2,000 with markup 20 and discount 10 gives
    // 2,400, then 2,160, and is rounded to 2,100.
    const double v = (100.0 - fan_discount()) / 100.0 * (base * (summary.markup + 100) / 100.0);
    return round_price(saturate(v), v);
}

bool Merchandise::drop_article(ArticleCatalogue catalogue, int kind) {
    const ArticleKind* entry = kind_entry(catalogue, kind);
    if (entry && entry->fixed == 1) return false;
    for (int slot = 0; slot < kArticleSlots; ++slot) {
        const ArticleSummary s = article_summary(slot);
        // A match also shows that `kind` is not negative, because summaries never hold a negative
        // kind. The state offset below relies on that.
        if (s.state == 2 || s.kind != kind) continue;
        // The kind states hold 40 kinds; a kind beyond them has no state to mark.
        if (kind < kArticleSlots) put_u8(bytes, kKindStates + static_cast<std::size_t>(kind), 2);
        put_u8(bytes, slot_at(slot), 0);
        return true;
    }
    return false;
}

std::vector<PriceStep> price_steps(std::int32_t base_price) {
    std::vector<PriceStep> out;
    for (int m = -50; m <= 50; ++m) {
        const std::int32_t p = saturate((m + 100) * static_cast<double>(base_price) / 100.0);
        const std::int32_t price = round_price(p, p);
        // Comparing with the last entry is enough because the prices run in order, and the lowest
        // markup of each price is kept. For a base of 1,000, -50 gives 500, -49 to -46 give 500
        // again and are left out, and -45 gives 550.
        if (out.empty() || out.back().price != price) out.push_back({price, static_cast<std::int16_t>(m)});
    }
    return out;
}

std::string expand_text(const Merchandise& merchandise, std::string_view text, std::string_view club_name,
                        std::string_view rival_name, int year) {
    if (text.find('%') == std::string_view::npos) return std::string(text);
    const std::span<const std::uint8_t> b = merchandise.bytes;
    // Years up to 1996 give 1, 1997 gives 2, and from 2003 on it stays at 5.
    const std::string design = std::to_string(year < 1995 ? 1 : std::min((year - 1993) / 2, 5));
    const std::string name_one = u16(b, kNameOneSet) != 0 ? block_name(b, kNameOne) : std::string();
    const std::string name_two = u16(b, kNameTwoSet) != 0 ? block_name(b, kNameTwo) : std::string();
    // What each digit after a "%" becomes; the digits not named are dropped.
    const std::array<std::string_view, 10> by_digit{"", name_one, club_name, "", rival_name, name_two, "", design, "", ""};
    // Two passes over the text, the first for the length: a forged text of placeholders can
    // grow many times over, and the chunks then go into place without reallocations.
    const auto walk = [&](auto&& put) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t mark = std::min(text.find('%', i), text.size());
            put(text.substr(i, mark - i));
            if (mark == text.size()) break;
            if (mark + 1 < text.size() && text[mark + 1] >= '0' && text[mark + 1] <= '9') {
                put(by_digit[static_cast<std::size_t>(text[mark + 1] - '0')]);
                i = mark + 2;
            } else {
                put(std::string_view("%"));
                i = mark + 1;
            }
        }
    };
    std::size_t length = 0;
    walk([&](std::string_view chunk) { length += chunk.size(); });
    std::string out(length, '\0');
    char* at = out.data();
    // Both walks must produce the same chunks, since the first one sized the buffer that this one
    // fills. Empty chunks are skipped because their data pointer may be null, which memcpy does
    // not allow.
    walk([&](std::string_view chunk) {
        if (!chunk.empty()) std::memcpy(at, chunk.data(), chunk.size());
        at += chunk.size();
    });
    return out;
}

// An odd last byte is ignored. Without the block the list is empty, and order_units then uses
// delivery slot 1 for every kind.
std::vector<std::uint16_t> base_values(const World& world) {
    std::vector<std::uint16_t> out;
    const std::vector<std::uint8_t>* block = world.block("local_a8");
    if (!block) return out;
    out.reserve(block->size() / 2);
    for (std::size_t at = 0; at + 2 <= block->size(); at += 2) out.push_back(le::u16(&(*block)[at]));
    return out;
}

std::int32_t merchandise_total(const World& world, const Team& team, std::span<const std::int32_t> base_amounts) {
    const std::optional<Merchandise> m = load_block(world, team);
    if (!m) return 0;
    std::int64_t sum = 0;
    for (int slot = 0; slot < kArticleSlots; ++slot) {
        const std::size_t at = slot_at(slot);
        if (u8(m->bytes, at) == 0) continue;
        const std::int16_t kind = i16(m->bytes, at + 2);
        const std::int64_t base =
            kind >= 0 && static_cast<std::size_t>(kind) < base_amounts.size() ? base_amounts[static_cast<std::size_t>(kind)] : 0;
        // Only units in stock count, not those on order. 250 units at a base of 1,990 give 4,975;
        // each product is limited to 32 bits before it joins the sum.
        sum += numbers::hold_i32(i32(m->bytes, at + 12) * base / 100);
    }
    return numbers::hold_i32(sum);
}

}  // namespace qz::merchandise
