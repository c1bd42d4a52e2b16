/*
 * Builds the five calendar dialogs out of two classic ones and drives whichever is open.
 * patch_dialogs() must have run on the dialog map first, because the screen later finds its
 * controls by the ids and the order laid down there. Opening stores the day in day_, hides the
 * markers and fills the panels; each message uncovers markers by the days passed since then and
 * fills the panels again. tick() adds up timer_ and closes the dialog with Done when the wait is
 * over. Panel k belongs to the k-th manager with a club.
 */
#include "qz_screens/screens/office/calendar.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::calendar {
namespace {

// The position in this array is also the number of panels and indexes kBackgrounds and
// panel_tops() too, so the three must stay in step: dialog 1003 takes background 2800 and panels
// at 30, 162 and 294.
constexpr std::array<std::uint16_t, 5> kDialogs = {1000, 1001, 1002, 1003, 1004};
constexpr std::array<std::uint16_t, 5> kBackgrounds = {2835, 2798, 2799, 2800, 2801};
constexpr float kPanelLeft = 128;
constexpr std::uint16_t kFramePicture = 5811;
constexpr std::uint16_t kNote = 5844;
constexpr std::uint16_t kMarkerGraphic = 1385;
constexpr std::uint16_t kFrameGraphic = 1522;
constexpr std::uint16_t kHomeText = 2843;
constexpr std::uint16_t kAwayText = 2844;
constexpr std::uint16_t kCountCaption = 5008;
// A league match further ahead than this many days is not shown.
constexpr std::uint64_t kFixtureHorizon = 63;
constexpr std::int32_t kChartStep = 6;

// Top edges of the panels in the dialog with k panels. The span points into a static table, so it
// stays valid after the return; k is not checked and must be 0 to 4.
std::span<const float> panel_tops(std::size_t k) {
    static const std::vector<std::vector<float>> tops = {
        {}, {162}, {125, 257}, {30, 162, 294}, {24, 120, 216, 312}};
    return tops[k];
}

// The index of the k-th control with the id, counted from the start.
std::optional<std::size_t> nth_with_id(const DialogTemplate& d, std::uint16_t id, std::size_t k) {
    // k counts down at each match: with the id at controls 3, 8 and 12, k = 1 gives 8. Callers use
    // the result as an index into view.states as well, which relies on the states having the order
    // of the template's controls.
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        if (d.controls[i].id != id) continue;
        if (k == 0) return i;
        --k;
    }
    return std::nullopt;
}

void set_nth_text(View& view, const DialogTemplate& d, std::uint16_t id, std::size_t k, std::string text) {
    if (const auto i = nth_with_id(d, id, k)) view.set_text_at(*i, std::move(text));
}

void set_nth_picture(View& view, const DialogTemplate& d, std::uint16_t id, std::size_t k,
                     std::optional<Picture> picture) {
    const auto i = nth_with_id(d, id, k);
    // An absent occurrence or a control of another kind is passed over silently, so a panel may
    // lack some of the controls. An empty picture clears the one shown before.
    if (!i || *i >= view.states.size()) return;
    if (auto* s = view.states[*i].as<widget::Static>()) s->picture = std::move(picture);
}

// The club's name from the base data; empty where it holds no such club.
std::string base_club_name(const Game& game, std::uint64_t country, std::uint64_t club) {
    return screen::base_club_name(game, country, club).value_or(std::string());
}

// Length of a side in whole pixels, fraction cut off. A reversed or empty side gives 0, as a
// negative float must not be converted to an unsigned number.
std::uint32_t extent(float from, float to) {
    const float size = to - from;
    return size > 0 ? static_cast<std::uint32_t>(size) : 0;
}

// Fills one caption and its chart in panel k. The caption gets the newest value that is not 0:
// {40, 55, 0, 0} adds "55", while an empty or all-zero series leaves the caption alone.
void fill_series(View& view, const DialogTemplate& d, std::size_t k, std::uint16_t caption_id,
                 std::uint16_t chart_id, std::vector<std::uint8_t> values) {
    if (const auto i = nth_with_id(d, caption_id, k)) {
        // Starts from the template's text, not from the text on view, so that repeated refreshes
        // do not pile up numbers.
        std::string text = d.controls[*i].text;
        const auto last = std::find_if(values.rbegin(), values.rend(), [](std::uint8_t v) { return v != 0; });
        if (last != values.rend()) text = fmt::format("{} {}", text, *last);
        view.set_text_at(*i, std::move(text));
    }
    if (const auto i = nth_with_id(d, chart_id, k)) {
        const rch::Rect& r = d.controls[*i].rect;
        // The values are moved away here, so the caption above has to be worked out first.
        source::Chart chart{std::move(values), extent(r.left, r.right), extent(r.top, r.bottom), kChartStep};
        set_nth_picture(view, d, chart_id, k, Picture{std::move(chart), std::nullopt, false});
    }
}

// The signed cast comes before the clamp, so a raw value with the top bit set counts as negative
// and gives 0, not 100.
std::uint8_t clamp_percent(std::uint32_t raw) {
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(static_cast<std::int32_t>(raw), 0, 100));
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    const auto frame = dialogs.find(2);
    const auto panel = dialogs.find(460);
    if (frame == dialogs.end() || panel == dialogs.end()) return;
    // Both are copied because the loop writes to the same map, and the sources must not depend on
    // what those writes do to it.
    const DialogTemplate base = frame->second;
    const DialogTemplate piece = panel->second;
    const float x0 = piece.frame ? piece.frame->left : 0;
    const float y0 = piece.frame ? piece.frame->top : 0;

    for (std::size_t k = 0; k < kDialogs.size(); ++k) {
        DialogTemplate d = base;
        d.background = kBackgrounds[k];
        for (const float top : panel_tops(k)) {
            for (DialogControl c : piece.controls) {
                // Moves the panel from its own frame's corner to its place here: with a frame left
                // of 10, a control at 15 lands at 133. The min and max below also put reversed
                // rectangles the right way round.
                const float dx = kPanelLeft - x0;
                const float dy = top - y0;
                const rch::Rect r = c.rect;
                c.rect = rch::Rect{std::min(r.left, r.right) + dx, std::min(r.top, r.bottom) + dy,
                                   std::max(r.left, r.right) + dx, std::max(r.top, r.bottom) + dy};
                // fill_series() draws the charts as pictures, and set_nth_picture() writes to
                // Static controls only.
                if (c.id == 5802 || c.id == 5803) c.kind.payload = rch::ControlKind::Static{};
                d.controls.push_back(std::move(c));
            }
        }
        for (std::size_t i = 0; i < kMarkers; ++i) {
            DialogControl marker;
            marker.kind.payload = rch::ControlKind::Static{};
            // Markers stand 63 apart and are 56 high, so the last one runs from 404 to 460.
            const float top = 26 + 63 * static_cast<float>(i);
            marker.rect = rch::Rect{0, top, 120, top + 56};
            marker.id = static_cast<std::uint16_t>(kFirstMarker + i);
            d.controls.push_back(std::move(marker));
        }
        dialogs[kDialogs[k]] = std::move(d);
    }
}

bool is_calendar_dialog(std::uint16_t dialog) { return dialog >= kFirstDialog && dialog <= kLastDialog; }

std::string fixture_line(const Game& game, bool home, std::uint64_t country, std::uint64_t club) {
    std::string text = game.text(home ? kHomeText : kAwayText);
    // Only the first "%s" is replaced; a text without one is returned unchanged.
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, base_club_name(game, country, club));
    }
    return text;
}

void fill_panels(View& view, const DialogTemplate& d, const Game& game, const GameState& state, const World* world) {
    std::string note;
    if (state.message_argument) note = fmt::format("{} {}", game.text(state.message_text), *state.message_argument);
    view.set_text(d, kNote, std::move(note));

    const BaseData* base = game.base().get();
    std::size_t k = 0;
    for (const HumanManager& human : state.humans) {
        // Skipped without raising k, so the panels stay filled without gaps when a manager between
        // two others has no club.
        if (human.has_club == 0) continue;
        const std::string club = base_club_name(game, human.country, human.club);

        std::optional<Fixture> fixture;
        // Without base data, or with a country outside its list, no match is looked up and the
        // panel shows the club's name alone.
        if (base != nullptr && human.country < base->data_files.countries.size()) {
            fixture = season::next_fixture_from_today(state, *base, base->calendar, human.country, human.club);
        }
        // The limit itself is excluded: on day 100 a match on day 162 is shown and one on day 163
        // is not.
        if (fixture && fixture->day < state.day + kFixtureHorizon) {
            const ClubKey own{human.country, human.club};
            const bool home = fixture->home == own;
            const ClubKey& other = home ? fixture->away : fixture->home;
            set_nth_text(view, d, 1020, k, fixture_line(game, home, human.country, human.club));
            set_nth_text(view, d, 1021, k, fixture_line(game, !home, other.first, other.second));
        } else {
            set_nth_text(view, d, 1020, k, club);
            // Cleared explicitly, since the panel may still hold the opponent from an earlier
            // fill.
            set_nth_text(view, d, 1021, k, {});
        }
        set_nth_text(view, d, 5824, k, fmt::format("{}%", human.standing));
        set_nth_text(view, d, 5825, k, {});
        set_nth_text(view, d, 5826, k, fmt::format("{} {} ({})", human.first_name, human.last_name, club));
        set_nth_text(view, d, 5827, k, game.text(kCountCaption));

        const auto entry = state.club_overviews.find(ClubKey{human.country, human.club});
        const ClubOverview* overview = entry == state.club_overviews.end() ? nullptr : &entry->second;
        set_nth_text(view, d, 5828, k, overview != nullptr ? thousands_text(overview->growth) : "0");
        std::vector<std::uint8_t> a;
        std::vector<std::uint8_t> b;
        if (overview != nullptr) {
            a.reserve(overview->history.size());
            b.reserve(overview->history.size());
            for (const auto& [first, second] : overview->history) {
                a.push_back(clamp_percent(first));
                b.push_back(clamp_percent(second));
            }
        }
        fill_series(view, d, k, 5959, 5802, std::move(a));
        fill_series(view, d, k, 5960, 5803, std::move(b));

        std::optional<Picture> crest;
        // The range check keeps the cast to 16 bits from turning a large club number into that of
        // another club.
        if (base != nullptr && human.club <= 0xFFFF) {
            if (auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, world, human.country,
                                              static_cast<std::uint16_t>(human.club))) {
                crest = Picture{source::File{std::move(*path)}, std::nullopt, true};
            }
        }
        set_nth_picture(view, d, 5801, k, std::move(crest));
        ++k;
    }
}

std::span<const std::uint16_t> CalendarScreen::dialogs() const { return kDialogs; }

void CalendarScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    timer_ = 0;
    if (!context.state.game) return;
    const DialogTemplate& d = context.dialog_template;
    day_ = context.state.game->day;
    if (const auto i = nth_with_id(d, kFramePicture, 0); i && *i < view.states.size()) {
        if (auto* s = view.states[*i].as<widget::Static>()) s->picture = Picture{source::Graphic{kFrameGraphic}, std::nullopt, false};
    }
    for (std::size_t m = 0; m < kMarkers; ++m) {
        const auto i = nth_with_id(d, static_cast<std::uint16_t>(kFirstMarker + m), 0);
        if (!i || *i >= view.states.size()) continue;
        if (auto* s = view.states[*i].as<widget::Static>()) {
            const auto y = static_cast<std::uint32_t>(63 * m);
            s->picture = Picture{source::Graphic{kMarkerGraphic}, PicturePart{0, y, 120, 56}, false};
            // Hidden until message() counts its day as passed. Marker m shows its own 120 x 56
            // part of the shared graphic, starting at 63 * m.
            view.states[*i].hidden = true;
        }
    }
    const World* world = context.state.world ? &*context.state.world : nullptr;
    fill_panels(view, d, context.game, *context.state.game, world);
    disable_filters::apply(view, d, disable_filters::Rule::Calendar, {});
}

bool CalendarScreen::message(ScreenContext& context, View& view, const DialogArgs&) {
    // Carries the overshoot into the next wait instead of dropping it: a timer at 0.35 goes on
    // from 0.05. A message that comes early starts from 0.
    timer_ = std::max(timer_ - kShowSeconds, 0.0f);
    if (!context.state.game) return true;
    const DialogTemplate& d = context.dialog_template;
    const std::uint64_t today = context.state.game->day;
    // The comparison keeps the unsigned subtraction from wrapping round. Three days after opening,
    // markers 9900 to 9902 are visible; more than seven days show all seven.
    const std::uint64_t passed = today > day_ ? today - day_ : 0;
    for (std::size_t m = 0; m < kMarkers && m < passed; ++m) {
        const auto i = nth_with_id(d, static_cast<std::uint16_t>(kFirstMarker + m), 0);
        if (i && *i < view.states.size()) view.states[*i].hidden = false;
    }
    const World* world = context.state.world ? &*context.state.world : nullptr;
    fill_panels(view, d, context.game, *context.state.game, world);
    return true;
}

Transition CalendarScreen::event(ScreenContext&, View&, const UiEvent& event, bool) { return screen::stay(event); }

Transition CalendarScreen::tick(ScreenContext& context, View&, float dt) {
    timer_ += dt;
    // Without a game the dialog does not close by itself.
    if (timer_ >= kShowSeconds && context.state.game) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::calendar
