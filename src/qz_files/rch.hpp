// The V10 dialog file ("deb/MeineDialoge.rch"): every classic dialog with its size, title,
// identifier, background and controls, and the table of texts stored in front of the dialogs.
//
// Controls are found by a ten-byte signature alone and their kind-specific tails are read by
// fixed rules per kind; the few tails that have no fixed layout (the entries of an options
// control) are found by scanning. Malformed dialogs and controls are left out, not reported.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::rch {

// Left, top, right, bottom in the 640x480 coordinates of the classic screen.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct TabStop {
    std::uint8_t align = 255;  // 1 centred in `width`, 2 right-aligned in `width`, 255 none
    float width = 0;
    float position = 0;  // pixels from the control's left edge
    friend bool operator==(const TabStop&, const TabStop&) = default;
};

struct OptionItem {
    std::string text;
    Rect rect;
    std::array<float, 2> offset{};
    friend bool operator==(const OptionItem&, const OptionItem&) = default;
};

// What a control is, with what its kind carries. The index of the alternative in `Payload` is
// the kind's value (`Id`) that the users of the dialogs work with.
struct ControlKind {
    struct Text {};
    struct Button {
        std::uint16_t picture = 0;
        std::uint16_t hover_picture = 0;
    };
    struct List {
        std::vector<TabStop> tab_stops;
        std::vector<float> values;
        std::uint8_t row_height = 0;  // 0: the user's default
        std::uint8_t style = 0;
    };
    struct Static {};
    struct Anim {};
    struct Spin {
        std::uint16_t colour = 0;
        std::uint16_t style = 0;
    };
    struct Slider {
        std::uint16_t colour = 0;
        std::uint16_t style = 0;
    };
    struct TabText {
        std::vector<TabStop> tab_stops;
    };
    struct Edit {
        std::uint16_t max_length = 1;  // 1 to 64
    };
    struct Options {
        std::vector<OptionItem> items;
        std::uint16_t picture = 0;
        std::uint16_t flags = 0;
        Rgb colour;
        Rgb selected_colour;
        Rgb third_colour;
    };
    struct Check {
        bool drawn_tick = false;
    };
    struct Combo {
        std::vector<TabStop> tab_stops;
        std::uint16_t drop_height = 100;
        std::uint8_t style = 0;
    };
    struct StateButton {
        std::vector<std::uint16_t> pictures;  // 1 to 8
        bool black_clear = false;
    };
    struct PressButton {
        std::uint16_t picture = 0;
        std::uint16_t hover_picture = 0;
    };
    // The next four and `Table` never come from the file; the dialog patches make them.
    struct PopupList {};
    struct Tip {};
    struct Image {};
    struct Bar {
        // Per part its two corner points, relative to the control's top-left corner.
        std::vector<std::array<std::array<float, 2>, 2>> parts;
    };
    struct Paint {};
    struct Table {};
    struct Fader {
        std::uint16_t picture = 0;
        bool vertical = false;
    };
    struct Unknown {};  // drawn as nothing

    enum class Id : std::uint8_t {
        Text, Button, List, Static, Anim, Spin, Slider, TabText, Edit, Options, Check,
        Combo, StateButton, PressButton, PopupList, Tip, Image, Bar, Paint, Table, Fader, Unknown,
    };

    using Payload = std::variant<Text, Button, List, Static, Anim, Spin, Slider, TabText, Edit,
                                 Options, Check, Combo, StateButton, PressButton, PopupList, Tip,
                                 Image, Bar, Paint, Table, Fader, Unknown>;

    Payload payload;

    Id id() const { return static_cast<Id>(payload.index()); }
    template <typename T> T* get() { return std::get_if<T>(&payload); }
    template <typename T> const T* get() const { return std::get_if<T>(&payload); }
};

struct DialogControl {
    std::string text;  // the caption; empty for the editor's default captions
    ControlKind kind;
    Rect rect;
    std::optional<std::uint16_t> id;
    std::uint8_t align = 0;  // 0 left, 1 centred, 2 right
    std::uint8_t font = 0;   // Text and TabText: 0 to 5
    Rgb colour;              // Text only
};

struct DialogTemplate {
    std::string title;
    std::string identifier;  // with its "IDD_" or "DLG_" prefix
    std::vector<DialogControl> controls;
    std::optional<Rect> frame;  // present only when the dialog was centred on the screen
    std::uint16_t background = 0;
    std::uint32_t extra = 0;
};

using DialogMap = std::map<std::uint16_t, DialogTemplate>;
using StringTable = std::map<std::uint16_t, std::string>;

struct DialogFile {
    // Every dialog of the file by dialog number. Reads the whole file first; its read error is
    // returned as it is, format errors carry no path.
    static Result<DialogMap> open(const std::filesystem::path& path);
    // The same from the file's bytes.
    static Result<DialogMap> parse(std::span<const std::uint8_t> file);
};

// The texts in front of the dialog records, by text number.
Result<StringTable> read_string_table(const std::filesystem::path& path);
Result<StringTable> parse_string_table(std::span<const std::uint8_t> file);

// The steps of the dialog reader, each on the bytes it is given (a record, a control or a
// kind tail), with offsets relative to them.

// A text's bytes up to a zero byte, and the position after that zero byte.
struct CStr {
    std::span<const std::uint8_t> bytes;
    std::size_t next = 0;
};
// None when no zero byte follows inside the data (or `pos` is past the end).
std::optional<CStr> read_cstr(std::span<const std::uint8_t> data, std::size_t pos);
std::uint32_t u32_or_zero(std::span<const std::uint8_t> data, std::size_t pos);

// The signature k 00 k 00 CD CD 00 00 00 00 with k from 1 to 31, at `n` of a record.
bool is_control_start(std::span<const std::uint8_t> record, std::size_t n);
// Every signature position n with from <= n < to, in increasing order.
std::vector<std::size_t> control_starts(std::span<const std::uint8_t> record, std::size_t from,
                                        std::size_t to);
// Each control runs from its start to the next start (the last to the record's end); the
// controls that do not parse are left out.
std::vector<DialogControl> read_controls(std::span<const std::uint8_t> record,
                                         std::span<const std::size_t> starts);
std::optional<DialogControl> read_control(std::span<const std::uint8_t> control);

std::vector<TabStop> read_tab_stops(std::span<const std::uint8_t> tail, std::size_t count_at,
                                    std::size_t first_at);
// The u16 words from `from` on, at most `max_count`, up to the first zero or the tail's end.
std::vector<float> read_nonzero_words(std::span<const std::uint8_t> tail, std::size_t from,
                                      std::size_t max_count);
std::vector<std::uint16_t> read_state_pictures(std::span<const std::uint8_t> tail, std::size_t count);
std::vector<OptionItem> read_option_items(std::span<const std::uint8_t> tail, std::size_t count);

}  // namespace qz::rch
