// The BMP Suite: every good file decodes to exactly the pixels of its
// reference picture; questionable and bad files are decoded or rejected,
// never read past (the sanitizers watch).
#include <QImage>
#include <algorithm>
#include <map>

#include "tests/graphics/graphics_support.h"
#include "tests/graphics/testdata.h"

namespace {
namespace fs = std::filesystem;

// Root of the BMP Suite; its g, b and q folders hold good, bad and questionable files, and ref
// holds reference PNGs.
fs::path suite() { return testdata_dir() / "bmpsuite"; }

// Reference picture of each good file (the suite shares some between files).
std::string reference_of(const std::string& stem) {
    // A good file whose stem is absent here has a reference of the same stem.
    static const std::map<std::string, std::string> shared = {
        {"pal1wb", "pal1"},       {"pal4rle", "pal4"},       {"pal8-0", "pal8"},
        {"pal8nonsquare", "pal8nonsquare-e"},                {"pal8os2", "pal8"},
        {"pal8rle", "pal8"},      {"pal8topdown", "pal8"},   {"pal8v4", "pal8"},
        {"pal8v5", "pal8"},       {"rgb16-565pal", "rgb16-565"}, {"rgb16bfdef", "rgb16"},
        {"rgb24pal", "rgb24"},    {"rgb32", "rgb24"},        {"rgb32bf", "rgb24"},
        {"rgb32bfdef", "rgb24"},
    };
    auto it = shared.find(stem);
    return it == shared.end() ? stem : it->second;
}

// Count of pixels that differ from the reference, with the first one described.
int differences(const PixelBuffer* decoded, const QImage& reference, std::string* first) {
    // Walks the decoded size, which callers check against the reference or take from the file.
    // Decoded bytes are read blue, green, red, alpha; a buffer that is not 32-bit counts as fully
    // opaque.
    int count = 0;
    for (int32_t y = 0; y < decoded->height; ++y)
        for (int32_t x = 0; x < decoded->width; ++x) {
            const QRgb want = reference.pixel(x, y);
            const uint8_t* p = pixel_at(decoded, x, y);
            const int alpha = decoded->depth == 32 ? p[3] : 255;
            if (alpha == 0 && qAlpha(want) == 0) continue;  // the colour under full transparency does not show
            if (p[2] == qRed(want) && p[1] == qGreen(want) && p[0] == qBlue(want) && alpha == qAlpha(want)) continue;
            // Only the first mismatch is described; later ones are just counted.
            if (count++ == 0)
                *first = "at " + std::to_string(x) + "," + std::to_string(y) + " got " + std::to_string(p[2]) + "," +
                         std::to_string(p[1]) + "," + std::to_string(p[0]) + "," + std::to_string(alpha) +
                         " want " + std::to_string(qRed(want)) + "," + std::to_string(qGreen(want)) + "," +
                         std::to_string(qBlue(want)) + "," + std::to_string(qAlpha(want));
        }
    return count;
}

// Every file in g must load and match its reference exactly, alpha included.
TEST_F(RuntimeTest, EveryGoodSuiteFileDecodesToItsReferencePixels) {
    const auto files = files_in(suite() / "g");
    ASSERT_FALSE(files.empty()) << "no BMP Suite at " << suite();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = read_bytes(file);
        ImageHandle handle = load_image_from_memory(1, bytes.data(), bytes.size());
        ASSERT_NE(handle, 0u);
        // Converting to Format_ARGB32 gives non-premultiplied pixels, so the alpha comparison in
        // differences is straight.
        const QImage reference = QImage(QString::fromStdString((suite() / "ref" / (reference_of(file.stem().string()) + ".png")).string()))
                                     .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(reference.isNull());
        const PixelBuffer* decoded = image_pixels(handle);
        // Sizes must agree before comparing, because differences indexes the reference at decoded
        // coordinates.
        ASSERT_EQ(decoded->width, reference.width());
        ASSERT_EQ(decoded->height, reference.height());
        std::string first;
        EXPECT_EQ(differences(decoded, reference, &first), 0) << first;
    }
}

// Decoded or rejected; a decoded picture has a sane size and every pixel is readable.
void expect_safe(const fs::path& file) {
    // Rejection is acceptable here; only what a successful decode hands back is checked.
    const std::vector<uint8_t> bytes = read_bytes(file);
    ImageHandle handle = load_image_from_memory(1, bytes.data(), bytes.size());
    if (!handle) return;
    const PixelBuffer* p = image_pixels(handle);
    EXPECT_GT(p->width, 0);
    EXPECT_GT(p->height, 0);
    uint32_t sum = 0;
    // Reading the last pixel of every row touches the end of each row, so a buffer shorter than
    // its claimed size trips the sanitizers. The sum only keeps the reads in use.
    for (int32_t y = 0; y < p->height; ++y) sum += rgb_at(p, p->width - 1, y);
    (void)sum;
}

// Bad files may load or fail, but must never read out of bounds.
TEST_F(RuntimeTest, BadSuiteFilesAreRejectedOrDecodedSafely) {
    const auto files = files_in(suite() / "b");
    ASSERT_FALSE(files.empty()) << "no BMP Suite at " << suite();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        expect_safe(file);
    }
}

// Questionable files are held to the same rule as bad ones.
TEST_F(RuntimeTest, QuestionableSuiteFilesAreRejectedOrDecodedSafely) {
    const auto files = files_in(suite() / "q");
    ASSERT_FALSE(files.empty()) << "no BMP Suite at " << suite();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        expect_safe(file);
    }
}

// Questionable files this decoder takes on, with their reference pictures.
TEST_F(RuntimeTest, SupportedQuestionableFilesMatchTheirReferences) {
    // These files must load, not merely be handled safely; a null reference name means only
    // loading is required.
    ASSERT_FALSE(files_in(suite() / "q").empty()) << "no BMP Suite at " << suite();
    const std::pair<const char*, const char*> cases[] = {
        {"pal1p1", "pal1p1"},      {"pal2", "pal2"},           {"pal2color", "pal2color"},
        {"pal8os2v2", "pal8"},     {"pal8os2v2-16", "pal8"},   {"pal8os2-sz", "pal8"},
        {"pal8oversizepal", "pal8"}, {"pal8offs", "pal8"},     {"rgb16-231", "rgb16-231"},
        {"rgb16-3103", "rgb16-3103"}, {"rgb24largepal", "rgb24"}, {"rgb32-111110", nullptr},
        {"rgba32-1", "rgba32"}, {"rgba32-2", "rgba32"}, {"rgba32abf", "rgba32"}, {"rgba32h56", "rgba32"},
        {"rgba32-1010102", "rgba32-1010102"}, {"rgba32-61754", "rgba32-61754"}, {"rgba32-81284", "rgba32-81284"},
        {"rgb32-7187", "rgb32-7187"}, {"rgb32h52", "rgb24"}, {"rgb32-xbgr", "rgb24"}, {"rgb24prof", "rgb24"},
        {"pal8os2sp", "pal8"}, {"pal8os2-hs", "pal8"}, {"pal8os2v2-40sz", "pal8"}, {"pal8os2v2-sz", "pal8"}};
    for (const auto& [stem, reference_name] : cases) {
        SCOPED_TRACE(stem);
        const std::vector<uint8_t> bytes = read_bytes(suite() / "q" / (std::string(stem) + ".bmp"));
        ImageHandle handle = load_image_from_memory(1, bytes.data(), bytes.size());
        ASSERT_NE(handle, 0u);
        // rgb32-111110 is the one case checked for loading alone.
        if (!reference_name) continue;
        const QImage reference = QImage(QString::fromStdString((suite() / "ref" / (std::string(reference_name) + ".png")).string()))
                                     .convertToFormat(QImage::Format_ARGB32);
        std::string first;
        EXPECT_EQ(differences(image_pixels(handle), reference, &first), 0) << first;
    }
}
}  // namespace
