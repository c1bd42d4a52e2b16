#include "qz_files/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace qz::files {
namespace {

Error os_error(int err) {
    return Error{err == ENOENT ? ErrorKind::NotFound : ErrorKind::Io, std::strerror(err)};
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string display(const std::filesystem::path& path) { return path.string(); }

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
    errno = 0;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return os_error(errno ? errno : EIO);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return os_error(EISDIR);
    // The size known, the file comes in one read into a buffer of that size; a file that grew
    // meanwhile is read on to its end, one that shrank is cut where it ended.
    std::vector<std::uint8_t> bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0 && size < bytes.max_size() / 2) {
        bytes.resize(static_cast<std::size_t>(size));
        const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f.get());
        if (n < bytes.size()) {
            if (std::ferror(f.get())) return os_error(errno ? errno : EIO);
            bytes.resize(n);
            return bytes;
        }
    }
    std::uint8_t buf[65536];
    for (;;) {
        std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        bytes.insert(bytes.end(), buf, buf + n);
        if (n < sizeof buf) {
            if (std::ferror(f.get())) return os_error(errno ? errno : EIO);
            break;
        }
    }
    return bytes;
}

Result<void> write_synced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return os_error(errno ? errno : EIO);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ::ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return os_error(err);
        }
        done += static_cast<std::size_t>(n);
    }
    // The bytes must be on the disk before a rename makes them the file: otherwise a power loss
    // can keep the rename but not the bytes, an empty file over the old one.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return os_error(err);
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0) return os_error(errno ? errno : EIO);
    return {};
}

Result<void> sync_folder(const std::filesystem::path& folder) {
    const std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return os_error(errno ? errno : EIO);
    const int synced = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0) return os_error(err ? err : EIO);
    return {};
}

Result<Replaced> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              const ReplaceSteps& steps) {
    std::filesystem::path temporary = path;
    temporary += steps.temporary_ending;
    // The clean-up has its own error code, so the failed step's error is the one reported.
    const auto remove_temporary = [&temporary] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };
    if (auto written = steps.write(temporary, bytes); !written) {
        remove_temporary();
        return std::move(written).error();
    }
    if (steps.before_rename) {
        if (auto ready = steps.before_rename(); !ready) {
            remove_temporary();
            return std::move(ready).error();
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        remove_temporary();
        return io_error(ec.message());
    }
    Replaced replaced;
    if (auto synced = sync_folder(path.parent_path()); !synced) replaced.unsynced_folder = std::move(synced).error();
    return replaced;
}

Result<void> write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto replaced = replace_file(path, bytes);
    if (!replaced) return std::move(replaced).error();
    if (replaced->unsynced_folder) return std::move(*replaced->unsynced_folder);
    return {};
}

Result<void> write_named_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) {
        return write_file(path, bytes);
    }
    errno = 0;
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return os_error(errno ? errno : EIO);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        return os_error(errno ? errno : EIO);
    }
    if (std::fflush(f.get()) != 0) return os_error(errno ? errno : EIO);
    std::FILE* raw = f.release();
    if (std::fclose(raw) != 0) return os_error(errno ? errno : EIO);
    return {};
}

bool is_plain_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    }
    return true;
}

Result<std::filesystem::path> join_plain(const std::filesystem::path& dir, std::string_view name) {
    if (!is_plain_name(name)) {
        return invalid_data(fmt::format("\"{}\" is not a plain file name", name));
    }
    return dir / std::filesystem::path(std::string(name));
}

Result<std::filesystem::path> entry_ignoring_case(const std::filesystem::path& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path joined = folder / fs::path(std::string(name));
    if (fs::exists(joined, ec)) return joined;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return Error{ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Io, ec.message()};
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return io_error(ec.message());
        if (same_name_ignoring_case(it->path().filename().string(), name)) return it->path();
    }
    if (ec) return io_error(ec.message());
    return joined;
}

Result<std::filesystem::path> path_ignoring_case(const std::filesystem::path& root, std::string_view relative) {
    namespace fs = std::filesystem;
    fs::path current = root;
    bool found = true;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view name = relative.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        // Under a name that matched nothing nothing can be listed: the rest stays as written.
        if (!found) {
            current /= fs::path(std::string(name));
            continue;
        }
        auto entry = entry_ignoring_case(current, name);
        if (!entry) return std::move(entry).error();
        std::error_code ec;
        found = fs::exists(*entry, ec);
        current = std::move(*entry);
    }
    return current;
}

Result<void> write_file_ignoring_case(const std::filesystem::path& root, std::string_view relative,
                                      std::span<const std::uint8_t> bytes) {
    auto path = path_ignoring_case(root, relative);
    if (!path) return std::move(path).error();
    // write_file makes no folder: one that is not there yet is made here, with the name as
    // written, rather than the file lost.
    if (const auto folder = path->parent_path(); !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return io_error(fmt::format("{}: {}", display(folder), ec.message()));
    }
    return write_file(*path, bytes);
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace qz::files
