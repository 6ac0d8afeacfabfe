#include "runtime/graphics/bmp/bmp_decode.h"
#include "runtime/graphics/images/image_library.h"

namespace {
// A picture of a further format, through the first decoder that accepts it.
ImageObject* decode_with_decoders(const uint8_t* data, size_t size, int32_t flags, int32_t* source_depth,
                                  uint32_t* tag) {
    ImageLibraryState* state = image_library();
    for (int32_t i = 0; state && i < state->decoder_count; ++i) {
        const ImageDecoder* decoder = state->decoders[i];
        ImageInfo info{};
        if (!decoder->recognise || !decoder->recognise(data, size, flags, &info)) continue;
        ImageObject* object =
            make_image_object(IMAGE_TAG_BITMAP, info.width, info.height, info.depth > 24 ? 32 : 24);
        bool decoded = object && decoder->decode &&
                       decoder->decode(object->buffer.pixels, object->buffer.row_stride, 2);
        if (decoder->finish) decoder->finish();
        if (!decoded) {
            destroy_bitmap(handle_of(object));
            return nullptr;
        }
        *source_depth = info.source_depth;
        *tag = decoder->format_tag;
        return object;
    }
    return nullptr;
}
}  // namespace

ImageHandle load_image_from_memory(int32_t number, const void* data, size_t size, int32_t flags) {
    ImageRecord* record = obtain_image_record(number);
    if (!record) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    ImageObject* object = nullptr;
    int32_t source_depth = 0;
    uint32_t tag = 0;
    if (!bytes) {
        // nothing to decode
    } else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        object = decode_bmp(bytes, size, &source_depth);
        tag = FORMAT_BMP;
    } else if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0) {  // reserved 0, type 1
        object = decode_icon(bytes, size);
        if (object) source_depth = object->colour_depth;
        tag = FORMAT_ICON;
    } else {
        object = decode_with_decoders(bytes, size, flags, &source_depth, &tag);
    }
    if (!object) return fail_image_record(number, record);
    return finish_image_record(number, record, object, source_depth, tag);
}
