// Numbered images: creation and the registry's rules.
#include "runtime/base/heap.h"
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/picture_files.h"

namespace {
// Covers numbered images: how create_image maps the requested depth to a stored one and fills
// black, which sizes it refuses, the row stride table, replacing and freeing images, dynamic
// numbers, and clearing at runtime stop. Each image lives in a registry under a number. Creating
// under a used number replaces the old image, and a failed creation removes it. Heap block counts
// of main_heap show that replaced or freed pixels are returned. letter_f_24 builds a BMP layout
// whose 24-bit pixel rows hold letter_f at the layout's default 4 x 5 size.
ImageHandle load(int32_t number, const Bytes& bytes) { return load_image_from_memory(number, bytes.data(), bytes.size()); }

BmpLayout letter_f_24() {
    BmpLayout s;
    s.pixels = dib_rows(letter_f(), 24);
    return s;
}

// One depth request: the depth asked for, the depth the record and buffer must report, and the
// alpha every pixel must hold.
struct CreateCase {
    int32_t depth;
    int32_t stored_depth;
    int expected_alpha;  // -1: 24 bits
};

TEST_F(RuntimeTest, CreateImageMakesBlackPixelsOfTheStoredDepth) {
    // Depths below 24 are stored at 24, and 28 and 32 at 32. TRANSPARENT_FILL changes the alpha
    // from 255 to 0 at 32 bits; at 24 bits there is no alpha.
    for (const CreateCase& c : {CreateCase{24, 24, -1}, CreateCase{8, 24, -1}, CreateCase{1, 24, -1},
                                CreateCase{32, 32, 255}, CreateCase{32 | TRANSPARENT_FILL, 32, 0},
                                CreateCase{28, 32, 255}, CreateCase{24 | TRANSPARENT_FILL, 24, -1}}) {
        ImageHandle handle = create_image(7, 3, 2, c.depth);
        ASSERT_NE(handle, 0u) << c.depth;
        EXPECT_EQ(image_handle(7), handle);
        const ImageRecord* record = image_record(7);
        EXPECT_EQ(record->width, 3);
        EXPECT_EQ(record->height, 2);
        EXPECT_EQ(record->depth, c.stored_depth);
        EXPECT_EQ(record->source_depth, c.stored_depth);
        EXPECT_EQ(record->format_tag, 0u);
        const PixelBuffer* p = image_pixels(handle);
        EXPECT_EQ(image_kind(handle), IMAGE_KIND_BITMAP);
        EXPECT_EQ(p->depth, c.stored_depth);
        EXPECT_EQ(p->row_stride, c.stored_depth == 32 ? 12 : 12);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x) {
                EXPECT_EQ(rgb_at(p, x, y), 0u);
                if (c.expected_alpha >= 0) {
                    EXPECT_EQ(alpha_at(p, x, y), c.expected_alpha);
                }
            }
    }
}

TEST_F(RuntimeTest, CreateImageRefusesSizesItCannotHold) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 5}, std::pair{32768, 1}, std::pair{1, 40000}}) {
        // A valid image under number 3 first, so that each refused call is seen to remove it as
        // well.
        create_image(3, 1, 1);
        EXPECT_EQ(create_image(3, w, h), 0u) << w << "x" << h;
        EXPECT_EQ(image_handle(3), 0u);  // the old image of that number is gone too
    }
    EXPECT_NE(create_image(3, 32767, 1), 0u);
}

TEST_F(RuntimeTest, RowStrideFollowsTheDepthTable) {
    struct Case { int32_t width, depth, stride; };
    // The stride is width times depth in bits, rounded up to whole 4-byte words. For example, 33
    // pixels at 1 bit is 33 bits, or 2 words, so 8 bytes; 1400 at 24 is 4200 bytes; and 5 at 32 is
    // 20.
    for (const Case& c : {Case{1, 1, 4}, Case{33, 1, 8}, Case{9, 4, 8}, Case{5, 8, 8}, Case{3, 16, 8},
                          Case{3, 24, 12}, Case{1400, 24, 4200}, Case{5, 32, 20}})
        EXPECT_EQ(row_stride(c.width, c.depth), c.stride) << c.width << " at " << c.depth;
}

TEST_F(RuntimeTest, RecreatingAnImageFreesTheOldPixels) {
    create_image(31, 1, 1);
    // Baseline taken with one small image already held under 31.
    const size_t blocks = heap_block_count(main_heap());
    // Each replacement frees the previous pixels, so ten large creations leave the count where it
    // was.
    for (int i = 0; i < 10; ++i) create_image(31, 1400, 150);
    EXPECT_EQ(heap_block_count(main_heap()), blocks);
    free_image(31);
    EXPECT_EQ(image_handle(31), 0u);
    // Freeing removes the last image's block, one below the baseline.
    EXPECT_EQ(heap_block_count(main_heap()), blocks - 1);
    free_image(31);  // a number that names nothing: nothing happens
    free_image(12345);
}

TEST_F(RuntimeTest, DynamicImagesAreNamedByTheNumberCreationReturns) {
    const size_t blocks = heap_block_count(main_heap());
    // DYNAMIC_NUMBER lets the registry pick the number; the handle returned, read as an int32, is
    // that number, and it is always below -1.
    const int32_t first = int32_t(intptr_t(create_image(DYNAMIC_NUMBER, 2, 2)));
    const int32_t second = int32_t(intptr_t(load(DYNAMIC_NUMBER, bmp_file(letter_f_24()))));
    EXPECT_LT(first, -1);
    EXPECT_LT(second, -1);
    EXPECT_NE(first, second);
    EXPECT_NE(image_handle(first), 0u);
    // The loaded image can be found by the number its load returned.
    EXPECT_EQ(image_record(second)->format_tag, FORMAT_BMP);
    EXPECT_EQ(create_image(DYNAMIC_NUMBER, 0, 2), 0u);  // a failed creation leaves no record behind
    EXPECT_EQ(load_image_from_memory(DYNAMIC_NUMBER, "junk", 4), 0u);
    free_image(first);
    EXPECT_EQ(image_handle(first), 0u);
    free_image(DYNAMIC_NUMBER);  // all the others
    EXPECT_EQ(image_handle(second), 0u);
    // Freeing both dynamic images returns the heap to its count before either was made.
    EXPECT_EQ(heap_block_count(main_heap()), blocks);
}

TEST_F(RuntimeTest, StoppingTheRuntimeFreesEveryImage) {
    create_image(1, 10, 10);
    create_image(DYNAMIC_NUMBER, 10, 10);
    // Stopping frees the fixed and the dynamic image alike, and a fresh start finds none of them.
    stop_runtime_no_exit();
    EXPECT_EQ(image_handle(1), 0u);  // stopped: no image library
    start_runtime();
    EXPECT_EQ(image_handle(1), 0u);
}

}  // namespace
