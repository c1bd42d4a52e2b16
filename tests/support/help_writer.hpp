// Help files for tests: the topic file (RTF with the footnotes of Windows help) built from
// topics a test states, the contents file, and both placed in a game folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz::testkit {

class ScratchDir;

struct HelpTopicPlan {
    std::string context;  // each footnote is written only when its text is not empty
    std::string title;
    std::vector<std::string> keywords;
    std::string browse;
    std::string body;  // the topic's RTF as it stands (UTF-8; written as Windows-1252)
};

struct HelpPlan {
    std::vector<std::array<std::uint8_t, 3>> colours;  // after the usual empty first entry
    std::vector<HelpTopicPlan> topics;                  // separated by \page
};

// A header with a font table, the colour table and an info group, then the topics: each starts
// with its footnotes in the usual form ("{\super #}{\footnote {\super #} context}") followed by
// its body.
std::vector<std::uint8_t> write_help_rtf(const HelpPlan& plan);

// Text as RTF: backslash and braces escaped, characters above 127 as \'hh.
std::string rtf_text(std::string_view utf8);

struct HelpContentsLine {
    int level = 1;
    std::string title;
    std::optional<std::string> target;
};

// ":Base" and ":Title" directives, then one "level title[=target]" line per entry, CR LF each.
std::vector<std::uint8_t> write_help_cnt(const std::vector<HelpContentsLine>& lines);

// Writes "Hilfe/brenlow3.rtf" and "Hilfe/brenlow3.cnt" into the folder and returns the folder.
std::filesystem::path write_help_folder(const ScratchDir& dir, const std::vector<std::uint8_t>& rtf,
                                        const std::vector<std::uint8_t>& cnt);

}  // namespace qz::testkit
