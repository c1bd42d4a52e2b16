#include "app/dialog/layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "qz_screens/classic/frame.hpp"
#include "qz_screens/screens/office/calendar.hpp"

namespace brenlow_3_1::dialog::layout {
namespace {

using Kind = qz::rch::ControlKind::Id;

constexpr float kContentRight = 1840.0f;
constexpr float kMaxStretch = 3.4f;
// The title is the first text whose bottom is at most this (classic pixels).
constexpr float kTitleBottom = 62.0f;

qz::RectF normalised(float x0, float y0, float x1, float y1) {
    // std::min and std::max take the first value when they meet a NaN: a corner that is no
    // number gives way to the other one.
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

bool wide_margin(std::uint16_t dialog) {
    switch (dialog) {
        case 95: case 99: case 103: case 147: case 256: case 302:
            return false;
        default:
            return !qz::screens::calendar::is_calendar_dialog(dialog);
    }
}

// Blue, yellow or red: the heading colours of the classic backgrounds.
bool heading_colour(std::uint32_t pixel) {
    const int r = static_cast<int>(pixel & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>((pixel >> 16) & 0xFF);
    const bool blue = r <= 129 && b >= 151 && b - r >= 71;
    const bool yellow = r >= 181 && g >= 141 && b <= 109 && r - b >= 101;
    const bool red = r >= 181 && g <= 119 && b <= 99;
    return blue || yellow || red;
}

// The pixel bounds of a control's colour-test area: rows from 6 above its top, each bound cut
// to a whole pixel and clipped to the picture. Empty (x0 >= x1 or y0 >= y1) when nothing is left.
struct Area {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};
Area test_area(const qz::ClassicCanvas& base, const qz::rch::Rect& r) {
    const auto cut = [](double v, double hi) {
        if (!(v == v)) return std::int64_t{0};
        return static_cast<std::int64_t>(std::trunc(std::clamp(v, 0.0, hi)));
    };
    const double w = base.width, h = base.height;
    return {cut(r.left, w), cut(static_cast<double>(r.top) - 6.0, h), cut(r.right, w), cut(r.bottom, h)};
}

bool passes(std::int64_t count, const Area& area) {
    if (area.empty()) return false;
    const std::int64_t pixels = (area.x1 - area.x0) * (area.y1 - area.y0);
    return 6 * count > pixels;
}

// Running sums of the heading-coloured pixels: any area's count in four look-ups.
class ColourTable {
public:
    explicit ColourTable(const qz::ClassicCanvas& base) : w_(base.width + std::size_t{1}), sums_(w_ * (base.height + 1)) {
        for (std::uint32_t y = 0; y < base.height; ++y) {
            std::uint32_t row = 0;
            for (std::uint32_t x = 0; x < base.width; ++x) {
                row += heading_colour(base.at(x, y)) ? 1 : 0;
                sums_[(y + 1) * w_ + x + 1] = sums_[y * w_ + x + 1] + row;
            }
        }
    }
    std::int64_t count(const Area& a) const {
        if (a.empty()) return 0;
        const auto at = [&](std::int64_t x, std::int64_t y) {
            return static_cast<std::int64_t>(sums_[static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x)]);
        };
        return at(a.x1, a.y1) - at(a.x0, a.y1) - at(a.x1, a.y0) + at(a.x0, a.y0);
    }

private:
    std::size_t w_;
    std::vector<std::uint32_t> sums_;
};

bool is_kind(const qz::rch::DialogControl& c, Kind kind) { return c.kind.id() == kind; }

// A segment tree over members ordered by their top: the largest bottom and smallest left of the
// members inserted so far within a range of that order.
class Extremes {
public:
    explicit Extremes(std::size_t n) : size_(1) {
        while (size_ < n) size_ *= 2;
        bottom_.assign(2 * size_, -std::numeric_limits<float>::infinity());
        left_.assign(2 * size_, std::numeric_limits<float>::infinity());
    }
    void insert(std::size_t at, float bottom, float left) {
        std::size_t i = at + size_;
        bottom_[i] = std::max(bottom_[i], bottom);
        left_[i] = std::min(left_[i], left);
        for (i /= 2; i >= 1; i /= 2) {
            bottom_[i] = std::max(bottom_[2 * i], bottom_[2 * i + 1]);
            left_[i] = std::min(left_[2 * i], left_[2 * i + 1]);
        }
    }
    // Over positions [from, to).
    std::pair<float, float> query(std::size_t from, std::size_t to) const {
        float bottom = -std::numeric_limits<float>::infinity();
        float left = std::numeric_limits<float>::infinity();
        for (std::size_t lo = from + size_, hi = to + size_; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1) {
                bottom = std::max(bottom, bottom_[lo]);
                left = std::min(left, left_[lo]);
                ++lo;
            }
            if (hi & 1) {
                --hi;
                bottom = std::max(bottom, bottom_[hi]);
                left = std::min(left, left_[hi]);
            }
        }
        return {bottom, left};
    }

private:
    std::size_t size_;
    std::vector<float> bottom_, left_;
};

// Groups, one per heading in heading order. A heading's band runs from its bottom to the next
// heading top below that; its members are the controls (no picture buttons, no bars) whose top
// lies in the band and whose right edge lies right of the heading's left edge. Worked out by a
// sweep over the headings from the rightmost left edge, inserting members as their right edge
// comes into reach, so that a dialog of many controls costs n log n, not n².
std::vector<Group> find_groups(const qz::rch::DialogTemplate& t, const std::vector<std::size_t>& headings) {
    const auto& cs = t.controls;
    std::vector<float> heading_tops;
    for (const std::size_t h : headings)
        if (!std::isnan(cs[h].rect.top)) heading_tops.push_back(cs[h].rect.top);
    std::sort(heading_tops.begin(), heading_tops.end());

    // Members that can be in a band at all, ordered by top.
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (is_kind(cs[i], Kind::Button) || is_kind(cs[i], Kind::Bar)) continue;
        if (std::isnan(cs[i].rect.top) || std::isnan(cs[i].rect.right)) continue;
        members.push_back(i);
    }
    std::stable_sort(members.begin(), members.end(),
                     [&](std::size_t a, std::size_t b) { return cs[a].rect.top < cs[b].rect.top; });
    std::vector<float> tops(members.size());
    for (std::size_t p = 0; p < members.size(); ++p) tops[p] = cs[members[p]].rect.top;
    std::vector<std::size_t> by_right(members.size());
    std::iota(by_right.begin(), by_right.end(), std::size_t{0});
    std::stable_sort(by_right.begin(), by_right.end(), [&](std::size_t a, std::size_t b) {
        return cs[members[a]].rect.right > cs[members[b]].rect.right;
    });

    // Headings from the largest left edge down; a heading without a number there has no members.
    std::vector<std::size_t> order(headings.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto left_key = [&](std::size_t k) {
        const float l = cs[headings[k]].rect.left;
        return std::isnan(l) ? std::numeric_limits<float>::infinity() : l;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return left_key(a) > left_key(b); });

    std::vector<Group> groups(headings.size());
    Extremes extremes(members.size());
    std::size_t inserted = 0;
    for (const std::size_t k : order) {
        const auto& h = cs[headings[k]].rect;
        if (!std::isnan(h.left)) {
            while (inserted < by_right.size() && cs[members[by_right[inserted]]].rect.right > h.left) {
                const auto& m = cs[members[by_right[inserted]]].rect;
                extremes.insert(by_right[inserted], m.bottom, m.left);
                ++inserted;
            }
        }
        Group g{headings[k], h.bottom, h.left};
        if (!std::isnan(h.left) && !std::isnan(h.bottom)) {
            const auto next = std::upper_bound(heading_tops.begin(), heading_tops.end(), h.bottom);
            const float end = next == heading_tops.end() ? 480.0f : *next;
            const auto from = static_cast<std::size_t>(std::lower_bound(tops.begin(), tops.end(), h.bottom) - tops.begin());
            const auto to = static_cast<std::size_t>(std::lower_bound(tops.begin(), tops.end(), end) - tops.begin());
            if (from < to) {
                const auto [bottom, left] = extremes.query(from, to);
                g.bottom = std::max(g.bottom, bottom);
                g.x = std::min(g.x, left);
            }
        }
        groups[k] = g;
    }
    return groups;
}

// Prefix minima over positions that fill in over time (a Fenwick tree).
class PrefixMin {
public:
    explicit PrefixMin(std::size_t n) : tree_(n + 1, kNone) {}
    void lower(std::size_t at, std::size_t value) {
        for (std::size_t i = at + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] = std::min(tree_[i], value);
    }
    // The smallest value at positions [0, count).
    std::size_t below(std::size_t count) const {
        std::size_t best = kNone;
        for (std::size_t i = std::min(count, tree_.size() - 1); i > 0; i -= i & (~i + 1)) best = std::min(best, tree_[i]);
        return best;
    }
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

private:
    std::vector<std::size_t> tree_;
};

// For every spin box, the first text (in dialog order) whose right edge lies from 12 left of to 2
// right of the box's left edge and that overlaps it vertically. The texts are grouped by their
// right edge; the spin boxes are taken by their bottom edge, and the texts whose top lies above
// it come into play in turn; within a group the texts are ranked by their bottom edge, so "the
// first text reaching below the box's top" is a prefix minimum. A dialog of many controls thus
// costs n log n, not n².
std::vector<std::pair<std::size_t, std::size_t>> pair_spins(const qz::rch::DialogTemplate& t) {
    const auto& cs = t.controls;
    const auto number = [](const qz::rch::Rect& r) {
        return !std::isnan(r.left) && !std::isnan(r.top) && !std::isnan(r.right) && !std::isnan(r.bottom);
    };
    struct Text {
        std::size_t index;
        float right, top, bottom;
        std::size_t run = 0, rank = 0;
    };
    std::vector<Text> texts;
    for (std::size_t i = 0; i < cs.size(); ++i)
        if (is_kind(cs[i], Kind::Text) && number(cs[i].rect))
            texts.push_back({i, cs[i].rect.right, cs[i].rect.top, cs[i].rect.bottom});
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.right < b.right; });

    // Runs of equal right edges; within each, the bottoms from the lowest up.
    std::vector<float> run_rights;
    std::vector<std::size_t> run_start;
    std::vector<std::vector<float>> run_bottoms;
    for (std::size_t p = 0; p < texts.size(); ++p) {
        if (p == 0 || texts[p].right != texts[p - 1].right) {
            run_rights.push_back(texts[p].right);
            run_start.push_back(p);
        }
        texts[p].run = run_rights.size() - 1;
    }
    run_start.push_back(texts.size());
    std::vector<PrefixMin> firsts;
    for (std::size_t r = 0; r < run_rights.size(); ++r) {
        std::vector<std::size_t> order;
        for (std::size_t p = run_start[r]; p < run_start[r + 1]; ++p) order.push_back(p);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return texts[a].bottom > texts[b].bottom; });
        std::vector<float> bottoms;
        for (std::size_t k = 0; k < order.size(); ++k) {
            texts[order[k]].rank = k;
            bottoms.push_back(texts[order[k]].bottom);
        }
        run_bottoms.push_back(std::move(bottoms));
        firsts.emplace_back(order.size());
    }

    std::vector<std::size_t> spins;
    for (std::size_t i = 0; i < cs.size(); ++i)
        if (is_kind(cs[i], Kind::Spin) && number(cs[i].rect)) spins.push_back(i);
    std::stable_sort(spins.begin(), spins.end(), [&](std::size_t a, std::size_t b) { return cs[a].rect.bottom < cs[b].rect.bottom; });
    std::vector<std::size_t> by_top(texts.size());
    std::iota(by_top.begin(), by_top.end(), std::size_t{0});
    std::stable_sort(by_top.begin(), by_top.end(), [&](std::size_t a, std::size_t b) { return texts[a].top < texts[b].top; });

    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::size_t active = 0;
    for (const std::size_t s : spins) {
        const auto& sr = cs[s].rect;
        for (; active < by_top.size() && texts[by_top[active]].top < sr.bottom; ++active) {
            const Text& k = texts[by_top[active]];
            firsts[k.run].lower(k.rank, k.index);
        }
        std::size_t found = PrefixMin::kNone;
        const auto from = std::lower_bound(run_rights.begin(), run_rights.end(), sr.left - 12.0f) - run_rights.begin();
        const auto to = std::upper_bound(run_rights.begin(), run_rights.end(), sr.left + 2.0f) - run_rights.begin();
        for (auto r = static_cast<std::size_t>(from); r < static_cast<std::size_t>(to); ++r) {
            // The texts of this run whose bottom lies below the box's top come first in its ranks.
            const auto& bottoms = run_bottoms[r];
            const auto reaching = static_cast<std::size_t>(
                std::upper_bound(bottoms.begin(), bottoms.end(), sr.top, [](float top, float b) { return top >= b; }) -
                bottoms.begin());
            found = std::min(found, firsts[r].below(reaching));
        }
        if (found != PrefixMin::kNone) pairs.emplace_back(s, found);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace

qz::RectF Layout::map_rect(const qz::RectF& r) const {
    return normalised(r[0] * x_scale + x_offset, r[1] * kRowScale, r[2] * x_scale + x_offset, r[3] * kRowScale);
}

float map_x(const Layout& layout, const qz::rch::DialogControl& control, float x) {
    if (!layout.fixed && is_kind(control, Kind::Button)) return kCanvasWidth - (640.0f - x) * kRowScale;
    return x * layout.x_scale + layout.x_offset;
}

qz::RectF Layout::control_rect(const qz::rch::DialogControl& control) const {
    const auto& r = control.rect;
    return normalised(map_x(*this, control, r.left), r.top * kRowScale, map_x(*this, control, r.right),
                      r.bottom * kRowScale);
}

const SpinParts* Layout::spin_of(const qz::rch::DialogControl& control) const {
    if (!is_kind(control, Kind::Spin)) return nullptr;
    for (const SpinParts& s : spins)
        if (s.spin_rect == control.rect) return &s;
    return nullptr;
}

std::pair<qz::RectF, qz::RectF> Layout::halves(const qz::rch::DialogControl& control) const {
    if (const SpinParts* s = spin_of(control)) return {s->right, s->left};
    const qz::RectF r = control_rect(control);
    const float middle = (r[1] + r[3]) / 2.0f;
    return {{r[0], r[1], r[2], middle}, {r[0], middle, r[2], r[3]}};
}

std::pair<qz::RectF, qz::RectF> Layout::arrow_squares(const qz::rch::DialogControl& control) const {
    const qz::RectF r = control_rect(control);
    return {normalised(r[2] - 36.0f, r[1], r[2], r[1] + 36.0f), normalised(r[2] - 36.0f, r[3] - 36.0f, r[2], r[3])};
}

qz::RectF Layout::bar_item_rect(const qz::rch::DialogControl& control, std::size_t part) const {
    if (fixed) return map_rect(qz::view::part_rect(control, part));
    if (const auto* bar = control.kind.get<qz::rch::ControlKind::Bar>()) {
        const float n = static_cast<float>(std::max<std::size_t>(bar->parts.size(), 1));
        const float i = static_cast<float>(part);
        const float top = control.rect.top * kRowScale;
        return normalised(i * kCanvasWidth / n, std::min(top, kCanvasHeight), (i + 1.0f) * kCanvasWidth / n,
                          std::max(top, kCanvasHeight));
    }
    return control_rect(control);
}

bool passes_colour_test(const qz::ClassicCanvas& base, const qz::rch::Rect& rect) {
    const Area a = test_area(base, rect);
    std::int64_t count = 0;
    for (std::int64_t y = a.y0; y < a.y1; ++y)
        for (std::int64_t x = a.x0; x < a.x1; ++x)
            count += heading_colour(base.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))) ? 1 : 0;
    return passes(count, a);
}

Layout build_layout(std::uint16_t dialog, const qz::rch::DialogTemplate& t, const qz::ClassicCanvas& base) {
    Layout layout;
    layout.dialog = dialog;
    if (qz::classic::is_overlay_dialog(dialog) || t.frame) return layout;  // the classic placement

    const auto& cs = t.controls;
    const float margin = wide_margin(dialog) ? 840.0f : 80.0f;
    if (!qz::screens::calendar::is_calendar_dialog(dialog)) {
        for (std::size_t i = 0; i < cs.size(); ++i) {
            if (is_kind(cs[i], Kind::Text) && cs[i].rect.bottom <= kTitleBottom) {
                layout.title = i;
                break;
            }
        }
    }

    float x_min = std::numeric_limits<float>::infinity(), x_max = -std::numeric_limits<float>::infinity();
    bool any = false;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (layout.title == i || is_kind(cs[i], Kind::Button)) continue;
        x_min = std::min(x_min, cs[i].rect.left);
        x_max = std::max(x_max, cs[i].rect.right);
        any = true;
    }
    if (!any) {
        x_min = 0.0f;
        x_max = 640.0f;
    }
    const float w = x_max - x_min;
    layout.x_scale = std::min((kContentRight - margin) / std::max(w, 1.0f), kMaxStretch);
    layout.x_offset = (kContentRight - margin - w * layout.x_scale) / 2.0f + margin - x_min * layout.x_scale;
    layout.right = kContentRight;
    layout.fixed = false;

    // The heading test counts the pixels of each text's area: directly while the areas together
    // are smaller than the picture, else through a table of running sums made once.
    std::vector<std::pair<std::size_t, Area>> candidates;
    std::int64_t covered = 0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (!is_kind(cs[i], Kind::Text) || layout.title == i) continue;
        const Area area = test_area(base, cs[i].rect);
        if (area.empty()) continue;
        candidates.emplace_back(i, area);
        covered += (area.x1 - area.x0) * (area.y1 - area.y0);
    }
    std::optional<ColourTable> table;
    if (covered > std::int64_t{base.width} * base.height) table.emplace(base);
    std::vector<std::size_t> headings;
    for (const auto& [i, area] : candidates) {
        const bool heading = table ? passes(table->count(area), area) : passes_colour_test(base, cs[i].rect);
        if (heading) headings.push_back(i);
    }
    layout.groups = find_groups(t, headings);

    for (const auto& [s, k] : pair_spins(t)) {
        const auto& sr = cs[s].rect;
        const auto& kr = cs[k].rect;
        const float X0 = std::min(sr.left, kr.left) * layout.x_scale + layout.x_offset;
        const float X1 = std::max(sr.right, kr.right) * layout.x_scale + layout.x_offset;
        const float Y0 = std::min(sr.top, kr.top) * kRowScale;
        const float Y1 = std::max(sr.bottom, kr.bottom) * kRowScale;
        const float cx = (X0 + X1) / 2.0f, cy = (Y0 + Y1) / 2.0f;
        const float half = std::min(std::max(std::abs(kr.right - kr.left) * layout.x_scale, 76.0f), 152.0f) / 2.0f;
        SpinParts parts;
        parts.left = {cx - half - 48.0f, cy - 20.0f, cx - half - 8.0f, cy + 20.0f};
        parts.middle = {cx - half, cy - 20.0f, cx + half, cy + 20.0f};
        parts.right = {cx + half + 8.0f, cy - 20.0f, cx + half + 48.0f, cy + 20.0f};
        parts.spin = s;
        parts.label = k;
        parts.spin_rect = sr;
        layout.spins.push_back(parts);
    }
    return layout;
}

}  // namespace brenlow_3_1::dialog::layout
