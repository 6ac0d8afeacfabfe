// Images: numbered pictures held as pixel buffers (bitmaps) or icons.
//
// The application names each picture by an image number. A bitmap keeps its
// pixels in a PixelBuffer of 24 or 32 bits; an icon keeps its colour image as
// a 32-bit PixelBuffer whose alpha comes from the icon's mask. Gadgets and
// drawing take the picture's ImageHandle, a pointer-sized value that tells
// the two kinds apart (image_kind) and leads to the pixels (image_pixels).
//
// Pixel layout (every PixelBuffer): rows bottom-up, so the first row in
// memory is the picture's bottom line; pixel (x, y), y = 0 the top line,
// lies at pixels + (height - 1 - y) * row_stride + x * bytes per pixel.
// Bytes of a pixel: blue, green, red, and for 32 bits alpha (255 opaque).
// A colour value is 0xAABBGGRR: red in the low byte, alpha in the top byte.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/base/registry.h"  // DYNAMIC_NUMBER

using ImageHandle = uintptr_t;  // 0 = no image

struct PixelBuffer {
    int32_t width;
    int32_t height;
    int32_t depth;       // bits per pixel: 24 or 32 (1 for masks made by image_mask)
    int32_t row_stride;  // bytes per row, a multiple of 4
    uint8_t* pixels;     // bottom-up rows, B,G,R(,A)
};

enum ImageKind : int32_t {
    IMAGE_KIND_NONE = 0,
    IMAGE_KIND_BITMAP = 1,
    IMAGE_KIND_ICON = 2,
};

constexpr uint32_t FORMAT_BMP = 0x00504D42;   // the bytes "B", "M", "P", 0
constexpr uint32_t FORMAT_ICON = 0x4E4F4349;  // the bytes "I", "C", "O", "N"
constexpr int32_t TRANSPARENT_FILL = 0x100;   // create_image depth flag: 32-bit pixels start fully transparent

constexpr int32_t IMAGE_MAX_SIZE = 32767;     // widest and highest image

// The registry record of one image (read through image_record).
struct ImageRecord {
    ImageHandle handle;    // non-zero exactly while the image exists
    int16_t width;
    int16_t height;
    uint8_t depth;         // bits per stored pixel (the icon's colour depth for icons)
    uint8_t source_depth;  // bit count of the data the image was made from
    uint32_t format_tag;   // FORMAT_BMP, FORMAT_ICON, a decoder's tag, or 0 for created images
};

// What a further picture format offers; none is added by this program.
struct ImageInfo {
    int32_t width;
    int32_t height;
    int32_t depth;         // 24 or 32: the pixel buffer to make
    int32_t source_depth;
};
struct ImageDecoder {
    uint32_t format_tag;
    int32_t (*recognise)(const uint8_t* data, size_t size, int32_t flags, ImageInfo* info);  // non-zero: accepted
    int32_t (*decode)(uint8_t* rows, int32_t stride, int32_t value);                         // non-zero: decoded
    void (*finish)();
};

// --- numbered images ---------------------------------------------------------
// For DYNAMIC_NUMBER (-1) the creating operations return the new image's
// (negative) number instead of its handle, converted to an ImageHandle.
ImageHandle create_image(int32_t number, int32_t width, int32_t height, int32_t depth = 24);  // black (or TRANSPARENT_FILL) image; 0 on failure
ImageHandle load_image_from_memory(int32_t number, const void* data, size_t size, int32_t flags = 0);  // BMP or icon data of size bytes; 0 if malformed
ImageHandle image_handle(int32_t number);             // the live image's handle, or 0
const ImageRecord* image_record(int32_t number);      // the live image's record, or null
void free_image(int32_t number);                      // frees one image; DYNAMIC_NUMBER frees every image
int32_t add_image_decoder(const ImageDecoder* decoder);  // appends to the decoder list; 0 when full or stopped

// --- handles -----------------------------------------------------------------
ImageKind image_kind(ImageHandle handle);             // bitmap, icon, or IMAGE_KIND_NONE for 0
PixelBuffer* image_pixels(ImageHandle handle);        // the bitmap's pixels, or the icon's 32-bit colour image; null for 0
ImageHandle create_bitmap(int32_t width, int32_t height, int32_t depth);  // unnumbered zero-filled bitmap (depth 1, 24 or 32); 0 on failure
void destroy_bitmap(ImageHandle handle);              // frees an unnumbered bitmap or icon handle; 0 is ignored
int32_t row_stride(int32_t width, int32_t depth);     // bytes per row for a depth of 1, 4, 8, 15, 16, 24 or 32 bits

// --- display helpers (image gadgets, printing) -------------------------------
bool image_has_alpha(ImageHandle handle);                           // a 32-bit bitmap while the alpha service is present
ImageHandle premultiplied_copy(ImageHandle handle, int32_t greyed); // new 32-bit bitmap, channels times alpha; greyed != 0 for disabled look; 0 on failure
ImageHandle image_mask(ImageHandle handle);                         // new 1-bit bitmap: bit 1 (white) where alpha is 0; 0 on failure
bool alpha_draw(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height,
                ImageHandle handle, int32_t opacity);               // scaled (0 = own size) with per-pixel alpha and opacity; false without the service
bool alpha_draw_constant(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height,
                         ImageHandle handle, int32_t opacity);      // constant opacity only; a plain copy without the service
bool image_alpha_display();                                         // the platform shows per-pixel alpha by itself
void set_image_alpha_display(bool on);                              // set at start; tests switch it

// --- runtime start and stop --------------------------------------------------
void start_image_library();    // library state, alpha service, image registry (start step 3)
void free_all_images();        // stop step 6
void release_alpha_service();  // stop step 7
