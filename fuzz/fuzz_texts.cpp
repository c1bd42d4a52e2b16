// Classic text templates from the user's files: the placeholder expander, the club phrases and
// the money texts and the message arguments take any bytes without a fault. First byte: how many arguments; the rest is the
// template.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/world/base_data.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace fuzz_texts {

namespace {

// One league with one club, Aachen, at index 0. Every third phrase entry is 0 and the others are
// 900 to 903 (i = 4 gives 900, i = 7 gives 903), the ids that the target below fills with texts.
std::shared_ptr<const qz::BaseData> phrase_base() {
    auto base = std::make_shared<qz::BaseData>();
    qz::CountryData country;
    qz::ClubEntry club;
    club.name = "Aachen";
    country.clubs.push_back(club);
    country.leagues.resize(1);
    country.leagues[0].clubs = {0};
    base->data_files.countries[0] = std::move(country);
    for (std::uint32_t i = 0; i < 100; ++i) base->rules.club_phrases.push_back(i % 3 == 0 ? 0 : 900 + i % 4);
    return base;
}

}  // namespace

QZ_FUZZ_TARGET(texts)(const std::uint8_t* data, std::size_t size) {
    using qz::screens::finances::PrintfArg;
    static const std::shared_ptr<const qz::BaseData> base = phrase_base();
    // Without this, data[0] would be read past the end and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::size_t count = data[0] % 8;
    // Built from pointer and length, so zero bytes inside the template are kept.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<PrintfArg> args;
    for (std::size_t i = 0; i < count; ++i) {
        switch (i % 4) {
        // Gives 0 for i = 0 and -49380 for i = 4.
        case 0: args.emplace_back(std::int64_t{-12345} * static_cast<std::int64_t>(i)); break;
        case 1: args.emplace_back("\u00e4b"); break;
        case 2: args.emplace_back('-'); break;
        default: args.emplace_back(std::uint64_t{18446744073709551615u}); break;
        }
    }
    const std::string out = qz::screens::finances::format_printf(text, args);
    // Without a percent sign nothing may change, however many arguments were passed.
    if (text.find('%') == std::string::npos && out != text) std::abort();

    // The input is also stored under several text ids, so a text looked up during expansion can
    // itself hold placeholders.
    const qz::Game game("/nowhere", {}, base,
                        {{900, text}, {901, "1"}, {902, ""}, {903, "\u00dfx"}, {2155, text}, {2156, text}, {2157, text},
                         {4140, text}, {2445, text}, {2499, text}, {2500, text}},
                        {});
    const std::string expanded = game.expand_text(text, 0, 0);
    if (text.find_first_of("Vv") == std::string::npos && expanded != text) std::abort();
    for (std::int64_t amount : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1234}, std::int64_t{-1234567890123}}) {
        (void)qz::money_text(game, amount);
        (void)qz::screens::finances::money_words(game, amount);
        (void)qz::screens::finances::money_words_short(game, amount);
    }
    using qz::screens::finances::MessageArg;
    // The factor is at most 8999, so the product stays near -8.89e18 and both it and its negation
    // fit in 64 bits.
    const std::int64_t amount = static_cast<std::int64_t>(size % 9'000) * -987'654'321'987'987;
    // One byte gives two values from 0 to 5: 13 gives 1 and 2. The largest product, 399,999 *
    // 4567, still fits in 32 bits.
    const std::vector<MessageArg> message{{data[0] % 6u, static_cast<std::int32_t>(size % 400'000) * -4567, amount},
                                          {(data[0] / 6u) % 6u, std::int32_t{-2147483647 - 1}, -amount}};
    (void)qz::screens::finances::format_message(game, text, message);
    return 0;
}

}  // namespace fuzz_texts
