// The drawing resources of one open dialog in the classic look: its canvas, the game's font set,
// the classic pictures its controls show (by graphic id), the skin bitmaps of the classic
// controls (by name) and the pictures of its Static controls rendered from their descriptions.
// Built when the dialog is entered and topped up while it stays open; the frame renderer and
// the control drawers only read it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

class Game;

struct ClassicSkin {
    ClassicCanvas canvas;
    std::shared_ptr<const ClassicFonts> fonts;
    std::unordered_map<std::uint16_t, RgbaImage> pictures;
    std::map<std::string, RgbaImage, std::less<>> bitmaps;
    // A dialog shows a handful of Static pictures: a short list compared by value.
    std::vector<std::pair<Picture, RgbaImage>> rendered;

    static ClassicSkin load(const Game& game, const rch::DialogTemplate& dialog_template, const View& view,
                            ClassicCanvas canvas);

    const RgbaImage* picture(std::uint16_t id) const;
    const RgbaImage* bitmap(std::string_view name) const;
    const RgbaImage* rendered_picture(const Picture& picture) const;
    const BitmapFont* first_font() const { return fonts ? fonts->first() : nullptr; }
};

namespace classic {

// The skin bitmaps of the classic controls, by the names they are loaded with.
extern const std::array<const char*, 26> kSkinBitmaps;

// Adds every graphic the dialog now needs to the picture cache, then brings the rendered
// pictures in line with the Static controls.
void load_pictures(ClassicSkin& skin, const Game& game, const rch::DialogTemplate& dialog_template, const View& view);
void load_sourced_pictures(ClassicSkin& skin, const Game& game, const View& view);

// The pictures of every Static state that holds one, hidden ones included, in control order.
std::vector<Picture> collect_picture_controls(const View& view);

// A picture in its structured debug form, for warnings.
std::string describe(const Picture& picture);

}  // namespace classic
}  // namespace qz
