#include "qz_screens/classic/skin.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/log.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace qz {
namespace {

std::shared_ptr<spdlog::logger> skin_log() { return logger("qz_screens::classic"); }

bool ends_with_tga(std::string_view name) { return name.size() >= 4 && name.substr(name.size() - 4) == ".tga"; }

}  // namespace

namespace classic {

using namespace bitmap;

const std::array<std::string_view, 26> kSkinBitmaps = {
    kArrowUp,          kArrowDown,         kArrowDownPressed,   kCheckHook,          kSpinUp,
    kSpinDown,         kSpinUpBrown,       kSpinDownBrown,      kThumbBlue,          kThumbRed,
    kThumbGreen,       kThumbYellow,       kTrackBlue,          kTrackRed,           kTrackGreen,
    kTrackYellow,      kTrackBlueAcross,   kTrackRedAcross,     kTrackGreenAcross,   kTrackYellowAcross,
    kThumbBlueAcross,  kThumbRedAcross,    kThumbGreenAcross,   kThumbYellowAcross,  kArrowLeft,
    kArrowRight,
};

const ScrollColours& colours_at(std::size_t index) {
    constexpr std::uint32_t grey = rgba(200, 200, 200);
    static const std::array<ScrollColours, 8> table{{
        {rgba(0, 0, 255), kTrackBlue, kThumbBlue, kTrackBlueAcross, kThumbBlueAcross},
        {rgba(255, 0, 0), kTrackRed, kThumbRed, kTrackRedAcross, kThumbRedAcross},
        {grey, kTrackBlue, kThumbRed, kTrackBlueAcross, kThumbRedAcross},
        {rgba(0, 255, 0), kTrackGreen, kThumbGreen, kTrackGreenAcross, kThumbGreenAcross},
        {rgba(255, 255, 0), kTrackYellow, kThumbYellow, kTrackYellowAcross, kThumbYellowAcross},
        {grey, kTrackRed, kThumbYellow, kTrackYellowAcross, kThumbYellowAcross},
        {grey, kTrackRed, kThumbYellow, kTrackYellowAcross, kThumbYellowAcross},
        {grey, kTrackRed, kThumbYellow, kTrackYellowAcross, kThumbYellowAcross},
    }};
    return table[std::min<std::size_t>(index, table.size() - 1)];
}

std::vector<Picture> collect_picture_controls(const View& view) {
    std::vector<Picture> out;
    for (const auto& state : view.states) {
        if (const auto* s = state.as<widget::Static>(); s && s->picture) out.push_back(*s->picture);
    }
    return out;
}

std::string describe(const Picture& picture) {
    const std::string source = std::visit(
        [](const auto& s) -> std::string {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, source::Graphic>) return fmt::format("Graphic({})", s.number);
            else if constexpr (std::is_same_v<T, source::File>) return fmt::format("File({:?})", s.path);
            else if constexpr (std::is_same_v<T, source::Archive>) return fmt::format("Archive({:?})", s.name);
            else if constexpr (std::is_same_v<T, source::Stadium>) return fmt::format("Stadium({})", fmt::join(s.look, ", "));
            else if constexpr (std::is_same_v<T, source::Painted>) return fmt::format("Drawn({})", s.drawn ? s.drawn->id : 0);
            else return fmt::format("Chart {{ values: [{}], size: ({}, {}), step: {} }}", fmt::join(s.values, ", "), s.width,
                                    s.height, s.step);
        },
        picture.source);
    const std::string part = picture.part ? fmt::format("Some(({}, {}, {}, {}))", picture.part->x, picture.part->y,
                                                        picture.part->width, picture.part->height)
                                          : "None";
    return fmt::format("Picture {{ source: {}, part: {}, black_clear: {} }}", source, part, picture.black_clear);
}

void load_pictures(ClassicSkin& skin, const Game& game, const rch::DialogTemplate& dialog_template, const View& view) {
    std::vector<std::pair<std::uint16_t, bool>> wanted;
    const std::size_t n = std::min(view.states.size(), dialog_template.controls.size());
    for (std::size_t i = 0; i < n; ++i) {
        const PictureNeeds needs = controls::pictures(view.states[i], dialog_template.controls[i]);
        for (std::uint16_t id : needs.ids) wanted.emplace_back(id, needs.keyed);
    }
    for (const auto& [control, id] : view.overlays) wanted.emplace_back(id, false);
    for (const auto& [id, keyed] : wanted) {
        if (skin.pictures.count(id)) continue;  // the first request decides whether it is keyed
        // The skin is topped up while the dialog is open: a graphic that cannot be loaded is
        // asked for again, but warned about once.
        auto picture = qz::pictures::shown_graphic(game, id, keyed, "qz_screens::classic");
        if (!picture) continue;
        skin.pictures.emplace(id, std::move(*picture));
    }
    load_sourced_pictures(skin, game, view);
}

void load_sourced_pictures(ClassicSkin& skin, const Game& game, const View& view) {
    const std::vector<Picture> shown = collect_picture_controls(view);
    std::erase_if(skin.rendered, [&](const auto& entry) {
        return std::find(shown.begin(), shown.end(), entry.first) == shown.end();
    });
    for (const auto& picture : shown) {
        if (skin.rendered_picture(picture)) continue;
        auto image = controls::render_picture(picture, game);
        if (image) {
            skin.rendered.emplace_back(picture, std::move(*image));
        } else {
            if (qz::pictures::first_failure(game, picture.source)) {
                skin_log()->warn("{}: {}", describe(picture), image.error().message);
            }
            // A failing picture is neither drawn nor tried again while it stays on the dialog.
            skin.rendered.emplace_back(picture, RgbaImage{1, 1, {0, 0, 0, 0}});
        }
    }
}

}  // namespace classic

ClassicSkin ClassicSkin::load(const Game& game, const rch::DialogTemplate& dialog_template, const View& view,
                              ClassicCanvas canvas) {
    ClassicSkin skin;
    skin.fonts = game.classic_fonts();
    for (const std::string_view name : classic::kSkinBitmaps) {
        auto picture = game.graphic_file(name);
        if (!picture) {
            skin_log()->warn("{}: {}", name, picture.error().message);
            continue;
        }
        if (!ends_with_tga(name)) pictures::apply_black_clear(*picture);
        skin.bitmaps.insert_or_assign(std::string(name), std::move(*picture));
    }
    skin.canvas = std::move(canvas);
    classic::load_pictures(skin, game, dialog_template, view);
    return skin;
}

const RgbaImage* ClassicSkin::picture(std::uint16_t id) const {
    auto it = pictures.find(id);
    return it == pictures.end() ? nullptr : &it->second;
}

const RgbaImage* ClassicSkin::bitmap(std::string_view name) const {
    auto it = bitmaps.find(name);
    return it == bitmaps.end() ? nullptr : &it->second;
}

const RgbaImage* ClassicSkin::rendered_picture(const Picture& picture) const {
    for (const auto& [key, image] : rendered) {
        if (key == picture) return &image;
    }
    return nullptr;
}

}  // namespace qz
