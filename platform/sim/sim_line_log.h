// A line log for tests: every addition is written to the file at once, in
// the caller's thread, so a run in virtual time finds its file complete at
// any moment. It can refuse to open (a folder that may not be written),
// take only so many bytes more (a full disk: the record that does not fit
// is cut where the room ends, as a real disk cuts it), stop answering, or
// die with the program (nothing reaches the file after that, not even the
// closing). Each open is recorded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/line_log.h"

namespace platform::sim {

class SimLineLog final : public LineLog {
public:
    bool open(const char* path, LogStart start, const char* opening, size_t size) override;
    bool append(const char* text, size_t size) override;
    LogFault fault() override { return fault_; }
    void close() override;

    void refuse_opens(LogFault why) { refusal_ = why; }   // NONE opens again
    void limit_room(int64_t bytes) { room_ = bytes; }     // bytes the disk takes from now on; -1 no limit
    void stop_answering() { answering_ = false; }         // additions fail as with a disk that hangs
    void die() { dead_ = true; }                          // the program was killed: nothing more is written

    std::vector<std::string> opened;   // every path opened, in turn
    bool is_open() const { return fd_ >= 0; }

private:
    bool put(const char* data, size_t size);
    int fd_ = -1;
    LogFault fault_ = LogFault::NONE;
    LogFault refusal_ = LogFault::NONE;
    int64_t room_ = -1;
    bool answering_ = true, dead_ = false;
};

}  // namespace platform::sim
