// An independent writer and reader: ImageMagick's `convert` writes BMP files
// of several depths that this library must read pixel for pixel, and reads
// every depth this library writes. Skipped where convert is missing.
#include <cstdio>
#include <cstdlib>

#include "runtime/graphics/bmp_writer.h"
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/testdata.h"

namespace {
using Rows = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

bool have_convert() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

bool convert(const std::string& arguments) {
    return std::system(("convert " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The picture as 0x00BBGGRR values, top line first.
std::vector<uint32_t> colours_of(const PixelBuffer* p) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) out.push_back(rgb_at(p, x, y));
    return out;
}

// A binary PPM of the image: what convert starts from.
void write_ppm(const std::string& path, const PixelBuffer* p) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "P6\n%d %d\n255\n", p->width, p->height);
    for (uint32_t c : colours_of(p)) {
        const uint8_t rgb[3] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

// Raw RGB bytes of a file as convert reads it, as 0x00BBGGRR values.
std::vector<uint32_t> read_with_convert(const std::string& dir_file, const std::string& path) {
    if (!convert(quoted(path) + " -depth 8 rgb:" + quoted(dir_file))) return {};
    const Bytes raw = read_bytes(dir_file);
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 2 < raw.size(); i += 3) out.push_back(raw[i] | (raw[i + 1] << 8) | (uint32_t(raw[i + 2]) << 16));
    return out;
}

class ImageMagickTest : public RuntimeTest {
protected:
    ScratchDir dir;
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!have_convert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
};

// F in red on blue, one green pixel: three colours (4-bit palettes).
PixelBuffer* three_colour_f() {
    PixelBuffer* p = image_pixels(create_image(1, 4, 5));
    paint(p, {"####", "#bbb", "###g", "#bbb", "#bbb"});
    return p;
}

// Forty shades beside the F: more than 16 colours (8-bit palettes).
PixelBuffer* many_colour_picture() {
    PixelBuffer* p = image_pixels(create_image(2, 40, 5));
    for (int32_t x = 0; x < 40; ++x)
        for (int32_t y = 0; y < 5; ++y) set_rgb(p, x, y, uint32_t(x * 6) | (uint32_t(y * 50) << 8) | (x % 2 ? 0xFF0000 : 0));
    return p;
}

struct Made {
    const char* name;
    const char* options;   // convert's options for the output
    int bits;              // the bit count convert chooses with them
    bool many_colours;
};

TEST_F(ImageMagickTest, FilesItWritesDecodeToTheSamePixels) {
    const Made cases[] = {
        {"rgb24", "-type truecolor BMP3:", 24, false},
        {"pal4", "-type palette BMP3:", 4, false},
        {"pal8", "-type palette BMP3:", 8, true},
        {"pal8_rle", "-type palette -compress RLE BMP3:", 8, true},
        {"pal1", "-monochrome BMP3:", 1, false},
        {"rgb32_v5", "-alpha on -type TrueColorAlpha BMP:", 32, false},
        {"rgb16_565", "-define bmp:subtype=RGB565 BMP:", 16, false},
    };
    for (const Made& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBuffer* original = c.many_colours ? many_colour_picture() : three_colour_f();
        const std::string ppm = dir.file("source.ppm"), bmp = dir.file(std::string(c.name) + ".bmp");
        write_ppm(ppm, original);
        ASSERT_TRUE(convert(quoted(ppm) + " " + c.options + quoted(bmp)));
        const Bytes bytes = read_bytes(bmp);
        ASSERT_GT(bytes.size(), 30u);
        EXPECT_EQ(bytes[28], c.bits);
        ImageHandle handle = load_image_from_memory(3, bytes.data(), bytes.size());
        ASSERT_NE(handle, 0u);
        std::vector<uint32_t> expected = colours_of(original);
        if (c.bits == 1)  // monochrome: convert's own black-and-white version
            expected = read_with_convert(dir.file("mono.rgb"), bmp);
        if (c.bits == 16)  // five and six bits per channel: what convert reads back from its own file
            expected = read_with_convert(dir.file("565.rgb"), bmp);
        EXPECT_EQ(colours_of(image_pixels(handle)), expected);
    }
}

TEST_F(ImageMagickTest, ItReadsEveryDepthWeWrite) {
    struct Ours {
        int32_t depth;
        bool many_colours;
    };
    for (const Ours& c : {Ours{24, true}, Ours{32, true}, Ours{8, true}, Ours{4, false}}) {
        SCOPED_TRACE(c.depth);
        const PixelBuffer* original = c.many_colours ? many_colour_picture() : three_colour_f();
        const int32_t number = c.many_colours ? 2 : 1;
        const std::string path = dir.file("ours.bmp");
        ASSERT_EQ(save_image(number, path.c_str(), FORMAT_BMP, 7, c.depth), 1);
        // 24 and 32 bits keep every colour; 4 and 8 bits hold the colours of
        // their learned palette, which convert must read as we do.
        const Bytes bytes = read_bytes(path);
        ImageHandle ours = load_image_from_memory(5, bytes.data(), bytes.size());
        ASSERT_NE(ours, 0u);
        if (c.depth >= 24) {
            EXPECT_EQ(colours_of(image_pixels(ours)), colours_of(original));
        }
        EXPECT_EQ(read_with_convert(dir.file("ours.rgb"), path), colours_of(image_pixels(ours)));
    }
    // One bit: black and white stay black and white.
    PixelBuffer* mono = image_pixels(create_image(4, 9, 3));
    paint(mono, {"w.w.w.w.w", "..www....", "wwwwwwwww"});
    const std::string path = dir.file("mono.bmp");
    ASSERT_EQ(save_image(4, path.c_str(), FORMAT_BMP, 7, 1), 1);
    EXPECT_EQ(read_with_convert(dir.file("mono.rgb"), path), colours_of(mono));
}
}  // namespace
