// The current page of the player information (dialog 399): positions, strengths and fitness,
// foot and character, the contract and its money (for the game's own players only), countries
// and flags, the ability pictures.
//
// Its text tables are those the executable's loader reads into `ScreenTextTables`; which table
// is which is our reading of their sizes and order: the position names `ids_8a84b8` (11), the
// foot texts `ids_88885c` (4), the class texts `ids_8a8538` (5) and pictures `ids_888aa4` (5),
// the texts of the contract years `ids_8a8468` (11).
#include <algorithm>
#include <array>
#include <string>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::playerinfo {
namespace {

using screen::control_index;
using screen::replace_first;

// Players with a record whose person link is at most this are the game's own: their contract
// and money are shown.
constexpr std::uint16_t kLastRealPlayer = 16999;
// Highest flag picture in use: fill_countries caps larger country numbers here, so country 130
// gets klein/Flag116.bmp.
constexpr std::uint16_t kLastFlag = 116;

const char* const kCurrentAccessor = "playerinfo current";

// Without base data the callers get a default-constructed table set. It is static because a
// reference is returned, which must outlive the call.
const ScreenTextTables& current_tables(const Game& game) {
    static const ScreenTextTables kNoTables;
    return game.base() ? game.base()->rules.screen_texts : kNoTables;
}

// The text of entry i of a table of text ids; empty past the table.
std::string current_table_text(const Game& game, std::span<const std::uint16_t> table, std::size_t i) {
    return i < table.size() ? game.text(table[i]) : std::string();
}

// The text comes from the dialog template and not from the view, so a pattern such as "%s" is
// still intact at the next refresh, after the view's copy has been overwritten. A control that
// isn't in the dialog gives an empty text.
std::string current_own_text(const DialogTemplate& d, std::uint16_t id) {
    const auto i = control_index(d, id);
    return i ? d.controls[*i].text : std::string();
}

// Passing std::nullopt takes the picture away. An id without a control, or an index past the
// view's states, is skipped silently.
void current_picture(const DialogTemplate& d, View& view, std::uint16_t id, std::optional<Picture> picture) {
    if (const auto i = control_index(d, id); i && *i < view.states.size()) view.set_picture_at(*i, std::move(picture));
}

// Returns an optional so that a call can stand opposite std::nullopt in a conditional expression.
std::optional<Picture> current_graphic(std::uint16_t number) { return Picture{source::Graphic{number}, std::nullopt, false}; }

// 1028 ("yes") for a set bit, 1029 ("no") for a clear one.
std::string yes_no(const Game& game, bool set) { return game.text(set ? 1028 : 1029); }

// Values above 10 share entry 10, the last of the table's eleven, so an odd position byte still
// finds a name.
std::string position_name(const Game& game, std::uint8_t position) {
    return current_table_text(game, current_tables(game).ids_8a84b8, std::min<std::uint8_t>(position, 10));
}

// Class 0..4 from the signed byte at 514.
std::size_t class_index(const Player& p) {
    // Clamping both ends keeps the result usable as an index: -3 gives 0 and 9 gives 4. The byte
    // must be read as signed, or negative values would end up as class 4.
    return static_cast<std::size_t>(std::clamp<std::int32_t>(p.get_at<std::int8_t>(514, kCurrentAccessor), 0, 4));
}

// Fills the money lines. `real` must be false when the page has no player, because the player is
// dereferenced without a further check once it is true. Control 4843 is written here only for
// other players; for the game's own, fill_contract sets it.
void fill_money(const PlayerPage& page, View& view, bool real) {
    const DialogTemplate& d = page.dialog_template;
    const Game& game = page.game;
    constexpr std::array<std::uint16_t, 9> kMoneyControls = {4834, 4835, 4836, 4837, 4838, 4839, 4841, 4840, 4842};
    if (!real) {
        for (const std::uint16_t id : kMoneyControls) view.set_text(d, id, "-");
        view.set_text(d, 4843, "-");
        view.set_text(d, 4850, current_own_text(d, 4850));
        return;
    }
    const Player& p = *page.player;
    const std::uint16_t flags = p.flags_318();
    // The stored numbers have different units, hence the factors: 250 in the thousands field is
    // 250000, while 250 in a hundreds field is 25000. Widening to 64 bits before multiplying keeps
    // large values from overflowing.
    view.set_text(d, 4834, money_text(game, std::int64_t{p.value_thousands()} * 1000));
    view.set_text(d, 4835, money_text(game, std::int64_t{p.money_hundreds()} * 100));
    view.set_text(d, 4836, money_text(game, std::int64_t{p.money_value()} * 100));
    view.set_text(d, 4837, money_text(game, p.money_408()));
    view.set_text(d, 4838, yes_no(game, (flags & 0x2000) != 0));
    view.set_text(d, 4839, yes_no(game, (flags & 0x1000) != 0));
    view.set_text(d, 4841, yes_no(game, (flags & 0x4000) != 0));
    // The two lowest flag bits select one of four consecutive texts, 4086 to 4089.
    view.set_text(d, 4840, game.text(static_cast<std::uint16_t>(4086 + (flags & 3))));
    const std::uint16_t price = p.asking_price();
    // Zero means that no price is set and shows text 2504. Other values count in ten thousands, so
    // 25 becomes 250000.
    view.set_text(d, 4842, price == 0 ? game.text(2504) : money_text(game, std::int64_t{price} * 10000));
    // Bit 0x100 also matters in fill_contract, where it replaces the line with the end date.
    // Without the bit the template's text is put back, which undoes the text of a player shown
    // earlier.
    view.set_text(d, 4850, (flags & 0x100) != 0 ? game.text(2359) : current_own_text(d, 4850));
}

// Writes the contract lines from the years left and the season's year. As in fill_money, `real`
// guarantees a player. For other players it empties its lines but leaves 4843 alone, since
// fill_money has put "-" there.
void fill_contract(const PlayerPage& page, View& view, bool real, std::int32_t years, std::int32_t season_year) {
    const DialogTemplate& d = page.dialog_template;
    const Game& game = page.game;
    view.set_text(d, 4846, {});
    if (!real) {
        view.set_text(d, 4844, {});
        view.set_text(d, 4845, {});
        return;
    }
    const Player& p = *page.player;
    const std::uint16_t flags = p.flags_318();
    // This bit puts a fixed text in place of the amount, and the contract value isn't calculated
    // at all.
    if ((p.flags_591() & 0x80) != 0) {
        view.set_text(d, 4843, game.text(2487));
    } else {
        // The star ids stay zero without a world, so the contract value can still be worked out.
        std::array<std::uint16_t, 11> stars{};
        if (page.world != nullptr) {
            const auto star_ids = page.world->globals.stars_a();
            for (std::size_t k = 0; k < stars.size(); ++k) stars[k] = static_cast<std::uint16_t>(star_ids[k]);
        }
        const PlayerView view_of{page.identity, page.summary, page.status};
        view.set_text(d, 4843, money_text(game, squad::contract_value_of(game, view_of, p, stars, years, page.today)));
    }
    view.set_text(d, 4845, (flags & 0x80) != 0 ? current_own_text(d, 4845) : std::string());
    // With this bit neither an end date nor a number of years is shown, so the method ends before
    // building them.
    if ((flags & 0x100) != 0) {
        view.set_text(d, 4844, game.text(4183));
        return;
    }
    const auto& year_texts = current_tables(game).ids_8a8468;
    // Years 1 to 10 have their own texts if the table reaches that far. Anything else, such as 0
    // or 12, goes through text 1587 with the number put in for "%d".
    std::string years_text = years >= 1 && years <= 10 && static_cast<std::size_t>(years) < year_texts.size()
                                 ? game.text(year_texts[static_cast<std::size_t>(years)])
                                 : replace_first(game.text(1587), "%d", std::to_string(years));
    // The order of the two replacements matters: the template text has the date at its first "%s"
    // and the years at the next one. With season year 2001 and 2 years left the date is 30 June
    // 2003.
    std::string text = replace_first(current_own_text(d, 4844), "%s", date_text(game, make_date(season_year + years, 6, 30)));
    view.set_text(d, 4844, replace_first(std::move(text), "%s", years_text));
}

void fill_countries(const PlayerPage& page, View& view) {
    const DialogTemplate& d = page.dialog_template;
    const Game& game = page.game;
    // Without a player the texts and both flags are cleared, so nothing of the previous player
    // stays on the page.
    if (page.player == nullptr) {
        for (const std::uint16_t id : {6230, 6244, 6249}) view.set_text(d, id, {});
        current_picture(d, view, 5829, std::nullopt);
        current_picture(d, view, 5830, std::nullopt);
        return;
    }
    const Player& p = *page.player;
    const BaseData* base = game.base().get();
    const auto nation = [&](std::uint8_t n) { return base != nullptr ? std::string(base->nation_name(n)) : std::string(); };
    const std::uint8_t first = p.get_at<records::U8>(517, kCurrentAccessor);
    const std::uint8_t second = p.get_at<records::U8>(518, kCurrentAccessor);
    // The mark follows the last country shown: it takes 6244 when there is no second country and
    // moves down to 6249 when there is one. The line left over is emptied.
    std::string mark = (p.foot_flags() & 0x10) != 0 ? game.text(2276) : std::string();
    view.set_text(d, 6230, nation(first));
    if (second != 0) {
        view.set_text(d, 6244, nation(second));
        view.set_text(d, 6249, std::move(mark));
    } else {
        view.set_text(d, 6244, std::move(mark));
        view.set_text(d, 6249, {});
    }
    for (const auto& [id, country] : {std::pair<std::uint16_t, std::uint8_t>{5829, first}, {5830, second}}) {
        std::optional<Picture> flag;
        // Country 0 means none, and the empty optional then removes the flag.
        if (country != 0) {
            flag.emplace();
            flag->source = source::Archive{"klein/Flag" + std::to_string(std::min<std::uint16_t>(country, kLastFlag)) + ".bmp"};
        }
        current_picture(d, view, id, std::move(flag));
    }
}

}  // namespace

// Fills the whole page from the identity, the lineup summary, the contract status and the player
// record. The record may be missing: the lines that depend on it are then emptied or set to "-",
// while names of positions, strengths and condition still come from the other three. Slots without
// content are overwritten too, since the same view is filled again for the next player.
void player_current_tab(const PlayerPage& page, View& view) {
    const DialogTemplate& d = page.dialog_template;
    const Game& game = page.game;
    const ScreenTextTables& tables = current_tables(game);
    const SquadEntry& who = page.identity;
    const Player* p = page.player;
    // False without a player, and fill_money and fill_contract rely on that before they
    // dereference the record.
    const bool real = p != nullptr && p->person_link() <= kLastRealPlayer;

    // Two 16-bit words packed into one: the low half goes first and the high half second, which is
    // also the order in which their texts fill the four slots.
    const std::uint32_t trait_word = who.trait_word();
    const auto traits = collect_ability_texts(game, static_cast<std::uint16_t>(trait_word & 0xFFFF),
                                              static_cast<std::uint16_t>(trait_word >> 16), 4);
    for (std::size_t k = 0; k < 4; ++k) {
        view.set_text(d, static_cast<std::uint16_t>(4971 + k), k < traits.size() ? traits[k] : std::string());
    }
    view.set_text(d, 4828, position_name(game, who.position_class));
    // A zero byte means no further position. The word holds two of them, low byte first: 0x0305
    // gives position 5 in 4829 and position 3 in 4830.
    const auto further = [&](std::uint8_t b) { return b != 0 ? position_name(game, b) : std::string(); };
    view.set_text(d, 4829, further(static_cast<std::uint8_t>(who.word_510)));
    view.set_text(d, 4830, further(static_cast<std::uint8_t>(who.word_510 >> 8)));
    view.set_text(d, 6032, std::to_string(lineup::base_strength(page.summary)));
    view.set_text(d, 6026, p != nullptr && (p->flags_318() & 0x10) != 0 ? current_own_text(d, 6026) : std::string());

    std::string club;
    if (page.nation >= 0) {
        club = screen::base_club_name(game, static_cast<std::uint64_t>(page.nation), page.club).value_or(std::string());
    }
    view.set_text(d, 6015, std::move(club));

    const std::int32_t a = lineup::strength_part_a(page.summary);
    const std::int32_t b = lineup::strength_part_b(page.summary);
    view.set_text(d, 4847, std::to_string(a));
    view.set_text(d, 4848, std::to_string(b));
    view.set_text(d, 4849, std::to_string(page.summary.condition));
    view.set_text(d, 4878, availability_text(game, p, page.status));

    std::string foot;
    std::string stance;
    std::string character;
    std::string class_name;
    if (p != nullptr) {
        const std::uint8_t v = p->foot_flags();
        // Bit 3 decides whether the two-bit value counts; without it entry 1 is used. So 0x08
        // gives entry 2, 0x0C gives entry 3, and 0x04 gives entry 1. Entry 0 is not reached here.
        foot = current_table_text(game, tables.ids_88885c, (v & 0x08) != 0 ? (v >> 2) & 3 : 1);
        const std::uint16_t w504 = p->bits_504();
        // Several of these bits may be set, and the first match wins: 0x08, then 0x04, then 0x40.
        // With none of them the line stays empty.
        if ((w504 & 0x08) != 0) {
            stance = game.text(5037);
        } else if ((w504 & 0x04) != 0) {
            stance = game.text(5038);
        } else if ((w504 & 0x40) != 0) {
            stance = game.text(5039);
        }
        const std::uint32_t f400 = p->flags_400();
        // The bits of the 400 word outrank the two low bits of the foot byte: 0x10000 gives 4186,
        // otherwise 0x400 gives 4187. Only when both are clear does the byte decide, 2 for 4186
        // and 3 for 4187; 0 and 1 leave the line empty.
        if ((f400 & 0x10000) != 0 || ((f400 & 0x400) == 0 && (v & 3) == 2)) {
            character = game.text(4186);
        } else if ((f400 & 0x400) != 0 || (v & 3) == 3) {
            character = game.text(4187);
        }
        class_name = current_table_text(game, tables.ids_8a8538, class_index(*p));
    }
    view.set_text(d, 4831, std::move(foot));
    view.set_text(d, 4832, std::move(stance));
    view.set_text(d, 4833, std::move(character));
    view.set_text(d, 5842, std::move(class_name));

    // An expired contract can't give negative years, which would move the end date into the past.
    const std::int32_t years = std::max(page.status.contract_years_left, 0);
    // Without a world today's calendar year stands in for the season's year in the end date.
    const std::int32_t season_year = page.world != nullptr ? page.world->globals.season_year() : page.today.year;
    fill_money(page, view, real);
    fill_contract(page, view, real, years, season_year);
    fill_countries(page, view);

    const bool keeper = who.position_class == 1;
    // The identifier carries both ability words, low half first. Position class 1 selects the
    // goalkeeper table, because the same bit stands for different texts in the two tables.
    const auto abilities = collect_texts_a(game, static_cast<std::uint16_t>(who.identifier),
                                           static_cast<std::uint16_t>(who.identifier >> 16), keeper, 3);
    for (std::size_t k = 0; k < 3; ++k) {
        view.set_text(d, static_cast<std::uint16_t>(6246 + k), k < abilities.size() ? abilities[k] : std::string());
    }

    std::optional<Picture> class_picture;
    if (p != nullptr) {
        const std::size_t c = class_index(*p);
        if (c < tables.ids_888aa4.size()) class_picture = current_graphic(tables.ids_888aa4[c]);
    }
    current_picture(d, view, 5033, std::move(class_picture));
    current_picture(d, view, 6207, (page.status.bits_587 & 0x10) != 0 ? current_graphic(1276) : std::nullopt);
    std::optional<Picture> mood;
    if (p != nullptr) {
        const std::uint16_t w504 = p->bits_504();
        // Bit 0x1000 is tested first, so 0x5000 gives graphic 1910. The comparison that follows is
        // true when one of the two top bits is set: 0x4000 gives 1911, 0x2000 no picture.
        if ((w504 & 0x1000) != 0) {
            mood = current_graphic(1910);
        } else if (w504 > 0x3FFF) {
            mood = current_graphic(1911);
        }
    }
    current_picture(d, view, 6418, std::move(mood));
    std::vector<std::uint16_t> ability_pictures;
    // The picture numbers depend on the lineup rules in the base data; without it the list stays
    // empty and the loop clears all three slots.
    if (const BaseData* base = game.base().get()) ability_pictures = lineup::ability_text_ids(base->rules.lineup, who);
    for (std::size_t k = 0; k < 3; ++k) {
        current_picture(d, view, static_cast<std::uint16_t>(5482 + k),
                        k < ability_pictures.size() ? current_graphic(ability_pictures[k]) : std::nullopt);
    }

    // The bars come last.
    page.set_bar(view, 5495, a, 100);
    page.set_bar(view, 5494, b, 100);
    // Condition is measured against 120, unlike the two strengths, so 60 is half of the bar here.
    page.set_bar(view, 5493, page.summary.condition, 120);
}

}  // namespace qz::screens::playerinfo
