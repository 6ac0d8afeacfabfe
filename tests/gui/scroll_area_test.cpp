// Scroll areas: ranges and pages by border, positions kept within range,
// centring, keys and the wheel on the canvas.
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "gui_test_support.h"
#include "runtime/gui/scroll_area_widget.h"
#include "runtime/gui/scroll_geometry.h"

namespace {

using ScrollAreaTest = GuiTest;

// The canvas is the child named "canvas" inside the gadget's widget.
QWidget* canvas_of(GadgetNumber gadget) { return reinterpret_cast<QWidget*>(gadget_handle(gadget))->findChild<QWidget*>("canvas"); }

// The strip area: 1260 wide without border, its canvas widened to 14500.
TEST_F(ScrollAreaTest, StripAreaNumbers) {
    open_window(1280, 440);
    // The canvas is created 1400 wide and widened to 14500 two lines below.
    create_scroll_area(172, 10, 240, 1260, 175, 1400, 150, 10, SCROLL_NO_BORDER);
    pop_gadget_stack();
    set_gadget_attribute(172, ATTRIBUTE_SCROLL_INNER_WIDTH, 14500);
    auto* area = control<ScrollAreaWidget>(172);
    EXPECT_EQ(area->horizontalScrollBar()->pageStep(), 1260);
    // The maximum is inner width minus page: 14500 - 1260 = 13240.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 14500 - 1260);
    // With no border, the view is 175 high. Even after the horizontal bar takes its share, the
    // 150-high canvas still fits, so no vertical bar is shown.
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "150 fits under the horizontal bar";
    EXPECT_EQ(get_gadget_attribute(172, ATTRIBUTE_SCROLL_INNER_WIDTH), 14500);
    EXPECT_EQ(get_gadget_attribute(172, ATTRIBUTE_SCROLL_INNER_HEIGHT), 150);

    set_gadget_attribute(172, ATTRIBUTE_SCROLL_X, 13050);
    EXPECT_EQ(get_gadget_attribute(172, ATTRIBUTE_SCROLL_X), 13050);
    // The canvas is moved left by the scroll position.
    EXPECT_EQ(canvas_of(172)->x(), -13050) << "canvas column 13050 at the view's left edge";
    set_gadget_attribute(172, ATTRIBUTE_SCROLL_X, 14000);
    // 14000 is past the maximum and is held to 13240.
    EXPECT_EQ(get_gadget_attribute(172, ATTRIBUTE_SCROLL_X), 13240);
    set_gadget_attribute(172, ATTRIBUTE_SCROLL_X, -50);
    // A negative position is held to 0.
    EXPECT_EQ(get_gadget_attribute(172, ATTRIBUTE_SCROLL_X), 0);
    EXPECT_EQ(poll_event(0), EVENT_NONE) << "positions set by the program make no event";
}

TEST(ScrollGeometry, PagesByBorderAndScrollBars) {
    struct Case {
        const char* name;
        int32_t flags;
        int32_t inner_width, inner_height;
        ScrollGeometry expected;
    };
    // A 300 x 200 view; scroll bars 16 thick.
    const Case cases[] = {
        {"no border, nothing to scroll", SCROLL_NO_BORDER, 300, 200, {300, 200, false, false, 0, 0}},
        {"no border, wide", SCROLL_NO_BORDER, 1000, 100, {300, 184, true, false, 700, 0}},
        {"sunken border, wide", 0, 1000, 100, {296, 180, true, false, 704, 0}},
        {"thin border, tall", SCROLL_THIN_BORDER, 100, 1000, {282, 198, false, true, 0, 802}},
        {"static edge, both", SCROLL_STATIC_EDGE, 1000, 1000, {282, 182, true, true, 718, 818}},
        {"raised frame, tall makes it wide", SCROLL_RAISED_FRAME, 290, 1000, {278, 178, true, true, 12, 822}},
    };
    for (const Case& c : cases) {
        // The view is 300 x 200 with bars 16 thick. Example, sunken border: 2 on each side gives
        // page_x 300 - 4 = 296 and page_y 200 - 4 - 16 = 180, so max_x is 1000 - 296 = 704. For
        // the raised frame (3 on each side), the tall canvas's vertical bar leaves 278 < 290
        // across, which brings in a horizontal bar too.
        const ScrollGeometry g = scroll_geometry(300, 200, c.inner_width, c.inner_height, scroll_border(c.flags), 16);
        EXPECT_EQ(g.page_x, c.expected.page_x) << c.name;
        EXPECT_EQ(g.page_y, c.expected.page_y) << c.name;
        EXPECT_EQ(g.bar_x, c.expected.bar_x) << c.name;
        EXPECT_EQ(g.bar_y, c.expected.bar_y) << c.name;
        EXPECT_EQ(g.max_x, c.expected.max_x) << c.name;
        EXPECT_EQ(g.max_y, c.expected.max_y) << c.name;
    }
}

TEST_F(ScrollAreaTest, CentringFlagCentresASmallCanvas) {
    open_window();
    create_scroll_area(1, 0, 0, 300, 200, 100, 50, 10, SCROLL_NO_BORDER | SCROLL_CENTRE);
    // Centring: (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75.
    EXPECT_EQ(canvas_of(1)->pos(), QPoint(100, 75));
    create_scroll_area(2, 0, 0, 300, 200, 100, 50, 10, SCROLL_NO_BORDER);
    // Without SCROLL_CENTRE, a small canvas stays at the top-left corner.
    EXPECT_EQ(canvas_of(2)->pos(), QPoint(0, 0));
}

TEST_F(ScrollAreaTest, KeysOnTheCanvasAndTheWheelScrollAndPostEvents) {
    open_window();
    create_scroll_area(1, 0, 0, 300, 200, 1000, 1000, 10, SCROLL_NO_BORDER);
    pop_gadget_stack();
    drain_events();
    QWidget* canvas = canvas_of(1);
    // The bottom position comes from the widget's current geometry instead of being worked out
    // here.
    const int32_t bottom = control<ScrollAreaWidget>(1)->geometry_now().max_y;
    struct Step {
        Qt::Key key;
        int32_t x, y;
    };
    // End and Home jump to the ends. The arrow keys move by the step of 10 given when the area was
    // created.
    const Step steps[] = {{Qt::Key_End, 0, bottom}, {Qt::Key_Home, 0, 0}, {Qt::Key_Down, 0, 10},
                          {Qt::Key_Right, 10, 10}, {Qt::Key_Left, 0, 10}, {Qt::Key_Up, 0, 0}};
    for (const Step& step : steps) {
        QTest::keyClick(canvas, step.key);
        EXPECT_EQ(get_gadget_attribute(1, ATTRIBUTE_SCROLL_X), step.x) << step.key;
        EXPECT_EQ(get_gadget_attribute(1, ATTRIBUTE_SCROLL_Y), step.y) << step.key;
        // Each key press posts exactly one gadget event, with the area as its source.
        EXPECT_EQ(poll_event(0), EVENT_GADGET) << step.key;
        EXPECT_EQ(event_source(), 1);
    }
    QTest::keyClick(canvas, Qt::Key_PageDown);
    // PageDown from 0 moves one page, so the position equals page_y.
    EXPECT_EQ(get_gadget_attribute(1, ATTRIBUTE_SCROLL_Y), control<ScrollAreaWidget>(1)->geometry_now().page_y);

    // Starting at 15, two notches up (240 = 2 x 120) would reach -5, which is held to 0.
    set_gadget_attribute(1, ATTRIBUTE_SCROLL_Y, 15);
    // Qt passes only spontaneous wheel events on to parents: send it where the canvas's would arrive.
    QWidget* view = control<ScrollAreaWidget>(1)->viewport();
    const QPointF at(20, 20);
    QWheelEvent up(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // The event goes to the viewport, not the canvas.
    QCoreApplication::sendEvent(view, &up);
    EXPECT_EQ(get_gadget_attribute(1, ATTRIBUTE_SCROLL_Y), 0) << "two notches up, not below 0";
    QWheelEvent down(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &down);
    // One notch down (-120) moves one step, from 0 to 10.
    EXPECT_EQ(get_gadget_attribute(1, ATTRIBUTE_SCROLL_Y), 10);
    // The wheel leaves the step unchanged at 10.
    EXPECT_EQ(get_gadget_attribute(1, ATTRIBUTE_SCROLL_STEP), 10);
}

TEST_F(ScrollAreaTest, BackgroundColourFillsViewAndCanvas) {
    open_window();
    // Flags 0 give the sunken border.
    create_scroll_area(1, 0, 0, 300, 200, 1000, 100, 10);
    set_gadget_colour(1, COLOUR_TYPE_BACKGROUND, rgb(177, 255, 255));
    EXPECT_EQ(canvas_of(1)->palette().color(QPalette::Window), QColor(177, 255, 255));
    // The canvas only paints its palette colour if it fills its own background.
    EXPECT_TRUE(canvas_of(1)->autoFillBackground());
    EXPECT_EQ(get_gadget_colour(1, COLOUR_TYPE_BACKGROUND), rgb(177, 255, 255));
}

}  // namespace
