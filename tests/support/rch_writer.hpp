// Writes V10 dialog files (".rch") and the resource headers (".rh") from values a test states.
// Texts are given as their Windows-1252 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz::testkit {

using RchBytes = std::vector<std::uint8_t>;

struct RchControl {
    std::uint8_t kind = 1;  // the file's kind byte
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::int32_t width = 10;
    std::int32_t height = 10;
    std::uint32_t style = 0;
    std::string caption = "Static";
    std::array<std::string, 3> skipped{};  // the three texts after the caption
    std::uint16_t id = 0xFFFF;
    std::string fifth;       // the text after the id
    std::size_t padding = 0;  // 0xCD bytes before the tail
    RchBytes tail;
};

struct RchDialog {
    std::uint16_t number = 0;
    std::uint32_t width = 640;
    std::uint32_t height = 480;
    std::string title;
    std::string identifier = "IDD_DIALOG";
    std::size_t padding = 2;  // 0xCD bytes after the identifier
    std::uint16_t background = 0;
    std::uint32_t extra = 0;
    std::vector<RchControl> controls;
    std::optional<RchBytes> raw;  // the record bytes as they are, in place of the fields above
};

struct RchText {
    std::uint16_t number = 0;
    std::string text;
};

RchBytes rch_control(const RchControl& control);
RchBytes rch_record(const RchDialog& dialog);
// Header, index, string table (entries at even offsets), then the records in the order given.
RchBytes write_rch(const std::vector<RchDialog>& dialogs, const std::vector<RchText>& texts = {});

// Kind tails, laid out as the dialog editor writes them.
struct RchTabStop {
    std::uint16_t position = 0;  // pixels, below 0x4000
    std::uint8_t align = 255;    // 1 centred, 2 right, 255 none
    std::uint16_t width = 0;
};
struct RchOption {
    std::uint16_t x = 0, y = 0, width = 1, height = 1;
    std::int16_t offset_x = 0, offset_y = 0;
    std::string text;
    std::string second;
};

RchBytes text_tail(std::array<std::uint8_t, 3> colour, std::uint16_t font);
RchBytes button_tail(std::uint16_t picture, std::uint16_t hover, bool press);
RchBytes state_button_tail(const std::vector<std::uint16_t>& pictures, bool black_clear);
RchBytes list_tail(const std::vector<RchTabStop>& stops, const std::vector<std::uint16_t>& values,
                   std::uint8_t row_height, std::uint8_t style);
RchBytes combo_tail(const std::vector<RchTabStop>& stops, std::uint16_t drop_height, std::uint8_t style);
RchBytes slider_tail(std::uint16_t colour, std::uint16_t style);
RchBytes tab_text_tail(const std::vector<RchTabStop>& stops, std::uint16_t font);
RchBytes edit_tail(std::uint16_t max_length);
RchBytes options_tail(const std::vector<RchOption>& items, std::uint16_t picture, std::uint16_t flags,
                      std::array<std::array<std::uint8_t, 3>, 3> colours);
RchBytes fader_tail(std::uint16_t picture, bool vertical);
RchBytes check_tail(bool drawn_tick);
RchBytes press_button_tail(std::uint16_t picture, std::uint16_t hover);

// Resource headers: "#define NAME N" lines with "\r\n" ends; the text list puts each text on the
// following "//" line, the graphics list puts each path behind "//" on the same line.
std::string text_list_source(const std::vector<RchText>& texts);
std::string graphic_list_source(const std::vector<RchText>& paths);

}  // namespace qz::testkit
