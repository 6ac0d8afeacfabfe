// The embedded pictures: exact file layouts, and what the image library
// makes of them.
#include "assets/assets.h"

#include <gtest/gtest.h>

#include <map>

#include "runtime/graphics/images.h"
#include "runtime/runtime.h"

namespace {

// Checks the embedded pictures in two ways: byte for byte against the icon and BMP header layouts,
// and through the image library, for size, depth, format and the colours of decoded lamp pixels.
// u16 and u32 read little-endian values at a byte offset of the raw data. LAMPS pairs each lamp
// with an image number, its body colour and its directory-entry bit field, and both the layout
// test and the pixel-count test use it. The AssetFiles tests only read bytes. AssetsTest starts
// the runtime before each test and stops it afterwards, because loading registers each image under
// its number.
uint32_t u16(const EmbeddedPicture& p, size_t at) { return p.bytes[at] | p.bytes[at + 1] << 8; }
// For example, bytes 0x28 0x00 0x00 0x00 give 40.
uint32_t u32(const EmbeddedPicture& p, size_t at) { return u16(p, at) | u16(p, at + 2) << 16; }

struct LampCase {
    int32_t number;
    const EmbeddedPicture* picture;
    uint32_t body;        // 0x00RRGGBB as read from a pixel
    // Zero here also means zero planes; any other value means one plane, as the layout test
    // checks.
    uint32_t entry_bits;  // planes and bit count in the directory entry
};

// Only the green and yellow "off" lamps fill in the planes and bit count of their directory entry;
// the others leave both zero.
const LampCase LAMPS[] = {
    {500, &ASSET_LAMP_GREEN_OFF, 0x005B5B, 4}, {501, &ASSET_LAMP_GREEN_ON, 0x00FF00, 0},
    {600, &ASSET_LAMP_RED_OFF, 0x800000, 0},   {601, &ASSET_LAMP_RED_ON, 0xFF0000, 0},
    {700, &ASSET_LAMP_YELLOW_OFF, 0xAAAA00, 4}, {701, &ASSET_LAMP_YELLOW_ON, 0xFFFF00, 0},
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }
};

TEST(AssetFiles, LampIconsHaveTheExactIconLayout) {
    for (const LampCase& lamp : LAMPS) {
        const EmbeddedPicture& p = *lamp.picture;
        SCOPED_TRACE(lamp.number);
        // 318 bytes = 6-byte header + 16-byte directory entry + 296 bytes of image. The 296 are a
        // 40-byte header, 16 palette entries of 4 bytes (64), 16 colour rows of 8 bytes at 4 bits
        // (128) and 16 mask rows of 4 padded bytes (64).
        ASSERT_EQ(p.size, 318u);
        EXPECT_EQ(u16(p, 0), 0u);   // reserved
        EXPECT_EQ(u16(p, 2), 1u);   // icon
        EXPECT_EQ(u16(p, 4), 1u);   // one image
        EXPECT_EQ(p.bytes[6], 16);  // width
        EXPECT_EQ(p.bytes[7], 16);  // height
        EXPECT_EQ(p.bytes[8], 16);  // colours
        EXPECT_EQ(u16(p, 10), lamp.entry_bits ? 1u : 0u);
        EXPECT_EQ(u16(p, 12), lamp.entry_bits);
        // The image is 296 bytes long and starts at offset 22, right after the 6-byte header and
        // the single 16-byte entry.
        EXPECT_EQ(u32(p, 14), 296u);
        EXPECT_EQ(u32(p, 18), 22u);
        EXPECT_EQ(u32(p, 22), 40u);  // bitmap header
        EXPECT_EQ(u32(p, 26), 16u);
        // The height is doubled because the colour rows are followed by the mask rows.
        EXPECT_EQ(u32(p, 30), 32u);  // colour and mask rows
        EXPECT_EQ(u16(p, 36), 4u);   // bits per pixel
    }
}

TEST(AssetFiles, BmpPicturesHaveTheExactBmpLayout) {
    const struct {
        const EmbeddedPicture* picture;
        uint32_t width, height;
    } cases[] = {{&ASSET_DIAL_PHOTO, 200, 200}, {&ASSET_HELP_WIRING, 1200, 200}, {&ASSET_HELP_INTERFACE, 1200, 200}};
    for (const auto& c : cases) {
        const EmbeddedPicture& p = *c.picture;
        // 54 bytes is a 14-byte file header plus a 40-byte info header. Rows of 200×3 = 600 and
        // 1200×3 = 3600 bytes are already multiples of 4, so no row padding is counted.
        ASSERT_EQ(p.size, 54 + size_t(c.width) * 3 * c.height);  // 120054 and 720054 bytes
        // 0x4D42 is the "BM" signature read little-endian.
        EXPECT_EQ(u16(p, 0), 0x4D42u);
        EXPECT_EQ(u32(p, 2), p.size);
        EXPECT_EQ(u32(p, 10), 54u);
        EXPECT_EQ(u32(p, 14), 40u);
        EXPECT_EQ(u32(p, 18), c.width);
        EXPECT_EQ(u32(p, 22), c.height);
        EXPECT_EQ(u16(p, 28), 24u);
        EXPECT_EQ(u32(p, 30), 0u);     // uncompressed
        EXPECT_EQ(u32(p, 38), 2834u);  // pixels per metre
        EXPECT_EQ(u32(p, 42), 2834u);
    }
}

TEST_F(AssetsTest, EveryPictureLoadsWithItsSizeDepthAndFormat) {
    const struct {
        int32_t number;
        const EmbeddedPicture* picture;
        int32_t width, height, depth;
        uint32_t format;
    } cases[] = {
        {500, &ASSET_LAMP_GREEN_OFF, 16, 16, 4, FORMAT_ICON},   {501, &ASSET_LAMP_GREEN_ON, 16, 16, 4, FORMAT_ICON},
        {600, &ASSET_LAMP_RED_OFF, 16, 16, 4, FORMAT_ICON},     {601, &ASSET_LAMP_RED_ON, 16, 16, 4, FORMAT_ICON},
        {700, &ASSET_LAMP_YELLOW_OFF, 16, 16, 4, FORMAT_ICON},  {701, &ASSET_LAMP_YELLOW_ON, 16, 16, 4, FORMAT_ICON},
        {800, &ASSET_DIAL_PHOTO, 200, 200, 24, FORMAT_BMP},     {900, &ASSET_HELP_WIRING, 1200, 200, 24, FORMAT_BMP},
        {901, &ASSET_HELP_INTERFACE, 1200, 200, 24, FORMAT_BMP}, {1, &ASSET_PROGRAM_ICON, 32, 32, 4, FORMAT_ICON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_NE(load_image_from_memory(c.number, c.picture->bytes, c.picture->size), 0u);
        // The record is looked up by the number the picture was loaded under.
        const ImageRecord* record = image_record(c.number);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->width, c.width);
        EXPECT_EQ(record->height, c.height);
        EXPECT_EQ(record->depth, c.depth);
        EXPECT_EQ(record->format_tag, c.format);
    }
}

TEST_F(AssetsTest, LampsHaveTheirRimHighlightBodyOutlineAndTransparentCorners) {
    for (const LampCase& lamp : LAMPS) {
        SCOPED_TRACE(lamp.number);
        ImageHandle handle = load_image_from_memory(lamp.number, lamp.picture->bytes, lamp.picture->size);
        const PixelBuffer* pixels = image_pixels(handle);
        ASSERT_NE(pixels, nullptr);
        // Icons decode to 32 bits per pixel with blue, green, red and alpha in bytes 0 to 3, which
        // the counting below relies on.
        ASSERT_EQ(pixels->depth, 32);
        std::map<uint32_t, int> counts;  // 0x00RRGGBB of opaque pixels; transparent ones under 0xFF000000
        for (int32_t row = 0; row < 16; ++row)
            for (int32_t x = 0; x < 16; ++x) {
                const uint8_t* p = pixels->pixels + size_t(row) * pixels->row_stride + size_t(x) * 4;
                ++counts[p[3] == 0 ? 0xFF000000u : uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]];
            }
        // The five counts add up to 79+36+7+94+40 = 256, which is every pixel of the 16×16 icon.
        EXPECT_EQ(counts[0xFF000000u], 79);
        EXPECT_EQ(counts[0x808080], 36);
        EXPECT_EQ(counts[0xFFFFFF], 7);
        EXPECT_EQ(counts[lamp.body], 94);
        EXPECT_EQ(counts[0x000000], 40);
        // The lookups above create the five expected keys with operator[], so a size of exactly 5
        // means no other colour occurs.
        EXPECT_EQ(counts.size(), 5u);
    }
}

}  // namespace
