/*
 * Tests the string layer. The temp area is a growing text stack: producers write at its top and
 * return where their text starts. String variables own heap copies, and the text helpers search,
 * remove and convert numbers. Most tests run in StringsTest, which starts and stops the runtime;
 * the plain tests check behaviour while the runtime is stopped and across restarts. take copies a
 * producer's text out and resets the top to its start, so each case begins from the same top.
 */
#include "runtime/base/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/base/heap.h"
#include "runtime/runtime.h"

namespace {

class StringsTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }
};

// The text a producer wrote, taken out and the top reset behind it.
std::string take(int32_t position) {
    std::string text = temp_text(position);
    reset_temp(position);
    return text;
}

}  // namespace

TEST_F(StringsTest, AnExpressionIsBuiltAtTheTopAndStoredIntoAVariable) {
    // Resetting to 0 makes the positions known: the pieces below join into one text that begins at
    // start.
    reset_temp(0);
    int32_t start = temp_top();
    append_temp("COM");
    // int_to_text writes at the top and returns where its digits begin, inside the text begun at
    // start.
    int32_t digits = int_to_text(12);
    EXPECT_STREQ(temp_text(digits), "12");
    append_temp(nullptr);  // only terminates
    append_temp(" frei");
    StringVar name = nullptr;
    // Copies everything from start into the variable and drops the top back to start, as the next
    // two checks show.
    store_temp_string(&name, start);
    EXPECT_STREQ(string_text(name), "COM12 frei");
    EXPECT_EQ(temp_top(), start);
    EXPECT_STREQ(temp_text(start), "");
}

TEST_F(StringsTest, TempAreaGrowsByTheRuleAndKeepsItsContents) {
    ASSERT_EQ(temp_area()->capacity, 16);
    reset_temp(0);
    append_temp("abcdefg");                 // top 7
    reserve_temp(4, TEMP_AT_TOP);           // 4 + 7 = 11 < 12: no growth
    EXPECT_EQ(temp_area()->capacity, 16);
    // Giving back the 4 reserved bytes puts the top back at 7.
    release_temp(4);
    reserve_temp(5, TEMP_AT_TOP);           // 5 + 7 = 12 reaches the last 4 bytes
    // The new capacity is the 12 bytes needed plus a 16384-byte step, and the reserve moved the
    // top to 12.
    EXPECT_EQ(temp_area()->capacity, 12 + 16384);
    EXPECT_EQ(temp_top(), 12);
    release_temp(5);
    EXPECT_STREQ(temp_text(0), "abcdefg");
    // With the 5 bytes released the top is back at 7, so the digits land right after abcdefg.
    int32_t at = int_to_text(-5);
    EXPECT_EQ(at, 7);
    EXPECT_STREQ(temp_text(0), "abcdefg-5");
}

TEST_F(StringsTest, TextFromTheTempAreaSurvivesTheAreaMoving) {
    // Each argument points into the area that the operation grows and moves.
    const std::string xs(20000, 'x');
    // 20000 characters exceed the 16 bytes the area starts with, so this append grows the area.
    int32_t first = append_temp((xs + "COM7").c_str());
    // The source points into the area that this append grows; the text must still arrive whole.
    int32_t copy = append_temp(temp_text(first));
    EXPECT_TRUE(temp_text(copy) == xs + "COM7");
    EXPECT_TRUE(temp_text(first) == xs + "COM7" + xs + "COM7");  // appends concatenate
    // Removing every x leaves the port name, written at the top as a new text.
    int32_t port = remove_text(temp_text(copy), "x");
    EXPECT_STREQ(temp_text(port), "COM7");
    int32_t rest = remove_text(temp_text(copy), temp_text(port));
    EXPECT_TRUE(temp_text(rest) == xs);
    EXPECT_EQ(std::string(temp_text(port), 4), "COM7");  // the earlier result is untouched, now followed by the next
}

TEST_F(StringsTest, VariablesOwnTheirCopies) {
    StringVar a = nullptr, b = nullptr;
    make_string(&a, "Wählscheibe");
    assign_string(&b, string_text(a));
    assign_string(&a, "x");
    EXPECT_STREQ(string_text(b), "Wählscheibe");
    assign_string(&b, b + 3);  // a tail of its own text ("ä" is two bytes)
    EXPECT_STREQ(string_text(b), "hlscheibe");
    make_string(&b, b + 1);
    EXPECT_STREQ(string_text(b), "lscheibe");
    // Counted so the next step can show that assigning null frees the variable's block.
    size_t blocks = heap_block_count(string_heap());
    assign_string(&a, nullptr);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(heap_block_count(string_heap()), blocks - 1);
    make_string(&a, nullptr);
    EXPECT_STREQ(string_text(a), "");
    free_string(&b);
    EXPECT_EQ(b, nullptr);
}

TEST_F(StringsTest, StringsEqualAndFindText) {
    struct EqualCase {
        const char *a, *b;
        int32_t equal;
    } equal_cases[] = {
        {nullptr, "", 1}, {"", nullptr, 1}, {nullptr, nullptr, 1}, {"COM1", "COM1", 1},
        {"COM1", "com1", 0}, {"COM1", "COM10", 0}, {"a", nullptr, 0},
    };
    // Null and empty text compare equal; the comparison is case-sensitive and the lengths must
    // match.
    for (const auto& c : equal_cases) EXPECT_EQ(strings_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;

    struct FindCase {
        const char *text, *pattern;
        int32_t position;
    } find_cases[] = {
        {"COM3", "COM", 1}, {"Port COM3", "COM", 6}, {"COM3", "", 0}, {"", "COM", 0},
        {nullptr, "a", 0}, {"abc", nullptr, 0}, {"abc", "abcd", 0}, {"abcabc", "ca", 3},
    };
    // Positions are 1-based; 0 means not found, which is also the result for an empty pattern or
    // null input.
    for (const auto& c : find_cases) EXPECT_EQ(find_text(c.text, c.pattern), c.position) << c.text << " / " << c.pattern;
}

TEST_F(StringsTest, RemoveString) {
    struct Case {
        const char *text, *pattern;
        int32_t flags, start, count;
        const char* result;
    } cases[] = {
        {"COM3", "COM", 0, 1, -1, "3"},
        {"COM13", "com", 0, 1, -1, "COM13"},
        {"COM13", "com", REMOVE_IGNORE_CASE, 1, -1, "13"},
        {"a-b-c-d", "-", 0, 1, -1, "abcd"},
        {"a-b-c-d", "-", 0, 1, 2, "abc-d"},
        {"a-b-c-d", "-", 0, 1, 0, "ab-c-d"},     // 0 acts as 1
        {"a-b-c-d", "-", 0, 4, -1, "a-bcd"},     // the first 3 characters copied unchanged
        {"a-b-c-d", "-", 0, -7, -1, "abcd"},     // below 2: from the beginning
        {"a-b", "-", 0, 99, -1, "a-b"},          // start behind the end
        {"aaaa", "aa", 0, 1, -1, ""},
        {"aaa", "aa", 0, 1, -1, "a"},
        {"COM3", "", 0, 1, -1, "COM3"},
        {"", "COM", 0, 1, -1, ""},
        {nullptr, "COM", 0, 1, -1, ""},
        {"COM3", nullptr, 0, 1, -1, "COM3"},
        {"CO", "COM", 0, 1, -1, "CO"},           // a pattern longer than the rest never matches
    };
    // start is 1-based and matches do not overlap, so removing aa from aaaa leaves nothing and
    // from aaa leaves one a; a count of -1 removes every match, and matching is case-sensitive
    // unless REMOVE_IGNORE_CASE is set.
    for (const Case& c : cases)
        EXPECT_EQ(take(remove_string(c.text, c.pattern, c.flags, c.start, c.count)), c.result)
            << (c.text ? c.text : "null") << " - " << (c.pattern ? c.pattern : "null") << " start " << c.start
            << " count " << c.count;
    // The same result as the first case above.
    EXPECT_EQ(take(remove_text("COM3", "COM")), "3");
}

TEST_F(StringsTest, IntToText) {
    struct Case {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
        {2147483648LL, "2147483648"}, {-2147483649LL, "-2147483649"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    // The range covers all of int64_t, including its lowest value, whose magnitude has no positive
    // counterpart.
    for (const Case& c : cases) EXPECT_EQ(take(int_to_text(c.value)), c.text);
}

TEST_F(StringsTest, FloatToText) {
    struct Case {
        float value;
        int32_t decimals;
        const char* text;
    } cases[] = {
        {9.95f, 1, "9.9"},               // the float is 9.9499998...
        {0.1f, -1, "0.1000000015"},      // its binary value to ten decimals
        {2.5f, -1, "2.5"},
        {3.0f, -1, "3"},
        {100.0f, -1, "100"},             // only the zeros behind the point go
        {0.0f, -1, "0"},
        {-0.0f, -1, "0"},
        {-0.0f, 2, "0.00"},
        {-3.25f, 1, "-3.2"},             // an exact halfway value: the formatter rounds to even
        {37.5f, 0, "38"},
        {10.0f, -5, "10"},               // clamped to 0 decimals
        {std::numeric_limits<float>::infinity(), 2, "+Infinity"},
        {-std::numeric_limits<float>::infinity(), -1, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), 3, "NaN"},
        {3.4028235e38f, 0, "340282346638528859811704183484516925440"},
    };
    // With -1 decimals up to ten are printed and trailing zeros after the point are dropped; other
    // negative counts clamp to 0; infinity is printed as a signed word and NaN as NaN.
    for (const Case& c : cases) EXPECT_EQ(take(float_to_text(c.value, c.decimals)), c.text) << c.value << ", " << c.decimals;
    // 600 asks for more than the 512-decimal maximum.
    std::string most = take(float_to_text(1.5f, 600));
    EXPECT_EQ(most, "1.5" + std::string(511, '0'));  // clamped to 512 decimals
}

TEST(Strings, TextToNumber) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"  -$1F", -31}, {"%101", 5}, {"12abc", 12}, {"abc", 0}, {nullptr, 0}, {"", 0},
        {"\t+42", 42}, {"$ff", 255}, {"$fG", 15}, {"%1021", 2}, {"-", 0}, {"- 5", 0}, {"--5", 0},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"9223372036854775808", std::numeric_limits<int64_t>::min()},  // wraps at 64 bits
        {"99999999999999999999", 7766279631452241919LL},
    };
    // Leading blanks, one sign, then $ for hex or % for binary; reading stops at the first
    // character that is not a digit of that base, and digits must follow the sign directly.
    // 99999999999999999999 minus 5 × 18446744073709551616 leaves 7766279631452241919, its value
    // modulo 2^64.
    for (const Case& c : cases) EXPECT_EQ(text_to_number(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(Strings, OperationsWhileStoppedDoNothing) {
    // With no runtime, each operation does nothing and returns null, 0 or empty text.
    ASSERT_FALSE(runtime_running());
    StringVar var = nullptr;
    make_string(&var, "text");
    EXPECT_EQ(var, nullptr);
    EXPECT_EQ(append_temp("abc"), 0);
    EXPECT_EQ(reserve_temp(10, TEMP_AT_TOP), nullptr);
    EXPECT_STREQ(temp_text(int_to_text(5)), "");
    EXPECT_EQ(temp_area(), nullptr);
}

TEST(Strings, StartAndStopTwiceWithStringsInUse) {
    for (int round = 0; round < 2; ++round) {
        start_runtime();
        ASSERT_NE(temp_area(), nullptr);
        EXPECT_EQ(temp_area()->capacity, 16);
        EXPECT_EQ(temp_top(), 0);
        StringVar left_over = nullptr;
        // Never freed here: the stop must free it along with the string heap.
        make_string(&left_over, "stays until the string heap goes");
        reserve_temp(20000, TEMP_AT_TOP);  // a grown area, freed by the stop
        stop_runtime_no_exit();           // ASan's leak check sees what the stop missed
    }
}
