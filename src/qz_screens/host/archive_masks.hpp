// The masks the game opens its archives with. An archive is tried first with masks remembered
// for it in the cache folder, then with masks that may already fit it (the zero masks, the first
// graphics archive's masks for the other two); when none reads its names cleanly, the masks are
// learned from its own entry names (qz_files/cpr_masks.hpp), said in an info line, and
// remembered: one small text file per archive, named by the archive's size and the hash of its
// index, so the next start needs no search.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qz_files/cpr.hpp"
#include "qz_files/cpr_masks.hpp"
#include "qz_files/result.hpp"

namespace qz::archive_masks {

// Where an archive's masks came from.
enum class Source {
    Kept,        // masks at hand that read its names cleanly
    Remembered,  // the cache folder's file for this very index
    Found,       // learned from its names
};

struct Opened {
    cpr::BaumArchive archive;
    cpr::Masks masks;
    Source source = Source::Kept;
};

// "masks" in the cache folder.
std::filesystem::path default_folder();

// Opens the archive at `path` (`shown` names it in messages, such as "Archives/grafik.cpr") with
// the masks its names read under, taken in this order: the masks remembered in `folder` for this
// archive's index, when they still read its names cleanly; the first of `try_first` that reads
// them cleanly, with the chunk mask its masked first chunks tell (else the one given); the masks
// found from its names. Masks other than zero masks are remembered (an empty `folder` remembers
// nothing); a remembered file that is damaged, belongs to another index or no longer fits is
// written anew. Errors of opening and of the format are the archive reader's; masks that cannot
// be told are an invalid-data error "{shown}: {why}".
Result<Opened> open(const std::filesystem::path& path, std::string_view shown, const cpr::ExpectedNames& names,
                    std::span<const cpr::Masks> try_first, const std::filesystem::path& folder);

// Whether an error of `open` is one of masks that could not be told.
bool masks_untold(const Error& error, std::string_view shown);

// The remembered file of an index in `folder`, its text, and the masks a text remembers for this
// index (none for a damaged text or one of another index).
std::filesystem::path remembered_path(const std::filesystem::path& folder, const cpr::StoredIndex& index);
std::string remembered_text(std::string_view shown, const cpr::StoredIndex& index, const cpr::Masks& masks);
std::optional<cpr::Masks> read_remembered(std::string_view text, const cpr::StoredIndex& index);

}  // namespace qz::archive_masks
