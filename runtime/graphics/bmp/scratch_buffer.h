// Private to the graphics library: a zero-filled working buffer that frees
// itself; get() is null when the memory could not be had.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class ScratchBuffer {
public:
    explicit ScratchBuffer(size_t size) : bytes_(static_cast<uint8_t*>(std::calloc(size ? size : 1, 1))) {}
    ~ScratchBuffer() { std::free(bytes_); }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;
    uint8_t* get() const { return bytes_; }

private:
    uint8_t* bytes_;
};
