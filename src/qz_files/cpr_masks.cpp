#include "qz_files/cpr_masks.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "qz_files/le.hpp"
#include "qz_files/lower_case.hpp"
#include "qz_files/text.hpp"

namespace qz::cpr {
namespace {

// ---------------------------------------------------------------------------------------------
// Bytes of names. Entry names are ISO 8859-1; the archive compares them normalised: backslash
// as slash, letters in small case (for ISO 8859-1 the full Unicode mapping is byte to byte).

struct ByteTables {
    std::array<std::uint8_t, 256> norm{};
    // The bytes that normalise to a byte: itself, and its capital or the backslash.
    std::array<std::array<std::uint8_t, 2>, 256> preimage{};
    std::array<std::uint8_t, 256> preimages{};
    std::array<bool, 256> name_char{};
    std::array<bool, 256> control{};
    // Where two name bytes four apart may differ only by the case of a letter or by slash and
    // backslash, their XOR differs by an element of {0, 0x20, 0x53, 0x73}: the key of a name
    // keeps only the smallest value of that coset, so that it is the same under every mask.
    std::array<std::uint8_t, 256> fold{};

    ByteTables() {
        for (int b = 0; b < 256; ++b) {
            const auto u = static_cast<std::uint8_t>(b);
            const bool capital = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
            const bool small = (u >= 'a' && u <= 'z') || (u >= 0xDF && u != 0xF7);
            norm[u] = u == '\\' ? '/' : capital ? static_cast<std::uint8_t>(u + 0x20) : u;
            name_char[u] = capital || small || (u >= '0' && u <= '9') || u == '\\' || u == '/' || u == '.' ||
                           u == '_' || u == '-' || u == ' ';
            control[u] = u < 0x20 || (u >= 0x7F && u <= 0x9F);
            const std::uint8_t d = u;
            fold[u] = std::min({d, static_cast<std::uint8_t>(d ^ 0x20), static_cast<std::uint8_t>(d ^ 0x53),
                                static_cast<std::uint8_t>(d ^ 0x73)});
        }
        for (int b = 0; b < 256; ++b) {
            const auto u = static_cast<std::uint8_t>(b);
            const std::uint8_t target = norm[u];
            auto& count = preimages[target];
            if (count < 2) preimage[target][count++] = u;
        }
    }
};

const ByteTables& bytes_of_names() {
    static const ByteTables tables;
    return tables;
}

// The key of a name of `length` bytes: a hash of the folded differences of its bytes four apart,
// built byte by byte so that every prefix of a stored name has its key on the way.
constexpr std::uint64_t kKeySeed = 0x9E3779B97F4A7C15ull;

inline std::uint64_t key_step(std::uint64_t h, std::uint8_t folded) { return (h ^ folded) * 0x100000001B3ull; }

inline std::uint64_t key_of(std::uint64_t h, std::size_t length) {
    std::uint64_t x = h ^ (static_cast<std::uint64_t>(length) * 0xFF51AFD7ED558CCDull);
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// The hash of a name for the set of names: FNV-1a.
inline std::uint64_t name_hash(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

// More names than this under one key tell nothing (short names have short keys): the entries
// that would meet them are left to the other names.
constexpr std::uint32_t kCrowdedKey = 16;
// A key's slot holds the key's high half, never 0, and its names' place and count.
inline std::uint32_t bucket_tag(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32) | 1u; }
constexpr unsigned kCountBits = 5;

// Names longer than this are not searched with (they still count in what they read as).
constexpr std::size_t kLongestSearched = 255;

// ---------------------------------------------------------------------------------------------
// The search's tally: name mask -> entries that read as expected names under it, and their bytes.

struct MaskTally {
    std::uint32_t entries = 0;
    std::uint64_t bytes = 0;
};

class MaskVotes {
public:
    MaskVotes() : slots_(64) {}

    void add(std::uint32_t mask, std::uint64_t bytes) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        Slot& s = find(mask);
        if (!s.used) {
            s.used = true;
            s.mask = mask;
            ++used_;
        }
        ++s.tally.entries;
        s.tally.bytes += bytes;
    }

    template <typename F>
    void each(F&& f) const {
        for (const Slot& s : slots_)
            if (s.used) f(s.mask, s.tally);
    }
    bool empty() const { return used_ == 0; }

private:
    struct Slot {
        std::uint32_t mask = 0;
        bool used = false;
        MaskTally tally;
    };

    Slot& find(std::uint32_t mask) {
        std::size_t i = (mask * 0x9E3779B1u) & (slots_.size() - 1);
        while (slots_[i].used && slots_[i].mask != mask) i = (i + 1) & (slots_.size() - 1);
        return slots_[i];
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (!s.used) continue;
            find(s.mask) = s;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

inline std::uint32_t pack_mask(const std::array<std::uint8_t, 4>& m) {
    return std::uint32_t{m[0]} | std::uint32_t{m[1]} << 8 | std::uint32_t{m[2]} << 16 | std::uint32_t{m[3]} << 24;
}
inline std::array<std::uint8_t, 4> unpack_mask(std::uint32_t m) {
    return {static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(m >> 8), static_cast<std::uint8_t>(m >> 16),
            static_cast<std::uint8_t>(m >> 24)};
}

// The masks under which the stored name (n bytes) reads as the expected name `e` of `length`
// bytes, ended there by a zero or by the stored length. Each of the four mask bytes is judged
// by its own bytes of the name: it has at most two values (a letter's two cases, slash or
// backslash), so there are at most 16 masks.
template <typename F>
void masks_reading_as(std::span<const std::uint8_t> stored, std::string_view e, std::size_t length, F&& found) {
    const ByteTables& t = bytes_of_names();
    const std::size_t n = stored.size();
    std::array<std::array<std::uint8_t, 2>, 4> fits{};
    std::array<std::uint8_t, 4> counts{};
    for (std::size_t j = 0; j < 4; ++j) {
        const auto first = static_cast<std::uint8_t>(e[j]);
        for (std::uint8_t k = 0; k < t.preimages[first]; ++k) {
            const auto m = static_cast<std::uint8_t>(stored[j] ^ t.preimage[first][k]);
            bool ok = true;
            for (std::size_t i = j + 4; i < length; i += 4) {
                if (t.norm[static_cast<std::uint8_t>(stored[i] ^ m)] != static_cast<std::uint8_t>(e[i])) {
                    ok = false;
                    break;
                }
            }
            if (ok && length < n && length % 4 == j) ok = stored[length] == m;
            if (ok) fits[j][counts[j]++] = m;
        }
        if (counts[j] == 0) return;
    }
    for (std::uint8_t a = 0; a < counts[0]; ++a)
        for (std::uint8_t b = 0; b < counts[1]; ++b)
            for (std::uint8_t c = 0; c < counts[2]; ++c)
                for (std::uint8_t d = 0; d < counts[3]; ++d)
                    found(std::array<std::uint8_t, 4>{fits[0][a], fits[1][b], fits[2][c], fits[3][d]});
}

// Name bytes that unmask to characters of names, before each name's end.
std::uint64_t name_characters(const StoredIndex& index, const std::array<std::uint8_t, 4>& mask) {
    const ByteTables& t = bytes_of_names();
    std::uint64_t count = 0;
    for (const StoredEntry& entry : index.entries) {
        const auto stored = index.name(entry);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(stored[i] ^ mask[i % 4]);
            if (b == 0) break;
            count += t.name_char[b];
        }
    }
    return count;
}

// Too many masks equally good to judge them one by one: the names do not decide.
constexpr std::size_t kMostTies = 16;
// What a search must rest on: two names at least, and enough of their bytes beyond the four that
// any one name can make read right.
constexpr std::uint32_t kFewestNames = 2;
constexpr std::uint64_t kFewestBytes = 16;

// ---------------------------------------------------------------------------------------------
// First chunks.

// The signature that an entry's data begin with, by its name's extension (normalised).
std::span<const std::uint8_t> signature_of(std::string_view name) {
    static constexpr std::uint8_t kBmp[] = {'B', 'M'};
    static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8};
    static constexpr std::uint8_t kWav[] = {'R', 'I', 'F', 'F'};
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view ext = name.substr(dot + 1);
    if (ext == "bmp") return kBmp;
    if (ext == "jpg" || ext == "jpeg") return kJpeg;
    if (ext == "wav") return kWav;
    if (ext == "png") return kPng;
    return {};
}

// A chunk table longer than this is no picture's or track's (it would unpack past the largest
// entry a read accepts).
constexpr std::uint32_t kMostChunks = kMaxUnpackedSize / kChunkSpan + 1;
// How many entries with a signature are looked at, and how many masked first chunks are enough.
constexpr std::size_t kMostLookedAt = 1024;
constexpr std::size_t kEnoughHeads = 32;

// The first `want` data bytes of the entry's first chunk when the entry is in the chunked form
// and that chunk is a masked stored chunk; none otherwise (also when a read fails: that entry
// tells nothing). An entry of one chunk, as most pictures are, takes one read.
std::optional<std::array<std::uint8_t, 4>> masked_first_chunk(const StoredEntry& entry, std::size_t want,
                                                             const ReadAt& read) {
    if (entry.size < 8) return std::nullopt;
    std::array<std::uint8_t, 20> head{};
    const auto got = std::span<std::uint8_t>(head).first(std::min<std::size_t>(head.size(), entry.size));
    if (!read(entry.offset, got)) return std::nullopt;
    const std::uint32_t unpacked = le::u32(head.data());
    const std::uint32_t count = le::u32(head.data() + 4);
    if (count == 0 || count > kMostChunks || 8 + 4 * std::uint64_t{count} > entry.size) return std::nullopt;
    if (count != (std::uint64_t{unpacked} + (kChunkSpan - 1)) / kChunkSpan) return std::nullopt;
    const std::uint64_t chunks_at = 8 + 4 * std::uint64_t{count};

    std::vector<std::uint8_t> lengths;
    std::span<const std::uint8_t> table;
    std::array<std::uint8_t, 8> chunk{};
    if (count == 1) {
        table = std::span<const std::uint8_t>(head).subspan(8, 4);
        if (got.size() < 12 + 4 + want) return std::nullopt;
        std::copy_n(head.begin() + 12, 4 + want, chunk.begin());
    } else {
        lengths.resize(4 * std::size_t{count});
        if (!read(std::uint64_t{entry.offset} + 8, lengths)) return std::nullopt;
        table = lengths;
    }
    std::uint64_t total = chunks_at;
    for (std::size_t i = 0; i < count; ++i) total += le::u32(table.data() + 4 * i);
    if (total != entry.size) return std::nullopt;
    if (le::u32(table.data()) < 4 + want) return std::nullopt;
    if (count != 1 && !read(std::uint64_t{entry.offset} + chunks_at, std::span<std::uint8_t>(chunk).first(4 + want))) {
        return std::nullopt;
    }
    const std::uint32_t word = le::u32(chunk.data());
    if ((word & 0x80000000u) == 0 || (word & 0x40000000u) != 0) return std::nullopt;  // LZ, or stored plain
    const std::uint32_t n = (0u - word) & 0x3FFFFFFF;
    if (n < want) return std::nullopt;
    std::array<std::uint8_t, 4> data{};
    std::copy_n(chunk.begin() + 4, want, data.begin());
    return data;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ExpectedNames::ExpectedNames(std::span<const std::string> names, std::string source) : source_(std::move(source)) {
    const ByteTables& t = bytes_of_names();
    std::size_t slots = 16;
    while (slots < names.size() * 2) slots *= 2;
    set_.assign(slots, 0);
    starts_.push_back(0);
    bytes_.reserve(names.size() * 16);
    for (const std::string& name : names) {
        // normalise_name, kept to the names that ISO 8859-1 can write.
        const std::size_t at = bytes_.size();
        bool fits = !name.empty();
        for (std::size_t pos = 0; fits && pos < name.size();) {
            const char32_t c = next_utf8(name, pos);
            const char32_t lower = c < 0x100 ? t.norm[c] : c == 0x130 ? 0 : lower_char(c);
            fits = lower != 0 && lower < 0x100;
            bytes_.push_back(static_cast<char>(lower));
        }
        const std::string_view added = std::string_view(bytes_).substr(at);
        if (!fits || contains(added)) {
            bytes_.resize(at);
            continue;
        }
        std::size_t s = name_hash(added) & (set_.size() - 1);
        while (set_[s] != 0) s = (s + 1) & (set_.size() - 1);
        set_[s] = static_cast<std::uint32_t>(starts_.size());  // id + 1
        starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    }

    // Names of a length the search can use, with their keys; sorted so that a key's names stand
    // together, then put into an open-addressed table of keys.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;
    for (std::uint32_t id = 0; id < size(); ++id) {
        const std::string_view e = name(id);
        if (e.size() < 4 || e.size() > kLongestSearched) continue;
        std::uint64_t h = kKeySeed;
        for (std::size_t i = 4; i < e.size(); ++i)
            h = key_step(h, t.fold[static_cast<std::uint8_t>(e[i] ^ e[i - 4])]);
        keyed.emplace_back(key_of(h, e.size()), id);
        lengths_[e.size()] = true;
        longest_ = std::max(longest_, e.size());
    }
    std::sort(keyed.begin(), keyed.end());
    slots = 16;
    while (slots * 2 < keyed.size() * 3) slots *= 2;
    table_.assign(slots, Bucket{});
    filter_.assign(slots * 16 / 64, 0);  // 16 bits or more per key, a power of two
    ids_.reserve(keyed.size());
    for (std::size_t i = 0; i < keyed.size();) {
        const std::uint64_t key = keyed[i].first;
        std::size_t end = i;
        while (end < keyed.size() && keyed[end].first == key) ids_.push_back(keyed[end++].second);
        const std::size_t count = std::min<std::size_t>(end - i, kCrowdedKey + 1);
        const auto start = static_cast<std::uint32_t>(ids_.size() - (end - i));
        std::size_t s = key & (slots - 1);
        while (table_[s].tag != 0) s = (s + 1) & (slots - 1);
        table_[s] = Bucket{bucket_tag(key), start << kCountBits | static_cast<std::uint32_t>(count)};
        const std::uint64_t bits = filter_.size() * 64 - 1;
        for (const std::uint64_t b : {(key >> 20) & bits, (key >> 40) & bits}) filter_[b / 64] |= std::uint64_t{1} << (b % 64);
        i = end;
    }
}

bool ExpectedNames::contains(std::string_view normalised) const {
    std::size_t s = name_hash(normalised) & (set_.size() - 1);
    while (set_[s] != 0) {
        if (name(set_[s] - 1) == normalised) return true;
        s = (s + 1) & (set_.size() - 1);
    }
    return false;
}

std::span<const std::uint32_t> ExpectedNames::with_key(std::uint64_t key) const {
    const std::uint64_t bits = filter_.size() * 64 - 1;
    for (const std::uint64_t b : {(key >> 20) & bits, (key >> 40) & bits})
        if (((filter_[b / 64] >> (b % 64)) & 1) == 0) return {};
    const std::uint32_t tag = bucket_tag(key);
    std::size_t s = key & (table_.size() - 1);
    while (table_[s].tag != 0) {
        if (table_[s].tag == tag) {
            const std::uint32_t count = table_[s].place & ((1u << kCountBits) - 1);
            if (count > kCrowdedKey) return {};
            return std::span<const std::uint32_t>(ids_).subspan(table_[s].place >> kCountBits, count);
        }
        s = (s + 1) & (table_.size() - 1);
    }
    return {};
}

Result<std::array<std::uint8_t, 4>> find_name_mask(const StoredIndex& index, const ExpectedNames& names) {
    const ByteTables& t = bytes_of_names();
    MaskVotes votes;
    // Every stored name of four bytes or more, at every length it may end at, is looked up by
    // its key; a name found there says which masks make the entry read as it.
    for (const StoredEntry& entry : index.entries) {
        const auto stored = index.name(entry);
        const std::size_t n = stored.size();
        if (n < 4) continue;
        const std::size_t top = std::min(n, names.longest());
        std::uint64_t h = kKeySeed;
        for (std::size_t length = 4; length <= top; ++length) {
            if (length > 4) h = key_step(h, t.fold[static_cast<std::uint8_t>(stored[length - 1] ^ stored[length - 5])]);
            if (!names.has_length(length)) continue;
            for (const std::uint32_t id : names.with_key(key_of(h, length))) {
                const std::string_view e = names.name(id);
                if (e.size() != length) continue;
                const std::uint64_t bytes = length + (length < n ? 1 : 0);
                masks_reading_as(stored, e, length,
                                 [&](const std::array<std::uint8_t, 4>& m) { votes.add(pack_mask(m), bytes); });
            }
        }
    }
    if (votes.empty()) return invalid_data(fmt::format("its entry names match none of {} under any mask", names.source()));

    MaskTally best;
    votes.each([&](std::uint32_t, const MaskTally& tally) {
        if (tally.entries > best.entries || (tally.entries == best.entries && tally.bytes > best.bytes)) best = tally;
    });
    if (best.entries < kFewestNames) {
        return invalid_data(fmt::format("only one of its entry names matches {}: too few to tell the mask", names.source()));
    }
    if (best.bytes < kFewestBytes) {
        return invalid_data(fmt::format("only {} short entry names match {}: too few to tell the mask", best.entries,
                                        names.source()));
    }
    std::vector<std::uint32_t> tied;
    votes.each([&](std::uint32_t mask, const MaskTally& tally) {
        if (tally.entries == best.entries) tied.push_back(mask);
    });
    if (tied.size() > kMostTies) {
        return invalid_data(fmt::format("its entry names read as {} equally well under {} masks: the names do not decide",
                                        names.source(), tied.size()));
    }
    if (tied.size() == 1) return unpack_mask(tied.front());

    // Left to the characters the masks make of all names.
    std::sort(tied.begin(), tied.end(), [](std::uint32_t a, std::uint32_t b) {
        return name_mask_text(unpack_mask(a)) < name_mask_text(unpack_mask(b));
    });
    std::vector<std::pair<std::uint64_t, std::uint32_t>> scored;
    for (const std::uint32_t mask : tied) scored.emplace_back(name_characters(index, unpack_mask(mask)), mask);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (scored[0].first == scored[1].first) {
        return invalid_data(fmt::format("its entry names read as {} equally well under the masks {} and {}: the names "
                                        "do not decide",
                                        names.source(), name_mask_text(unpack_mask(scored[0].second)),
                                        name_mask_text(unpack_mask(scored[1].second))));
    }
    return unpack_mask(scored[0].second);
}

Result<std::optional<std::uint8_t>> find_chunk_mask(const StoredIndex& index, const std::array<std::uint8_t, 4>& name_mask,
                                                    const ReadAt& read) {
    const ByteTables& t = bytes_of_names();
    std::array<std::uint32_t, 256> votes{};
    std::size_t looked_at = 0;
    std::size_t heads = 0;
    std::string name;
    for (const StoredEntry& entry : index.entries) {
        const auto stored = index.name(entry);
        name.clear();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(stored[i] ^ name_mask[i % 4]);
            if (b == 0) break;
            name.push_back(static_cast<char>(t.norm[b]));
        }
        const auto signature = signature_of(name);
        if (signature.empty()) continue;
        if (++looked_at > kMostLookedAt) break;
        const auto data = masked_first_chunk(entry, signature.size(), read);
        if (!data) continue;
        const auto mask = static_cast<std::uint8_t>((*data)[0] ^ signature[0]);
        bool fits = true;
        for (std::size_t k = 1; k < signature.size(); ++k) fits = fits && ((*data)[k] ^ mask) == signature[k];
        if (fits) ++votes[mask];
        if (++heads == kEnoughHeads) break;
    }
    if (heads == 0) return std::optional<std::uint8_t>{};

    std::array<std::uint8_t, 256> order{};
    for (int i = 0; i < 256; ++i) order[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) { return votes[a] > votes[b]; });
    if (votes[order[0]] == 0) {
        return invalid_data("its masked chunks begin with no picture or sound signature under any mask");
    }
    if (votes[order[0]] == votes[order[1]]) {
        return invalid_data(fmt::format("its masked chunks begin with their signatures equally often under the chunk "
                                        "masks {} and {}: they do not decide",
                                        chunk_mask_text(order[0]), chunk_mask_text(order[1])));
    }
    return std::optional<std::uint8_t>{order[0]};
}

Result<Masks> find_masks(const StoredIndex& index, const ExpectedNames& names, const ReadAt& read) {
    auto name = find_name_mask(index, names);
    if (!name) return std::move(name).error();
    auto chunk = find_chunk_mask(index, *name, read);
    if (!chunk) return std::move(chunk).error();
    return Masks{*name, chunk->value_or(kChunkMask)};
}

Result<Masks> find_masks(std::span<const std::uint8_t> file, const ExpectedNames& names) {
    auto index = read_stored_index(file);
    if (!index) return std::move(index).error();
    return find_masks(*index, names, memory_reader(file));
}

bool names_read_cleanly(const StoredIndex& index, const ExpectedNames& names,
                        const std::array<std::uint8_t, 4>& name_mask) {
    const ByteTables& t = bytes_of_names();
    bool matched = false;
    bool plain = !index.entries.empty();
    std::string name;
    for (const StoredEntry& entry : index.entries) {
        const auto stored = index.name(entry);
        name.clear();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(stored[i] ^ name_mask[i % 4]);
            if (b == 0) break;
            if (t.control[b]) return false;
            plain = plain && t.name_char[b];
            name.push_back(static_cast<char>(t.norm[b]));
        }
        if (!matched) matched = names.contains(name);
    }
    return matched || plain;
}

std::string name_mask_text(const std::array<std::uint8_t, 4>& mask) {
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", mask[0], mask[1], mask[2], mask[3]);
}

std::string chunk_mask_text(std::uint8_t mask) { return fmt::format("{:02x}", mask); }

}  // namespace qz::cpr
