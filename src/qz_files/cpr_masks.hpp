// The two masks of a BAUM archive, learned from the archive itself. Nobody gives them: but the
// entry names of an archive are names the game asks it for (the graphics list's file names, the
// music tracks' "{track}.wav"), and a masked stored chunk that begins an entry begins with its
// format's signature ("BM", FF D8, "RIFF", the PNG mark). Only the stored index is needed for the
// name mask, and a few entries' first bytes for the chunk mask.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/cpr.hpp"
#include "qz_files/result.hpp"

namespace qz::cpr {

// The names an archive is expected to hold, normalised once (as `normalise_name` does) for
// every archive they are looked for in. Names with characters outside ISO 8859-1 cannot be
// entry names and are left out.
class ExpectedNames {
public:
    // `source` says in messages where the names come from ("the graphics list").
    ExpectedNames(std::span<const std::string> names, std::string source);

    const std::string& source() const { return source_; }
    std::size_t size() const { return starts_.size() - 1; }
    // Whether a normalised name, as ISO 8859-1 bytes, is one of them.
    bool contains(std::string_view normalised) const;

    // For the search: the names of a length that share a key (see the source), none when no
    // name or too many names have it.
    std::span<const std::uint32_t> with_key(std::uint64_t key) const;
    std::string_view name(std::uint32_t id) const {
        return std::string_view(bytes_).substr(starts_[id], starts_[id + 1] - starts_[id]);
    }
    bool has_length(std::size_t length) const { return length < lengths_.size() && lengths_[length]; }
    std::size_t longest() const { return longest_; }

private:
    // A key's names: the key's high half (never 0 in a used slot) and where its names stand in
    // `ids_`, their count (up to one more than are worth trying) in the low bits.
    struct Bucket {
        std::uint32_t tag = 0;
        std::uint32_t place = 0;
    };

    std::string source_;
    std::string bytes_;                   // the names' bytes back to back
    std::vector<std::uint32_t> starts_;   // name i is bytes_[starts_[i], starts_[i + 1])
    std::vector<std::uint32_t> set_;      // open addressing: name id + 1 by the name's hash, 0 empty
    std::vector<Bucket> table_;           // open addressing by key, a power of two long
    std::vector<std::uint32_t> ids_;      // the names of each key, together
    std::vector<std::uint64_t> filter_;   // two bits per key: most keys met are no name's
    std::bitset<256> lengths_;
    std::size_t longest_ = 0;
};

// The name mask under which the archive's entry names read best as expected names: most entries
// whose normalised name is an expected name, then most name bytes that unmask to characters of
// names (letters, digits, "\ / . _ -" and space) before their end. Fails, saying why, when no
// name matches under any mask, when too few match to tell a mask (one name, or two or three very
// short ones), and when a tie is left: the names do not decide, and that is no guess to make.
Result<std::array<std::uint8_t, 4>> find_name_mask(const StoredIndex& index, const ExpectedNames& names);

// The chunk mask under which the most masked stored first chunks of entries begin with the
// signature their names' extensions imply; none when the archive has no such chunk to judge by.
// Fails when there are some but no mask or more than one mask fits them best.
Result<std::optional<std::uint8_t>> find_chunk_mask(const StoredIndex& index, const std::array<std::uint8_t, 4>& name_mask,
                                                    const ReadAt& read);

// Both masks, the chunk mask 0 when nothing tells it.
Result<Masks> find_masks(const StoredIndex& index, const ExpectedNames& names, const ReadAt& read);
// The same for an archive held in memory.
Result<Masks> find_masks(std::span<const std::uint8_t> file, const ExpectedNames& names);

// Whether a name mask reads the archive cleanly: no name holds a control character before its
// end, and at least one entry name is an expected name or every name is made of characters of
// names alone. Masks that do are kept without a search.
bool names_read_cleanly(const StoredIndex& index, const ExpectedNames& names,
                        const std::array<std::uint8_t, 4>& name_mask);

// "9c3ae751" and "a5": the masks as messages and the remembered masks write them.
std::string name_mask_text(const std::array<std::uint8_t, 4>& mask);
std::string chunk_mask_text(std::uint8_t mask);

}  // namespace qz::cpr
