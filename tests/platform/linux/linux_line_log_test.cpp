// The Linux line log on real files: new files and their folders, an
// existing file continued without its cut-off line, and the faults of the
// outside world (a folder that may not be written, a full disk, a failed
// flush, a disk that stops answering), each told by its kind while the
// caller never waits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/linux/linux_line_log.h"
#include "tests/platform/temp_dir.h"

using platform::LinuxLineLog;
using platform::LogFault;
using platform::LogStart;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool append(LinuxLineLog& log, const std::string& text) { return log.append(text.data(), text.size()); }

// A disk with room for this many more bytes: a write past it is cut short, the next one fails.
std::atomic<long> g_room{0};
ssize_t write_with_room(int fd, const void* data, size_t size) {
    if (g_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t fits = size < size_t(g_room.load()) ? size : size_t(g_room.load());
    g_room -= long(fits);
    return ::write(fd, data, fits);
}

// A disk that holds every write until released.
std::atomic<bool> g_released{false}, g_held{false};
ssize_t write_when_released(int fd, const void* data, size_t size) {
    g_held = !g_released;
    while (!g_released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ::write(fd, data, size);
}

int failing_flush(int) {
    errno = EIO;
    return -1;
}

}  // namespace

TEST(LinuxLineLog, ANewFileAndItsFoldersTakeTheOpeningAndEveryLine) {
    TempDir dir;
    const std::string path = dir.path() + "/a/b/session.txt";
    LinuxLineLog log;
    ASSERT_TRUE(log.open(path.c_str(), LogStart::NEW, "first\n", 6));
    EXPECT_EQ(contents(path), "first\n") << "the opening is on the disk when open returns";
    for (int i = 0; i < 500; ++i) EXPECT_TRUE(append(log, "line " + std::to_string(i) + "\n"));
    log.close();
    std::string expected = "first\n";
    for (int i = 0; i < 500; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(contents(path), expected);
    EXPECT_EQ(log.fault(), LogFault::NONE);
    struct stat folder {};
    ASSERT_EQ(stat((dir.path() + "/a/b").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "only the user looks into the session folder";
}

TEST(LinuxLineLog, ANewFileIsNeverOneThatExists) {
    TempDir dir;
    dir.write("old.txt", "kept\n");
    LinuxLineLog log;
    EXPECT_FALSE(log.open((dir.path() + "/old.txt").c_str(), LogStart::NEW, "new\n", 4));
    EXPECT_EQ(log.fault(), LogFault::FAILED);
    EXPECT_FALSE(append(log, "more\n"));
    EXPECT_EQ(contents(dir.path() + "/old.txt"), "kept\n");
}

// Whatever follows the last line break was cut off while written, however long it is.
TEST(LinuxLineLog, ContinuingDropsTheUnfinishedLastLineOnly) {
    TempDir dir;
    const std::string tail(10000, 'x');
    struct Case {
        std::string before, after;
    } cases[] = {
        {"a\nb\n", "a\nb\n"},
        {"a\nb\ncut", "a\nb\n"},
        {"a\n" + tail, "a\n"},
        {tail + "\n" + tail, tail + "\n"},
        {"no line break at all", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.substr(0, 20));
        dir.write("s.txt", c.before);
        LinuxLineLog log;
        ASSERT_TRUE(log.open((dir.path() + "/s.txt").c_str(), LogStart::CONTINUE, "", 0));
        EXPECT_TRUE(append(log, "new\n"));
        log.close();
        EXPECT_EQ(contents(dir.path() + "/s.txt"), c.after + "new\n");
    }
    LinuxLineLog log;
    EXPECT_FALSE(log.open((dir.path() + "/missing.txt").c_str(), LogStart::CONTINUE, "", 0));
    EXPECT_FALSE(log.open(dir.path().c_str(), LogStart::CONTINUE, "", 0)) << "a folder is no log";
}

TEST(LinuxLineLog, AFolderThatCannotBeMadeOrWrittenIsTold) {
    TempDir dir;
    dir.write("plain-file", "");
    LinuxLineLog log;
    EXPECT_FALSE(log.open((dir.path() + "/plain-file/sub/s.txt").c_str(), LogStart::NEW, "x\n", 2));
    EXPECT_EQ(log.fault(), LogFault::FAILED);
    EXPECT_FALSE(log.open("/sys/waehlprobe-test/s.txt", LogStart::NEW, "x\n", 2));
    EXPECT_EQ(log.fault(), LogFault::NOT_PERMITTED);
    EXPECT_EQ(platform::fault_of_error(EACCES), LogFault::NOT_PERMITTED);
    EXPECT_EQ(platform::fault_of_error(EROFS), LogFault::NOT_PERMITTED);
    EXPECT_EQ(platform::fault_of_error(EDQUOT), LogFault::DISK_FULL);
    EXPECT_EQ(platform::fault_of_error(EIO), LogFault::FAILED);
}

// The disk fills in the middle of a line: what fitted stays, the log says
// why it stopped, and later lines are refused at once.
TEST(LinuxLineLog, AFullDiskStopsTheLogWithWhatFitted) {
    TempDir dir;
    const std::string path = dir.path() + "/s.txt";
    g_room = 10;
    LinuxLineLog log(write_with_room, ::fdatasync);
    ASSERT_TRUE(log.open(path.c_str(), LogStart::NEW, "head\n", 5));
    EXPECT_TRUE(append(log, "0123456789\n"));
    log.close();
    EXPECT_EQ(log.fault(), LogFault::DISK_FULL);
    EXPECT_EQ(contents(path), "head\n01234");

    g_room = 3;
    EXPECT_FALSE(log.open((dir.path() + "/t.txt").c_str(), LogStart::NEW, "head\n", 5));
    EXPECT_EQ(log.fault(), LogFault::DISK_FULL);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/t.txt")) << "no file a reader would find broken";
}

TEST(LinuxLineLog, AFailedFlushIsAFault) {
    TempDir dir;
    LinuxLineLog log(::write, failing_flush);
    EXPECT_FALSE(log.open((dir.path() + "/s.txt").c_str(), LogStart::NEW, "head\n", 5));
    EXPECT_EQ(log.fault(), LogFault::FAILED);
}

// A disk that holds the writes: additions keep returning at once until the
// queue is full, then the log fails as not answering; nothing is lost that
// was queued before, once the disk answers again.
TEST(LinuxLineLog, ADiskThatDoesNotAnswerNeverHoldsTheCaller) {
    TempDir dir;
    const std::string path = dir.path() + "/s.txt";
    g_released = true;
    g_held = false;
    LinuxLineLog log(write_when_released, ::fdatasync);
    ASSERT_TRUE(log.open(path.c_str(), LogStart::NEW, "", 0));
    g_released = false;
    const std::string line(99, 'x');
    ASSERT_TRUE(append(log, line + "\n"));
    while (!g_held) std::this_thread::sleep_for(std::chrono::milliseconds(1));   // the writer holds the first line
    int taken = 1;
    auto longest = std::chrono::nanoseconds(0);
    for (int i = 0; i < 2000; ++i) {
        const auto before = std::chrono::steady_clock::now();
        const bool queued = append(log, line + "\n");
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
        if (!queued) break;
        ++taken;
    }
    EXPECT_EQ(taken, 1 + int(platform::LINE_LOG_QUEUE_BYTES / 100)) << "the one being written and a full queue";
    EXPECT_EQ(log.fault(), LogFault::NO_ANSWER);
    std::printf("longest addition while the disk held its writes: %lld us\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
    g_released = true;
    log.close();
    EXPECT_EQ(contents(path).size(), size_t(taken) * 100) << "what was queued reaches the file";
}
