// The Linux file writer: never opens a chosen path that is not a regular
// file, and gives the saved file its name only when every byte is in it.
#include "platform/linux/linux_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/platform/temp_dir.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A flush that fails as fsync does on a full disk.
int failing_flush(int) {
    errno = ENOSPC;
    return -1;
}

// A close that reports a late write error: the descriptor is gone all the same, as on Linux.
int failing_close(int fd) {
    (void)::close(fd);
    errno = EIO;
    return -1;
}

class LinuxFileWriterTest : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return dir_.path() + "/" + name; }
    // Saves text under name through the writer; the result of commit.
    bool save(const std::string& name, const std::string& text) {
        const int file = writer_.create(at(name).c_str());
        if (file < 0) return false;
        EXPECT_TRUE(writer_.write(file, text.data(), text.size()));
        return writer_.commit(file);
    }

    TempDir dir_;
    LinuxFileWriter writer_;
};

// Devices, pipes and folders under the chosen name are refused before
// anything in the folder is opened or made.
TEST_F(LinuxFileWriterTest, RefusesEveryPathThatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0666), 0);
    fs::create_symlink("/dev/null", at("null"));
    fs::create_directory(at("folder"));
    fs::create_directory_symlink(at("folder"), at("folder-link"));
    fs::create_symlink(at("nowhere"), at("dangling"));
    const std::set<std::string> before = names_in(dir_.path());

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir_.path().c_str(), IN_OPEN | IN_CREATE), 0);
    // errno tells the user why: a folder by its name, anything else not a file, no folder at all.
    const struct {
        const char* name;
        int error;
    } refused[] = {{"pipe", EINVAL},     {"null", EINVAL},    {"folder", EISDIR},
                   {"folder-link", EISDIR}, {"dangling", EINVAL}, {"folder/", EISDIR},
                   {"no such folder/picture.bmp", ENOENT}};
    for (const auto& r : refused) {
        errno = 0;
        EXPECT_EQ(writer_.create(at(r.name).c_str()), -1) << r.name;
        EXPECT_EQ(errno, r.error) << r.name;
    }
    errno = 0;
    EXPECT_EQ(writer_.create(""), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(writer_.create(nullptr), -1);
    alignas(inotify_event) char buffer[4096];
    EXPECT_LE(read(watch, buffer, sizeof buffer), 0) << "something in the folder was opened or made";
    close(watch);

    EXPECT_EQ(names_in(dir_.path()), before);
    EXPECT_TRUE(fs::is_symlink(at("null")));
    EXPECT_EQ(fs::read_symlink(at("null")), "/dev/null");
}

TEST_F(LinuxFileWriterTest, AnExistingFileKeepsItsContentUntilTheNewOneIsComplete) {
    ASSERT_TRUE(save("strip.bmp", "old picture"));
    ASSERT_EQ(::chmod(at("strip.bmp").c_str(), 0640), 0);
    const int file = writer_.create(at("strip.bmp").c_str());
    ASSERT_GE(file, 0);
    ASSERT_TRUE(writer_.write(file, "new", 3));
    EXPECT_EQ(text_of(at("strip.bmp")), "old picture");
    ASSERT_TRUE(writer_.write(file, " picture", 8));
    ASSERT_TRUE(writer_.commit(file));
    EXPECT_EQ(text_of(at("strip.bmp")), "new picture");
    EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{"strip.bmp"});
    struct stat info {};
    ASSERT_EQ(::stat(at("strip.bmp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);   // a replaced file keeps its permissions
}

TEST_F(LinuxFileWriterTest, ALinkToARegularFileStaysALinkAndItsFileIsReplaced) {
    ASSERT_TRUE(save("real.bmp", "old"));
    fs::create_symlink("real.bmp", at("link.bmp"));
    ASSERT_TRUE(save("link.bmp", "new"));
    EXPECT_TRUE(fs::is_symlink(at("link.bmp")));
    EXPECT_EQ(text_of(at("real.bmp")), "new");
}

TEST_F(LinuxFileWriterTest, ADiscardedSaveLeavesNoFileAndTheOldOneAsItWas) {
    for (bool old_file : {false, true}) {
        SCOPED_TRACE(old_file ? "over a file" : "new file");
        if (old_file) {
            ASSERT_TRUE(save("strip.bmp", "old picture"));
        }
        const int file = writer_.create(at("strip.bmp").c_str());
        ASSERT_GE(file, 0);
        ASSERT_TRUE(writer_.write(file, "half", 4));
        writer_.discard(file);
        EXPECT_EQ(names_in(dir_.path()), old_file ? std::set<std::string>{"strip.bmp"} : std::set<std::string>{});
        if (old_file) {
            EXPECT_EQ(text_of(at("strip.bmp")), "old picture");
        }
    }
}

// The name turned into a folder while the picture was written: the rename
// fails, the folder stays and the temporary file goes.
TEST_F(LinuxFileWriterTest, AFailedRenameLeavesNoTemporaryFile) {
    const int file = writer_.create(at("strip.bmp").c_str());
    ASSERT_GE(file, 0);
    ASSERT_TRUE(writer_.write(file, "picture", 7));
    fs::create_directory(at("strip.bmp"));
    fs::create_directory(at("strip.bmp/inside"));
    errno = 0;
    EXPECT_FALSE(writer_.commit(file));
    EXPECT_EQ(errno, EISDIR) << "the rename's cause, not the clean-up's";
    EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{"strip.bmp"});
    EXPECT_TRUE(fs::is_directory(at("strip.bmp/inside")));
}

// A file whose last bytes may not have reached the disk never takes the
// name: the old file stays as it was, down to its inode, and the temporary
// file goes.
TEST_F(LinuxFileWriterTest, AFailedFlushOrCloseKeepsTheOldFileAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        LinuxFileWriter::FileCall flush, close;
        int error;   // the first failure's errno, which says why
    };
    const std::string old_bytes("BM\0old\xffpicture", 14);
    for (const Case& c : {Case{"flush fails", failing_flush, ::close, ENOSPC}, Case{"close fails", ::fsync, failing_close, EIO},
                          Case{"both fail", failing_flush, failing_close, ENOSPC}}) {
        for (bool old_file : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (old_file ? ", over a file" : ", new file"));
            fs::remove(at("strip.bmp"));
            struct stat before {};
            if (old_file) {
                ASSERT_TRUE(save("strip.bmp", old_bytes));
                ASSERT_EQ(::stat(at("strip.bmp").c_str(), &before), 0);
            }
            LinuxFileWriter writer(c.flush, c.close);
            const int file = writer.create(at("strip.bmp").c_str());
            ASSERT_GE(file, 0);
            ASSERT_TRUE(writer.write(file, "new picture", 11));
            errno = 0;
            EXPECT_FALSE(writer.commit(file));
            EXPECT_EQ(errno, c.error);
            EXPECT_EQ(::fcntl(file, F_GETFD), -1) << "the temporary file is still open";
            EXPECT_EQ(names_in(dir_.path()), old_file ? std::set<std::string>{"strip.bmp"} : std::set<std::string>{});
            if (!old_file) continue;
            EXPECT_EQ(text_of(at("strip.bmp")), old_bytes);
            struct stat after {};
            ASSERT_EQ(::stat(at("strip.bmp").c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the old file was replaced";
        }
    }
}

TEST_F(LinuxFileWriterTest, AWriterThatGoesDiscardsWhatWasNotCommitted) {
    {
        LinuxFileWriter writer;
        ASSERT_GE(writer.create(at("strip.bmp").c_str()), 0);
    }
    EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{});
}

}  // namespace


// What a save would meet at a path: the program asks before replacing a
// file, and refuses a folder or a device without asking.
TEST_F(LinuxFileWriterTest, TheTargetOfAPathIsNoneAFileOrSomethingElse) {
    ASSERT_TRUE(save("strip.bmp", "picture"));
    fs::create_symlink("strip.bmp", at("link.bmp"));
    fs::create_directory(at("folder"));
    fs::create_symlink(at("nowhere"), at("dangling"));
    const struct {
        std::string path;
        FileTarget target;
    } cases[] = {
        {at("strip.bmp"), FileTarget::REGULAR_FILE}, {at("link.bmp"), FileTarget::REGULAR_FILE},
        {at("new.bmp"), FileTarget::NONE},           {at("dangling"), FileTarget::NONE},
        {at("folder"), FileTarget::OTHER},           {"/dev/null", FileTarget::OTHER},
        {"", FileTarget::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(file_target(c.path.c_str()), c.target) << c.path;
    EXPECT_EQ(file_target(nullptr), FileTarget::NONE);
}

}  // namespace platform
