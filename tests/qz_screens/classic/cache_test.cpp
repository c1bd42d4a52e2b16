/*
 * Checks where the cache directory lies for different environments and which file names may go
 * into it. `EnvVar` changes the process environment for the length of a scope, so the tests do not
 * disturb one another.
 */
#include "qz_screens/classic/cache.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qz::classic {
namespace {

// Sets or clears a variable for one test and puts the old value back afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from `getenv` may go stale once the variable
        // is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        // An empty old value is restored as empty and not as unset, which is why `old_` is an
        // optional.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Not copied: the name must outlive the object, as the literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CacheDir, FollowsTheXdgConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"/tmp/qz-cache", "/home/ann", "/tmp/qz-cache/brenlow-3.1"},
             {nullptr, "/home/ann", "/home/ann/.cache/brenlow-3.1"},
             {"", "/home/ann", "/home/ann/.cache/brenlow-3.1"},          // empty: as if unset
             {"relative/cache", "/home/ann", "/home/ann/.cache/brenlow-3.1"},  // relative: ignored
             {nullptr, nullptr, ".cache/brenlow-3.1"},
             {"", nullptr, ".cache/brenlow-3.1"},
         }) {
        // Declared inside the loop, so the old values are back before the next case starts.
        EnvVar xdg("XDG_CACHE_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(cache_dir(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(CacheDir, FilesInsideOnlyForPlainNames) {
    EnvVar xdg("XDG_CACHE_HOME", "/tmp/qz-cache");
    auto wide = cache_file(kWideFolder, "office_1.png");
    ASSERT_TRUE(wide) << wide.error().message;
    EXPECT_EQ(*wide, std::filesystem::path("/tmp/qz-cache/brenlow-3.1/wide/office_1.png"));
    for (const char* bad : {"../escape.png", "/etc/passwd", "a/b.png", "..", ""}) {
        EXPECT_FALSE(cache_file(kSourcesFolder, bad)) << bad;
    }
}

}  // namespace
}  // namespace qz::classic
