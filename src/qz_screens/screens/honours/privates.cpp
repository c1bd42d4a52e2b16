#include "qz_screens/screens/honours/privates.hpp"

#include <algorithm>
#include <string_view>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/date.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/honours/pages.hpp"

namespace qz::screens::honours::privates {
namespace {

constexpr std::array<std::uint16_t, 1> kPrivatesDialogs = {443};

// Prices of the next level by the current one, per row.
constexpr std::array<std::int64_t, 7> kFirstRowPrices = {200'000, 400'000, 600'000, 1'000'000, 1'500'000, 3'000'000, 10'000'000};
constexpr std::array<std::int64_t, 7> kSecondRowPrices = {20'000, 40'000, 60'000, 100'000, 250'000, 500'000, 2'000'000};
constexpr std::array<std::int64_t, 8> kThirdRowPrices = {20'000, 200'000, 500'000, 2'000'000, 5'000'000, 10'000'000, 20'000'000, 100'000'000};
// Texts of levels 1..7 of rows 0 and 1; of levels 0..8 of row 2, and row 2's offers of levels 0..7.
constexpr std::array<std::uint16_t, 7> kFirstRowTexts = {4525, 4526, 4527, 4528, 4529, 4530, 4531};
constexpr std::array<std::uint16_t, 7> kSecondRowTexts = {4518, 4519, 4520, 4521, 4522, 4523, 4524};
constexpr std::array<std::uint16_t, 9> kThirdRowTexts = {4629, 4532, 4533, 4534, 4535, 4536, 4537, 4538, 4539};
constexpr std::array<std::uint16_t, 8> kThirdRowOffers = {4540, 4541, 4542, 4543, 4544, 4545, 4546, 4547};
// The word between an offer's next level and its price in rows 0 and 1.
constexpr std::uint16_t kOfferJoin = 4630;
constexpr std::uint16_t kPartnerPictures = 3122;
constexpr std::uint16_t kNoPartnerPicture = 3178;

std::span<const std::int64_t> privates_prices(std::size_t row) {
    switch (row) {
        case 0: return kFirstRowPrices;
        case 1: return kSecondRowPrices;
        case 2: return kThirdRowPrices;
        default: return {};
    }
}

const ScreenTextTables& privates_tables(const Game& game) {
    static const ScreenTextTables kNone;
    return game.base() ? game.base()->rules.screen_texts : kNone;
}

// The page's five texts of the rule tables: the heading (the dialog's title and the manager's
// two names), the offer of rows 0 and 1 (the next level, a joining word, its price), the offer
// of row 2 (its text and price), a child not born yet, and an age in months ("%d").
enum class PrivatesText : std::size_t { Heading, Offer, OfferLast, NotBorn, AgeInMonths };

// How many arguments the template expander takes for a template: its placeholders, a percent
// sign with optional width digits and one closing character; "%%" and a placeholder cut off by
// the end take none.
std::size_t privates_placeholders(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i++] != '%') continue;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i >= text.size()) break;
        if (text[i] != '%') ++count;
        ++i;  // the closing character; a byte of a longer one is never '%' or a digit
    }
    return count;
}

const std::string& privates_text(const Game& game, PrivatesText which) {
    const auto& strings = privates_tables(game).strings;
    if (which == PrivatesText::Offer || which == PrivatesText::OfferLast) {
        // The two offers sit side by side at the second and third address, and their order there
        // is not relied on (the room after the second address holds a two-value template, not a
        // three-value one): each is known by its own placeholders, three for rows 0 and 1, two
        // for row 2. Equal counts tell nothing, and the address order stands.
        const bool swapped = privates_placeholders(strings[1]) < privates_placeholders(strings[2]);
        return strings[(which == PrivatesText::Offer) == swapped ? 2 : 1];
    }
    return strings[static_cast<std::size_t>(which)];
}

// Entry list × 100 + n of the person names; empty past their end.
std::string privates_first_name(const Game& game, std::size_t entry) {
    const auto& names = privates_tables(game).texts_8a23b0;
    return entry < names.size() ? names[entry] : std::string();
}

void privates_picture(const DialogTemplate& d, View& view, std::uint16_t graphic) {
    if (auto* picture = screen::control_state<widget::Static>(d, view, kPartnerPicture)) {
        picture->picture = Picture{source::Graphic{graphic}, std::nullopt, false};
    }
}

// The family's record of the manager in `slot`, when the player table reaches it.
const Player* privates_family(const World& world, std::size_t slot) {
    const std::size_t id = kFamilyRecord + slot;
    return id < world.players.size() ? &world.players[id] : nullptr;
}

// A child's age: "not born" up to its month of birth, months for the first year and a half,
// whole years from then on.
std::string privates_child_age(const Game& game, std::uint32_t birth, const Date& current, const Globals& globals) {
    const std::int64_t year = birth >> 16;
    const std::int64_t month = (birth >> 8) & 0xFF;
    const std::int64_t day = birth & 0xFF;
    const auto today = globals.today();
    const std::int64_t months = (std::int64_t{today[2]} * 12 + today[1]) - (year * 12 + month);
    if (months <= 0) return privates_text(game, PrivatesText::NotBorn);
    if (months < 18) {
        return screen::replace_all(privates_text(game, PrivatesText::AgeInMonths), "%d", std::to_string(months + 1));
    }
    return std::to_string(age_in_years(day, month, year, current));
}

void privates_fill(PrivatesState& state, ScreenContext& context, View& view, std::size_t slot) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const World& world = *context.state.world;
    const Manager& m = world.managers[slot];
    const Date current = ::qz::calendar::current_date(*context.state.game);
    view.set_text(d, kCaptionId, finances::format_printf(privates_text(game, PrivatesText::Heading), {d.title, m.first_name(), m.last_name()}));
    view.set_text(d, kPrivateMoney, money_text(game, m.private_total()));
    state.levels = m.possession_levels();
    if (m.partner_name() != 0) {
        view.set_text(d, kPartnerName, privates_first_name(game, std::size_t{m.partner_name_list()} * 100 + (m.partner_name() - 1u)));
        view.set_text(d, kPartnerAge, std::to_string(age_in_years(m.partner_birth_day(), m.partner_birth_month(), m.partner_birth_year(), current)));
        privates_picture(d, view, static_cast<std::uint16_t>(kPartnerPictures + std::clamp<int>(m.partner_picture(), 0, 6)));
    } else {
        privates_picture(d, view, kNoPartnerPicture);
    }
    if (const Player* family = privates_family(world, slot)) {
        // A signed count: a stored -1 (or any negative) is no child, more than five are five.
        const auto children = static_cast<std::size_t>(
            std::clamp<int>(static_cast<std::int16_t>(family->word_at(32 + 470)), 0, static_cast<int>(kChildNames.size())));
        const std::uint64_t names = family->value_616();
        for (std::size_t k = 0; k < kChildNames.size(); ++k) {
            if (k < children) {
                const std::size_t entry = std::size_t{family->value_614()} * 100 + ((names >> (8 * k)) & 0xFF);
                view.set_text(d, kChildNames[k], privates_first_name(game, entry));
                // The birth dates are kept at classic offset 372 + 4k (stored 340 + 4k).
                const std::uint32_t birth = family->dword_bytes_at(static_cast<int>(372 + 4 * k));
                view.set_text(d, kChildAges[k], privates_child_age(game, birth, current, world.globals));
            } else {
                view.set_text(d, kChildNames[k], std::string());
                view.set_text(d, kChildAges[k], std::string());
            }
        }
    }
    view.set_text(d, kHousehold, money_text(game, household_amount(m)));
    for (std::size_t r = 0; r < kRowTexts.size(); ++r) show_row(state, view, game, d, r);
}

}  // namespace

std::optional<std::int64_t> next_price(std::size_t row, std::uint8_t level) {
    const std::span<const std::int64_t> prices = privates_prices(row);
    const std::size_t f = std::min<std::size_t>(level, 8);
    if (f >= prices.size()) return std::nullopt;
    return prices[f];
}

std::uint8_t level(const Manager& manager) { return static_cast<std::uint8_t>(manager.effective_level()); }

std::int64_t household_amount(const Manager& manager) {
    const std::int64_t base = level(manager) < 10 ? 4000 : 7500;
    return manager.partner_name() != 0 ? base + base / 2 : base;
}

std::int32_t age_in_years(std::int64_t day, std::int64_t month, std::int64_t year, const Date& today) {
    return age_on(make_date(year, month, day), today);
}

void show_row(const PrivatesState& state, View& view, const Game& game, const DialogTemplate& d, std::size_t row) {
    if (row >= kRowTexts.size()) return;
    const std::uint8_t f = state.levels[row];
    const std::uint16_t text = kRowTexts[row];
    const std::uint16_t button = kRowButtons[row];
    if (row < 2) {
        const auto& level_texts = row == 0 ? kFirstRowTexts : kSecondRowTexts;
        // A level stored beyond the top shows the top's text; the page never writes one.
        if (f >= 1) view.set_text(d, text, game.text(level_texts[std::min<std::size_t>(f, level_texts.size()) - 1]));
        if (f >= level_texts.size()) {
            view.set_text(d, button, game.text(kTopText));
            return;
        }
        view.set_text(d, button, finances::format_printf(privates_text(game, PrivatesText::Offer), {game.text(level_texts[f]), game.text(kOfferJoin),
                                                                       money_text(game, *next_price(row, f))}));
        return;
    }
    view.set_text(d, text, game.text(kThirdRowTexts[std::min<std::size_t>(f, 8)]));
    if (f >= kThirdRowOffers.size()) {
        view.set_text(d, button, game.text(kTopText));
        return;
    }
    view.set_text(d, button, finances::format_printf(privates_text(game, PrivatesText::OfferLast), {game.text(kThirdRowOffers[f]), money_text(game, *next_price(row, f))}));
}

std::span<const std::uint16_t> PrivatesScreen::dialogs() const { return kPrivatesDialogs; }

void PrivatesScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const auto slot = pages::manager_slot(context.state);
    if (!slot) return;
    privates_fill(state_, context, view, *slot);
    view.enable_all_targets(context.dialog_template);
}

Transition PrivatesScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    if (pages::ok_click(d, event)) return transition::Close{answer::Done{}};
    const std::optional<std::uint16_t> id = d.controls[click->control].id;
    const auto row = id ? std::find(kRowButtons.begin(), kRowButtons.end(), *id) : kRowButtons.end();
    if (row == kRowButtons.end()) return transition::Stay{};
    const auto r = static_cast<std::size_t>(row - kRowButtons.begin());
    const std::optional<std::int64_t> price = next_price(r, state_.levels[r]);
    Manager* m = pages::page_manager(context.state);
    if (!price || m == nullptr) return transition::Stay{};
    const std::int64_t money = m->private_total();
    if (money < *price) return transition::Stay{};
    m->set_private_total(static_cast<std::int32_t>(money - *price));
    state_.levels[r] = static_cast<std::uint8_t>(state_.levels[r] + 1);
    std::array<std::uint8_t, 3> stored = m->possession_levels();
    stored[r] = state_.levels[r];
    m->set_possession_levels(stored);
    view.set_text(d, kPrivateMoney, money_text(context.game, m->private_total()));
    show_row(state_, view, context.game, d, r);
    return transition::Stay{};
}

void patch_dialog(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(443); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, std::string());
}

}  // namespace qz::screens::honours::privates
