// The BMP writer: headers byte for byte, every depth read back, failures
// that leave no file behind.
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/file_writer.h"
#include "platform/linux/linux_file_writer.h"
#include "runtime/graphics/bmp_writer.h"
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/picture_files.h"
#include "tests/graphics/testdata.h"

namespace {
namespace fs = std::filesystem;

uint32_t u32(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24); }
uint32_t u16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }

class BmpWriterTest : public RuntimeTest {
protected:
    ScratchDir dir;
    // Image `number` painted with a picture, at 24 or 32 bits (32: opaque).
    PixelBuffer* painted(int32_t number, const Rows& rows, int32_t depth = 24) {
        ImageHandle handle = create_image(number, int32_t(rows[0].size()), int32_t(rows.size()), depth);
        paint(image_pixels(handle), rows);
        return image_pixels(handle);
    }
    // The picture of a saved file as this library reads it back.
    Rows read_back(const std::string& path) {
        const Bytes bytes = read_bytes(path);
        ImageHandle handle = load_image_from_memory(99, bytes.data(), bytes.size());
        return handle ? picture(image_pixels(handle)) : Rows{"unreadable"};
    }
};

// Mean absolute difference per channel between an image and a saved file of it.
double mean_error(const PixelBuffer* original, const std::string& path) {
    const Bytes file = read_bytes(path);
    ImageHandle back = load_image_from_memory(98, file.data(), file.size());
    const PixelBuffer* p = image_pixels(back);
    double sum = 0;
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(pixel_at(p, x, y)[c] - pixel_at(original, x, y)[c]);
    return sum / (3.0 * p->width * p->height);
}

// The grey levels a learned palette of 2^depth entries starts from, back in
// linear values: entry i is g = round(255 * (v / 255)^(1 / 1.8)), v = i * 256 / n,
// and comes back as floor(256 * (g / 255)^1.8), at most 255.
std::set<int32_t> grey_ramp(int32_t depth) {
    std::set<int32_t> levels;
    const int32_t n = 1 << depth;
    for (int32_t i = 0; i < n; ++i) {
        const double g = std::round(255.0 * std::pow((i * 256 / n) / 255.0, 1 / 1.8));
        levels.insert(std::min(255, int32_t(std::floor(256.0 * std::pow(g / 255.0, 1.8)))));
    }
    levels.erase(0), levels.erase(255);  // black and white could be a picture's own colours
    return levels;
}

// Colour-table entries of a saved file that are still grey levels of the start ramp.
int32_t ramp_entries_kept(const Bytes& file, int32_t depth) {
    const std::set<int32_t> ramp = grey_ramp(depth);
    int32_t kept = 0;
    for (int32_t i = 0; i < (1 << depth); ++i) {
        const uint8_t* entry = &file[54 + 4 * size_t(i)];
        kept += entry[0] == entry[1] && entry[1] == entry[2] && ramp.count(entry[0]) ? 1 : 0;
    }
    return kept;
}

TEST_F(BmpWriterTest, TheStripFileHasExactHeadersAndTheBottomLineFirst) {
    PixelBuffer* strip = image_pixels(create_image(41, 1400, 1600));
    set_rgb(strip, 0, 1599, RED);  // bottom left
    set_rgb(strip, 0, 0, BLUE);    // top left
    const std::string path = dir.file("NS-Prüfstreifen.bmp");
    ASSERT_EQ(save_image_bmp(41, path.c_str()), 1);
    const Bytes file = read_bytes(path);
    ASSERT_EQ(file.size(), 6720054u);
    const Bytes expected_headers = {
        'B', 'M', 0x36, 0x8A, 0x66, 0x00, 0, 0, 0, 0, 54, 0, 0, 0,  // type, file size, reserved, offset
        40, 0, 0, 0, 0x78, 0x05, 0, 0, 0x40, 0x06, 0, 0, 1, 0, 24, 0,  // header size, width, height, planes, bits
        0, 0, 0, 0, 0x00, 0x8A, 0x66, 0x00,                            // compression, image size 6720000
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};                // resolutions, colours
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), expected_headers);
    EXPECT_EQ(file[54 + 2], 255);              // first pixel row: the bottom line, red
    EXPECT_EQ(file[54 + 1599 * 4200 + 0], 255);  // last row: the top line, blue
}

struct LayoutCase {
    int32_t width;
    int32_t depth;
    uint32_t row_bytes;
    uint32_t offset;
};

TEST_F(BmpWriterTest, RowBytesAndPixelOffsetFollowTheDepth) {
    for (const LayoutCase& c : {LayoutCase{3, 24, 12, 54}, LayoutCase{1, 1, 4, 62}, LayoutCase{9, 4, 8, 118},
                                LayoutCase{5, 8, 8, 1078}, LayoutCase{3, 32, 12, 54}, LayoutCase{33, 1, 8, 62}}) {
        create_image(5, c.width, 2);
        const std::string path = dir.file("layout.bmp");
        ASSERT_EQ(save_image(5, path.c_str(), FORMAT_BMP, 7, c.depth), 1) << c.depth;
        const Bytes file = read_bytes(path);
        EXPECT_EQ(u32(file, 10), c.offset);
        EXPECT_EQ(u16(file, 28), uint32_t(c.depth));
        EXPECT_EQ(u32(file, 34), 2 * c.row_bytes) << c.width << " at " << c.depth;
        EXPECT_EQ(file.size(), c.offset + 2 * c.row_bytes);
    }
}

TEST_F(BmpWriterTest, EveryDepthReadsBackAsThePictureSaved) {
    const Rows colourful = {"####g", "#bbbw", "###b.", "#bbbg", "#bww."};
    const Rows black_and_white = {"www.", "w...", "ww..", "w...", "w..."};
    struct Case {
        int32_t depth;
        const Rows* rows;
        int32_t image_depth;
    };
    // Palettes of 4 and 8 bits are learned, so only these depths keep every colour.
    for (const Case& c : {Case{24, &colourful, 24}, Case{32, &colourful, 24}, Case{24, &colourful, 32},
                          Case{32, &colourful, 32}, Case{1, &black_and_white, 24}}) {
        painted(7, *c.rows, c.image_depth);
        const std::string path = dir.file("round.bmp");
        ASSERT_EQ(save_image(7, path.c_str(), FORMAT_BMP, 7, c.depth), 1);
        EXPECT_EQ(read_back(path), *c.rows) << "saved at " << c.depth << " from " << c.image_depth;
    }
}

TEST_F(BmpWriterTest, A32BitImageSavedAt24BitsIsComposedOverWhite) {
    // Three pixels: 32-bit rows of 12 bytes, the same length as the 24-bit file's rows.
    PixelBuffer* p = image_pixels(create_image(8, 3, 1, 32));
    set_rgb(p, 0, 0, 0x000000, 0);
    set_rgb(p, 1, 0, 0x0000C8, 255);
    set_rgb(p, 2, 0, 0xFFFF00, 128);  // red 0, green and blue 255
    const std::string path = dir.file("over_white.bmp");
    ASSERT_EQ(save_image(8, path.c_str(), FORMAT_BMP, 7, 24), 1);
    const Bytes file = read_bytes(path);
    ASSERT_EQ(file.size(), 54u + 12u);
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), (Bytes{255, 255, 255, 0, 0, 200, 255, 255, 127, 0, 0, 0}));
}

TEST_F(BmpWriterTest, OneBitGoesByLuma) {
    painted(9, {"g#"});
    const std::string path = dir.file("luma.bmp");
    ASSERT_EQ(save_image(9, path.c_str(), FORMAT_BMP, 7, 1), 1);
    const Bytes file = read_bytes(path);
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 62), (Bytes{0, 0, 0, 0, 255, 255, 255, 0}));
    EXPECT_EQ(file[62], 0x80);  // green (luma 182) is white, red (54) black
}

TEST_F(BmpWriterTest, AnImageLoadedFrom8BitsIsSavedAt8BitsWithAPaletteLearnedAnew) {
    const Rows rows = {"#b", "wg"};
    BmpLayout s;
    s.width = 2, s.height = 2, s.bits = 8, s.palette = basic_palette(), s.pixels = dib_rows(rows, 8);
    const Bytes source = bmp_file(s);
    load_image_from_memory(10, source.data(), source.size());
    const std::string path = dir.file("eight.bmp");
    ASSERT_EQ(save_image_bmp(10, path.c_str()), 1);
    const Bytes file = read_bytes(path);
    EXPECT_EQ(u16(file, 28), 8u);
    EXPECT_GE(ramp_entries_kept(file, 8), 100) << "not the loaded palette: most of the learning's start is left";
}

// Depth -1 writes at the depth the picture was loaded from; a depth the
// writer has no layout for (2, 16) is refused, not changed into another.
TEST_F(BmpWriterTest, AnImageIsSavedAtItsSourceDepthOrNotAtAll) {
    const Rows rows = {"#b", "wg"};
    struct Case {
        uint16_t bits;
        uint32_t saved_bits;  // 0: refused
    };
    for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{4, 4}, Case{8, 8}, Case{16, 0}, Case{24, 24}, Case{32, 32}}) {
        BmpLayout s;
        s.width = 2, s.height = 2, s.bits = c.bits, s.pixels = dib_rows(rows, c.bits);
        if (c.bits == 1) s.pixels = dib_rows({"#.", ".#"}, 1, false, "b#"), s.palette = {0x000000, 0x0000FF};
        if (c.bits == 2) s.palette = {0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF};
        if (c.bits == 4 || c.bits == 8) s.palette = basic_palette();
        const Bytes source = bmp_file(s);
        ASSERT_NE(load_image_from_memory(10, source.data(), source.size()), 0u) << c.bits;
        ASSERT_EQ(image_record(10)->source_depth, c.bits);
        const std::string path = dir.file("source_depth.bmp");
        fs::remove(path);
        EXPECT_EQ(save_image_bmp(10, path.c_str()), c.saved_bits ? 1 : 0) << c.bits;
        EXPECT_EQ(save_image(10, path.c_str(), FORMAT_BMP, 7, -1), c.saved_bits ? 1 : 0) << c.bits;
        if (c.saved_bits == 0) {
            EXPECT_FALSE(fs::exists(path)) << c.bits;
            continue;
        }
        EXPECT_EQ(u16(read_bytes(path), 28), c.saved_bits);
    }
}

// A picture of few colours gets a learned palette like any other: most
// entries of an 8-bit palette are still the grey ramp the learning starts
// from, and the pixels come back close to, not exactly as, they were.
TEST_F(BmpWriterTest, AFewColoursStillGetALearnedPalette) {
    const int32_t width = 16, height = 3;
    PixelBuffer* p = image_pixels(create_image(11, width, height));
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y) set_rgb(p, x, y, uint32_t(0x102030 + x * 0x010203 + (x % 3) * 0x070000));
    struct Case {
        int32_t depth;
        int32_t ramp_entries_at_least;
        double mean_error_below;
    };
    for (const Case& c : {Case{8, 100, 6.0}, Case{4, 0, 12.0}}) {
        const std::string path = dir.file("few.bmp");
        ASSERT_EQ(save_image(11, path.c_str(), FORMAT_BMP, 7, c.depth), 1);
        const Bytes file = read_bytes(path);
        EXPECT_GE(ramp_entries_kept(file, c.depth), c.ramp_entries_at_least) << c.depth;
        EXPECT_LT(mean_error(p, path), c.mean_error_below) << c.depth;
        // The colour table is sorted by green.
        for (int32_t i = 1; i < (1 << c.depth); ++i) EXPECT_LE(file[54 + 4 * (i - 1) + 1], file[54 + 4 * i + 1]);
    }
    // One colour alone: its first presentation moves a neuron all the way to
    // it and every later move goes towards it, so it is kept exactly.
    PixelBuffer* one = image_pixels(create_image(12, 5, 4));
    fill_rgb(one, 0x3A7F15);
    for (int32_t depth : {8, 4}) {
        const std::string path = dir.file("one.bmp");
        ASSERT_EQ(save_image(12, path.c_str(), FORMAT_BMP, 7, depth), 1);
        EXPECT_EQ(mean_error(one, path), 0.0) << depth;
    }
}

TEST_F(BmpWriterTest, ALearnedPaletteStaysCloseToManyColours) {
    const int32_t size = 96;
    PixelBuffer* p = image_pixels(create_image(13, size, size));
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) set_rgb(p, x, y, uint32_t(x * 255 / size) | (uint32_t(y * 255 / size) << 8) | (uint32_t((x + y) * 127 / size) << 16));
    const std::string path = dir.file("many.bmp");
    ASSERT_EQ(save_image(13, path.c_str(), FORMAT_BMP, 7, 8), 1);
    EXPECT_LT(mean_error(p, path), 6.0);
    ASSERT_EQ(save_image(13, path.c_str(), FORMAT_BMP, 7 | QUANTISE_DIFFUSE, 8), 1);
    EXPECT_LT(mean_error(p, path), 8.0);
    ASSERT_EQ(save_image(13, path.c_str(), FORMAT_BMP, 7, 4), 1);
    EXPECT_LT(mean_error(p, path), 30.0);
}

TEST_F(BmpWriterTest, TopDownRowsAreWrittenBottomLineFirst) {
    const Rows rows = letter_f();
    Bitmap source(4, 5, 24);
    paint(source.get(), rows);
    // The same rows in top-down order in a plain array.
    std::vector<uint8_t> top_down(size_t(source->row_stride) * 5);
    for (int32_t y = 0; y < 5; ++y)
        std::memcpy(&top_down[size_t(y) * source->row_stride], pixel_at(source.get(), 0, y), size_t(source->row_stride));
    const std::string path = dir.file("top_down.bmp");
    for (int32_t depth : {24, 32, 8}) {
        ASSERT_EQ(write_bmp(path.c_str(), top_down.data(), source->row_stride, 4, 5, 24, 0, 7, depth), 1);
        EXPECT_EQ(read_back(path), rows) << depth;
    }
}

TEST_F(BmpWriterTest, RefusalsLeaveNoFile) {
    create_image(14, 4, 4);
    const Bytes lamp = icon_file({IconImage{2, 2, 4, {"#b", "b#"}, {"..", ".."}, 4}});
    load_image_from_memory(15, lamp.data(), lamp.size());
    const std::string path = dir.file("refused.bmp");
    EXPECT_EQ(save_image_bmp(14, dir.file("no such folder/strip.bmp").c_str()), 0);
    EXPECT_FALSE(fs::exists(dir.file("no such folder")));
    EXPECT_EQ(save_image_bmp(14, ""), 0);
    EXPECT_EQ(save_image_bmp(14, nullptr), 0);
    EXPECT_EQ(save_image_bmp(16, path.c_str()), 0);  // no such image
    EXPECT_EQ(save_image_bmp(15, path.c_str()), 0);  // an icon
    EXPECT_EQ(save_image(14, path.c_str(), FORMAT_BMP, 7, 16), 0);  // no such output depth
    EXPECT_EQ(save_image(14, path.c_str(), FORMAT_ICON, 7, 24), 0);  // no encoder for it
    EXPECT_FALSE(fs::exists(path));
}

// Passes everything to the Linux writer but fails a chosen write or the
// final flush (a full disk shows there).
class FailingWriter : public platform::FileWriter {
public:
    size_t fail_write = SIZE_MAX;  // index of the write that falls short
    bool fail_commit = false;
    size_t writes = 0;
    int create(const char* path) override { return real.create(path); }
    bool write(int file, const void* data, size_t size) override {
        if (writes++ == fail_write) {
            real.write(file, data, size / 2);
            return false;
        }
        return real.write(file, data, size);
    }
    bool commit(int file) override {
        if (!fail_commit) return real.commit(file);
        real.discard(file);
        return false;
    }
    void discard(int file) override { real.discard(file); }

private:
    platform::LinuxFileWriter real;
};

// Names in the scratch folder, hidden temporary files included.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A failed save leaves no file of its own and an older file of that name as it was.
TEST_F(BmpWriterTest, AFailedSaveLeavesNoFileAndTheOldOneAsItWas) {
    painted(17, letter_f());
    const std::string path = dir.file("broken.bmp");
    struct Case {
        size_t fail_write;
        bool fail_commit;
        int32_t depth;
    };
    const Case cases[] = {{0, false, 24}, {1, false, 24}, {2, false, 24}, {2, false, 8},
                          {4, false, 8},  {SIZE_MAX, true, 24}, {SIZE_MAX, true, 1}};
    for (bool old_file : {false, true}) {
        if (old_file) std::ofstream(path, std::ios::binary) << "older picture";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.fail_write) + " " + std::to_string(c.depth) + (old_file ? " over a file" : ""));
            FailingWriter writer;
            writer.fail_write = c.fail_write;
            writer.fail_commit = c.fail_commit;
            platform::install_file_writer(&writer);
            EXPECT_EQ(save_image(17, path.c_str(), FORMAT_BMP, 7, c.depth), 0);
            platform::install_file_writer(nullptr);
            if (old_file) {
                EXPECT_EQ(names_in(dir.file("")), std::set<std::string>{"broken.bmp"});
                EXPECT_EQ(read_bytes(path), (Bytes{'o', 'l', 'd', 'e', 'r', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}));
            } else {
                EXPECT_EQ(names_in(dir.file("")), std::set<std::string>{});
            }
        }
    }
    ASSERT_EQ(save_image_bmp(17, path.c_str()), 1);  // the same file goes through with the real writer
    EXPECT_EQ(read_back(path), letter_f());
    EXPECT_EQ(names_in(dir.file("")), std::set<std::string>{"broken.bmp"});
}

TEST_F(BmpWriterTest, AnExistingFileIsReplaced) {
    const std::string path = dir.file("again.bmp");
    painted(18, {"####", "####"});
    ASSERT_EQ(save_image_bmp(18, path.c_str()), 1);
    painted(18, letter_f());
    ASSERT_EQ(save_image_bmp(18, path.c_str()), 1);
    EXPECT_EQ(read_back(path), letter_f());
    EXPECT_EQ(read_bytes(path).size(), 54u + 5 * 12);
}

// An encoder for a further format: records the rows it was given.
Bytes g_encoded;
int32_t record_rows(const char*, const uint8_t* pixels, int32_t stride, int32_t, int32_t height, int32_t) {
    g_encoded.assign(pixels, pixels + size_t(stride) * size_t(height));
    return 1;
}

TEST_F(BmpWriterTest, FurtherFormatsGoToTheirEncoderComposedOverWhite) {
    static const ImageEncoder encoder{0x474E5050, record_rows, nullptr};
    ASSERT_EQ(add_image_encoder(&encoder), 1);
    PixelBuffer* p = image_pixels(create_image(19, 1, 1, 32));
    set_rgb(p, 0, 0, 0x0000C8, 0);
    EXPECT_EQ(save_image(19, dir.file("x.png").c_str(), 0x474E5050, 7, -1), 1);
    EXPECT_EQ(g_encoded, (Bytes{255, 255, 255, 0}));  // one 24-bit pixel over white, padded row
}
}  // namespace
