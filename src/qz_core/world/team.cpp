#include "qz_core/world/team.hpp"

namespace qz {
namespace {
// The classic object's 32 leading bytes are not stored.
constexpr int kClassicBase = 32;
}  // namespace

std::uint8_t Team::byte_at(int classic) const {
    return get_at<records::U8>(classic - kClassicBase, "byte_at");
}
std::uint16_t Team::word_at(int classic) const {
    return get_at<records::U16>(classic - kClassicBase, "word_at");
}
std::uint32_t Team::dword_at(int classic) const {
    return get_at<records::U32>(classic - kClassicBase, "dword_at");
}
void Team::set_byte_at(int classic, std::uint8_t value) {
    put_at<records::U8>(classic - kClassicBase, value, "set_byte_at");
}
void Team::set_dword_at(int classic, std::uint32_t value) {
    put_at<records::U32>(classic - kClassicBase, value, "set_dword_at");
}
records::I16s<10> Team::ten_words_at(int classic) const {
    return get_at<records::I16s<10>>(classic - kClassicBase, "ten_words_at");
}
void Team::set_ten_words_at(int classic, const records::I16s<10>& values) {
    put_at<records::I16s<10>>(classic - kClassicBase, values, "set_ten_words_at");
}

}  // namespace qz
