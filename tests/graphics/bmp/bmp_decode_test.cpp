// BMP data: every supported depth and layout, and malformed files rejected.
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/picture_files.h"

namespace {
// Loads under image `number` and returns 0 when the data is rejected; the tests below read a 0
// handle as a refusal.
ImageHandle load(int32_t number, const Bytes& bytes) { return load_image_from_memory(number, bytes.data(), bytes.size()); }

// A plain 24-bit layout of letter_f; every other field keeps its BmpLayout default.
BmpLayout letter_f_24() {
    BmpLayout s;
    s.pixels = dib_rows(letter_f(), 24);
    return s;
}

// Image number 800 is both the load target and the key image_record looks up; a 24-bit file is
// kept at 24 bits, so depth and source_depth agree.
TEST_F(RuntimeTest, A24BitBmpLoadsPixelExact) {
    ImageHandle handle = load(800, bmp_file(letter_f_24()));
    ASSERT_NE(handle, 0u);
    const ImageRecord* record = image_record(800);
    EXPECT_EQ(record->width, 4);
    EXPECT_EQ(record->height, 5);
    EXPECT_EQ(record->depth, 24);
    EXPECT_EQ(record->source_depth, 24);
    EXPECT_EQ(record->format_tag, 0x00504D42u);
    EXPECT_EQ(picture(image_pixels(handle)), letter_f());
}

// One decode case: a test name, the file layout, and the depth the decoded image should be stored
// at.
struct DepthCase {
    const char* name;
    BmpLayout layout;
    int32_t depth;
};

// Fills every layout field the cases vary and leaves the others at BmpLayout's defaults. Height
// defaults to 5 to match letter_f's rows, and the header size defaults to 40. A negative height
// marks top-down rows, and the cases pair it with dib_rows' top-down flag set.
BmpLayout with(uint16_t bits, Bytes pixels, std::vector<uint32_t> palette = {}, uint32_t compression = 0,
             std::vector<uint32_t> masks = {}, int32_t height = 5, uint32_t header_size = 40) {
    BmpLayout s;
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

// source_depth reports the file's bit count, while depth is the stored one: 24 for every case
// except the 32-bit files, which stay 32.
TEST_P(BmpDepths, DecodeToTheSamePicture) {
    const DepthCase& c = GetParam();
    ImageHandle handle = load(1, bmp_file(c.layout));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(picture(image_pixels(handle)), letter_f());
    EXPECT_EQ(image_record(1)->source_depth, c.layout.bits);
    EXPECT_EQ(image_record(1)->depth, c.depth);
}

// Compression 3 with masks selects bitfields, and header sizes 108 and 124 exercise the longer
// info headers; the 1-bit case uses its own two-entry palette.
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

// Four bytes per pixel, so byte 7 is the second pixel's fourth byte; while every alpha byte is
// zero both pixels read 255, and once one is 9 the stored alphas are kept as they are, giving 0
// and 9.
TEST_F(RuntimeTest, Bmp32KeepsItsAlphaUnlessItIsAllZero) {
    BmpLayout s = with(32, dib_rows({"##"}, 32), {}, 0, {}, 1);
    s.width = 2;
    ImageHandle none = load(1, bmp_file(s));
    EXPECT_EQ(alpha_at(image_pixels(none), 0, 0), 255);
    EXPECT_EQ(alpha_at(image_pixels(none), 1, 0), 255);
    s.pixels[7] = 9;  // the alpha byte of the second pixel
    ImageHandle some = load(2, bmp_file(s));
    EXPECT_EQ(alpha_at(image_pixels(some), 0, 0), 0);
    EXPECT_EQ(alpha_at(image_pixels(some), 1, 0), 9);
}

TEST_F(RuntimeTest, RunLengthBmpsDecodeAndStopAtTheirEdges) {
    // RLE8, 4 x 3, bottom line first: "#bb#" / end of line / delta (1, 1) / two literals / end.
    const Bytes runs = {1, 1, 2, 2, 1, 1, 0, 0, 0, 2, 1, 1, 0, 3, 3, 2, 1, 0, 0, 1};
    // Compression 1 is RLE8. Trace: runs 1×1, 2×2, 1×1 fill the bottom row "#bb#". The delta moves
    // to x 1 of the top row, and literals 3, 2, 1 give "wb#", padded by one zero byte. The skipped
    // middle row stays ".".
    BmpLayout s = with(8, runs, basic_palette(), 1, {}, 3);
    ImageHandle handle = load(1, bmp_file(s));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(picture(image_pixels(handle)), (Rows{".wb#", "....", "#bb#"}));
    // A run longer than the row and a delta past the top are cut, not written past the buffer.
    BmpLayout wild = with(8, {200, 1, 0, 2, 255, 255, 5, 2}, basic_palette(), 1, {}, 3);
    // The run of 200 fills only the 4 pixels of the bottom row; the delta (255, 255) lands outside
    // the picture, so the following run of 5 writes nothing.
    ImageHandle cut = load(2, bmp_file(wild));
    ASSERT_NE(cut, 0u);
    EXPECT_EQ(picture(image_pixels(cut)), (Rows{"....", "....", "####"}));
    // RLE4: two nibbles alternate.
    BmpLayout four = with(4, {4, 0x12, 0, 1}, basic_palette(), 2, {}, 1);
    ImageHandle nibbles = load(3, bmp_file(four));
    ASSERT_NE(nibbles, 0u);
    EXPECT_EQ(picture(image_pixels(nibbles)), (Rows{"#b#b"}));
}

// Every prefix, including the empty one, must fail, and the complete file must load, so each
// failure comes from truncation alone.
TEST_F(RuntimeTest, EveryTruncationOfABmpIsRejected) {
    const Bytes whole = bmp_file(letter_f_24());
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(load_image_from_memory(1, whole.data(), size), 0u) << size;
    EXPECT_NE(load_image_from_memory(1, whole.data(), whole.size()), 0u);
}

// One field overwrite applied to an otherwise valid 8-bit palettised file.
struct Corruption {
    const char* name;
    size_t offset;
    uint32_t value;
    int width;  // 2 or 4 bytes
};

class BmpCorruption : public RuntimeTest, public ::testing::WithParamInterface<Corruption> {};

// After the rejected load, number 1 has no image, so a failed load leaves nothing behind under its
// number.
TEST_P(BmpCorruption, IsRejected) {
    Bytes bytes = bmp_file(with(8, dib_rows(letter_f(), 8), basic_palette()));
    const Corruption& c = GetParam();
    if (c.width == 2) put16(bytes, c.offset, c.value);
    else put32(bytes, c.offset, c.value);
    EXPECT_EQ(load(1, bytes), 0u);
    EXPECT_EQ(image_handle(1), 0u);
}

// Offsets follow the standard BMP headers: 10 pixel offset, 14 info header size, 18 width, 22
// height, 26 planes, 28 bit count, 30 compression. A height of 30000 asks for far more rows than
// the file holds.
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
    // Indices 0 and 1 hit RED and BLUE ("#", "b"); 200 and 255 lie beyond the two-entry palette
    // and come out ".".
    BmpLayout s = with(8, {0, 1, 200, 255}, {RED, BLUE}, 0, {}, 1);
    s.width = 4;
    s.colours_used = 2;
    ImageHandle handle = load(1, bmp_file(s));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(picture(image_pixels(handle)), (Rows{"#b.."}));
    // A colour count beyond the room before the pixels reads only that room.
    Bytes bytes = bmp_file(with(8, dib_rows(letter_f(), 8), basic_palette()));
    // Offset 46 is the colours-used field of the 40-byte header.
    put32(bytes, 46, 256);
    EXPECT_EQ(picture(image_pixels(load(2, bytes))), letter_f());
}

TEST_F(RuntimeTest, DataThatIsNeitherBmpNorIconIsRejected) {
    EXPECT_EQ(load_image_from_memory(1, nullptr, 100), 0u);
    EXPECT_EQ(load_image_from_memory(1, "GIF89a", 6), 0u);
    EXPECT_EQ(load_image_from_memory(1, "B", 1), 0u);
    const Bytes bytes = bmp_file(letter_f_24());
    // Image 9 exists before the bad load, which is truncated to 40 bytes.
    create_image(9, 2, 2);
    EXPECT_EQ(load_image_from_memory(9, bytes.data(), 40), 0u);
    EXPECT_EQ(image_handle(9), 0u);  // the image that had the number is gone
}

}  // namespace
