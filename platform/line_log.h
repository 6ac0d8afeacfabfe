// Platform line log: one text file that records are added to as they come,
// a line each, without the caller ever waiting for the disk. The program
// keeps its session in such a file while a test runs, so the additions
// happen between the measurement's passes; the disk's own time is spent
// elsewhere. A log that fails stays failed and says why; what it holds up to
// then stays readable. The program installs the Linux log; tests install a
// simulated one that writes at once and can fail, fill up or die.
#pragma once
#include <cstddef>

namespace platform {

enum class LogStart { NEW, CONTINUE };

// Why a log no longer keeps what it is given.
enum class LogFault { NONE, NOT_PERMITTED, DISK_FULL, NO_ANSWER, FAILED };

class LineLog {
public:
    virtual ~LineLog() = default;
    // NEW makes the file (and its folders), never opening one that exists;
    // CONTINUE opens an existing one and drops an unfinished last line (a
    // record cut off as it was written). The opening text is written and on
    // the disk before it returns. False on failure: fault() says why.
    virtual bool open(const char* path, LogStart start, const char* opening, size_t size) = 0;
    virtual bool append(const char* text, size_t size) = 0;   // queued, never waits; false once the log has failed
    virtual LogFault fault() = 0;                             // NONE while every addition so far was kept
    virtual void close() = 0;                                 // writes what is queued (waiting a bounded time) and closes
};

void install_line_log(LineLog* log);  // not owned; null restores the Linux log
LineLog& line_log();                  // the installed log

}  // namespace platform
