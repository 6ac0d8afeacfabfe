// Private to the image library: its state block and registry.
#pragma once
#include <cstdint>

#include "runtime/base/registry.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/images.h"
#include "runtime/graphics/images/image_object.h"

constexpr int32_t IMAGE_MAX_DECODERS = 8;
constexpr int32_t IMAGE_MAX_ENCODERS = 8;

// Blends a source buffer over a target, scaled, with per-pixel alpha times
// opacity: this platform's stand-in for an optional alpha-blending service.
using AlphaBlendService = bool (*)(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height,
                                   const PixelBuffer* source, int32_t opacity);

struct ImageLibraryState {
    ObjectRegistry* registry;
    AlphaBlendService alpha_blend;  // null once released
    bool alpha_display;             // the platform shows per-pixel alpha itself
    int32_t decoder_count;
    const ImageDecoder* decoders[IMAGE_MAX_DECODERS];
    int32_t encoder_count;
    const ImageEncoder* encoders[IMAGE_MAX_ENCODERS];
    int32_t save_failure;           // SAVE_FAILED_* of the last save
};

ImageLibraryState* image_library();  // null while the runtime is stopped
ImageRecord* obtain_image_record(int32_t number);  // fresh zero-filled record (an old image of that number is freed)
ImageHandle finish_image_record(int32_t number, ImageRecord* record, ImageObject* object, int32_t source_depth,
                                uint32_t format_tag);  // fills the record; what create/load return
ImageHandle fail_image_record(int32_t number, ImageRecord* record);  // forgets a record that could not be filled; returns 0
bool software_alpha_blend(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height,
                          const PixelBuffer* source, int32_t opacity);
