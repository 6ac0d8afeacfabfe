// The line log through POSIX calls and one writer thread. An addition is
// copied into a queue of fixed size and the thread writes it and flushes it
// to the disk (fdatasync), so a killed program or a power cut loses at most
// what was still queued. A queue that the thread has not emptied in time
// (a disk that no longer answers) fails the log instead of making the
// caller wait. A new file's folder entry is flushed too, so the file
// itself survives a power cut.
#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/line_log.h"
#include "platform/linux/unique_fd.h"

namespace platform {

constexpr size_t LINE_LOG_QUEUE_BYTES = 64 * 1024;   // about a hundred records not yet on the disk
constexpr int LINE_LOG_CLOSE_WAIT_MS = 3000;          // how long closing waits for the disk

class LinuxLineLog : public LineLog {
public:
    using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
    using FlushCall = int (*)(int fd);
    LinuxLineLog();
    LinuxLineLog(WriteCall write, FlushCall flush);   // in place of write and fdatasync (tests: calls that fail or hang)
    ~LinuxLineLog() override;
    bool open(const char* path, LogStart start, const char* opening, size_t size) override;
    bool append(const char* text, size_t size) override;
    LogFault fault() override;
    void close() override;

private:
    bool write_all(int fd, const char* data, size_t size);   // sets fault_ when it fails
    void fail(LogFault fault);
    void run();

    WriteCall write_;
    FlushCall flush_;
    UniqueFd file_;
    std::thread writer_;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::vector<char> queued_, writing_;   // both reserved at open: no allocation after it
    bool closing_ = false, busy_ = false;
    LogFault fault_ = LogFault::NONE;
};

LogFault fault_of_error(int error);   // errno of a failed call: why the log fails

}  // namespace platform
