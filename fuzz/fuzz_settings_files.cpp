// The two settings files of the office's settings dialogs, "musik.cfg" and "Konfig3D.cfg", of
// any bytes: the music settings always come out with a mode of the four and survive being written
// and read again; the 3D settings are always 44 bytes that begin with the file's own.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_screens/screens/office/konfig3d.hpp"
#include "qz_screens/screens/office/musik.hpp"

namespace fuzz_settings_files {

QZ_FUZZ_TARGET(settings_files)(const std::uint8_t* data, std::size_t size) {
    namespace musik = qz::screens::musik;
    namespace konfig3d = qz::screens::konfig3d;
    const std::span<const std::uint8_t> bytes(data, size);

    const musik::MusicFile music = musik::read_music_file(bytes);
    if (static_cast<std::uint16_t>(music.mode) > 3) std::abort();
    if (musik::read_music_file(musik::music_file_bytes(music)) != music) std::abort();

    const konfig3d::ConfigBytes config = konfig3d::read_config(bytes);
    const std::size_t kept = std::min(size, konfig3d::kFileSize);
    if (!std::equal(config.begin(), config.begin() + static_cast<std::ptrdiff_t>(kept), bytes.begin())) std::abort();
    if (kept < konfig3d::kFileSize) {
        const konfig3d::ConfigBytes defaults = konfig3d::default_config();
        if (!std::equal(config.begin() + static_cast<std::ptrdiff_t>(kept), config.end(),
                        defaults.begin() + static_cast<std::ptrdiff_t>(kept))) {
            std::abort();
        }
    }
    if (konfig3d::resolution_text(config).find('x') == std::string::npos) std::abort();
    return 0;
}

}  // namespace fuzz_settings_files
