/*
 * Builds the help topic file and contents file as UTF-8 strings and turns each into Windows-1252
 * bytes in one last step. Topic bodies go in as raw RTF, so plain text meant for a body goes
 * through rtf_text first, or its braces would open and close groups. The folder writer takes the
 * finished bytes and does no encoding of its own.
 */
#include "support/help_writer.hpp"

#include <fmt/format.h>

#include "qz_files/text.hpp"
#include "support/scratch.hpp"

namespace qz::testkit {
namespace {

std::vector<std::uint8_t> as_cp1252(const std::string& text) { return encode_windows_1252(text); }

void footnote(std::string& out, char mark, const std::string& text) {
    if (text.empty()) return;
    // Doubled braces are how fmt writes single ones; the mark appears twice, once in the body and
    // once inside the note.
    out += fmt::format("{{\\super {0}}}{{\\footnote {{\\super {0}}} {1}}}\n", mark, text);
}

}  // namespace

std::vector<std::uint8_t> write_help_rtf(const HelpPlan& plan) {
    std::string out = "{\\rtf1\\ansi\\deff0\n{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\n";
    out += "{\\colortbl;";
    for (const auto& c : plan.colours) out += fmt::format("\\red{}\\green{}\\blue{};", c[0], c[1], c[2]);
    out += "}\n{\\info{\\title Hilfe}{\\author Test}}\n";
    for (std::size_t i = 0; i < plan.topics.size(); ++i) {
        const auto& t = plan.topics[i];
        if (i > 0) out += "\\page\n";
        footnote(out, '#', t.context);
        footnote(out, '$', t.title);
        if (!t.keywords.empty()) {
            std::string k;
            // Each keyword ends in a semicolon, the last one too: Tor and Elf give "Tor;Elf;".
            for (const auto& w : t.keywords) k += w + ";";
            footnote(out, 'K', k);
        }
        footnote(out, '+', t.browse);
        out += t.body;
        out += "\n";
    }
    out += "}\n";
    return as_cp1252(out);
}

std::string rtf_text(std::string_view utf8) {
    std::string out;
    // Encoding first makes each character one byte, so two hex digits are enough: ä is byte E4 and
    // becomes \'e4. The result is plain ASCII, which the later encoding of the whole file leaves
    // unchanged.
    for (std::uint8_t b : encode_windows_1252(utf8)) {
        if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b >= 0x80) {
            out += fmt::format("\\'{:02x}", b);
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::vector<std::uint8_t> write_help_cnt(const std::vector<HelpContentsLine>& lines) {
    std::string out = ":Base brenlow3.hlp\r\n:Title BRENLOW 3 Hilfe\r\n";
    for (const auto& l : lines) {
        out += fmt::format("{} {}", l.level, l.title);
        if (l.target) out += "=" + *l.target;
        out += "\r\n";
    }
    return as_cp1252(out);
}

std::filesystem::path write_help_folder(const ScratchDir& dir, const std::vector<std::uint8_t>& rtf,
                                        const std::vector<std::uint8_t>& cnt) {
    dir.write("Hilfe/brenlow3.rtf", rtf);
    dir.write("Hilfe/brenlow3.cnt", cnt);
    return dir.path();
}

}  // namespace qz::testkit
