/*
 * Tests the per-user single-instance lock across real processes. LockHolder forks a child that
 * calls create, sends the one-byte result back through a pipe, and then either exits or pauses
 * until killed. The tests check that another process sees the lock only while its holder lives,
 * and that a killed holder and a holder that ended normally both leave it free. They also check
 * how the lock file's path and folder are chosen, and that bad names and a folder owned by another
 * user are refused.
 */
#include "platform/linux/linux_instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/temp_dir.h"

namespace platform {
namespace {

// A second process that takes the lock, reports the result through a pipe
// and then holds it until it is killed or told to end.
class LockHolder {
public:
    // If pipe or fork fails, result_ stays -1, so the test's first assertion fails instead of
    // hanging.
    LockHolder(const std::string& directory, bool end_by_itself) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            LinuxInstanceLock lock(directory);
            // The create result is narrowed to one char, which is enough for the INSTANCE_LOCK_
            // values compared here.
            const char result = char(lock.create("QDX"));
            if (write(ready[1], &result, 1) != 1) _exit(2);
            // _exit skips the exit handlers and static destructors the child inherited from the
            // test process.
            if (end_by_itself) _exit(0);
            // The child now holds the lock until SIGKILL, which only kill_and_wait sends.
            for (;;) pause();
        }
        // The parent closes its write end, so read returns 0 instead of blocking if the child dies
        // before writing.
        close(ready[1]);
        char result = -1;
        if (pid_ > 0 && read(ready[0], &result, 1) == 1) result_ = result;
        close(ready[0]);
    }
    ~LockHolder() { kill_and_wait(); }
    int result() const { return result_; }
    // Ends the holder the hard way; the status as waitpid reports it.
    int kill_and_wait() {
        if (pid_ > 0) kill(pid_, SIGKILL);
        return wait();
    }
    int wait() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        // Clearing pid_ makes a later kill_and_wait or destructor call return 0 without signalling
        // or waiting again.
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int result_ = -1;
};

TEST(LinuxInstanceLock, ASecondProcessSeesTheLockUntilTheHolderIsKilled) {
    TempDir dir;
    LockHolder holder(dir.path(), false);
    ASSERT_EQ(holder.result(), INSTANCE_LOCK_CREATED);
    LinuxInstanceLock lock(dir.path());
    EXPECT_EQ(lock.create("QDX"), INSTANCE_LOCK_ALREADY_EXISTED);
    EXPECT_EQ(lock.create("QDX"), INSTANCE_LOCK_ALREADY_EXISTED);
    const int status = holder.kill_and_wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(lock.create("QDX"), INSTANCE_LOCK_CREATED) << "the kernel dropped the killed holder's lock";
    EXPECT_EQ(lock.create("QDX"), INSTANCE_LOCK_ALREADY_EXISTED) << "a second creation in one process finds it too";
    // A fresh process is refused while this process holds the lock; the temporary's destructor
    // kills and reaps it.
    EXPECT_EQ(LockHolder(dir.path(), false).result(), INSTANCE_LOCK_ALREADY_EXISTED);
}

TEST(LinuxInstanceLock, AHolderThatEndsNormallyLeavesTheLockFree) {
    TempDir dir;
    LockHolder first(dir.path(), true);
    ASSERT_EQ(first.result(), INSTANCE_LOCK_CREATED);
    const int status = first.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    LinuxInstanceLock lock(dir.path());
    EXPECT_EQ(lock.create("QDX"), INSTANCE_LOCK_CREATED);
    EXPECT_EQ(lock.create("other"), INSTANCE_LOCK_CREATED) << "names are separate locks";
}

TEST(LinuxInstanceLock, LockFileNameAndFolder) {
    TempDir dir;
    const std::string path = instance_lock_path(dir.path(), "QDX");
    // rfind with position 0 checks that the path starts with the folder.
    EXPECT_EQ(path.rfind(dir.path() + "/", 0), 0u);
    EXPECT_NE(path.find("QDX"), std::string::npos);
    // Any folder that is not an existing absolute one falls back to /tmp/waehlprobe- followed by
    // the uid.
    EXPECT_EQ(instance_lock_directory(dir.path().c_str(), 1000), dir.path());
    EXPECT_EQ(instance_lock_directory("/nonexistent/run/user/1000", 1000), "/tmp/waehlprobe-1000");
    EXPECT_EQ(instance_lock_directory("relative/dir", 1000), "/tmp/waehlprobe-1000");
    EXPECT_EQ(instance_lock_directory(nullptr, 42), "/tmp/waehlprobe-42");
}

TEST(LinuxInstanceLock, RefusesBadNamesAndAFolderOfAnotherUser) {
    TempDir dir;
    LinuxInstanceLock lock(dir.path());
    EXPECT_EQ(lock.create(""), INSTANCE_LOCK_UNAVAILABLE);
    EXPECT_EQ(lock.create(nullptr), INSTANCE_LOCK_UNAVAILABLE);
    EXPECT_EQ(lock.create("../QDX"), INSTANCE_LOCK_UNAVAILABLE);
    const std::string foreign = dir.path() + "/foreign";
    ASSERT_EQ(mkdir(foreign.c_str(), 0777), 0);
    // Giving the folder to another uid needs privilege, so unprivileged runs skip the ownership
    // check.
    if (chown(foreign.c_str(), geteuid() + 1, getegid()) != 0) GTEST_SKIP() << "cannot give a folder away here";
    EXPECT_EQ(LinuxInstanceLock(foreign).create("QDX"), INSTANCE_LOCK_UNAVAILABLE);
}

}  // namespace
}  // namespace platform
