// Private to the BMP writer: one file being written. The platform writer
// builds it under a temporary name; finish() gives it its name only when
// every write went through, and any failure (create, a short write, the
// final flush or rename) leaves neither a partial file nor a changed old
// one. A file left unfinished is discarded when the object goes. The
// outcome, and for a failure its cause, becomes last_save_failure().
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
    bool finish();                              // true only if everything reached the file under its name

private:
    void fail();   // notes the cause (errno) of the first failure

    int file_;
    bool failed_ = false;
};

void begin_save_attempt();   // a save begins: its failure is SAVE_FAILED_OTHER until an OutputFile tells better
