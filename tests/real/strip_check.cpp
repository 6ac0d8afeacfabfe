// Compares a saved strip picture with the dial script the fake adapter
// played. Usage: strip_check PICTURE SCRIPT ADAPTER_LOG [FIRST]
//
// The picture is the program's 24-bit BMP of 1400 x 1600 pixels: strip s
// (1-based) at y = (s - 1) * 160, 150 pixels high, one pixel per ms with
// time 0 (the first nsi opening) at x = 100. The nsi edges are the black
// vertical lines of the nsi band (y 10 to 40 of a strip), read on its
// middle row; the nsa and nsr returns to rest are the black vertical steps
// of their bands. Every break, every make between two pulses and the nsa
// and nsr steps must match the script's times within what the program's
// sampling allows: the adapter's log bounds, for every edge of the last
// test, how late the program can have taken it ("edge nsi digit=0 index=3
// late-us=1234"), and the clock rounds both ends of a time to the ms. A
// contact that is not wired must show no trace. With FIRST, the picture's
// first strip is the script's digit FIRST (a picture saved after the
// strips began again at slot 1). Prints the largest error; exit code 0 when
// everything matches.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/real/bmp_picture.h"
#include "tests/real/fake_adapter/dial_script.h"

namespace {

constexpr int STRIP_PITCH = 160;
constexpr int TIME_ZERO_X = 100;
constexpr int FIRST_TRACE_X = 50;   // left of it stand the band labels
constexpr int NSI_ROW = 25, NSR_ROW = 75, NSA_ROW = 125;

// The x positions of black pixels on one row, from x 50 on.
std::vector<int> black_columns(const BmpPicture& picture, int y) {
    std::vector<int> columns;
    for (int x = FIRST_TRACE_X; x < picture.width; ++x)
        if (picture.black(x, y)) columns.push_back(x);
    return columns;
}

constexpr int DIGITS_MAX = fake_dial::SCRIPT_DIGITS_MAX, EDGES_MAX = 24;

// How late, in whole ms, the program can have taken each edge; -1 unknown.
struct Lateness {
    int ms[3][DIGITS_MAX][EDGES_MAX];

    int of(int contact, int digit, int index) const {
        return index < EDGES_MAX ? ms[contact][digit][index] : -1;
    }
};

// The edges of the last test (after the last raising of RTS) in the adapter's log.
bool read_lateness(const char* path, Lateness* lateness) {
    std::memset(lateness->ms, -1, sizeof lateness->ms);
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("RTS on (TIOCMBIS)") != std::string::npos) std::memset(lateness->ms, -1, sizeof lateness->ms);
        const size_t at = line.find(" edge ");
        if (at == std::string::npos) continue;
        char name[4] = {};
        int digit = 0, index = 0;
        long long late_us = 0;
        if (std::sscanf(line.c_str() + at, " edge %3s digit=%d index=%d late-us=%lld", name, &digit, &index, &late_us) != 4)
            continue;
        const int contact = !std::strcmp(name, "nsi") ? 0 : !std::strcmp(name, "nsa") ? 1 : 2;
        if (digit >= 0 && digit < DIGITS_MAX && index >= 0 && index < EDGES_MAX && late_us >= 0)
            lateness->ms[contact][digit][index] = int((late_us + 999) / 1000);
    }
    return true;
}

struct Checker {
    const Lateness& lateness;
    int largest_error = 0;
    int largest_allowed = 0;
    int failures = 0;

    // A time from edge `from` to edge `to` of one strip: the later edge may be
    // late by its bound, the earlier one by its own; each end rounds by 1 ms.
    void compare(int strip, const char* what, int seen, int wanted, int from_late, int to_late) {
        if (from_late < 0 || to_late < 0) {
            fail(strip, std::string("the adapter saw no edge for ") + what);
            return;
        }
        const int error = seen - wanted;
        if (std::abs(error) > largest_error) largest_error = std::abs(error);
        const int allowed = error >= 0 ? to_late + 1 : from_late + 1;
        if (allowed > largest_allowed) largest_allowed = allowed;
        if (std::abs(error) > allowed) {
            std::printf("strip %d: %s is %d ms, dialled %d ms (allowed %d ms off)\n", strip, what, seen, wanted, allowed);
            ++failures;
        }
    }
    void fail(int strip, const std::string& what) {
        std::printf("strip %d: %s\n", strip, what.c_str());
        ++failures;
    }
};

// A wired contact shows one step at its return to rest; an unwired one no trace.
void check_step(const BmpPicture& picture, const fake_dial::DialScript& script, int strip, int digit, int y, int contact,
                Checker* checker) {
    const char* name = contact == 1 ? "nsa" : "nsr";
    const bool wired = contact == 1 ? script.nsa_wired : script.nsr_wired;
    const std::vector<int> step = black_columns(picture, y);
    if (!wired) {
        if (!step.empty()) checker->fail(strip, std::string(name) + " is not wired but shows a trace");
        return;
    }
    if (step.size() != 1) {
        checker->fail(strip, std::string(name) + " shows " + std::to_string(step.size()) + " steps, not 1");
        return;
    }
    const fake_dial::DigitTimes times = fake_dial::digit_times(script, digit);
    const std::string what = std::string(name) + " return to rest";
    checker->compare(strip, what.c_str(), step[0] - TIME_ZERO_X, int(times.rest - times.first_break),
                     checker->lateness.of(0, digit, 0), checker->lateness.of(contact, digit, 0));
}

void check_strip(const BmpPicture& picture, const fake_dial::DialScript& script, int strip, int digit, Checker* checker) {
    const int top = (strip - 1) * STRIP_PITCH;
    const int pulses = fake_dial::pulses_of_digit(script.digits[digit]);
    const std::vector<int> edges = black_columns(picture, top + NSI_ROW);
    if (int(edges.size()) != 2 * pulses) {
        checker->fail(strip, "shows " + std::to_string(edges.size()) + " nsi edges, dialled " + std::to_string(2 * pulses));
        return;
    }
    if (edges[0] != TIME_ZERO_X) checker->fail(strip, "the first opening is not at x 100");
    const Lateness& late = checker->lateness;
    for (int i = 0; i < 2 * pulses - 1; ++i) {
        const bool is_break = i % 2 == 0;
        checker->compare(strip, is_break ? "a break" : "a make", edges[size_t(i + 1)] - edges[size_t(i)],
                         is_break ? script.break_ms : script.make_ms, late.of(0, digit, i), late.of(0, digit, i + 1));
    }
    check_step(picture, script, strip, digit, top + NSA_ROW, 1, checker);
    check_step(picture, script, strip, digit, top + NSR_ROW, 2, checker);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: strip_check PICTURE SCRIPT ADAPTER_LOG [FIRST]\n");
        return 2;
    }
    BmpPicture picture;
    fake_dial::DialScript script{};
    if (!read_bmp_picture(argv[1], &picture) || picture.width != 1400 || picture.height != 1600) {
        std::printf("%s is not a 24-bit picture of 1400 x 1600\n", argv[1]);
        return 1;
    }
    // FIRST: the script's digit (1..) in the picture's first strip; the picture holds it and the following ones.
    const int first = argc == 5 ? std::atoi(argv[4]) : 1;
    if (!fake_dial::parse_dial_script(argv[2], &script) || first < 1 || script.digit_count - first + 1 < 1 ||
        script.digit_count - first + 1 > 10) {
        std::printf("the script does not give 1 to 10 digits from digit %d: %s\n", first, argv[2]);
        return 2;
    }
    static Lateness lateness;
    if (!read_lateness(argv[3], &lateness)) {
        std::printf("the adapter's log %s cannot be read\n", argv[3]);
        return 2;
    }
    Checker checker{lateness};
    const int strips = script.digit_count - first + 1;
    for (int strip = 1; strip <= strips; ++strip) check_strip(picture, script, strip, first - 1 + strip - 1, &checker);
    // Below the last strip the picture stays black.
    const int below = strips * STRIP_PITCH;
    if (below < picture.height && !picture.black(700, below + 20)) checker.fail(strips + 1, "is not black");
    std::printf("strips checked: %d, largest error %d ms, largest allowed by the sampling %d ms, failures %d\n", strips,
                checker.largest_error, checker.largest_allowed, checker.failures);
    return checker.failures == 0 ? 0 : 1;
}
