// Image gadgets: the picture as it shows (pixel for pixel, the right way up,
// colours in their channels), the gadget's size, its own copy of the
// pixels, transparent icon parts, and the mouse gestures.
#include <QTest>

#include <cstring>
#include <functional>
#include <vector>

#include "gui_test_support.h"
#include "runtime/gui/mouse_gestures.h"

namespace {

using ImageGadgetTest = GuiTest;

void put_pixel(ImageHandle image, int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue) {
    PixelBuffer* pixels = image_pixels(image);
    // Rows are stored bottom-up, and each pixel takes depth/8 bytes. Example for the 3 x 2, 24-bit
    // picture: y = 0 is stored row 1, and x = 2 starts 6 bytes into that row.
    uint8_t* p = pixels->pixels + size_t(pixels->height - 1 - y) * size_t(pixels->row_stride) + size_t(x) * size_t(pixels->depth / 8);
    // The bytes go blue, green, red, so expect_picture can catch channels that are swapped.
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

// A 3 x 2 picture: red, green, blue on top; white, black, grey below.
ImageHandle make_picture(int32_t number) {
    ImageHandle image = create_image(number, 3, 2, 24);
    put_pixel(image, 0, 0, 255, 0, 0);
    put_pixel(image, 1, 0, 0, 255, 0);
    put_pixel(image, 2, 0, 0, 0, 255);
    put_pixel(image, 0, 1, 255, 255, 255);
    // Pixel (1,1) is never written. It keeps whatever create_image put there, and expect_picture
    // expects it to be black.
    put_pixel(image, 2, 1, 128, 128, 128);
    return image;
}

void expect_picture(const QImage& shot, QPoint at) {
    const QRgb expected[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                                 {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(shot.pixel(at + QPoint(x, y)) & 0xFFFFFF, expected[y][x] & 0xFFFFFF) << x << "," << y;
}

TEST_F(ImageGadgetTest, ShowsThePictureAtItsCornerAndTakesItsSize) {
    open_window();
    ImageHandle image = make_picture(31);
    // The size asked for is 1400 x 150, but the gadget takes the picture's own 3 x 2 size, as the
    // next check shows.
    create_image_gadget(31, 10, 10, 1400, 150, image);
    EXPECT_EQ(control(31)->size(), QSize(3, 2));
    expect_picture(control(31)->grab().toImage(), QPoint(0, 0));
    // The gadget's state is the image handle it was given.
    EXPECT_EQ(get_gadget_state(31), intptr_t(image));

    create_image_gadget(32, 10, 40, 50, 50, image, IMAGE_GADGET_SUNKEN_BORDER);
    // The sunken border adds 2 pixels on each side: 3 + 4 = 7 wide and 2 + 4 = 6 high. The picture
    // therefore starts at (2,2).
    EXPECT_EQ(control(32)->size(), QSize(7, 6)) << "two pixels of border each side";
    expect_picture(control(32)->grab().toImage(), QPoint(2, 2));
}

TEST_F(ImageGadgetTest, KeepsShowingItsOwnCopyWhenTheImageIsMadeAnew) {
    open_window();
    create_image_gadget(31, 0, 0, 10, 10, make_picture(31));
    create_image(31, 1400, 150, 24);   // frees the pixels the gadget was given
    // Even with image 31 made anew and then freed, the gadget must still show the first picture,
    // which only its own copy of the pixels can give.
    free_image(31);
    expect_picture(control(31)->grab().toImage(), QPoint(0, 0));
    // Setting state 0 is read back as 0.
    set_gadget_state(31, 0);
    EXPECT_EQ(get_gadget_state(31), 0);
}

// A 2 x 2 icon, 24 bits with a mask: the right column is transparent.
std::vector<uint8_t> icon_data() {
    // This is the ICO layout: a 6-byte header, one 16-byte directory entry and a 40-byte bitmap
    // header. Then come 2 colour rows of 8 bytes (6 pixel bytes padded to a multiple of 4) and 2
    // mask rows of 4 bytes (1 bit per pixel padded to 32 bits), 86 bytes in all.
    std::vector<uint8_t> data(6 + 16 + 40 + 2 * 8 + 2 * 4, 0);
    auto u16 = [&](size_t at, uint16_t v) { std::memcpy(&data[at], &v, 2); };
    auto u32 = [&](size_t at, uint32_t v) { std::memcpy(&data[at], &v, 4); };
    u16(2, 1);   // type icon
    u16(4, 1);   // one entry
    // These are the entry's width and height bytes, both 2.
    data[6] = 2;
    data[7] = 2;
    // Offset 6 in the entry holds the bit count.
    u16(6 + 6, 24);
    // Offset 8 in the entry holds the image data size, 40 + 16 + 8 = 64. Offset 12 holds where
    // that data starts: 22 = 6 + 16, right after the directory.
    u32(6 + 8, 40 + 16 + 8);
    u32(6 + 12, 22);
    u32(22, 40);   // header size
    u32(26, 2);    // width
    u32(30, 4);    // height: colour rows and mask rows
    u16(34, 1);    // planes
    u16(36, 24);   // bits
    for (size_t row = 0; row < 2; ++row)
        for (size_t x = 0; x < 2; ++x) data[62 + row * 8 + x * 3 + 1] = 200;   // green pixels (B, G, R)
    // The mask rows start at 78 = 62 + 16, 4 bytes apart. The highest bit is the first pixel, so
    // 0x40 marks the second pixel. Both rows are the same, so the bottom-up row order does not
    // matter.
    data[78] = 0x40;   // mask rows: bit 1 = transparent, the second pixel of each row
    data[82] = 0x40;
    return data;
}

TEST_F(ImageGadgetTest, TransparentIconPartsShowTheBackgroundBelow) {
    QWidget* native = open_window();
    QPalette colours = native->palette();
    // A window colour found nowhere in the icon, so a transparent pixel can only show up as
    // (10,20,30).
    colours.setColor(QPalette::Window, QColor(10, 20, 30));
    native->setPalette(colours);
    native->setAutoFillBackground(true);
    const std::vector<uint8_t> icon = icon_data();
    ImageHandle image = load_image_from_memory(700, icon.data(), icon.size());
    // If loading gave no handle, the test stops here instead of making a gadget from nothing.
    ASSERT_NE(image, 0u);
    create_image_gadget(3003, 20, 20, 10, 10, image);
    // This grabs the window, not the gadget, over the icon's 2 x 2 area at (20,20), so the
    // background below the transparent part is in the picture.
    const QImage shot = native->grab(QRect(20, 20, 2, 2)).toImage();
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, qRgb(0, 200, 0) & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF) << "transparent: the window below";
}

TEST_F(ImageGadgetTest, MouseGesturesPostQueuedEvents) {
    open_window();
    create_image_gadget(8000, 10, 10, 10, 10, make_picture(800));
    drain_events();
    QWidget* gadget = control(8000);
    struct Gesture {
        const char* name;
        std::function<void()> act;
        int32_t type;
    };
    const Gesture gestures[] = {
        {"left click", [&] { QTest::mouseClick(gadget, Qt::LeftButton, {}, QPoint(1, 1)); }, EVENT_TYPE_CLICK},
        {"right click", [&] { QTest::mouseClick(gadget, Qt::RightButton, {}, QPoint(1, 1)); }, EVENT_TYPE_RIGHT_CLICK},
        {"left double-click", [&] { QTest::mouseDClick(gadget, Qt::LeftButton, {}, QPoint(1, 1)); }, EVENT_TYPE_DOUBLE_CLICK},
    };
    for (const Gesture& g : gestures) {
        drain_events();
        g.act();
        // -2 is left in place if no gadget event arrives, so the check below fails instead of
        // passing by chance.
        int32_t last_type = -2;
        // Every queued event is read, and only the last gadget event counts. A gesture may post
        // earlier events too, such as clicks ahead of a double-click.
        for (int32_t kind = poll_event(0); kind != EVENT_NONE; kind = poll_event(0))
            if (kind == EVENT_GADGET) last_type = event_type();
        EXPECT_EQ(last_type, g.type) << g.name;
        // This is read after the loop has emptied the queue; the source is expected to be gadget
        // 8000.
        EXPECT_EQ(event_source(), 8000) << g.name;
    }
}

TEST(MouseGestures, PressesReleasesDoubleClicksAndDrags) {
    struct Step {
        MouseAction action;
        int32_t x, y;
        int32_t expected;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"click", {{MouseAction::LEFT_PRESS, 5, 5, GESTURE_NONE}, {MouseAction::LEFT_RELEASE, 6, 5, EVENT_TYPE_CLICK}}},
        {"small moves stay a click",
         {{MouseAction::LEFT_PRESS, 5, 5, GESTURE_NONE}, {MouseAction::MOVE, 9, 1, GESTURE_NONE},
          {MouseAction::LEFT_RELEASE, 9, 1, EVENT_TYPE_CLICK}}},
        {"drag",
         {{MouseAction::LEFT_PRESS, 5, 5, GESTURE_NONE}, {MouseAction::MOVE, 10, 5, EVENT_TYPE_DRAG_START},
          {MouseAction::MOVE, 20, 5, GESTURE_NONE}, {MouseAction::LEFT_RELEASE, 20, 5, GESTURE_NONE}}},
        {"double-click",
         {{MouseAction::LEFT_PRESS, 5, 5, GESTURE_NONE}, {MouseAction::LEFT_RELEASE, 5, 5, EVENT_TYPE_CLICK},
          {MouseAction::LEFT_DOUBLE, 5, 5, EVENT_TYPE_DOUBLE_CLICK}, {MouseAction::LEFT_RELEASE, 5, 5, GESTURE_NONE}}},
        {"move without a press", {{MouseAction::MOVE, 50, 50, GESTURE_NONE}}},
        {"right double-click",
         {{MouseAction::RIGHT_RELEASE, 5, 5, EVENT_TYPE_RIGHT_CLICK}, {MouseAction::RIGHT_DOUBLE, 5, 5, GESTURE_NONE},
          {MouseAction::RIGHT_RELEASE, 5, 5, EVENT_TYPE_RIGHT_DOUBLE_CLICK},
          {MouseAction::RIGHT_RELEASE, 5, 5, EVENT_TYPE_RIGHT_CLICK}}},
    };
    for (const auto& c : cases) {
        // Each case starts from zeroed gesture state, so a press or click from one case cannot
        // carry into the next.
        MouseGestures gestures{};
        for (const Step& step : c.steps)
            EXPECT_EQ(mouse_gesture(&gestures, step.action, step.x, step.y, 4), step.expected) << c.name;
    }
}

}  // namespace
