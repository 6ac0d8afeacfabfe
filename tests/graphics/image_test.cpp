// Numbered images: creation, the registry's rules, BMP and icon loading.
#include "runtime/base/heap.h"
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/picture_files.h"

namespace {
// Loads a whole byte buffer under the given number and returns what the loader returns: 0 on
// failure.
ImageHandle load(int32_t number, const Bytes& bytes) { return load_image_from_memory(number, bytes.data(), bytes.size()); }

// A 24-bit BMP description of the red-on-blue letter F. Every field other than the pixel rows
// keeps BmpSpec's defaults.
BmpSpec letter_f_24() {
    BmpSpec s;
    s.pixels = dib_rows(letter_f(), 24);
    return s;
}

struct CreateCase {
    int32_t depth;
    int32_t stored_depth;
    int expected_alpha;  // -1: 24 bits
};

TEST_F(RuntimeTest, CreateImageMakesBlackPixelsOfTheStoredDepth) {
    // Depths 1 and 8 are stored as 24 bits, and 28 as 32. TRANSPARENT_FILL makes a 32-bit image
    // start with alpha 0, and changes nothing at 24 bits, where there is no alpha byte.
    for (const CreateCase& c : {CreateCase{24, 24, -1}, CreateCase{8, 24, -1}, CreateCase{1, 24, -1},
                                CreateCase{32, 32, 255}, CreateCase{32 | TRANSPARENT_FILL, 32, 0},
                                CreateCase{28, 32, 255}, CreateCase{24 | TRANSPARENT_FILL, 24, -1}}) {
        // Every case reuses number 7, so each creation replaces the image of the previous case.
        ImageHandle handle = create_image(7, 3, 2, c.depth);
        ASSERT_NE(handle, 0u) << c.depth;
        EXPECT_EQ(image_handle(7), handle);
        const ImageRecord* record = image_record(7);
        EXPECT_EQ(record->width, 3);
        EXPECT_EQ(record->height, 2);
        EXPECT_EQ(record->depth, c.stored_depth);
        EXPECT_EQ(record->source_depth, c.stored_depth);
        // Created images carry format tag 0; only loaded ones are tagged with their file format.
        EXPECT_EQ(record->format_tag, 0u);
        const PixelBuffer* p = image_pixels(handle);
        EXPECT_EQ(image_kind(handle), IMAGE_KIND_BITMAP);
        EXPECT_EQ(p->depth, c.stored_depth);
        // Both depths give 12 for a width of 3: 3 × 4 = 12 bytes at 32 bits, and 3 × 3 = 9 bytes
        // padded to 12 at 24 bits.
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
    // Widths or heights of zero or below are refused, and so are widths from 32768 and a height of
    // 40000. A width of 32767 is still accepted.
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 5}, std::pair{32768, 1}, std::pair{1, 40000}}) {
        // Number 3 is filled before each attempt, so the check below shows that a refused creation
        // still drops the old image.
        create_image(3, 1, 1);
        EXPECT_EQ(create_image(3, w, h), 0u) << w << "x" << h;
        EXPECT_EQ(image_handle(3), 0u);  // the old image of that number is gone too
    }
    EXPECT_NE(create_image(3, 32767, 1), 0u);
}

TEST_F(RuntimeTest, RowStrideFollowsTheDepthTable) {
    struct Case { int32_t width, depth, stride; };
    // Rows are padded to 4 bytes. For example, 33 pixels at 1 bit need 5 bytes, giving 8; 9 pixels
    // at 4 bits need 36 bits, or 5 bytes, giving 8; 3 pixels at 16 bits need 6 bytes, giving 8;
    // and 1400 × 3 = 4200 bytes is already aligned.
    for (const Case& c : {Case{1, 1, 4}, Case{33, 1, 8}, Case{9, 4, 8}, Case{5, 8, 8}, Case{3, 16, 8},
                          Case{3, 24, 12}, Case{1400, 24, 4200}, Case{5, 32, 20}})
        EXPECT_EQ(row_stride(c.width, c.depth), c.stride) << c.width << " at " << c.depth;
}

TEST_F(RuntimeTest, RecreatingAnImageFreesTheOldPixels) {
    create_image(31, 1, 1);
    // The baseline includes number 31's first image. Ten replacements must leave the block count
    // unchanged, and freeing the image must lower it by one.
    const size_t blocks = heap_block_count(main_heap());
    for (int i = 0; i < 10; ++i) create_image(31, 1400, 150);
    EXPECT_EQ(heap_block_count(main_heap()), blocks);
    free_image(31);
    EXPECT_EQ(image_handle(31), 0u);
    EXPECT_EQ(heap_block_count(main_heap()), blocks - 1);
    free_image(31);  // a number that names nothing: nothing happens
    free_image(12345);
}

TEST_F(RuntimeTest, DynamicImagesAreNamedByTheNumberCreationReturns) {
    const size_t blocks = heap_block_count(main_heap());
    // With DYNAMIC_NUMBER the call returns the number it chose, below -1, rather than a handle;
    // this cast recovers that number.
    const int32_t first = int32_t(intptr_t(create_image(DYNAMIC_NUMBER, 2, 2)));
    const int32_t second = int32_t(intptr_t(load(DYNAMIC_NUMBER, bmp_file(letter_f_24()))));
    EXPECT_LT(first, -1);
    EXPECT_LT(second, -1);
    EXPECT_NE(first, second);
    EXPECT_NE(image_handle(first), 0u);
    EXPECT_EQ(image_record(second)->format_tag, FORMAT_BMP);
    // The block count check at the end also proves that these two failures left no allocation
    // behind.
    EXPECT_EQ(create_image(DYNAMIC_NUMBER, 0, 2), 0u);  // a failed creation leaves no record behind
    EXPECT_EQ(load_image_from_memory(DYNAMIC_NUMBER, "junk", 4), 0u);
    free_image(first);
    EXPECT_EQ(image_handle(first), 0u);
    free_image(DYNAMIC_NUMBER);  // all the others
    EXPECT_EQ(image_handle(second), 0u);
    EXPECT_EQ(heap_block_count(main_heap()), blocks);
}

TEST_F(RuntimeTest, StoppingTheRuntimeFreesEveryImage) {
    create_image(1, 10, 10);
    create_image(DYNAMIC_NUMBER, 10, 10);
    stop_runtime_no_exit();
    // The runtime is stopped here, so the lookup itself must cope with the image table being gone.
    EXPECT_EQ(image_handle(1), 0u);  // stopped: no image library
    start_runtime();
    EXPECT_EQ(image_handle(1), 0u);
}

// --- BMP data ------------------------------------------------------------------

TEST_F(RuntimeTest, A24BitBmpLoadsPixelExact) {
    ImageHandle handle = load(800, bmp_file(letter_f_24()));
    ASSERT_NE(handle, 0u);
    const ImageRecord* record = image_record(800);
    EXPECT_EQ(record->width, 4);
    EXPECT_EQ(record->height, 5);
    EXPECT_EQ(record->depth, 24);
    EXPECT_EQ(record->source_depth, 24);
    EXPECT_EQ(record->format_tag, 0x00504D42u);
    // picture turns each pixel into its legend character, so this compares every pixel, row by
    // row, against the F that was written.
    EXPECT_EQ(picture(image_pixels(handle)), letter_f());
}

// The name becomes the suffix of the test instance; depth is the depth the image is expected to be
// stored at.
struct DepthCase {
    const char* name;
    BmpSpec spec;
    int32_t depth;
};

// Defaults describe a plain bottom-up image: no palette, compression 0, height 5, and a 40-byte
// info header. Callers override only what a case varies.
BmpSpec with(uint16_t bits, Bytes pixels, std::vector<uint32_t> palette = {}, uint32_t compression = 0,
             std::vector<uint32_t> masks = {}, int32_t height = 5, uint32_t header_size = 40) {
    BmpSpec s;
    s.bits = bits;
    s.pixels = std::move(pixels);
    s.palette = std::move(palette);
    s.compression = compression;
    s.masks = std::move(masks);
    s.height = height;
    s.header_size = header_size;
    return s;
}

class BmpDepths : public RuntimeTest, public ::testing::WithParamInterface<DepthCase> {};

// Every encoding must decode to the same F. The record keeps the file's bit count as source_depth,
// and the storage depth as depth.
TEST_P(BmpDepths, DecodeToTheSamePicture) {
    const DepthCase& c = GetParam();
    ImageHandle handle = load(1, bmp_file(c.spec));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(picture(image_pixels(handle)), letter_f());
    EXPECT_EQ(image_record(1)->source_depth, c.spec.bits);
    EXPECT_EQ(image_record(1)->depth, c.depth);
}

// Compression 3 is the BMP bitfields mode, with explicit channel masks. A negative height marks
// top-down rows. Header sizes 108 and 124 are the larger BMP info headers. Only 32-bit data stays
// at 32 bits; every smaller depth is stored at 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpDepths,
    ::testing::Values(
        DepthCase{"pal1", with(1, dib_rows(letter_f(), 1, false, "b#"), {BLUE, RED}), 24},
        DepthCase{"pal4", with(4, dib_rows(letter_f(), 4), basic_palette()), 24},
        DepthCase{"pal8", with(8, dib_rows(letter_f(), 8), basic_palette()), 24},
        DepthCase{"pal8_top_down", with(8, dib_rows(letter_f(), 8, true), basic_palette(), 0, {}, -5), 24},
        DepthCase{"rgb16_555", with(16, dib_rows(letter_f(), 16)), 24},
        DepthCase{"rgb16_bitfields", with(16, dib_rows(letter_f(), 16), {}, 3, {0x7C00, 0x03E0, 0x001F}), 24},
        DepthCase{"rgb24_top_down", with(24, dib_rows(letter_f(), 24, true), {}, 0, {}, -5), 24},
        DepthCase{"rgb24_v5_header", with(24, dib_rows(letter_f(), 24), {}, 0, {}, 5, 124), 24},
        DepthCase{"rgb32", with(32, dib_rows(letter_f(), 32)), 32},
        DepthCase{"rgb32_bitfields_v4", with(32, dib_rows(letter_f(), 32), {}, 3, {0xFF0000, 0xFF00, 0xFF, 0}, 5, 108), 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, Bmp32KeepsItsAlphaUnlessItIsAllZero) {
    // One row of two red 32-bit pixels whose alpha bytes start out as zero. The loader then treats
    // the whole image as opaque.
    BmpSpec s = with(32, dib_rows({"##"}, 32), {}, 0, {}, 1);
    s.width = 2;
    ImageHandle none = load(1, bmp_file(s));
    EXPECT_EQ(alpha_at(image_pixels(none), 0, 0), 255);
    EXPECT_EQ(alpha_at(image_pixels(none), 1, 0), 255);
    s.pixels[7] = 9;  // the alpha byte of the second pixel
    // Once any alpha byte is nonzero, the alphas are kept as written: the first pixel stays at 0
    // and the second at 9.
    ImageHandle some = load(2, bmp_file(s));
    EXPECT_EQ(alpha_at(image_pixels(some), 0, 0), 0);
    EXPECT_EQ(alpha_at(image_pixels(some), 1, 0), 9);
}

TEST_F(RuntimeTest, RunLengthBmpsDecodeAndStopAtTheirEdges) {
    // RLE8, 4 x 3, bottom line first: "#bb#" / end of line / delta (1, 1) / two literals / end.
    const Bytes runs = {1, 1, 2, 2, 1, 1, 0, 0, 0, 2, 1, 1, 0, 3, 3, 2, 1, 0, 0, 1};
    BmpSpec s = with(8, runs, basic_palette(), 1, {}, 3);
    ImageHandle handle = load(1, bmp_file(s));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(picture(image_pixels(handle)), (Rows{".wb#", "....", "#bb#"}));
    // A run longer than the row and a delta past the top are cut, not written past the buffer.
    BmpSpec wild = with(8, {200, 1, 0, 2, 255, 255, 5, 2}, basic_palette(), 1, {}, 3);
    ImageHandle cut = load(2, bmp_file(wild));
    ASSERT_NE(cut, 0u);
    EXPECT_EQ(picture(image_pixels(cut)), (Rows{"....", "....", "####"}));
    // RLE4: two nibbles alternate.
    BmpSpec four = with(4, {4, 0x12, 0, 1}, basic_palette(), 2, {}, 1);
    ImageHandle nibbles = load(3, bmp_file(four));
    ASSERT_NE(nibbles, 0u);
    EXPECT_EQ(picture(image_pixels(nibbles)), (Rows{"#b#b"}));
}

TEST_F(RuntimeTest, EveryTruncationOfABmpIsRejected) {
    const Bytes whole = bmp_file(letter_f_24());
    // Every prefix shorter than the whole file must fail, including the empty one.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(load_image_from_memory(1, whole.data(), size), 0u) << size;
    EXPECT_NE(load_image_from_memory(1, whole.data(), whole.size()), 0u);
}

struct Corruption {
    const char* name;
    size_t offset;
    uint32_t value;
    int width;  // 2 or 4 bytes
};

class BmpCorruption : public RuntimeTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(BmpCorruption, IsRejected) {
    // An 8-bit palette BMP. Each case overwrites one header field at a fixed offset of the
    // standard BMP layout: 10 holds the pixel offset, 14 the info-header size, 18 and 22 width and
    // height, 26 the planes, 28 the bit count and 30 the compression.
    Bytes bytes = bmp_file(with(8, dib_rows(letter_f(), 8), basic_palette()));
    const Corruption& c = GetParam();
    if (c.width == 2) put16(bytes, c.offset, c.value);
    else put32(bytes, c.offset, c.value);
    EXPECT_EQ(load(1, bytes), 0u);
    EXPECT_EQ(image_handle(1), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpCorruption,
    ::testing::Values(Corruption{"pixel_offset_past_the_end", 10, 100000, 4},
                      Corruption{"pixel_offset_inside_the_header", 10, 20, 4},
                      Corruption{"pixel_offset_huge", 10, 0xFFFFFFF0, 4},
                      Corruption{"header_size_unknown", 14, 41, 4},
                      Corruption{"header_size_past_the_end", 14, 124000, 4},
                      Corruption{"width_zero", 18, 0, 4}, Corruption{"width_negative", 18, 0xFFFFFFFF, 4},
                      Corruption{"width_too_large", 18, 40000, 4}, Corruption{"height_zero", 22, 0, 4},
                      Corruption{"height_most_negative", 22, 0x80000000, 4},
                      Corruption{"rows_past_the_end", 22, 30000, 4}, Corruption{"planes", 26, 2, 2},
                      Corruption{"bit_count", 28, 3, 2}, Corruption{"bit_count_64", 28, 64, 2},
                      Corruption{"compression_jpeg", 30, 4, 4}, Corruption{"rle_with_wrong_depth", 30, 2, 4},
                      Corruption{"bitfields_at_8_bits", 30, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, OverlongPaletteIndexesGiveBlackNotAReadPastThePalette) {
    // Indexes 200 and 255 fall outside the two-entry palette, so those pixels come out black
    // instead of reading past the palette.
    BmpSpec s = with(8, {0, 1, 200, 255}, {RED, BLUE}, 0, {}, 1);
    s.width = 4;
    s.colours_used = 2;
    ImageHandle handle = load(1, bmp_file(s));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(picture(image_pixels(handle)), (Rows{"#b.."}));
    // A colour count beyond the room before the pixels reads only that room.
    Bytes bytes = bmp_file(with(8, dib_rows(letter_f(), 8), basic_palette()));
    // Offset 46 is the used-colour count in the info header.
    put32(bytes, 46, 256);
    EXPECT_EQ(picture(image_pixels(load(2, bytes))), letter_f());
}

TEST_F(RuntimeTest, DataThatIsNeitherBmpNorIconIsRejected) {
    // A null pointer is refused even when a size is given.
    EXPECT_EQ(load_image_from_memory(1, nullptr, 100), 0u);
    EXPECT_EQ(load_image_from_memory(1, "GIF89a", 6), 0u);
    EXPECT_EQ(load_image_from_memory(1, "B", 1), 0u);
    const Bytes bytes = bmp_file(letter_f_24());
    create_image(9, 2, 2);
    // Only the first 40 bytes of a valid BMP are passed, so this load fails.
    EXPECT_EQ(load_image_from_memory(9, bytes.data(), 40), 0u);
    EXPECT_EQ(image_handle(9), 0u);  // the image that had the number is gone
}

// --- icons -----------------------------------------------------------------------

IconImage icon(uint8_t size, uint16_t entry_bits, char fill, uint16_t bits = 8) {
    const size_t n = size;
    // A square icon entry of the given size. Every pixel is drawn with the colour character, and
    // the mask is all '.', which is opaque. entry_bits goes into the directory and bits into the
    // image header.
    return IconImage{size, size, entry_bits, Rows(n, std::string(n, fill)), Rows(n, std::string(n, '.')), bits};
}

TEST_F(RuntimeTest, IconTakesTheDeepestImageOfTheFirstEntrysSize) {
    // Only entries of the first entry's size, 32, take part. The 16-pixel entry is ignored, and
    // between the two 32-pixel entries the 8-bit green one beats the 4-bit red one.
    ImageHandle handle = load(500, icon_file({icon(32, 4, '#', 4), icon(16, 8, 'b'), icon(32, 8, 'g')}));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(image_kind(handle), IMAGE_KIND_ICON);
    const ImageRecord* record = image_record(500);
    EXPECT_EQ(record->width, 32);
    EXPECT_EQ(record->depth, 8);
    EXPECT_EQ(record->source_depth, 8);
    EXPECT_EQ(record->format_tag, 0x4E4F4349u);
    EXPECT_EQ(rgb_at(image_pixels(handle), 0, 0), GREEN);
    // Equal depths: the earlier entry stays.
    ImageHandle first = load(501, icon_file({icon(32, 8, '#'), icon(32, 8, 'b')}));
    EXPECT_EQ(rgb_at(image_pixels(first), 0, 0), RED);
}

TEST_F(RuntimeTest, IconAlphaComesFromItsMask) {
    // A 4 × 5 icon whose colours are the F at 4 bits. In its mask, 'x' marks the pixels that
    // should come out transparent.
    IconImage lamp{4, 5, 4, letter_f(), {"xx..", "x...", "....", "...x", "..xx"}, 4};
    ImageHandle handle = load(700, icon_file({lamp}));
    ASSERT_NE(handle, 0u);
    const PixelBuffer* p = image_pixels(handle);
    // The pixels are expanded to 32 bits to hold the mask as alpha, while the record keeps the
    // entry's depth of 4.
    EXPECT_EQ(p->depth, 32);
    EXPECT_EQ(image_record(700)->depth, 4);
    EXPECT_EQ(picture(p), letter_f());
    std::string alphas;
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 4; ++x) alphas += alpha_at(p, x, y) == 255 ? '.' : alpha_at(p, x, y) == 0 ? 'x' : '?';
    EXPECT_EQ(alphas, "xx..x..........x..xx");
    // Drawn through its mask onto an image: transparent pixels leave it as it was.
    Canvas canvas(4, 5);
    fill_rgb(canvas.pixels(), WHITE);
    raster_set_mode(canvas.r(), MODE_TRANSPARENT);
    raster_blit(canvas.r(), p, 0, 0, 255, BLIT_USE_SOURCE_ALPHA);
    // Wherever the mask had 'x', the white fill remains, and every other pixel shows the icon's
    // colour.
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"ww##", "wbbb", "###b", "#bbw", "#bww"}));
}

TEST_F(RuntimeTest, A32BitIconKeepsItsOwnAlpha) {
    IconImage deep{2, 1, 32, {"#b"}, {"x."}, 32};
    Bytes bytes = icon_file({deep});
    // The 6-byte icon header plus one 16-byte directory entry plus the 40-byte info header puts
    // the first pixel's colour at byte 62. Its alpha byte is 3 bytes further on.
    const size_t colour_at = 6 + 16 + 40;
    bytes[colour_at + 3] = 200;  // first pixel's alpha
    ImageHandle handle = load(1, bytes);
    ASSERT_NE(handle, 0u);
    // At 32 bits, the alpha bytes in the colour data decide, not the mask: the first pixel is
    // masked with 'x' yet keeps 200.
    EXPECT_EQ(alpha_at(image_pixels(handle), 0, 0), 200);
    EXPECT_EQ(alpha_at(image_pixels(handle), 1, 0), 0);
}

TEST_F(RuntimeTest, MalformedIconsAreRejected) {
    const IconImage one = icon(16, 4, '#', 4);
    // The second argument of icon_file is the directory type and the third its reserved field;
    // only type 1 with reserved 0 is accepted.
    EXPECT_EQ(load(1, icon_file({one}, 2)), 0u);     // a cursor
    EXPECT_EQ(load(1, icon_file({one}, 1, 1)), 0u);  // reserved not 0
    EXPECT_EQ(load(1, icon_file({})), 0u);           // no entries
    Bytes bytes = icon_file({one});
    EXPECT_NE(load(1, bytes), 0u);
    Bytes moved = bytes;
    // Offsets 6 + 8 and 6 + 12 are the size and the offset fields of the first directory entry,
    // which starts right after the 6-byte header.
    put32(moved, 6 + 12, uint32_t(bytes.size()));  // image offset at the end
    EXPECT_EQ(load(1, moved), 0u);
    Bytes grown = bytes;
    put32(grown, 6 + 8, 100000);  // image size past the end
    EXPECT_EQ(load(1, grown), 0u);
    Bytes tall = bytes;
    // Offset 22 + 8 is the height field of the entry's info header.
    put32(tall, 22 + 8, 64);  // twice the rows the image holds
    EXPECT_EQ(load(1, tall), 0u);
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(load_image_from_memory(1, bytes.data(), size), 0u) << size;
}

// --- display helpers ---------------------------------------------------------------

TEST_F(RuntimeTest, AlphaHelpersFollowTheServiceAndTheDepth) {
    ImageHandle deep = create_image(1, 2, 1, 32);
    ImageHandle flat = create_image(2, 2, 1, 24);
    ImageHandle lamp = load(3, icon_file({icon(16, 4, '#', 4)}));
    // The 32-bit created image reports alpha and the 24-bit one does not. The icon also reports
    // none, even though its pixel buffer is 32 bits.
    EXPECT_TRUE(image_has_alpha(deep));
    EXPECT_FALSE(image_has_alpha(flat));
    EXPECT_FALSE(image_has_alpha(lamp));
    EXPECT_FALSE(image_has_alpha(0));
    // Once the alpha service is released, even the 32-bit image reports no alpha.
    release_alpha_service();
    EXPECT_FALSE(image_has_alpha(deep));
}

TEST_F(RuntimeTest, PremultipliedAndGreyedCopies) {
    Bitmap source(4, 1, 32);
    set_rgb(source.get(), 0, 0, 0x0000C8, 128);   // red 200 at half alpha
    set_rgb(source.get(), 1, 0, 0x0000C8, 255);   // opaque: unchanged
    set_rgb(source.get(), 2, 0, 0x000000, 255);   // black
    set_rgb(source.get(), 3, 0, 0xFFFFFF, 255);   // white
    // Argument 0 asks for the plain premultiplied copy, and 1 for the greyed one below.
    ImageHandle copy = premultiplied_copy(source.handle, 0);
    EXPECT_EQ(rgb_at(image_pixels(copy), 0, 0), 0x000064u);  // 128 * 200 / 256
    EXPECT_EQ(alpha_at(image_pixels(copy), 0, 0), 128);
    EXPECT_EQ(rgb_at(image_pixels(copy), 1, 0), 0x0000C8u);
    // Greyed: for the half-alpha red, the compressed grey is 62, and 62 × 128 / 255 = 31.1, which
    // truncates to 31, shown as 0x1F in each channel.
    ImageHandle grey = premultiplied_copy(source.handle, 1);
    // red 200: g = 60, compressed (7 * 60 - 448) / 10 + 64 = 62, times 128 / 255
    EXPECT_EQ(rgb_at(image_pixels(grey), 0, 0), 0x1F1F1Fu);
    // (0 - 448) / 10 truncates to -44, and -44 + 64 = 20. At alpha 255 this value is kept.
    EXPECT_EQ(rgb_at(image_pixels(grey), 2, 0), 0x141414u);  // black: 20
    EXPECT_EQ(rgb_at(image_pixels(grey), 3, 0), 0xECECECu);  // white: 236
    destroy_bitmap(copy);
    destroy_bitmap(grey);
}

TEST_F(RuntimeTest, MaskIsWhiteWhereAlphaIsZeroUnlessTheToolkitShowsAlpha) {
    Bitmap source(10, 2, 32);
    fill_rgb(source.get(), RED, 255);
    set_rgb(source.get(), 0, 0, RED, 0);
    set_rgb(source.get(), 9, 1, RED, 0);
    // While the toolkit shows alpha, the mask is a 1-bit image with every bit clear. Each row of
    // 10 pixels takes 4 bytes, so bytes 0 and 4 begin the two rows.
    ImageHandle shown = image_mask(source.handle);
    EXPECT_EQ(image_pixels(shown)->depth, 1);
    EXPECT_EQ(image_pixels(shown)->pixels[0] | image_pixels(shown)->pixels[4], 0);
    // Without alpha display, each pixel with alpha 0 becomes a set bit, with the most significant
    // bit of each byte as the leftmost pixel.
    set_image_alpha_display(false);
    ImageHandle mask = image_mask(source.handle);
    const PixelBuffer* bits = image_pixels(mask);
    // Bottom-up rows: memory row 0 is the picture's line 1.
    EXPECT_EQ(bits->pixels[4 + 0], 0x80);  // line 0, column 0
    // Column 9 lies in the second byte of the row (columns 8 to 15), as its second bit from the
    // top: 0x40.
    EXPECT_EQ(bits->pixels[0 + 1], 0x40);  // line 1, column 9
    EXPECT_EQ(bits->pixels[0 + 0], 0x00);
    destroy_bitmap(shown);
    destroy_bitmap(mask);
}

TEST_F(RuntimeTest, AlphaDrawBlendsScaledOrAtItsOwnSize) {
    Bitmap source(1, 1, 32);
    set_rgb(source.get(), 0, 0, RED, 128);
    Bitmap target(3, 2, 24);
    fill_rgb(target.get(), BLUE);
    // A width and height of 0 draw the source at its own 1 × 1 size at (1, 0). Red 255 at alpha
    // 128 over blue gives red 0x80 and leaves blue at 0x7F.
    EXPECT_TRUE(alpha_draw(target.get(), 1, 0, 0, 0, source.handle, 255));
    EXPECT_EQ(rgb_at(target.get(), 1, 0), 0x7F0080u);
    EXPECT_EQ(rgb_at(target.get(), 0, 0), BLUE);
    // A size of 3 × 1 stretches the single source pixel across the whole second row.
    EXPECT_TRUE(alpha_draw(target.get(), 0, 1, 3, 1, source.handle, 255));
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(rgb_at(target.get(), x, 1), 0x7F0080u);
    // The constant variant ignores the pixel's own alpha and applies only the given opacity. At
    // 255 the red is copied unchanged.
    EXPECT_TRUE(alpha_draw_constant(target.get(), 0, 0, 0, 0, source.handle, 255));
    EXPECT_EQ(rgb_at(target.get(), 0, 0), RED);  // constant opacity only: the colour as it is
    release_alpha_service();
    // Without the alpha service, the per-pixel blend reports failure, while the constant draw
    // still works.
    EXPECT_FALSE(alpha_draw(target.get(), 0, 0, 0, 0, source.handle, 255));
    EXPECT_TRUE(alpha_draw_constant(target.get(), 2, 0, 0, 0, source.handle, 10));  // a plain copy
    EXPECT_EQ(rgb_at(target.get(), 2, 0), RED);
}
}  // namespace
