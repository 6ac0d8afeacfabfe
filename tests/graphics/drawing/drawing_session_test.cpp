// Drawing sessions over a recording output: the session lifecycle, the
// colour rule and the argument rules of the application-facing operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/graphics/drawing.h"
#include "runtime/runtime.h"

namespace {

// Drives the drawing API through a DrawingSession whose ops slots only append a text line to
// g_calls, so each test can compare the exact sequence of slot calls. recording_session builds a
// session with new_drawing_session and sets both colour caches to -1. begin_drawing calls start,
// which returns g_start_result; end_drawing calls stop and then release. The fixture starts the
// runtime and resets both globals before every test. begin() starts a session and clears the log,
// so a test sees only its own calls. The tests show that colours are applied only when they
// change, that text also applies the background colour, and that degenerate sizes reach no slot.
std::vector<std::string> g_calls;  // what the recording output was asked, in order
// start's return value. 0 makes begin_drawing fail, and the session is then released with flag 0.
intptr_t g_start_result = 1;

void record(const std::string& call) { g_calls.push_back(call); }
// Appends only: GCC 12 at -O3 warns falsely (-Wrestrict) about a literal
// put in front of a temporary string ("," + std::to_string(v)).
std::string args(std::initializer_list<int64_t> values) {
    // Joins the values with commas, for example {100, 10, 136, 10} gives "100,10,136,10".
    std::string text;
    for (int64_t v : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    return text;
}

DrawingOps recording_ops() {
    DrawingOps ops{};
    // Colours are logged in decimal, so 0x123456 appears as 1193046.
    ops.apply_back_colour = [](DrawingSession*, int32_t c) { record("back " + args({c})); };
    ops.apply_colour = [](DrawingSession*, int32_t c) { record("colour " + args({c})); };
    ops.box = [](DrawingSession*, int32_t x, int32_t y, int32_t w, int32_t h) { record("box " + args({x, y, w, h})); };
    ops.line = [](DrawingSession*, int32_t a, int32_t b, int32_t c, int32_t d) { record("line " + args({a, b, c, d})); };
    ops.rounded_box = [](DrawingSession*, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rx, int32_t ry) {
        record("rbox " + args({x, y, w, h, rx, ry}));
    };
    ops.text = [](DrawingSession*, int32_t x, int32_t y, const char* t) {
        record("text " + args({x, y}) + " " + t);
        // A fixed advance of 7 stands in for the text width, so draw_text at x = 3 must return 10.
        return x + 7;
    };
    ops.set_font = [](DrawingSession*, FontHandle f) { record("font " + args({f})); };
    ops.set_mode = [](DrawingSession*, int32_t m) { record("mode " + args({m})); };
    // The handle is widened to int64_t so it fits the initializer list of args.
    ops.image = [](DrawingSession*, ImageHandle i, int32_t x, int32_t y) { record("image " + args({int64_t(i), x, y})); };
    ops.image_scaled = [](DrawingSession*, ImageHandle i, int32_t x, int32_t y, int32_t w, int32_t h) {
        record("scaled " + args({int64_t(i), x, y, w, h}));
    };
    ops.start = [](DrawingSession*) {
        record("start");
        return g_start_result;
    };
    ops.stop = [](DrawingSession*) { record("stop"); };
    ops.release = [](DrawingSession*, int32_t flag) { record("release " + args({flag})); };
    return ops;
}

// A session like the printer's: caches -1, so the first colour is applied.
DrawingSession* recording_session() {
    // The session is allocated by the runtime from the given size; the test only fills in its
    // fields.
    DrawingSession* session = new_drawing_session(sizeof(DrawingSession));
    if (!session) return nullptr;
    session->ops = recording_ops();
    session->front_colour = 0x00FFFFFF;
    // -1 can never equal a 24-bit colour, so the first colour of either kind is always applied.
    session->colour_applied = -1;
    session->back_colour_applied = -1;
    return session;
}

class DrawingSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_runtime();
        g_calls.clear();
        g_start_result = 1;
    }
    void TearDown() override { stop_runtime_no_exit(); }

    void begin() {
        DrawingSession* session = recording_session();
        ASSERT_NE(session, nullptr);
        // begin_drawing returns nonzero when start succeeded; the log is then cleared of the
        // "start" entry.
        ASSERT_NE(begin_drawing(session), 0);
        g_calls.clear();
    }
};

TEST_F(DrawingSessionTest, AnOutputIsCurrentAtOnceAndEndDrawingStopsReleasesAndForgetsIt) {
    DrawingSession* session = recording_session();
    // new_drawing_session makes the session current before begin_drawing is called.
    EXPECT_EQ(current_drawing(), session);
    EXPECT_EQ(begin_drawing(session), 1);
    end_drawing();
    EXPECT_EQ(current_drawing(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start", "stop", "release 1"}));
    end_drawing();  // nothing current: nothing happens
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(DrawingSessionTest, AFailedStartReleasesAndFreesTheSessionAndLeavesNoneCurrent) {
    g_start_result = 0;
    DrawingSession* session = recording_session();
    EXPECT_EQ(begin_drawing(session), 0);
    EXPECT_EQ(current_drawing(), nullptr);
    // A failed start is followed by release with flag 0 and no stop call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start", "release 0"}));
    EXPECT_EQ(begin_drawing(nullptr), 0);
}

TEST_F(DrawingSessionTest, OperationsWithoutASessionDoNothing) {
    // With no current session, draw_text returns its x unchanged and no slot is called.
    EXPECT_EQ(draw_text(5, 6, "x", 0), 5);
    fill_box(0, 0, 1, 1, 0);
    draw_image_scaled(1, 0, 0, 5, 5);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DrawingSessionTest, AnUnchangedColourIsAppliedOnce) {
    begin();
    fill_box(0, 0, 2, 2, 0x123456);
    fill_box(4, 4, 2, 2, 0x123456);
    draw_line(0, 0, 3, 3, 0x123456);
    draw_line(0, 0, 3, 3, 0x654321);
    // The colour is applied once for the two boxes and the first line, and again only when it
    // changes: 0x654321 is 6636321.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"colour 1193046", "box 0,0,2,2", "box 4,4,2,2", "line 0,0,3,3",
                                                 "colour 6636321", "line 0,0,3,3"}));
}

TEST_F(DrawingSessionTest, TextAppliesTheBackgroundColourAndDrawTextCurrentUsesTheFrontColour) {
    begin();
    set_front_colour(0xFF);
    set_back_colour(0xFF00);
    EXPECT_TRUE(g_calls.empty());  // stored only
    // draw_text_current applies the stored front colour (255) and back colour before the text. The
    // following draw_text with the same colour applies neither again, because both caches already
    // match.
    EXPECT_EQ(draw_text_current(3, 4, "ab"), 10);
    EXPECT_EQ(draw_text(3, 4, "cd", 0xFF), 10);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"colour 255", "back 65280", "text 3,4 ab", "text 3,4 cd"}));
}

TEST_F(DrawingSessionTest, EmptyOrMissingTextDrawsNothingAndReturnsX) {
    begin();
    EXPECT_EQ(draw_text(9, 1, "", 0x10), 9);
    EXPECT_EQ(draw_text(9, 1, nullptr, 0x10), 9);
    // rfind(..., 0) == 0 tests for a "text" prefix. Colour calls may still appear, but no text
    // slot call may.
    for (const std::string& call : g_calls) EXPECT_NE(call.rfind("text", 0), 0u) << call;
}

struct ExtentCase {
    int32_t x, y, w, h;
    const char* line;  // expected slot call, or "" for none
};

TEST_F(DrawingSessionTest, LineExtentCoversExactlyWidthTimesHeightPixels) {
    // The end point lies w-1 and h-1 beyond the start, toward the sign of each size: 100+37-1 =
    // 136, 10+(-3)+1 = 8 and 5+(-4)+1 = 2. A zero width or height calls no slot at all.
    const ExtentCase cases[] = {
        {100, 10, 37, 1, "line 100,10,136,10"}, {100, 10, 0, 1, ""},          {100, 10, 5, 0, ""},
        {10, 10, -3, 1, "line 10,10,8,10"},     {5, 5, 1, 1, "line 5,5,5,5"}, {5, 5, 4, -4, "line 5,5,8,2"},
    };
    begin();
    fill_box(0, 0, 0, 0, 7);  // applies colour 7 once, so the cases below see only lines
    for (const ExtentCase& c : cases) {
        g_calls.clear();
        draw_line_extent(c.x, c.y, c.w, c.h, 7);
        std::vector<std::string> expected;
        if (*c.line) expected.push_back(c.line);
        EXPECT_EQ(g_calls, expected) << c.x << "," << c.y << "," << c.w << "," << c.h;
    }
}

struct RoundedCase {
    int32_t x, y, w, h, rx, ry;
    const char* call;
};

TEST_F(DrawingSessionTest, RoundedBoxNormalisesNegativeSizesAndLimitsRadiiToHalfTheSize) {
    // Negative sizes move the corner: 50-20 = 30 and 40-10 = 30. Radii are then capped at half the
    // size by integer division: 104/2 = 52, 100/2 = 50, 7/2 = 3 and 9/2 = 4.
    const RoundedCase cases[] = {
        {0, 0, 104, 100, 10, 10, "rbox 0,0,104,100,10,10"},
        {0, 0, 104, 100, 80, 80, "rbox 0,0,104,100,52,50"},
        {0, 0, 104, 100, 52, 50, "rbox 0,0,104,100,52,50"},
        {0, 0, 7, 9, 4, 5, "rbox 0,0,7,9,3,4"},
        {50, 40, -20, -10, 30, 2, "rbox 30,30,20,10,10,2"},
    };
    begin();
    fill_box(0, 0, 0, 0, 7);
    for (const RoundedCase& c : cases) {
        g_calls.clear();
        draw_rounded_box(c.x, c.y, c.w, c.h, c.rx, c.ry, 7);
        EXPECT_EQ(g_calls, std::vector<std::string>{c.call});
    }
}

TEST_F(DrawingSessionTest, ScaledImageWithANonPositiveSizeDrawsNothing) {
    begin();
    // A zero or negative width or height calls no slot; draw_image has no size check to pass.
    draw_image_scaled(42, 1, 2, 0, 5);
    draw_image_scaled(42, 1, 2, 5, 0);
    draw_image_scaled(42, 1, 2, -5, 5);
    EXPECT_TRUE(g_calls.empty());
    draw_image_scaled(42, 1, 2, 3, 4);
    draw_image(42, 5, 6);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"scaled 42,1,2,3,4", "image 42,5,6"}));
}

TEST_F(DrawingSessionTest, ModeAndFontGoStraightToTheirSlots) {
    begin();
    set_drawing_mode(1);
    set_drawing_font(FONT_SYSTEM);
    // FONT_SYSTEM is logged as -1.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mode 1", "font -1"}));
}

TEST_F(DrawingSessionTest, StoppingTheRuntimeEndsASessionLeftOpen) {
    begin();
    // Stopping the runtime stops and releases an open session with flag 1. After a restart, no
    // session is current.
    stop_runtime_no_exit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"stop", "release 1"}));
    start_runtime();
    EXPECT_EQ(current_drawing(), nullptr);
}

}  // namespace
