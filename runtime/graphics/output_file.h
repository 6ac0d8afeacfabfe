// Private to the BMP writer: one file being written. Any failure (create,
// a short write, close) makes finish() delete the file and report false; a
// file left unfinished is closed and deleted when the object goes.
#pragma once
#include <cstddef>

class OutputFile {
public:
    explicit OutputFile(const char* path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool opened() const { return file_ >= 0; }
    bool write(const void* data, size_t size);  // false once any write has fallen short
    bool finish();                              // closes; true only if everything reached the file

private:
    void discard();
    const char* path_;
    int file_;
    bool failed_ = false;
};
