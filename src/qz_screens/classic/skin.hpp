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
#include <string_view>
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

// The skin bitmaps of the classic controls, by the names they are loaded with. A .bmp loses its
// black to transparency; a .tga keeps its own alpha.
namespace bitmap {
inline constexpr std::string_view kArrowUp = "Pfeile/PfeilO1.bmp";
inline constexpr std::string_view kArrowDown = "Pfeile/PfeilU1.bmp";
inline constexpr std::string_view kArrowDownPressed = "Pfeile/PfeilU2.bmp";  // an open combo box's
inline constexpr std::string_view kArrowLeft = "Pfeile/PfeilL1.bmp";
inline constexpr std::string_view kArrowRight = "Pfeile/PfeilR1.bmp";
inline constexpr std::string_view kCheckHook = "CheckHacken.tga";
inline constexpr std::string_view kSpinUp = "Pfeile/ScPfO1.bmp";
inline constexpr std::string_view kSpinDown = "Pfeile/ScPfU1.bmp";
inline constexpr std::string_view kSpinUpBrown = "Pfeile/ScPfBraunO1.bmp";
inline constexpr std::string_view kSpinDownBrown = "Pfeile/ScPfBraunU1.bmp";
// Tall thumb strips, cut to length (vertical) or width (horizontal).
inline constexpr std::string_view kThumbBlue = "ScrGrossBlau.bmp";
inline constexpr std::string_view kThumbRed = "ScrGrossRot.bmp";
inline constexpr std::string_view kThumbGreen = "ScrGrossGruen.bmp";
inline constexpr std::string_view kThumbYellow = "ScrGrossGelb.bmp";
inline constexpr std::string_view kThumbBlueAcross = "ScrGrossBlauHori.bmp";
inline constexpr std::string_view kThumbRedAcross = "ScrGrossRotHori.bmp";
inline constexpr std::string_view kThumbGreenAcross = "ScrGrossGruenHori.bmp";
inline constexpr std::string_view kThumbYellowAcross = "ScrGrossGelbHori.bmp";
// Tracks: 13 px wide (vertical) or high (horizontal).
inline constexpr std::string_view kTrackBlue = "ScrBlauV.tga";
inline constexpr std::string_view kTrackRed = "ScrRotV.tga";
inline constexpr std::string_view kTrackGreen = "ScrGruenV.tga";
inline constexpr std::string_view kTrackYellow = "ScrGelbV.tga";
inline constexpr std::string_view kTrackBlueAcross = "ScrBlauH.tga";
inline constexpr std::string_view kTrackRedAcross = "ScrRotH.tga";
inline constexpr std::string_view kTrackGreenAcross = "ScrGruenH.tga";
inline constexpr std::string_view kTrackYellowAcross = "ScrGelbH.tga";
}  // namespace bitmap

// Every skin bitmap, loaded with the dialog.
extern const std::array<std::string_view, 26> kSkinBitmaps;

// What a colour index of the scroll columns picks: the selection colour of a list's rows and the
// skin bitmaps of the tracks and thumbs, vertical and across.
struct ScrollColours {
    std::uint32_t highlight;
    std::string_view track, thumb;
    std::string_view track_across, thumb_across;
};
// By colour index (a spin box's or slider's colour word); an index past 7 gives row 7.
const ScrollColours& colours_at(std::size_t index);
// By the style byte of a list or combo box: its bits 4-6.
inline const ScrollColours& scroll_colours(std::uint8_t style) { return colours_at((style >> 4) & 7); }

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
