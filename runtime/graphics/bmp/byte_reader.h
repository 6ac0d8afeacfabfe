// Private to the picture decoders: little-endian fields read from a byte
// range whose size the caller has already checked.
#pragma once
#include <cstddef>
#include <cstdint>

inline uint16_t read_u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t read_u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t read_i32(const uint8_t* p) { return int32_t(read_u32(p)); }

// True when [offset, offset + length) lies inside a block of size bytes.
inline bool fits(size_t size, uint64_t offset, uint64_t length) { return offset <= size && length <= size - offset; }
