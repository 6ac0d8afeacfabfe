// The Linux driver's line mapping: each tty status bit to the input the dial
// is wired to (DCD nsi, RI nsa, DSR nsr; CTS read too), and each control
// request to the output bit it raises or lowers.
#include "platform/linux/modem_lines.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

namespace platform {
namespace {

TEST(ModemLines, EachStatusBitLandsOnItsInput) {
    struct Case {
        const char* name;
        int lines;
        uint32_t bits;
    };
    const Case cases[] = {
        {"nothing", 0, 0},
        {"DCD: nsi", TIOCM_CD, MS_RLSD_ON},
        {"RI: nsa", TIOCM_RI, MS_RING_ON},
        {"DSR: nsr", TIOCM_DSR, MS_DSR_ON},
        {"CTS", TIOCM_CTS, MS_CTS_ON},
        {"all three contacts", TIOCM_CD | TIOCM_RI | TIOCM_DSR, MS_RLSD_ON | MS_RING_ON | MS_DSR_ON},
        {"outputs and other bits are not inputs", TIOCM_RTS | TIOCM_DTR | TIOCM_LE | TIOCM_ST | TIOCM_SR, 0},
        {"every bit", ~0, MS_RLSD_ON | MS_RING_ON | MS_DSR_ON | MS_CTS_ON},
    };
    for (const Case& c : cases) EXPECT_EQ(modem_status_bits(c.lines), c.bits) << c.name;
}

TEST(ModemLines, ControlRequestsRaiseAndLowerTheirOutput) {
    struct Case {
        SerialControlRequest request;
        bool is_line;
        int bit;
        bool on;
    };
    const Case cases[] = {
        {SETRTS, true, TIOCM_RTS, true},   {CLRRTS, true, TIOCM_RTS, false}, {SETDTR, true, TIOCM_DTR, true},
        {CLRDTR, true, TIOCM_DTR, false},  {SETBREAK, false, 0, false},      {CLRBREAK, false, 0, false},
        {SerialControlRequest(7), false, 0, false},
    };
    for (const Case& c : cases) {
        ModemLineChange change{-1, false};
        ASSERT_EQ(modem_line_change(c.request, &change), c.is_line) << c.request;
        if (!c.is_line) continue;
        EXPECT_EQ(change.bit, c.bit) << c.request;
        EXPECT_EQ(change.on, c.on) << c.request;
    }
}

}  // namespace
}  // namespace platform
