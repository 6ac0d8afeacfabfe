// Fuzz target: arbitrary bytes as a session file. Whatever the bytes, the
// reader must stay within its bounds and give digits the judging takes
// without reading outside a log or overflowing a sum; each loaded digit is
// judged under every norm and coding, and written back as a record, which
// must read back as the same digit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/judge/judge.h"
#include "app/session/session_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<SessionDigit> digits(SESSION_CAPACITY);
    const SessionLoad load = read_session(reinterpret_cast<const char*>(data), size, digits.data(), SESSION_CAPACITY);
    if (load.digits < 0 || load.digits > SESSION_CAPACITY) std::abort();
    for (int32_t i = 0; i < load.digits; ++i) {
        const SessionDigit& d = digits[size_t(i)];
        for (const DialNorm* norm : NORMS)
            for (DigitCoding coding : {CODING_USUAL, CODING_SWEDISH, CODING_NEW_ZEALAND}) (void)judge_digit(i + 1, d.digit, *norm, coding);
        char record[2 * SESSION_RECORD_BYTES];
        size_t length = header_records(record, -1);
        length += digit_record(record + length, 1, d);
        SessionDigit again{};
        const SessionLoad back = read_session(record, length, &again, 1);
        if (back.digits != 1 || std::memcmp(&again.digit, &d.digit, sizeof(SeriesDigit)) != 0) std::abort();
    }
    return 0;
}
