#include "runtime/graphics/images/image_library.h"

#include "runtime/base/heap.h"

namespace {
// The image library's state block (registry, alpha service, decoder and
// encoder lists); lives in the main heap between runtime start and stop.
void* g_image_state = nullptr;

constexpr int32_t IMAGE_GROWTH_STEP = 16;

bool is_dynamic(int32_t number) { return number == DYNAMIC_NUMBER; }
}  // namespace

ImageLibraryState* image_library() {
    if (!main_heap()) return nullptr;  // stopped: the block went with the heap
    return static_cast<ImageLibraryState*>(library_state(&g_image_state));
}

void start_image_library() {
    auto* state = static_cast<ImageLibraryState*>(
        create_library_state(&g_image_state, int32_t(sizeof(ImageLibraryState)), nullptr));
    if (!state) return;
    // There is always a software blend here, and the toolkit shows per-pixel alpha itself.
    state->alpha_blend = software_alpha_blend;
    state->alpha_display = true;
    state->decoder_count = 0;
    state->registry = create_registry(int32_t(sizeof(ImageRecord)), IMAGE_GROWTH_STEP, free_image);
}

void free_all_images() { free_image(DYNAMIC_NUMBER); }

void release_alpha_service() {
    if (ImageLibraryState* state = image_library()) state->alpha_blend = nullptr;
}

bool image_alpha_display() {
    ImageLibraryState* state = image_library();
    return state && state->alpha_display;
}

void set_image_alpha_display(bool on) {
    if (ImageLibraryState* state = image_library()) state->alpha_display = on;
}

ImageRecord* obtain_image_record(int32_t number) {
    ImageLibraryState* state = image_library();
    if (!state) return nullptr;
    return static_cast<ImageRecord*>(obtain_object(state->registry, number));
}

ImageHandle finish_image_record(int32_t number, ImageRecord* record, ImageObject* object, int32_t source_depth,
                                uint32_t format_tag) {
    const PixelBuffer& buffer = object->buffer;
    record->handle = handle_of(object);
    record->width = int16_t(buffer.width);
    record->height = int16_t(buffer.height);
    record->depth = uint8_t(object->colour_depth);
    record->source_depth = uint8_t(source_depth);
    record->format_tag = format_tag;
    if (!is_dynamic(number)) return record->handle;
    int32_t dynamic = dynamic_number_of(image_library()->registry, record);
    return ImageHandle(intptr_t(dynamic));
}

ImageHandle fail_image_record(int32_t number, ImageRecord* record) {
    ImageLibraryState* state = image_library();
    if (!state || !record || !is_dynamic(number)) return 0;  // a static record stays zero-filled: the number names no image
    // A dynamic record that never went live is still linked; drop it.
    release_object(state->registry, dynamic_number_of(state->registry, record));
    return 0;
}

ImageHandle image_handle(int32_t number) {
    const ImageRecord* record = image_record(number);
    return record ? record->handle : 0;
}

const ImageRecord* image_record(int32_t number) {
    ImageLibraryState* state = image_library();
    if (!state) return nullptr;
    return lookup<ImageRecord>(state->registry, number);
}

void free_image(int32_t number) {
    ImageLibraryState* state = image_library();
    if (!state) return;
    if (is_dynamic(number)) {
        release_all_objects(state->registry);
        return;
    }
    ImageRecord* record = lookup<ImageRecord>(state->registry, number);
    if (!record) return;
    destroy_bitmap(record->handle);
    release_object(state->registry, number);
}

int32_t add_image_decoder(const ImageDecoder* decoder) {
    ImageLibraryState* state = image_library();
    if (!state || !decoder || state->decoder_count >= IMAGE_MAX_DECODERS) return 0;
    state->decoders[state->decoder_count++] = decoder;
    return 1;
}

int32_t add_image_encoder(const ImageEncoder* encoder) {
    ImageLibraryState* state = image_library();
    if (!state || !encoder || state->encoder_count >= IMAGE_MAX_ENCODERS) return 0;
    state->encoders[state->encoder_count++] = encoder;
    return 1;
}
