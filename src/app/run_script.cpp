/*
 * Plays a test script without a window and turns the result into output and an exit code. The
 * script is read, checked as UTF-8 and parsed before anything is played; then the mode picks our
 * own game or the probe. Both branches leave their transcript and an optional failure in the same
 * two variables, so the reporting at the end is shared. A picture of the open dialogs is composed
 * from the finished run's host, then encoded in memory and written as one file.
 */
#include "app/run_script.hpp"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include <fmt/format.h>
#include <stb_image_write.h>

#include "qz_core/world/rng.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/script/original.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/script/runner.hpp"
#include "qz_screens/script/script.hpp"

namespace brenlow_3_1 {
namespace {

using qz::script::failure_text;

std::string shown(const std::filesystem::path& path) { return qz::files::display(path); }


// Drops the fraction towards zero: 12.7 gives 12 and -3.5 gives -3. NaN is caught first because
// clamping would let it through, and converting it or a value beyond the integer's range is
// undefined; the clamp keeps infinities and huge values at one thousand million either way.
std::int64_t truncated(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(v), -1.0e9f, 1.0e9f));
}

// Write callback for the stb encoders, with the output vector as `context`. An encoder may hand
// over a file in several pieces, so each is appended after the last.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Walks the stack from the bottom, with `carried` holding the picture so far. Each dialog is
// rendered onto its base, and the result becomes the background of the next one.
qz::Result<std::optional<qz::RgbaImage>> compose_picture(const qz::Game& game, const qz::ScreenHost& host) {
    std::optional<qz::ClassicCanvas> carried;
    for (const auto& open : host.stack()) {
        const auto* dialog_template = game.dialog(open.view.dialog);
        if (!dialog_template) return qz::not_found(fmt::format("no dialog {} to draw", open.view.dialog));
        qz::ClassicCanvas canvas = qz::classic::dialog_canvas(game, *dialog_template);
        qz::ClassicCanvas base;
        if (const auto& frame = dialog_template->frame) {
            // Moving out of `carried` leaves it spent, but nothing reads it again before the end
            // of this round gives it a new picture. The plain 640 × 480 ground serves only when
            // the framed dialog is the lowest on the stack.
            base = carried ? std::move(*carried) : qz::ClassicCanvas::filled(640, 480, qz::rgba(224, 222, 226, 255));
            base.blend(canvas.to_image(), truncated(frame->left), truncated(frame->top));
        } else {
            // Without a frame the dialog's own canvas is the whole base, so whatever was carried
            // from below is dropped.
            base = std::move(canvas);
        }
        const auto skin = qz::ClassicSkin::load(game, *dialog_template, open.view, std::move(base));
        carried = qz::classic::render_frame(skin, *dialog_template, open.view, false, 0.0f);
    }
    // Nothing was carried only when the stack was empty; this is a success without a picture, not
    // an error.
    if (!carried) return std::optional<qz::RgbaImage>();
    return std::optional<qz::RgbaImage>(carried->to_image());
}

qz::Result<void> save_picture(const qz::RgbaImage& picture, const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Lower case lets ".PNG" match ".png"; the cast to unsigned char is needed because tolower is
    // undefined for negative values.
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const int w = static_cast<int>(picture.width);
    const int h = static_cast<int>(picture.height);
    // The encoders trust the sizes they are given, so the buffer must hold exactly four bytes a
    // pixel: 2 × 3 pixels need 24. The product is taken in size_t because 65536 × 65536 × 4 does
    // not fit in 32 bits. The limit of 65536 a side also keeps the row length, `w * 4`, well
    // within an int.
    if (picture.width == 0 || picture.height == 0 || picture.width > 1u << 16 || picture.height > 1u << 16 ||
        picture.pixels.size() != std::size_t{picture.width} * picture.height * 4) {
        return qz::invalid_data("the picture is empty or too large to save");
    }
    std::vector<std::uint8_t> bytes;
    int written = 0;
    if (extension == ".png") {
        written = stbi_write_png_to_func(append_bytes, &bytes, w, h, 4, picture.pixels.data(), w * 4);
    } else if (extension == ".bmp") {
        written = stbi_write_bmp_to_func(append_bytes, &bytes, w, h, 4, picture.pixels.data());
    } else if (extension == ".tga") {
        written = stbi_write_tga_to_func(append_bytes, &bytes, w, h, 4, picture.pixels.data());
    } else {
        return qz::invalid_data(fmt::format("no picture format can be written for the extension \"{}\"", extension));
    }
    // The stb writers return 0 on failure. Checking before the write means a failed encoding does
    // not touch the file at `path`.
    if (!written) return qz::invalid_data("the picture could not be encoded");
    return qz::files::write_named_file(path, bytes);
}

int run_script(const qz::Game& game, const std::filesystem::path& script, ScriptMode mode,
               const std::optional<std::filesystem::path>& picture, const std::optional<std::filesystem::path>& draws) {
    return run_script(game, script, mode, picture, draws, ScriptStreams{std::cout, std::cerr},
                      qz::script::ClassicTimings{});
}

int run_script(const qz::Game& game, const std::filesystem::path& script, ScriptMode mode,
               const std::optional<std::filesystem::path>& picture, const std::optional<std::filesystem::path>& draws,
               ScriptStreams streams, const qz::script::ClassicTimings& timings) {
    auto& out = streams.out;
    auto& err = streams.err;
    auto bytes = qz::files::read_file(script);
    if (!bytes) {
        err << fmt::format("{}: {}\n", shown(script), bytes.error().message) << std::flush;
        return 1;
    }
    const std::string text(bytes->begin(), bytes->end());
    if (!qz::valid_utf8(text)) {
        err << fmt::format("{}: stream did not contain valid UTF-8\n", shown(script)) << std::flush;
        return 1;
    }
    auto parsed = qz::script::TestScript::parse(text);
    if (!parsed) {
        err << fmt::format("{}: {}\n", shown(script), failure_text(parsed.failure())) << std::flush;
        return 1;
    }

    std::vector<std::string> lines;
    qz::script::Outcome outcome;
    if (mode == ScriptMode::System) {
        // Recording is set before play begins, so that the run's draws are caught, and is switched
        // off when no record was asked for.
        qz::DrawLog::set_recording(draws.has_value());
        auto run = qz::script::play_on_system(game, parsed.value());
        outcome = run.outcome;
        lines = run.runner->lines();
        if (draws) {
            // The record and the picture are written even when the script failed, since `outcome`
            // is not looked at until the end. If writing either fails, the function returns 1 at
            // once, before the transcript is printed.
            const std::string record = qz::DrawLog::to_text(qz::DrawLog::take());
            auto written = qz::files::write_named_file(
                *draws, std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
            if (!written) {
                err << fmt::format("{}: {}\n", shown(*draws), written.error().message) << std::flush;
                return 1;
            }
        }
        if (picture) {
            auto composed = compose_picture(game, run.runner->host());
            if (!composed) {
                err << composed.error().message << "\n" << std::flush;
                return 1;
            }
            // With no dialog open at the end there is no picture; no file is written and the run
            // does not fail for it.
            if (*composed) {
                if (auto saved = save_picture(**composed, *picture); !saved) {
                    err << fmt::format("{}: {}\n", shown(*picture), saved.error().message) << std::flush;
                    return 1;
                }
            }
        }
    } else {
        // The probe modes use neither `draws` nor `picture`. A failed connection becomes the
        // outcome, with an empty transcript, and is reported like a failed script.
        const std::uint16_t port = qz::script::probe_port_from(std::getenv("QZPROBE_PORT"));
        auto probe = qz::script::Probe::connect(port, timings);
        if (!probe) {
            outcome = probe.failure();
        } else {
            auto run = qz::script::original::run(game, std::move(probe.value()), parsed.value(),
                                                 mode == ScriptMode::OriginalExplore, timings);
            outcome = run.outcome;
            lines = run.runner->lines;
        }  // the connection closes with the runner
    }

    // The transcript is printed and flushed before the failure message, so the lines that led up
    // to a failure are shown first.
    for (const auto& line : lines) out << line << "\n";
    out << std::flush;
    if (outcome) {
        err << fmt::format("{}: {}\n", shown(script), failure_text(*outcome)) << std::flush;
        return 1;
    }
    return 0;
}

}  // namespace brenlow_3_1
