#include "qz_files/help.hpp"

#include "qz_files/fatal.hpp"

namespace qz::help {

Result<HelpFile> HelpFile::load(const std::filesystem::path&) { not_built("help::HelpFile::load"); }

}  // namespace qz::help
