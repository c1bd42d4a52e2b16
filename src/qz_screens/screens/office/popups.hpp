// The two message pop-ups: the question pop-up 384 (a message, an animated picture and a yes
// button; it answers yes or no) and the notice pop-up 380 (a caption, a message and three
// animations; any click closes it). What they show is built from the request's arguments when
// they open; neither keeps state. Classic texts are filled by our own placeholder code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::popups {

inline constexpr std::uint16_t kQuestionDialog = 384;
inline constexpr std::uint16_t kNoticeDialog = 380;
inline constexpr std::uint16_t kQuestionText = 4738;
inline constexpr std::uint16_t kQuestionAnim = 4740;
inline constexpr std::uint16_t kYesButton = 4741;
inline constexpr std::uint16_t kNoticeCaption = 9924;
inline constexpr std::uint16_t kNoticeText = 4730;

// Which pop-up builds a message for the request's arguments.
enum class Popup : std::uint8_t { Question, Notice };

// The message text of a request, or none when the pop-up does not show that kind of request
// (the message control then keeps the text the dialog file gives it).
std::optional<std::string> message_text(const ScreenContext& context, const DialogArgs& args, Popup popup);

// A text filled with the texts of two message arguments (an argument of kind 0 is left out).
std::string args_text(const Game& game, std::uint16_t text_id, const finances::MessageArg& first,
                      const finances::MessageArg& second);

// A text with its first "%d" the number, expanded with the club phrases of row = the nation's
// position in the nation list (0 when absent) and the given column.
std::string nation_text(const ScreenContext& context, std::uint16_t text_id, std::uint16_t nation,
                        std::uint16_t column, std::int32_t number);

// Classic text 4456 with the date of 30 June of `year`, expanded with the club phrases of the
// main country's row and the given column.
std::string season_end_text(const ScreenContext& context, std::uint16_t column, std::int32_t year);

class QuestionPopup final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    // A click on the yes button answers `Done`, on any other control `Cancel`.
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class NoticePopup final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// The week overlay 381: closes itself 1.2 s after it opened while a game runs.
class WeekOverlayScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

private:
    float elapsed_ = 0;
};

}  // namespace qz::screens::popups
