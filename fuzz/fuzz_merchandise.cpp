// A club's merchandise block from a savegame, with the delivery-slot list and an article text:
// every read, order, price, removal and text expansion over it. Damaged or short blocks must
// never write outside the block or end the program.
//
// Input: a u16 length and that many bytes of article text, a u16 count and that many u16
// delivery slots, then the block's bytes (as long as the input lasts).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/merchandise.hpp"
#include "qz_files/text.hpp"

namespace fuzz_merchandise {

namespace {

const std::vector<qz::merchandise::ArticleKind> kCatalogue{
    {1'000, 1'990, 0}, {250, 995, 1}, {-5, 2'147'483'647, 0}, {2'147'483'647, -20'000, 0}};

std::uint16_t u16_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

QZ_FUZZ_TARGET(merchandise)(const std::uint8_t* data, std::size_t size) {
    namespace m = qz::merchandise;
    if (size < 4) return 0;
    std::size_t at = 0;
    const std::size_t text_length = std::min<std::size_t>(u16_at(data), size - 2);
    const std::string text = qz::cp1252_to_string({data + 2, text_length});
    at = 2 + text_length;
    std::vector<std::uint16_t> delivery;
    if (size - at >= 2) {
        const std::size_t count = u16_at(data + at);
        at += 2;
        for (std::size_t i = 0; i < count && size - at >= 2; ++i, at += 2) delivery.push_back(u16_at(data + at));
    }
    m::Merchandise block{std::vector<std::uint8_t>(data + at, data + size), 1};
    const std::size_t length = block.bytes.size();

    (void)m::expand_text(block, text, "Club", "Rival", 1999);
    for (const m::ArticleSummary& s : block.active_articles()) {
        (void)block.sale_price(kCatalogue, s);
        (void)block.article_figures(s.slot);
    }
    (void)block.order_all(kCatalogue, delivery, 100'000);
    for (int slot = -1; slot <= 41; slot += 7) (void)block.order_units(kCatalogue, delivery, slot, 50);
    for (int kind = -1; kind < 45; kind += 3) (void)block.drop_article(kCatalogue, kind);
    block.set_article_options(39, -50, 1);
    block.set_fan_discount(static_cast<std::int16_t>(length));
    (void)m::price_steps(static_cast<std::int32_t>(length * 977));
    if (block.bytes.size() != length) std::abort();
    return 0;
}

}  // namespace fuzz_merchandise
