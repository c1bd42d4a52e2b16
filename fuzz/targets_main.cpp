// The entry of fuzz_targets: picks the target from the name the program was called by (the
// links fuzz_<name>), or from QZ_FUZZ_TARGET when it is called as itself.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_target.hpp"

namespace qz::fuzzing {
namespace {

std::map<std::string, Run, std::less<>>& targets() {
    static std::map<std::string, Run, std::less<>> all;
    return all;
}

Run chosen = nullptr;

std::string_view base_name(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

int add_target(const char* name, Run run) {
    targets().emplace(name, run);
    return 0;
}

}  // namespace qz::fuzzing

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace qz::fuzzing;
    std::string_view name = *argc > 0 ? base_name((*argv)[0]) : std::string_view{};
    if (const char* forced = std::getenv("QZ_FUZZ_TARGET"); forced != nullptr && *forced != '\0') name = forced;
    const auto found = targets().find(name);
    if (found == targets().end()) {
        std::fprintf(stderr, "fuzz_targets: no target \"%.*s\"; call it as one of these (or set QZ_FUZZ_TARGET):\n",
                     static_cast<int>(name.size()), name.data());
        for (const auto& [each, run] : targets()) std::fprintf(stderr, "  %s\n", each.c_str());
        std::exit(2);
    }
    chosen = found->second;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return qz::fuzzing::chosen(data, size); }
