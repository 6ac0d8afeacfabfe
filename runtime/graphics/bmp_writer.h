// BMP writer: saves an image to a BMP file of 1, 4, 8, 24 or 32 bits.
//
// The file is created (replacing an existing one), written and closed; when
// any write falls short or the close fails, the file is deleted and the
// result is 0. Pictures of 1, 4 and 8 bits get a palette from the colour
// quantiser (bmp/colour_quantiser.h). Results: 1 on success, 0 on failure.
#pragma once
#include <cstdint>

#include "runtime/graphics/images.h"

constexpr int32_t BMP_SOURCE_BOTTOM_UP = 2;  // write_bmp layout flag: the first row in memory is the bottom line
constexpr int32_t QUANTISE_DIFFUSE = 0x100;  // option bit: error diffusion when mapping to a palette
constexpr int32_t SAVE_DEFAULT_OPTION = 7;   // the option save_image_bmp passes

// A further output format; none is added by this program. Each entry gets
// rows of its bit depth (bottom-up, row_stride bytes apart) and returns 1 or 0.
struct ImageEncoder {
    uint32_t format;
    int32_t (*write24)(const char* file_name, const uint8_t* pixels, int32_t stride, int32_t width, int32_t height,
                       int32_t option);
    int32_t (*write32)(const char* file_name, const uint8_t* pixels, int32_t stride, int32_t width, int32_t height,
                       int32_t option);  // may be null
};

int32_t save_image_bmp(int32_t number, const char* file_name);  // the image at its source depth; 1 or 0
int32_t save_image(int32_t number, const char* file_name, uint32_t format, int32_t option, int32_t depth);  // depth -1: the source depth
int32_t write_bmp(const char* file_name, const uint8_t* pixels, int32_t stride, int32_t width, int32_t height,
                  int32_t source_depth, int32_t layout, int32_t option, int32_t depth);  // 24- or 32-bit rows to a file of depth 1, 4, 8, 24 or 32
int32_t add_image_encoder(const ImageEncoder* encoder);  // appends to the encoder list; 0 when full or stopped

// Why the last save (of a picture or a text file) failed, read after it returned 0.
constexpr int32_t SAVE_FAILED_NONE = 0;           // it wrote its file
constexpr int32_t SAVE_FAILED_OTHER = 1;          // no name, no picture, no memory, or a cause the system did not name
constexpr int32_t SAVE_FAILED_NO_SPACE = 2;       // the disk (or the user's quota) is full
constexpr int32_t SAVE_FAILED_NO_PERMISSION = 3;  // the user may not write into the folder or over the file
constexpr int32_t SAVE_FAILED_READ_ONLY = 4;      // the file system is mounted read-only
constexpr int32_t SAVE_FAILED_NO_FOLDER = 5;      // the folder does not exist
constexpr int32_t SAVE_FAILED_NOT_A_FILE = 6;     // a folder, a device or a pipe has the name
constexpr int32_t SAVE_FAILED_NAME = 7;           // the name is too long
constexpr int32_t SAVE_FAILED_DEVICE = 8;         // the disk reported an input/output error
int32_t last_save_failure();   // SAVE_FAILED_* of the last save_image, write_bmp or save_text_file that failed
// What a save to this name would do: 0 make a new file, 1 replace a file, 2 fail (a folder or a device has the name).
int32_t save_target(const char* file_name);
