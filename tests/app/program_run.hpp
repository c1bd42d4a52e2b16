// What a run of the program as a child process left: its exit code and its two output streams,
// which the runs send to files.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brenlow_3_1 {

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace brenlow_3_1
