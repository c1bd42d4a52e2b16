/*
 * Moves training programs or a yearly plan between the current manager's data and files in the
 * plan folder. Opening turns the request's two flags into direction and kind and lists the
 * matching files; a picked row or a typed name ends up in one edit field, and OK completes it,
 * resolves it to a path and hands it to save or load. Loading updates two copies that have to stay
 * alike, the HumanManager and the Manager record. A failure opens a notice instead of closing the
 * pop-up.
 */
#include "qz_screens/screens/office/plan_popup.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_files/files.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::popups {
namespace {

namespace plan_codec = ::qz::training;

constexpr std::array<std::uint16_t, 1> kDialogs = {kPlanDialog};
constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kCancelPicture = 1260;
constexpr std::uint16_t kNotice = 380;
constexpr std::size_t kWeeks = ::qz::training::kPlanEntryCount;
// Seconds from 1 January 1601 (the Windows file time's start) to 1 January 1970.
constexpr std::int64_t kEpochDifference = 11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

// Changes only A to Z, so the bytes of UTF-8 characters beyond ASCII pass unchanged and the result
// does not depend on the locale.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool ends_with_ignoring_case(std::string_view name, std::string_view ending) {
    return lower(name).ends_with(lower(ending));
}

// A file name as program text: bytes that are no UTF-8 become U+FFFD.
std::string lossy_text(std::string_view bytes) {
    if (valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    // next_utf8 moves pos forward itself, which is why the loop has no step of its own.
    for (std::size_t pos = 0; pos < bytes.size();) append_utf8(out, next_utf8(bytes, pos));
    return out;
}

std::uint64_t windows_time(std::filesystem::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
            system.time_since_epoch())
            .count();
    // One second after the start of 1970 gives (1 + 11644473600) * 10000000 = 116444736010000000.
    // A time before 1601 would be negative and wrap to a huge unsigned number, so it becomes 0.
    const std::int64_t since_1601 = ticks + kEpochDifference * kTicksPerSecond;
    return since_1601 < 0 ? 0 : static_cast<std::uint64_t>(since_1601);
}

using screen::current_human;
using screen::current_manager;

// `relative` inside the game directory as the directory spells it ("PLAN/X.ABC"), so that a
// plan is listed from, read from and written over the files the folder holds.
std::filesystem::path plan_path(const std::filesystem::path& game_dir, std::string_view relative) {
    auto found = files::path_ignoring_case(game_dir, relative);
    // A save under a new name finds no such file, so the path is then built from the spelling
    // given.
    return found ? std::move(*found) : game_dir / std::filesystem::path(std::string(relative));
}

// The file's bytes, read up to `limit` + 1 so that a file longer than a block is known as such
// without reading it whole.
std::optional<std::vector<std::uint8_t>> read_bounded(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(limit + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read with eof and fail but not bad, so only bad
    // counts as an error and gcount gives the real length.
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

enum class Decision : std::uint8_t { None, Ok, Cancel };

Decision decide(const DialogControl& control) {
    const auto* button = std::get_if<rch::ControlKind::Button>(&control.kind.payload);
    if (button == nullptr) return Decision::None;
    // The OK picture wins over any id, and id 1 wins over the cancel picture; a button without an
    // id is judged by its picture alone.
    if (button->picture == kOkPicture) return Decision::Ok;
    if (control.id) {
        if (control.id == 1) return Decision::Ok;
        if (button->picture == kCancelPicture || control.id == 2) return Decision::Cancel;
        return Decision::None;
    }
    return button->picture == kCancelPicture ? Decision::Cancel : Decision::None;
}

}  // namespace

std::uint16_t ending_text_id(std::uint8_t plan_kind) {
    // Flipping the lowest bit gives 3468 + 2 * 1 = 3470 for kind 0 and 3468 for kind 1, the only
    // two kinds open stores.
    return static_cast<std::uint16_t>(3468 + 2 * ((plan_kind ^ 1u) & 0xFFu));
}

std::vector<PlanFileEntry> list_plan_files(const std::filesystem::path& folder, std::string_view ending) {
    std::vector<PlanFileEntry> entries;
    std::error_code ec;
    // The error_code forms are used for the file system calls here, so a missing folder or a
    // failing step ends the list instead of throwing.
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return entries;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code entry_error;
        const auto time = it->last_write_time(entry_error);
        // A file that vanishes during the listing, or a link to nothing, loses only its own row.
        if (entry_error) continue;
        std::string name = lossy_text(it->path().filename().native());
        if (!ends_with_ignoring_case(name, ending)) continue;
        entries.push_back(PlanFileEntry{std::move(name), windows_time(time)});
    }
    std::sort(entries.begin(), entries.end(), [](const PlanFileEntry& a, const PlanFileEntry& b) {
        return a.name != b.name ? a.name < b.name : a.modified < b.modified;
    });
    return entries;
}

std::vector<std::string> date_text(std::span<const PlanFileEntry> entries) {
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const PlanFileEntry& entry : entries) {
        // The seconds are made signed before the subtraction, since a file from before 1970 gives
        // a negative result; 116444736010000000 comes back as 1.
        const std::time_t seconds =
            static_cast<std::time_t>(static_cast<std::int64_t>(entry.modified / kTicksPerSecond) - kEpochDifference);
        std::tm local{};
        // Stands in when the time cannot be converted and keeps both tabs, so the row still has
        // its three columns.
        std::string when = "\t\t";
        if (localtime_r(&seconds, &local) != nullptr) {
            // localtime_r counts months from 0 and years from 1900: day 5, month 2, year 99 at
            // 7:04 is printed as 05.03.1999 and 07:04.
            when = fmt::format("\t{:02}.{:02}.{:04}\t{:02}:{:02}", local.tm_mday, local.tm_mon + 1,
                               local.tm_year + 1900, local.tm_hour, local.tm_min);
        }
        rows.push_back(entry.name + when);
    }
    return rows;
}

std::string completed_name(std::string typed, std::string_view ending) {
    if (!ends_with_ignoring_case(typed, ending)) typed += ending;
    return typed;
}

void assign_week_plan(SharedState& state, std::size_t week, std::span<const plan_codec::WeekPlanEntry> plans,
                      std::size_t chosen) {
    HumanManager* human = current_human(state);
    // These checks come before the first write, so a refused call leaves both copies as they were.
    if (human == nullptr || week >= human->week_plans.size() || chosen >= plans.size()) return;
    const plan_codec::WeekPlanEntry& entry = plans[chosen];
    WeekPlan& plan = human->week_plans[week];
    plan.first_text = entry.name;
    plan.second_text = entry.note;
    plan.template_number = entry.word_a;
    plan.player = 0;
    plan.done = false;
    plan.first_average = entry.byte_c;
    plan.second_average = entry.byte_d;
    if (Manager* manager = current_manager(state)) {
        Manager::WeekPlan stored;
        stored.flag = false;
        stored.values = {entry.byte_b, entry.byte_c, entry.byte_d};
        stored.first = static_cast<std::int16_t>(entry.word_a);
        stored.second = 0;
        stored.name = entry.name;
        stored.text = entry.note;
        manager->set_week_plan(static_cast<int>(week), stored);
    }
}

std::span<const std::uint16_t> PlanFilePopup::dialogs() const { return kDialogs; }

void PlanFilePopup::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* request = std::get_if<args::TwoFlags>(&args);
    if (request == nullptr) return;
    saving_ = request->first ? 1 : 0;
    plan_kind_ = request->second ? 1 : 0;
    const DialogTemplate& d = context.dialog_template;
    const std::string ending = context.game.text(ending_text_id(plan_kind_));

    const auto entries = list_plan_files(plan_path(context.game.game_dir(), "plan"), ending);
    if (auto* list = screen::control_state<widget::List>(d, view, kPlanList)) {
        // Selection and scroll position are reset with the rows, because event adds first_row to a
        // clicked row.
        list->items = date_text(entries);
        list->selected.reset();
        list->first_row = 0;
    }
    if (const auto at = screen::control_index(d, kPlanName); at && *at < view.states.size()) {
        ControlState& name = view.states[*at];
        // When loading, the field is hidden but still in use: a picked row writes its file name
        // there and OK reads it.
        name.hidden = !saving();
        if (auto* edit = name.as<widget::Edit>()) {
            edit->read_only = !saving();
            edit->text.clear();
        }
    }
}

Transition PlanFilePopup::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        // While saving, a click on the list must not replace the typed name.
        if (saving() || row->control >= view.states.size()) return transition::Stay{};
        const auto* list = view.states[row->control].as<widget::List>();
        if (list == nullptr) return transition::Stay{};
        // The event's row counts from the top of the visible part: row 2 with first_row 5 is item
        // 7.
        const std::size_t at = row->row + list->first_row;
        if (at < list->items.size()) {
            const std::string& text = list->items[at];
            if (auto* edit = screen::control_state<widget::Edit>(d, view, kPlanName)) {
                edit->text = text.substr(0, text.find('\t'));
            }
        }
        return transition::Stay{};
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    switch (decide(d.controls[click->control])) {
        case Decision::None: return transition::Stay{};
        case Decision::Cancel: return transition::Close{answer::Cancel{}};
        case Decision::Ok: break;
    }

    const auto* edit = screen::control_state<widget::Edit>(d, view, kPlanName);
    const std::string ending = context.game.text(ending_text_id(plan_kind_));
    const std::string name = completed_name(edit != nullptr ? edit->text : std::string(), ending);
    bool done = false;
    // A typed name becomes a file name only as a plain name inside "plan".
    if (files::is_plain_name(name)) {
        const std::filesystem::path file = plan_path(context.game.game_dir(), "plan/" + name);
        done = saving() ? save(context, file) : load(context, file);
    }
    if (done) return transition::Close{answer::Done{}};
    return transition::Open{CycleRequest{kNotice, args::Text{saving() ? kSaveFailedText : kLoadFailedText}}};
}

bool PlanFilePopup::save(ScreenContext& context, const std::filesystem::path& file) const {
    HumanManager* human = current_human(context.state);
    if (human == nullptr) return false;
    std::vector<std::uint8_t> block;
    if (plan_kind_ == 0) {
        std::vector<plan_codec::TrainingProgram> programs;
        programs.reserve(human->plan_templates.size());
        for (const PlanTemplate& t : human->plan_templates) programs.push_back({t.name, t.settings});
        block = plan_codec::encode_programs(programs);
    } else {
        // The week's mark lives only in the manager's record.
        const Manager* manager = current_manager(context.state);
        std::vector<plan_codec::WeekPlanEntry> entries;
        entries.reserve(human->week_plans.size());
        for (std::size_t w = 0; w < human->week_plans.size(); ++w) {
            const WeekPlan& plan = human->week_plans[w];
            plan_codec::WeekPlanEntry e;
            e.name = plan.first_text;
            e.note = plan.second_text;
            e.word_a = static_cast<std::uint16_t>(plan.template_number);
            e.word_b = plan.player;
            e.byte_a = plan.done ? 1 : 0;
            // The record is asked only for weeks below kWeeks; later weeks, or a missing record,
            // give 0.
            e.byte_b = manager != nullptr && w < kWeeks ? manager->week_plan(static_cast<int>(w)).values[0] : 0;
            e.byte_c = static_cast<std::uint8_t>(plan.first_average);
            e.byte_d = static_cast<std::uint8_t>(plan.second_average);
            entries.push_back(std::move(e));
        }
        block = plan_codec::encode_plan_entries(entries);
    }
    return files::write_file(file, block).has_value();
}

bool PlanFilePopup::load(ScreenContext& context, const std::filesystem::path& file) const {
    SharedState& state = context.state;
    if (plan_kind_ == 0) {
        const auto bytes = read_bounded(file, plan_codec::kProgramBlockSize);
        if (!bytes) return false;
        const auto block = plan_codec::sanitize_programs(*bytes);
        // Everything that can refuse the file is settled before the old programs are cleared, so a
        // failed load changes nothing.
        if (!block || !state.game) return false;
        if (HumanManager* human = current_human(state)) {
            human->plan_templates.clear();
            for (const auto& program : plan_codec::decode_programs(*block)) {
                human->plan_templates.push_back(PlanTemplate{program.name, program.units});
            }
        }
        // Takes the same sanitized block the programs were decoded from, so record and list agree.
        if (Manager* manager = current_manager(state)) manager->set_training_plan(*block);
        return true;
    }

    const auto bytes = read_bounded(file, plan_codec::kPlanBlockSize);
    // read_bounded delivers at most one byte more than the block, so 2901 bytes mean that the file
    // is too long; a shorter one is left for decode_plan_entries to judge.
    if (!bytes || bytes->size() > plan_codec::kPlanBlockSize) return false;
    const auto entries = plan_codec::decode_plan_entries(*bytes);
    if (!entries || !state.game) return false;
    const std::uint64_t day = state.game->day;
    // Rounds up to the first week that did not begin before today: day 14 gives 20 / 7 = 2, so the
    // week starting today is replaced, while day 15 gives 3 and the running week 2 stays. Entry
    // and week share one index.
    for (std::uint64_t week = (day + 6) / 7; week < kWeeks; ++week) {
        assign_week_plan(state, static_cast<std::size_t>(week), *entries, static_cast<std::size_t>(week));
    }
    // On a week's first day its program also has to take effect at once. Day 14 takes entry 2; on
    // a later day of the week the running week keeps its program and nothing is applied.
    if (day % 7 == 0 && day / 7 < kWeeks) {
        // Program numbers count from 1; 0 is a week without a program.
        const std::uint16_t program = (*entries)[static_cast<std::size_t>(day / 7)].word_a;
        const HumanManager* human = current_human(state);
        // The number points into the programs the manager holds now, not into anything read from
        // the plan file; number 1 is element 0, and one beyond the list is ignored.
        if (human != nullptr && program >= 1 && program <= human->plan_templates.size()) {
            screens::training::apply_plan_to_club(state, context.game.base().get(),
                                                  human->plan_templates[program - 1u].settings, 0);
        }
    }
    return true;
}

}  // namespace qz::screens::popups
