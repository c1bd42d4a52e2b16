/*
 * Draws and drives the dialogs of a job search: the list of offers, the talks over one offer, and
 * two notices that close on a click. The offers live in the current human manager's job list; a
 * screen keeps just a row number and looks the offer up again when it needs it, so changed demands
 * and the result of a round go straight into the shared state. Opening the talks must come before
 * their events and ticks, because it sets the row and the ceilings that the later steps rely on.
 * After a change the fill functions redraw the texts from the offer, while the mood meter walks to
 * its new frame in the ticks.
 */
#include "qz_screens/screens/start/jobs.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/players/jobs.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::jobs {
namespace {

// Arrays at namespace scope, because dialogs() hands out a span and the storage behind it must
// outlive the call.
constexpr std::array<std::uint16_t, 1> kOffersDialogs = {kOffersDialog};
constexpr std::array<std::uint16_t, 1> kTalksDialogs = {kTalksDialog};
constexpr std::array<std::uint16_t, 1> kFailedDialogs = {kFailedDialog};
constexpr std::array<std::uint16_t, 1> kWelcomeDialogs = {kWelcomeDialog};

constexpr std::uint16_t kQuestionDialog = 384;
// First of a run of twelve role texts: roles 0 to 11 use 1069 to 1080.
constexpr std::uint16_t kRoleText = 1069;
constexpr std::uint16_t kTermsText = 1030;
constexpr std::uint16_t kYesText = 1028;
constexpr std::uint16_t kNoText = 1029;
constexpr std::uint16_t kWelcomeTemplate = 1545;
constexpr std::uint16_t kOfferPictureGraphic = 2632;
constexpr std::string_view kCrestFolder = "Data.qz/Wappen";

// Meter frame for each mood from 0 to 15, rising with the mood: mood 4 stands at frame 15. The
// highest entry is 59, so the meter needs at least 60 frames.
constexpr std::array<std::size_t, 16> kMeterFrameOfMood = {0, 3, 7, 11, 15, 19, 23, 24, 31, 35, 39, 43, 47, 51, 55, 59};

// Multiplies and stops at the limits of the type instead of overflowing.
std::int64_t jobs_saturating_mul(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
        // An overflow needs two factors other than zero, so comparing the signs is enough to tell
        // which limit the true product passed.
        return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

// Roles above 11 share the last text, which keeps the sum inside the run of role texts.
std::string jobs_role_text(const Game& game, std::uint64_t role) {
    return game.text(static_cast<std::uint16_t>(kRoleText + std::min<std::uint64_t>(role, 11)));
}

std::string jobs_yes_no(const Game& game, bool set) { return game.text(set ? kYesText : kNoText); }

// Fills "%d" conversions of a job amount template in turn. Between "%" and "d" only a width may
// stand: leading zeros and a "+" are skipped, anything else makes the width 0; a width beyond the
// expander's limit pads nothing, so a damaged text cannot ask for a huge field.
std::string jobs_fill_values(std::string_view text, std::span<const std::uint64_t> values) {
    std::string out;
    // Counts the conversions met so far, not the values used; a conversion past the last value
    // prints 0.
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out.push_back(text[i++]);
            continue;
        }
        // A conversion reaches to the next "d", however far away. With none left, the rest is
        // copied unchanged, "%" included.
        const std::size_t end = text.find('d', i + 1);
        if (end == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        // Example: "%03d" with the value 7 leaves "3" after the skipped zero, so the width is 3
        // and the result is "007".
        std::string_view width_text = text.substr(i + 1, end - i - 1);
        while (!width_text.empty() && (width_text.front() == '0' || width_text.front() == '+')) width_text.remove_prefix(1);
        std::uint64_t width = 0;
        for (const char c : width_text) {
            if (c < '0' || c > '9') {
                width = 0;
                break;
            }
            // The cap keeps a very long run of digits from wrapping round to a small width that
            // would pass the limit below.
            width = std::min<std::uint64_t>(width * 10 + static_cast<std::uint64_t>(c - '0'), std::uint64_t{1} << 32);
        }
        if (width > 65535) width = 0;
        const std::string digits = std::to_string(next < values.size() ? values[next] : 0);
        ++next;
        // Padding is done with zeros even when the width has no leading zero: "%3d" with 7 also
        // gives "007". Longer numbers are not cut.
        if (digits.size() < width) out.append(width - digits.size(), '0');
        out.append(digits);
        i = end + 1;
    }
    return out;
}

// The base data's club of an offer, none where the base data holds no such club.
const ClubEntry* jobs_club(const Game& game, const JobOffer& offer) {
    // The result points into the country's club list and is not a copy. Callers have to handle
    // null, which stands for an unknown country as well as a slot past the list.
    const CountryData* country = screen::base_country(game, offer.nation_row);
    if (country == nullptr || offer.club_slot >= country->clubs.size()) return nullptr;
    return &country->clubs[offer.club_slot];
}

// The league list depends on the country it is seen from: the list of offers passes the game's
// main country, the talks pass the offer's own. Without base data, or with a league past the list,
// the name is empty.
std::string jobs_league_name(const Game& game, const JobOffer& offer, std::uint64_t seen_from) {
    const auto& base = game.base();
    if (!base) return {};
    const auto leagues = base->country_leagues(static_cast<std::size_t>(offer.nation_row), static_cast<std::size_t>(seen_from));
    return offer.league < leagues.size() ? leagues[offer.league].name : std::string{};
}

// Gives the live list, not a copy, so that the talks can change an offer in place; null without a
// current human manager.
std::vector<JobOffer>* jobs_list(SharedState& state) {
    HumanManager* human = screen::current_human(state);
    return human != nullptr ? &human->job_offers : nullptr;
}

// Rebuilds the meter's run of pictures and stands it still on one frame. Playing is off because
// the talks move the frame themselves, one step at a time in tick().
void jobs_set_meter(const DialogTemplate& d, View& view, std::size_t frame) {
    if (auto* meter = screen::control_state<widget::Anim>(d, view, kMoodMeter)) {
        meter->frames.clear();
        for (std::size_t f = 0; f < kMeterFrames; ++f) meter->frames.push_back(static_cast<std::uint16_t>(kMeterFirstPicture + f));
        meter->current = frame;
        meter->playing = false;
    }
}

// The crest file of the offer's club, named only by a plain file name inside the crest folder:
// the crest names come from the installation, and none may lead elsewhere.
std::optional<Picture> jobs_crest(const Game& game, const World* world, const JobOffer& offer) {
    const auto& base = game.base();
    // The slot is narrowed to 16 bits below; without this test slot 65536 would turn into 0 and
    // show another club's crest.
    if (!base || offer.club_slot > 0xFFFF) return std::nullopt;
    const auto path = ::qz::season::crest_bitmap_path(*base, base->rules.nation_crest_names, world,
                                                static_cast<std::size_t>(offer.nation_row),
                                                static_cast<std::uint16_t>(offer.club_slot));
    // The size test comes before the index and demands at least one character after the slash. The
    // slash test is needed too, since a sibling folder whose name merely begins like the crest
    // folder would pass the prefix test.
    if (!path || path->size() <= kCrestFolder.size() + 1 || !path->starts_with(kCrestFolder) ||
        (*path)[kCrestFolder.size()] != '/') {
        return std::nullopt;
    }
    const auto joined = ::qz::files::join_plain(std::string(kCrestFolder), std::string_view(*path).substr(kCrestFolder.size() + 1));
    if (!joined) return std::nullopt;
    return Picture{source::File{joined->generic_string()}, std::nullopt, true};
}

}  // namespace

std::string amount_text(const Game& game, std::int64_t amount) {
    // Rounds toward zero to a multiple of 5, as the remainder takes the sign of the amount:
    // 1,234,567 becomes 1,234,565 and -7 becomes -5. An amount of -3 becomes 0 and so shows no
    // minus.
    const std::int64_t rounded = amount - amount % 5;
    // The size is taken in unsigned arithmetic, where negating cannot overflow.
    const std::uint64_t m = rounded < 0 ? 0 - static_cast<std::uint64_t>(rounded) : static_cast<std::uint64_t>(rounded);
    std::string text;
    std::vector<std::uint64_t> values;
    if (m < 1'000) {
        text = game.text(2157);
        values = {m};
    } else if (m < 1'000'000) {
        text = game.text(2156);
        // Thousands and the rest: 12,345 gives 12 and 345. A rest such as 5 relies on the width in
        // the template for its leading zeros.
        values = {m / 1'000, m % 1'000};
    } else {
        text = game.text(2155);
        // Millions and hundredths of a million, cut and not rounded: 1,234,565 gives 1 and 23.
        values = {m / 1'000'000, (m % 1'000'000) / 10'000};
    }
    // The sign marker has to go before the numbers are filled in, since the filler would take the
    // "%" of "%c" as the start of a conversion and swallow the text up to the next "d". An amount
    // that is not negative loses the space after the marker as well.
    text = rounded < 0 ? screen::replace_all(std::move(text), "%c", "-") : screen::replace_all(std::move(text), "%c ", "");
    return jobs_fill_values(text, values);
}

// Zero and one have texts of their own; other counts, negative ones included, go into the "%1" of
// the general text.
std::string count_text(const Game& game, std::int32_t count) {
    if (count == 0) return game.text(4262);
    if (count == 1) return game.text(1032);
    return screen::replace_all(game.text(1027), "%1", std::to_string(count));
}

// Moods outside the table are pulled to its ends: -3 gives frame 0 and 20 gives frame 59.
std::size_t meter_frame(std::int32_t mood) { return kMeterFrameOfMood[static_cast<std::size_t>(std::clamp(mood, 0, 15))]; }

// Sorts an amount into one of six classes. A limit belongs to the class above it: -5,000,000 gives
// 1480, 0 gives 1482 and 5,000,000 gives 1484.
std::uint16_t money_class_text(std::int64_t x) {
    if (x < -5'000'000) return 1479;
    if (x < -2'000'000) return 1480;
    if (x < 0) return 1481;
    if (x < 2'000'000) return 1482;
    if (x < 5'000'000) return 1483;
    return 1484;
}

std::vector<std::string> offer_labels(std::span<const JobOffer> offers, const Game& game) {
    std::vector<std::string> out;
    out.reserve(offers.size());
    for (const JobOffer& offer : offers) {
        const ClubEntry* club = jobs_club(game, offer);
        // An unknown club still gets an empty label, so that labels and offers keep the same
        // positions.
        out.push_back(club != nullptr ? club->name : std::string{});
    }
    return out;
}

// Redraws the list first and then the details of the chosen row. If that row is past the offers or
// its club is unknown, the list is still up to date but the detail texts stay as they were.
void fill_offers(const Game& game, const SharedState& state, const DialogTemplate& d, View& view, std::uint64_t chosen) {
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr) return;
    const std::vector<JobOffer>& offers = human->job_offers;
    const std::vector<std::string> labels = offer_labels(offers, game);
    if (auto* options = screen::control_state<widget::Options>(d, view, kOfferChoice)) {
        // The control uses -1 for no selection; a row too large for the signed type becomes that
        // instead of an arbitrary negative number.
        options->selected = chosen > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                ? -1
                                : static_cast<std::int64_t>(chosen);
        // The flags may be fewer than the texts, and the loop below writes one for each text.
        options->disabled.resize(options->texts.size(), false);
        for (std::size_t k = 0; k < options->texts.size(); ++k) {
            // The loop runs over the control's rows, not the offers. A closed offer leaves its row
            // blank and disabled instead of moving the later ones up, so a row number remains an
            // index into the offers.
            const bool listed = k < offers.size() && offers[k].open;
            options->texts[k] = listed ? labels[k] : std::string{};
            options->disabled[k] = !listed;
        }
    }
    if (auto* actions = screen::control_state<widget::Options>(d, view, kOfferActions)) {
        if (actions->disabled.size() < 3) actions->disabled.resize(3, false);
        // The third action is blanked and switched off at each redraw, and no action stays marked
        // as selected.
        actions->disabled[2] = true;
        if (actions->texts.size() > 2) actions->texts[2].clear();
        actions->selected = -1;
    }
    if (chosen >= offers.size()) return;
    const JobOffer& offer = offers[chosen];
    const ClubEntry* club = jobs_club(game, offer);
    if (club == nullptr) return;
    const std::uint64_t main_country = state.game ? state.game->country : 0;
    view.set_text(d, kOfferTitle, fmt::format("{} ({})", club->name, jobs_league_name(game, offer, main_country)));
    for (std::size_t k = 0; k < 5; ++k) view.set_text(d, kOfferAmounts[k], amount_text(game, offer.club_terms[k]));
    view.set_text(d, 2049, jobs_role_text(game, offer.club_role));
    view.set_text(d, 2051, std::to_string(offer.offered_years));
    view.set_text(d, 2052, game.text(kTermsText));
    // Values 0 to 5 select texts 1040 to 1045; other values show a placeholder instead of an
    // unrelated text. The fan figure below works the same way with 0 to 6 and texts 1033 to 1039.
    view.set_text(d, 2053, club->figure_19 >= 0 && club->figure_19 < 6
                               ? game.text(static_cast<std::uint16_t>(1040 + club->figure_19))
                               : std::string("Vorstand???"));
    view.set_text(d, 2054, std::to_string(club->figure_21));
    view.set_text(d, 2055, club->figure_15 >= 0 && club->figure_15 < 7
                               ? game.text(static_cast<std::uint16_t>(1033 + club->figure_15))
                               : std::string("Fans???"));
    view.set_text(d, 2056, game.text(money_class_text(club->figure_13)));
    // Only the low three bits count here, so 11 is read as 3.
    const std::int64_t kind = club->figure_22 & 7;
    view.set_text(d, 2057, kind == 3 ? game.text(3658) : kind == 4 ? game.text(3657) : std::string("----"));
    view.set_text(d, 2060, std::string{});
    view.set_text(d, 2058, game.text(1517));
    view.set_text(d, 2059, game.text(2488));
}

// Writes both sides of the talks, the club's terms and the manager's demands, from the offer. It
// runs on opening and after each change, so handlers change the offer and leave the controls to
// this function.
void fill_talks(const Game& game, const DialogTemplate& d, View& view, const JobOffer& offer) {
    if (const ClubEntry* club = jobs_club(game, offer)) view.set_text(d, kTalksClub, club->name);
    view.set_text(d, kTalksLeague, jobs_league_name(game, offer, offer.nation_row));
    for (std::size_t k = 0; k < 5; ++k) {
        view.set_text(d, kClubAmounts[k], amount_text(game, offer.club_terms[k]));
        view.set_text(d, kDemandAmounts[k], amount_text(game, offer.demands[k]));
    }
    view.set_text(d, 2090, jobs_role_text(game, offer.club_role));
    view.set_text(d, 2079, jobs_role_text(game, offer.demanded_role));
    view.set_text(d, 2093, count_text(game, offer.offered_years));
    view.set_text(d, 2094, count_text(game, offer.demanded_years));
    view.set_text(d, 2095, jobs_yes_no(game, offer.club_option_a != 0));
    view.set_text(d, kDemandA, jobs_yes_no(game, offer.demanded_option_a != 0));
    view.set_text(d, 2097, jobs_yes_no(game, offer.club_option_b));
    view.set_text(d, kDemandB, jobs_yes_no(game, offer.demanded_option_b));
    view.set_text(d, 2099, game.text(kTermsText));
    view.set_text(d, 2100, game.text(kTermsText));
    for (const std::uint16_t id : {kDemandA, kDemandB}) {
        // The two yes/no demands are plain texts; being clickable is what lets a click on them
        // reach the toggles in event().
        if (auto* text = screen::control_state<widget::Text>(d, view, id)) text->clickable = true;
    }
    if (auto* options = screen::control_state<widget::Options>(d, view, kTalksChoice)) options->selected = -1;
    // The demands live in the offer; the spins only report steps and must never clamp them.
    for (auto& state : view.states) {
        if (auto* spin = state.as<widget::Spin>()) {
            spin->min = std::numeric_limits<std::int32_t>::min();
            spin->max = std::numeric_limits<std::int32_t>::max();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Dialog 99

std::span<const std::uint16_t> OffersScreen::dialogs() const { return kOffersDialogs; }

void OffersScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.reset_anims(d);
    const auto* job = std::get_if<args::Job>(&args);
    // Without a job argument the first row is chosen.
    chosen_ = job != nullptr ? job->row : 0;
    if (!context.state.game) return;
    fill_offers(context.game, context.state, d, view, chosen_);
    if (const auto i = screen::control_index(d, kOfferPicture)) {
        view.set_picture_at(*i, Picture{source::Graphic{kOfferPictureGraphic}, std::nullopt, false});
    }
}

Transition OffersScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (item->control >= d.controls.size()) return transition::Stay{};
        const auto id = d.controls[item->control].id;
        if (id == kOfferChoice) {
            chosen_ = item->item;
            if (context.state.game) fill_offers(context.game, context.state, d, view, chosen_);
        } else if (id == kOfferActions && item->item == 0) {
            // Answers with the row number alone; the caller has to look the offer up.
            return transition::Close{answer::Choice{chosen_}};
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Click>(event)) {
        // A click does not leave at once: it opens a question, whose answer arrives in returned().
        return transition::Open{CycleRequest{kQuestionDialog, args::Text{kLeaveQuestionText}}};
    }
    return transition::Stay{};
}

// A yes to the question gives the search up; any other answer keeps the list.
Transition OffersScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    if (std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// Dialog 103

std::span<const std::uint16_t> TalksScreen::dialogs() const { return kTalksDialogs; }

// Looks the offer up anew on each call and returns null when the game, the manager or the row is
// absent. The pointer is for use within one call, as a change to the list could move its elements.
JobOffer* TalksScreen::offer(ScreenContext& context) const {
    if (!context.state.game) return nullptr;
    std::vector<JobOffer>* offers = jobs_list(context.state);
    return offers != nullptr && row_ < offers->size() ? &(*offers)[row_] : nullptr;
}

void TalksScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.reset_anims(d);
    const auto* job = std::get_if<args::Job>(&args);
    row_ = job != nullptr ? job->row : 0;
    time_ = 0;
    meter_active_ = false;
    first_talks_ = false;
    JobOffer* o = offer(context);
    if (o == nullptr) return;
    // The ceilings are set once, at three times the club's terms, and stay in the offer, so
    // opening the talks again does not move them. A term of 200,000 allows a demand of up to
    // 600,000.
    if (!o->ceilings) {
        JobTerms ceilings{};
        for (std::size_t k = 0; k < 5; ++k) ceilings[k] = jobs_saturating_mul(o->club_terms[k], 3);
        o->ceilings = ceilings;
    }
    o->demanded_years = std::max(o->demanded_years, 1);
    // Read once on opening and passed unchanged to each round of this visit.
    first_talks_ = o->rounds == 0;
    meter_target_ = meter_frame(o->annoyance);
    // On opening the meter jumps straight to the present mood; only a round makes it walk.
    jobs_set_meter(d, view, meter_target_);
    if (const auto i = screen::control_index(d, kTalksCrest)) {
        view.set_picture_at(*i, jobs_crest(context.game, context.state.world ? &*context.state.world : nullptr, *o));
    }
    fill_talks(context.game, d, view, *o);
}

Transition TalksScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto id_of = [&d](std::size_t control) -> std::optional<std::uint16_t> {
        // A control outside the template, or one without an id, gives no id and so matches none of
        // the comparisons below.
        return control < d.controls.size() ? d.controls[control].id : std::nullopt;
    };
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (id_of(item->control) != kTalksChoice) return transition::Stay{};
        // The second choice ends the talks with a done answer and needs no offer; the other items
        // play a round.
        if (item->item == 1) return transition::Close{answer::Done{}};
        JobOffer* o = offer(context);
        const auto& base = context.game.base();
        if (o == nullptr || !base) return transition::Stay{};
        const HumanManager* human = screen::current_human(context.state);
        const std::int64_t standing = human != nullptr ? std::int64_t{human->standing} : 0;
        // Three times the standing, worked out in 64 bits so that the product cannot overflow
        // before it is clamped: a standing of 40 gives 120.
        const auto strength = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            3 * standing, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        const ClubEntry* club = jobs_club(context.game, *o);
        const std::int64_t resistance = club != nullptr ? club->figure_19 : 0;
        // The round works on the offer in the shared state and draws from the game's own random
        // numbers, so playing it has a lasting effect. The annoyance is read afterwards to aim the
        // meter at the new mood.
        const bool broke_off =
            ::qz::jobs::negotiate_round(*o, base->rules.jobs, strength, resistance, first_talks_, context.state.game->rng);
        meter_target_ = meter_frame(o->annoyance);
        meter_active_ = true;
        // tick() goes on adding time while the meter rests; without this reset the saved-up time
        // would make it jump several frames at once.
        time_ = 0;
        fill_talks(context.game, d, view, *o);
        if (broke_off) return transition::Close{answer::Cancel{}};
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Click>(event)) return transition::Close{answer::Cancel{}};
    JobOffer* o = offer(context);
    if (o == nullptr) return transition::Stay{};
    if (const auto* step = std::get_if<ev::SpinStep>(&event)) {
        const auto id = id_of(step->control);
        if (!id) return transition::Stay{};
        // Direction 0 is a step down, any other a step up.
        const std::int64_t s = step->direction == 0 ? -1 : 1;
        const auto* spin = std::find(std::begin(kAmountSpins), std::end(kAmountSpins), *id);
        if (spin != std::end(kAmountSpins)) {
            const auto k = static_cast<std::size_t>(spin - std::begin(kAmountSpins));
            const std::int64_t unit = kAmountUnits[k];
            const std::int64_t ceiling = o->ceilings ? (*o->ceilings)[k] : std::numeric_limits<std::int64_t>::max();
            // The step is taken on the slider's scale: ceiling and demand are divided by the row's
            // unit and turned into positions, the position moves by one, and the result is turned
            // back into money. The size of a step in money therefore follows from that scale.
            const std::int64_t pmax = ::qz::jobs::amount_to_slider(ceiling / unit);
            const std::int64_t p = ::qz::jobs::amount_to_slider(o->demands[k] / unit);
            // The upper bound is held at 0 or more because clamp needs its limits in order; a
            // negative ceiling position would break that.
            const std::int64_t next = std::clamp<std::int64_t>(p + s, 0, std::max<std::int64_t>(pmax, 0));
            o->demands[k] = jobs_saturating_mul(::qz::jobs::slider_to_amount(next), unit);
        } else if (*id == kRoleSpin) {
            const auto& base = context.game.base();
            if (base) {
                // The next role comes from a rule table for each direction, not from adding one. A
                // role past the end of the table stays as it is.
                const auto& table = s > 0 ? base->rules.jobs.role_up : base->rules.jobs.role_down;
                const std::size_t at = static_cast<std::size_t>(std::min<std::uint64_t>(o->demanded_role, 11));
                if (at < table.size()) o->demanded_role = table[at];
            }
        } else if (*id == kYearsSpin) {
            // The spin moves between 0 and 5 years, although opening the talks lifts a lower
            // demand to 1.
            o->demanded_years = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{o->demanded_years} + s, 0, 5));
        } else {
            return transition::Stay{};
        }
        fill_talks(context.game, d, view, *o);
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::ControlClick>(&event)) {
        const auto id = id_of(click->control);
        // This option is a number, not a flag: any value other than 0 goes back to 0, and 0
        // becomes 1.
        if (id == kDemandA) o->demanded_option_a = o->demanded_option_a == 0 ? 1 : 0;
        else if (id == kDemandB) o->demanded_option_b = !o->demanded_option_b;
        else return transition::Stay{};
        fill_talks(context.game, d, view, *o);
    }
    return transition::Stay{};
}

Transition TalksScreen::tick(ScreenContext& context, View& view, float dt) {
    time_ += dt;
    auto* meter = screen::control_state<widget::Anim>(context.dialog_template, view, kMoodMeter);
    // Takes as many whole steps as the elapsed time holds and carries the rest over: a time of two
    // and a half steps moves up to two frames and keeps the half.
    while (meter_active_ && time_ >= kMeterStep) {
        time_ -= kMeterStep;
        if (meter == nullptr) {
            meter_active_ = false;
            break;
        }
        // Moves one frame toward the target from either side and stops exactly on it, so a later
        // tick does not move it until the next round.
        if (meter->current < meter_target_) ++meter->current;
        else if (meter->current > meter_target_ && meter->current > 0) --meter->current;
        if (meter->current == meter_target_) meter_active_ = false;
    }
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// Dialogs 102 and 104

std::span<const std::uint16_t> FailedScreen::dialogs() const { return kFailedDialogs; }

void FailedScreen::open(ScreenContext& context, View& view, const DialogArgs&) { view.reset_anims(context.dialog_template); }

Transition FailedScreen::event(ScreenContext&, View&, const UiEvent& event, bool) { return screen::close_on_click(event); }

std::span<const std::uint16_t> WelcomeScreen::dialogs() const { return kWelcomeDialogs; }

void WelcomeScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.reset_anims(d);
    const HumanManager* human = screen::current_human(context.state);
    // Without a manager or a club the dialog keeps the text of its template.
    if (human == nullptr || human->has_club == 0) return;
    const std::string welcome = context.game.expand_text(context.game.text(kWelcomeTemplate),
                                                         static_cast<std::size_t>(human->country),
                                                         static_cast<std::size_t>(human->club));
    const auto i = screen::control_index(d, kWelcomeText);
    if (!i) return;
    // The welcome is put into the template's own text, which keeps its "%s", so the dialog can be
    // filled again at each opening.
    view.set_text_at(*i, screen::replace_first(d.controls[*i].text, "%s", welcome));
}

Transition WelcomeScreen::event(ScreenContext&, View&, const UiEvent& event, bool) { return screen::close_on_click(event); }

}  // namespace qz::screens::jobs
