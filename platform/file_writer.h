// Platform file writer: creates, writes and deletes the files the program
// saves. The program installs the Linux writer; tests may install one that
// fails on purpose (a full disk, a failed close).
#pragma once
#include <cstddef>

namespace platform {

class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual int create(const char* path) = 0;                        // new or emptied regular file; -1 on failure
    virtual bool write(int file, const void* data, size_t size) = 0; // true when every byte was written
    virtual bool close(int file) = 0;                                // true when the file was closed without error
    virtual bool remove(const char* path) = 0;                       // deletes the file; true on success
};

void install_file_writer(FileWriter* writer);  // not owned; null restores the Linux writer
FileWriter& file_writer();                     // the installed writer

}  // namespace platform
