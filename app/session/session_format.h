// The session file's format: a text file, one record a line, each a word
// naming the record and then named fields ("key=value", separated by one
// blank), so a reader skips fields and records it does not know. Its first
// line names the format and its version. Writing makes one record's line
// from the session's data; reading takes any bytes at all, from anyone,
// keeps within fixed bounds and says what it skipped and why. Neither
// touches a file, a view or the running program's state.
//
//     waehlprobe-session 1
//     session started=2024-05-01T20:15:03
//     test number=1 started=2024-05-01T20:15:09 port=COM5
//     digit number=1 test=1 stretch=1 mark=test taken=2024-05-01T20:15:12 nsi=0,62,100,... ...
//     return digit=1 contact=nsa at=1230
//     adjusted at=2024-05-01T20:20:41
//     end at=2024-05-01T21:02:00
#pragma once
#include <cstddef>
#include <cstdint>

#include "app/judge/series_digit.h"

constexpr const char* SESSION_MAGIC = "waehlprobe-session";
// Rises only when a reader of the version before would misread a file; new
// fields and records that a reader may skip leave it as it is.
constexpr int32_t SESSION_FORMAT_VERSION = 1;
constexpr const char* SESSION_EXTENSION = ".waehlprobe";

// Bounds of a file read. The longest record the program writes (a digit
// with every log full and every value at its bound) is under 1 KiB; a full
// session of 5000 digits, each with a test start, a mark and two late
// returns, stays under 6 MiB and 25 002 lines.
constexpr size_t SESSION_MAX_BYTES = 8u << 20;
constexpr int32_t SESSION_MAX_LINES = 30000;
constexpr size_t SESSION_MAX_LINE_BYTES = 4096;
constexpr size_t SESSION_RECORD_BYTES = 1536;   // room for one record as written
constexpr int32_t SESSION_MAX_MS = 600000;      // an edge or contact time, ± from the first opening
constexpr int32_t SESSION_MAX_TESTS = 1000000;
constexpr int32_t SESSION_PORT_BYTES = 64;      // a port name, with its NUL

// --- writing: each writes one line with its line break into out (room for
// SESSION_RECORD_BYTES) and returns its length.
size_t header_records(char* out, int32_t started);   // the format line and the session line
size_t test_record(char* out, int32_t test, int32_t started, const char* port);
size_t digit_record(char* out, int32_t number, const SessionDigit& digit);
size_t return_record(char* out, int32_t number, int32_t contact, int32_t at_ms);   // contact: RETURN_NSA or RETURN_NSR
size_t mark_record(char* out, int32_t at);   // "Justiert": the next digit begins a stretch
size_t end_record(char* out, int32_t at);    // the user ended the session

// --- reading
enum SessionRefusal : int32_t {   // why nothing at all was loaded
    REFUSED_NONE = 0,
    REFUSED_TOO_LARGE,        // more than SESSION_MAX_BYTES
    REFUSED_NOT_UTF8,         // the first line is not UTF-8 text
    REFUSED_NOT_A_SESSION,    // the first line is not the format's
    REFUSED_FUTURE_VERSION,   // written by a later version that this one would misread
};

enum SessionProblem : int32_t {   // records skipped, the rest loaded
    PROBLEM_CUT_OFF = 0,      // the last line has no line break: cut off while it was written
    PROBLEM_DAMAGED,          // a field missing, a value out of its range or not a number, a line too long
    PROBLEM_NOT_UTF8,         // a line that is not UTF-8 text
    PROBLEM_TOO_MANY_EDGES,   // a digit with more edges than a digit's logs hold
    PROBLEM_TOO_MANY_DIGITS,  // digits past the capacity given
    PROBLEM_TOO_MANY_LINES,   // lines past SESSION_MAX_LINES, not read
    PROBLEM_KINDS
};

struct ProblemCount {
    int32_t count;
    int32_t first_line;   // 1.. in the file
};

struct SessionLoad {
    SessionRefusal refusal;
    int32_t version;
    int32_t digits;              // digits loaded into the caller's array
    int32_t tests;               // the highest test number
    int32_t started;             // the session's start (a DateValue); -1 unknown
    int32_t pending_mark;        // MARK_ for a digit after the last: a test start or a mark not yet followed by one
    int32_t ended;               // 1 when the file has its end record
    char port[SESSION_PORT_BYTES];   // the port of the last test; "" unknown
    ProblemCount problems[PROBLEM_KINDS];
};

// Reads a session file's bytes into digits (room for capacity of them); the
// digits come back as they were measured, to be judged by the caller.
SessionLoad read_session(const char* bytes, size_t size, SessionDigit* digits, int32_t capacity);
bool session_has_problems(const SessionLoad& load);   // some record was skipped
