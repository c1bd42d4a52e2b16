// The help of the classic installation: the topic file "Hilfe/brenlow3.rtf" (a subset of the
// Rich Text Format with the footnotes of Windows help) and the contents file
// "Hilfe/brenlow3.cnt".
//
// Reading never fails on content: unknown control words are ignored and damaged text gives
// what can be read from it. Only reading the two files can fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::help {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct TextRun {
    std::string text;
    std::optional<std::uint16_t> colour;  // a number of the colour table
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Underlined text; the hidden text right after it names the topic it leads to.
struct LinkRun {
    std::string label;
    std::string target;  // a topic's context; may be empty
    bool bold = false;

    friend bool operator==(const LinkRun&, const LinkRun&) = default;
};

// A bitmap shown in the text. The name comes from the help file as it is written: whoever opens
// the picture must accept it only as a plain file name (files::join_plain).
struct PictureRun {
    std::string file;

    friend bool operator==(const PictureRun&, const PictureRun&) = default;
};

struct ButtonRun {
    std::string target;  // a topic's context; may be empty

    friend bool operator==(const ButtonRun&, const ButtonRun&) = default;
};

struct TabRun {
    friend bool operator==(const TabRun&, const TabRun&) = default;
};

using HelpRun = std::variant<TextRun, LinkRun, PictureRun, ButtonRun, TabRun>;

enum Alignment : std::uint8_t { kLeft = 0, kJustified = 1, kRight = 2, kCentred = 3 };

// Indents and spacing as written in the file, in twips.
struct ParagraphFormat {
    std::int32_t left_indent = 0;
    std::int32_t right_indent = 0;
    std::int32_t first_indent = 0;
    std::int32_t space_before = 0;
    std::int32_t space_after = 0;
    std::uint8_t alignment = kLeft;

    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct HelpParagraph {
    std::vector<HelpRun> runs;
    ParagraphFormat format;

    friend bool operator==(const HelpParagraph&, const HelpParagraph&) = default;
};

struct HelpCell {
    std::vector<HelpParagraph> paragraphs;
    std::int32_t right_edge = 0;  // the cell's boundary as written; 0 when the row has too few

    friend bool operator==(const HelpCell&, const HelpCell&) = default;
};

// One row of a table.
struct HelpRow {
    std::vector<HelpCell> cells;
    std::int32_t left_edge = 0;
    std::int32_t cell_gap = 0;

    friend bool operator==(const HelpRow&, const HelpRow&) = default;
};

using HelpBlock = std::variant<HelpParagraph, HelpRow>;

struct HelpTopic {
    std::string context;  // how links, buttons and screens find the topic
    std::string title;
    std::vector<std::string> keywords;
    std::string browse;
    std::vector<HelpBlock> blocks;
};

struct HelpContentsEntry {
    std::uint8_t level = 0;
    std::string title;
    std::optional<std::string> target;

    friend bool operator==(const HelpContentsEntry&, const HelpContentsEntry&) = default;
};

struct HelpFile {
    std::vector<HelpTopic> topics;                // in file order; only topics with a context
    std::vector<std::optional<Rgb>> colours;      // entry n is colour number n of the table
    std::vector<HelpContentsEntry> contents;      // in file order

    // Reads "Hilfe/brenlow3.rtf" and "Hilfe/brenlow3.cnt" below the game folder. Only reading
    // them can fail; their errors are passed on as they are.
    static Result<HelpFile> load(const std::filesystem::path& game_dir);
    // Both files' bytes in memory; cannot fail.
    static HelpFile parse(std::span<const std::uint8_t> topic_file, std::span<const std::uint8_t> contents_file);

    // The position of the first topic whose context is exactly `context` (case counts).
    std::optional<std::size_t> topic_index(std::string_view context) const;
};

// The parts of the help on their own, for the screens' tests and the fuzzer.
std::vector<HelpTopic> parse_topics(std::string_view rtf);
std::vector<std::optional<Rgb>> parse_colour_table(std::string_view rtf);
std::vector<HelpContentsEntry> parse_contents(std::string_view text);

}  // namespace qz::help
