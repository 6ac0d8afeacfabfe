/*
 * Tests the runtime's array allocator and two path helpers. allocate_array and allocate_array_dims
 * return zeroed storage behind a DynArray header, store the result in the owner variable, and
 * record an optional layout of text offsets. free_array, or a new allocation through the same
 * owner, releases the block with the texts that layout names. Each test starts and stops the
 * runtime, and leaks show as block counts on the string heap or main heap differing from their
 * earlier values.
 */
#include "runtime/base/arrays.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/base/heap.h"
#include "runtime/runtime.h"

namespace {

// Each test gets a fresh runtime, so the heap counts taken inside it start from a known state.
class ArraysTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }

    size_t texts() { return heap_block_count(string_heap()); }
    size_t blocks() { return heap_block_count(main_heap()); }
};

// An element with a number between two texts.
struct Entry {
    StringVar name;
    int32_t pins;
    StringVar colour;
};
// Byte offsets of the two StringVar fields, ended by LAYOUT_END; pins is left out because it holds
// a number, not a text.
constexpr int32_t ENTRY_LAYOUT[] = {offsetof(Entry, name), offsetof(Entry, colour), LAYOUT_END};

// Uses the four-argument form (count, type, layout, owner); the five-argument form used below
// takes an element size first.
StringVar* text_array(StringVar** owner, int32_t count) {
    return allocate_array(count, ARRAY_TYPE_TEXT, LAYOUT_TEXT_ELEMENTS, owner);
}

}  // namespace

TEST_F(ArraysTest, AllocateGivesZeroedElementsAndAHeader) {
    int32_t* log = nullptr;
    // The result is written into log as well, and the header keeps the address of log as its
    // owner.
    int32_t* first = allocate_array(31, ARRAY_TYPE_INT32, nullptr, &log);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(log, first);
    for (int32_t i = 0; i <= 30; ++i) EXPECT_EQ(log[i], 0);
    const DynArray* header = array_header(log);
    EXPECT_EQ(header->dimension_count, 1);
    EXPECT_EQ(header->element_size, 4);
    EXPECT_EQ(header->count, 31);
    EXPECT_EQ(header->type_code, ARRAY_TYPE_INT32);
    EXPECT_EQ(header->owner, static_cast<void*>(&log));
    EXPECT_EQ(header->layout, nullptr);
    // Freeing sets the owner variable back to null, and the following call shows a null array is
    // accepted.
    free_array(log);
    EXPECT_EQ(log, nullptr);
    free_array(nullptr);
}

TEST_F(ArraysTest, AllocatingAgainFreesThePreviousArrayWithItsTexts) {
    size_t texts_before = texts(), blocks_before = blocks();
    StringVar* ports = nullptr;
    text_array(&ports, 26);
    for (int32_t i = 0; i < 26; ++i) make_string(&ports[i], "COM");
    EXPECT_EQ(texts(), texts_before + 26);
    // Reallocating through the same owner frees the old block and its 26 texts first. That is why
    // the text count returns to its earlier value and only one extra main-heap block remains.
    StringVar* again = text_array(&ports, 21);
    EXPECT_EQ(ports, again);
    EXPECT_EQ(texts(), texts_before);
    EXPECT_EQ(blocks(), blocks_before + 1);
    for (int32_t i = 0; i < 21; ++i) EXPECT_EQ(ports[i], nullptr);
    // A text assigned after reallocation is still released by free_array, bringing both counts
    // back.
    assign_string(&ports[20], "last");
    free_array(ports);
    EXPECT_EQ(ports, nullptr);
    EXPECT_EQ(texts(), texts_before);
    EXPECT_EQ(blocks(), blocks_before);
}

TEST_F(ArraysTest, LayoutNamesEveryTextOfAnElement) {
    size_t texts_before = texts();
    Entry* table = nullptr;
    allocate_array(int32_t(sizeof(Entry)), 3, 0, ENTRY_LAYOUT, &table);
    for (int32_t i = 0; i < 3; ++i) {
        make_string(&table[i].name, "W48");
        make_string(&table[i].colour, "rot");
        table[i].pins = 5;
    }
    free_array(table);
    EXPECT_EQ(texts(), texts_before);
}

TEST_F(ArraysTest, UnusableLayoutsAreRefusedAndTheOwnerKept) {
    const int32_t nested[] = {-2, 4, 16, LAYOUT_END};        // an embedded array: not supported
    const int32_t outside[] = {16, LAYOUT_END};               // past a 16-byte element
    const int32_t twice[] = {0, 0, LAYOUT_END};               // the same text freed twice
    const int32_t misaligned[] = {4, LAYOUT_END};
    int32_t* keep = nullptr;
    int32_t* first = allocate_array(2, ARRAY_TYPE_INT32, nullptr, &keep);
    // Each refused layout returns null without touching keep, so a failed allocation never frees
    // the array the owner already holds.
    for (const int32_t* layout : {nested, outside, twice, misaligned}) {
        EXPECT_EQ(allocate_array(16, 4, 0, layout, &keep), nullptr);
        EXPECT_EQ(keep, first);
    }
    EXPECT_EQ(allocate_array(4, -1, ARRAY_TYPE_INT32, nullptr, &keep), nullptr);
    // 2^20 elements of 2^20 bytes each would need 2^40 bytes, which is refused rather than
    // wrapped.
    EXPECT_EQ(allocate_array(1 << 20, 1 << 20, ARRAY_TYPE_INT32, nullptr, &keep), nullptr);
    EXPECT_EQ(keep, first);
}

TEST_F(ArraysTest, AllocateDimsTurnsSizesIntoStrides) {
    int32_t* grid = nullptr;
    int32_t sizes[] = {2, 3, 4};
    ASSERT_NE(allocate_array_dims(3, sizes, 4, ARRAY_TYPE_INT32, nullptr, &grid), nullptr);
    // The sizes are rewritten in place as strides, from the last dimension outward. For {2,3,4}
    // the last is 1, the middle is 4 and the first is 3·4 = 12, giving 24 elements.
    EXPECT_EQ(sizes[0], 12);
    EXPECT_EQ(sizes[1], 4);
    EXPECT_EQ(sizes[2], 1);
    EXPECT_EQ(array_header(grid)->count, 24);
    EXPECT_EQ(array_header(grid)->dimension_count, 3);
    grid[23] = 7;  // the last element lies inside the block (ASan)
    int32_t bad[] = {2, -3};
    EXPECT_EQ(allocate_array_dims(2, bad, 4, ARRAY_TYPE_INT32, nullptr, &grid), nullptr);
    // On a refused shape the sizes array is left as given.
    EXPECT_EQ(bad[1], -3);
}

TEST_F(ArraysTest, CopyArrayIsDeepForTexts) {
    StringVar *source = nullptr, *target = nullptr;
    text_array(&source, 3);
    text_array(&target, 3);
    make_string(&source[0], "nsi");
    make_string(&source[2], "nsr");
    make_string(&target[1], "old");  // replaced by the source's empty text
    make_string(&target[2], "x");
    size_t texts_before = texts();
    // Returns 1 on success; the third argument 0 forbids reallocating the target.
    ASSERT_EQ(copy_array(source, target, 0), 1);
    EXPECT_EQ(texts(), texts_before);  // "old" freed, "nsi" added, "x" reused
    EXPECT_STREQ(string_text(target[0]), "nsi");
    EXPECT_STREQ(string_text(target[1]), "");
    EXPECT_STREQ(string_text(target[2]), "nsr");
    EXPECT_NE(target[0], source[0]);
    assign_string(&source[0], "changed");
    EXPECT_STREQ(string_text(target[0]), "nsi");
}

TEST_F(ArraysTest, CopyArrayRefusesOtherShapesOrReallocates) {
    int32_t *source = nullptr, *shorter = nullptr;
    allocate_array(11, ARRAY_TYPE_INT32, nullptr, &source);
    allocate_array(10, ARRAY_TYPE_INT32, nullptr, &shorter);
    for (int32_t i = 0; i < 11; ++i) source[i] = i * 10;
    // Counts of 11 and 10 differ, so the copy is refused and the target keeps its zeroed contents.
    EXPECT_EQ(copy_array(source, shorter, 0), 0);
    EXPECT_EQ(shorter[0], 0);
    StringVar* texts_of_same_size = nullptr;  // 8-byte elements against 4-byte ones
    text_array(&texts_of_same_size, 11);
    EXPECT_EQ(copy_array(source, texts_of_same_size, 0), 0);
    // With 1, the target is reallocated to the source's shape through its owner variable, so
    // shorter now points at 11 elements.
    EXPECT_EQ(copy_array(source, shorter, 1), 1);  // through the owner variable
    ASSERT_EQ(array_header(shorter)->count, 11);
    EXPECT_EQ(shorter[10], 100);
    EXPECT_EQ(copy_array(source, nullptr, 0), 0);
}

TEST_F(ArraysTest, CurrentDirectoryEndsInOneSlash) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    struct Case {
        std::string directory, text;
    } cases[] = {{"/", "/"}, {"/tmp", "/tmp/"}};
    for (const Case& c : cases) {
        ASSERT_EQ(chdir(c.directory.c_str()), 0);
        // The result is a temp slot index; reset_temp releases it once read. "/" gets no second
        // slash, while "/tmp" gains one.
        int32_t at = current_directory();
        EXPECT_STREQ(temp_text(at), c.text.c_str());
        reset_temp(at);
    }
    // deeper than 260 characters: no cut-off path
    char base[] = "/tmp/wp_long_XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    std::string deep = base;
    // Nested 40-character components are added until the path exceeds 300 characters.
    while (deep.size() <= 300) {
        deep += "/" + std::string(40, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    EXPECT_STREQ(temp_text(current_directory()), "");
    ASSERT_EQ(chdir(saved), 0);
    std::string remove = "rm -rf " + std::string(base);
    EXPECT_EQ(std::system(remove.c_str()), 0);
}

TEST(Arrays, ValidFileName) {
    struct Case {
        const char* name;
        int32_t valid;
    } cases[] = {
        {"NS-Prüfstreifen.bmp", 1}, {"a", 1}, {"name with spaces.bmp", 1}, {"", 0}, {nullptr, 0},
        {"a\"b", 0}, {"a*b", 0}, {"a/b", 0}, {"C:x", 0}, {"a<b", 0}, {"a>b", 0}, {"a?b", 0},
        {"a\\b", 0}, {"a|b", 0}, {"tab\there", 0}, {"\x1f", 0}, {"\x7f", 1},
    };
    // Null and empty names are invalid. The reserved characters and control codes below 0x20 are
    // refused, while 0x7f and non-ASCII letters pass.
    for (const Case& c : cases) EXPECT_EQ(valid_file_name(c.name), c.valid) << (c.name ? c.name : "null");
}
