// Text files: written whole, or not at all.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_writer.h"
#include "platform/linux/linux_file_writer.h"
#include "runtime/graphics/text_file.h"
#include "tests/graphics/testdata.h"

namespace fs = std::filesystem;

namespace {

// Checks that save_text_file writes exactly the given bytes, replaces an older longer file, and
// turns empty text into a zero-length file. It must also return 0 and leave no file behind for a
// missing name, a missing folder, or a failed write or commit. read_text reads a file back whole
// in binary mode, so CR LF pairs and UTF-8 bytes compare unchanged. FailingWriter is put in place
// with platform::install_file_writer for a single save and then removed by installing nullptr, so
// only that one call goes through it.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Passes everything to the Linux writer but fails the first write or the
// final flush.
class FailingWriter : public platform::FileWriter {
public:
    // Each loop pass sets exactly one of these, so either the write or the commit fails, never
    // both.
    bool fail_write = false, fail_commit = false;
    int create(const char* path) override { return real.create(path); }
    bool write(int file, const void* data, size_t size) override {
        if (!fail_write) return real.write(file, data, size);
        // Half the data reaches the real file before failure is reported, so a partly written file
        // exists and the save must get rid of it.
        real.write(file, data, size / 2);
        return false;
    }
    bool commit(int file) override {
        if (!fail_commit) return real.commit(file);
        // The real file is discarded before commit reports failure, so nothing is committed in
        // that case.
        real.discard(file);
        return false;
    }
    void discard(int file) override { real.discard(file); }

private:
    platform::LinuxFileWriter real;
};

TEST(TextFile, TheTextIsWrittenByteForByteAndReplacesAnOldFile) {
    ScratchDir dir;
    const std::string path = dir.file("Messwerte.csv");
    // The first text is longer than the second, so a replacement that did not truncate would leave
    // trailing bytes and fail the comparison below.
    ASSERT_EQ(save_text_file(path.c_str(), "a longer first text\r\n"), 1);
    // A byte-order mark, a non-ASCII letter and CR LF endings must all come back unchanged, so no
    // newline or encoding translation may happen.
    ASSERT_EQ(save_text_file(path.c_str(), "\xEF\xBB\xBFPlatz;Öffnung ms\r\n1;62\r\n"), 1);
    EXPECT_EQ(read_text(path), "\xEF\xBB\xBFPlatz;Öffnung ms\r\n1;62\r\n");
    // Empty text is still a success and produces a file of zero bytes.
    ASSERT_EQ(save_text_file(path.c_str(), ""), 1);
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(TextFile, NoNameNoFolderOrAFailureLeavesNoFile) {
    ScratchDir dir;
    EXPECT_EQ(save_text_file("", "x"), 0);
    EXPECT_EQ(save_text_file(nullptr, "x"), 0);
    EXPECT_EQ(save_text_file(dir.file("no/such/folder.csv").c_str(), "x"), 0);
    const std::string path = dir.file("broken.csv");
    // The first pass fails the write; the second fails only the commit.
    for (bool commit_fails : {false, true}) {
        FailingWriter writer;
        writer.fail_write = !commit_fails;
        writer.fail_commit = commit_fails;
        platform::install_file_writer(&writer);
        EXPECT_EQ(save_text_file(path.c_str(), "1;2;3\r\n"), 0) << commit_fails;
        platform::install_file_writer(nullptr);
        EXPECT_FALSE(fs::exists(path)) << commit_fails;
        // dir.file("") is the scratch folder itself. It must be empty, meaning neither the target
        // nor any temporary from this or an earlier failed save remains.
        EXPECT_TRUE(fs::is_empty(dir.file(""))) << "a temporary file was left";
    }
}

}  // namespace
