/*
 * Gives the application state its log name; the return after the switch covers values outside the
 * enumerators.
 */
#include "app/screen.hpp"

#include <fmt/format.h>

namespace brenlow_3_1 {

std::string Screen::debug() const {
    switch (kind) {
        case Kind::Intro: return "Intro";
        case Kind::Starting: return "Starting";
        case Kind::Dialog: return fmt::format("Dialog({})", dialog);
    }
    return "Dialog";
}

}  // namespace brenlow_3_1
