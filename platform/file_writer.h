// Platform file writer: writes the files the program saves. A file is built
// under a temporary name in the target's folder and takes the target's name
// only when every byte is written, so a failed save leaves no partial file
// and an existing file of that name as it was. A call that fails leaves
// errno telling why (ENOSPC, EACCES, EROFS, ENOENT, EISDIR, ...). The
// program installs the Linux writer; tests may install one that fails on
// purpose (a full disk, a failed rename).
#pragma once
#include <cstddef>

namespace platform {

class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual int create(const char* path) = 0;                        // new file that will become path; -1 on failure
    virtual bool write(int file, const void* data, size_t size) = 0; // true when every byte was written
    virtual bool commit(int file) = 0;                               // flushes, closes, takes the name; true if in place
    virtual void discard(int file) = 0;                              // closes and deletes; the target stays as it was
};

// What stands at a path a save would write to.
enum class FileTarget { NONE, REGULAR_FILE, OTHER };   // OTHER: a folder, a device, a pipe, a link to none of them

void install_file_writer(FileWriter* writer);  // not owned; null restores the Linux writer
FileTarget file_target(const char* path);      // on the real file system, whichever writer is installed
FileWriter& file_writer();                     // the installed writer

}  // namespace platform
