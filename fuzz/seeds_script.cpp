// Seeds of the test-script parser and the probe's reply parser.
#include <string_view>

#include "seeds.hpp"

namespace seeds_script {

// The view's length excludes the literal's closing zero, so no input ends in one.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The third script ends in CRLF, the others in LF; negative numbers appear as a coordinate and a
// slide amount.
QZ_FUZZ_SEEDS("fuzz_script") {
    return {
        bytes("seed 42\n# start menu\nonce 9 press 101\non 2 wait\nuntil dialog 147\n"),
        bytes("on 5 ok ; cancel\nnow dbl click 5; type 7 two words\nrepeat 3 days\nuntil end\n"),
        bytes("now drag 5 row 2 9; drag at 1 2 to 3 4; rclick 5 item 2; click at -5 700; point at 1 2\r\n"),
        bytes("now spin 12 up; slide 4 -3; choose 5 2; row 5 3; cell 5 1 2; click bar 3; random 1 2\n"),
    };
}

// In both list replies the second entry's fourth field repeats the first entry's second field,
// 0x1f and then 0x40.
QZ_FUZZ_SEEDS("fuzz_probe_reply") {
    return {
        bytes("ok 7 3:0x1f:0x10:0x0:0 5:0x20:0x10:0x1f:0\r\n"),
        bytes("ok 9 214:0x40:0x10:0x0:0 12:0x41:0x10:0x40:1"),
        bytes("ok 1a00"),
        bytes("error no such command"),
    };
}

}  // namespace seeds_script
