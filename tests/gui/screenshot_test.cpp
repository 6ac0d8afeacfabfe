// A window holding one gadget of each kind, saved as gadget_kinds.png in the
// working folder for a person to look at.
#include <QDir>
#include <QImage>

#include "gui_test_support.h"

namespace {

using ScreenshotTest = GuiTest;

ImageHandle make_strip(int32_t number) {
    ImageHandle image = create_image(number, 300, 60, 24);
    PixelBuffer* pixels = image_pixels(image);
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            // Rows are stored bottom-up, so y is stored as row 59 - y; each pixel takes 3 bytes in
            // blue, green, red order.
            uint8_t* p = pixels->pixels + size_t(59 - y) * size_t(pixels->row_stride) + size_t(x) * 3;
            // Two dashed lines of 20-pixel dashes: row 15 is dark where x % 40 < 20, and row 45
            // where x % 40 >= 20, so their dashes alternate.
            const bool line = (y == 15 && x % 40 < 20) || (y == 45 && x % 40 >= 20);
            // The background bytes are blue 177, green 255, red 255, which reads back as qRgb(255,
            // 255, 177).
            p[0] = line ? 0 : 177;
            p[1] = line ? 0 : 255;
            p[2] = line ? 0 : 255;
        }
    return image;
}

TEST_F(ScreenshotTest, OneGadgetOfEachKind) {
    create_window(0, 0, 0, 640, 360, "Gadget kinds", 0x80CA0001);
    create_text(1, 10, 10, 200, 20, "Text gadget, front red");
    set_gadget_colour(1, COLOUR_TYPE_TEXT, rgb(255, 0, 0));
    create_text(2, 220, 10, 60, 20, "0,0");
    set_gadget_colour(2, COLOUR_TYPE_TEXT, rgb(0, 0, 255));
    set_gadget_colour(2, COLOUR_TYPE_BACKGROUND, rgb(255, 255, 255));
    create_button(100, 460, 10, 160, 25, "Prüfung EINSCHALTEN", BUTTON_TOGGLE);
    set_gadget_state(100, 1);
    create_button(110, 460, 120, 160, 25, "Idealer Nummernschalter");
    create_track_bar(4, 10, 40, 240, 30, 14, 26, TRACK_TICKS);
    set_gadget_state(4, 20);
    // The gadget sits at (300,40) with a 2-pixel sunken border, so the picture starts at (302,42).
    // Window pixel (303,43) is picture pixel (1,1), which is background colour.
    create_image_gadget(30, 300, 40, 10, 10, make_strip(30), IMAGE_GADGET_SUNKEN_BORDER);
    create_list_view(907, 10, 110, 420, 100, "Fernsprechapparat/Nummernschalter", 220, LIST_GRID_LINES);
    add_list_column(907, 1, "Hersteller", 120);
    add_list_column(907, 2, "nsi", 60);
    set_gadget_colour(907, COLOUR_TYPE_BACKGROUND, rgb(215, 215, 226));
    set_gadget_colour(907, COLOUR_TYPE_TEXT, rgb(2, 2, 242));
    add_list_item(907, LIST_APPEND, "W 48\nSiemens\nweiß");
    add_list_item(907, LIST_APPEND, "W 38\nSiemens\nrot");
    // The two image gadgets that follow land on this area's canvas until pop_gadget_stack.
    // Example: window (15,245) is canvas (5,15), which strip 31 covers; row 15 with 5 % 40 < 20 is
    // a black dash.
    create_scroll_area(172, 10, 230, 620, 110, 1400, 60, 10, SCROLL_NO_BORDER);
    create_image_gadget(31, 0, 0, 10, 10, make_strip(31));
    create_image_gadget(32, 310, 0, 10, 10, make_strip(32));
    pop_gadget_stack();
    set_gadget_tooltip(4, "Norm ist 10Hz (Toleranz 9,1 - 11,1Hz)");
    // Lets pending events pass before the window is grabbed.
    drain_events();

    const QImage shot = window(0)->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(640, 360));
    const QString path = QDir::current().filePath("gadget_kinds.png");
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // Colours are compared without alpha.
    EXPECT_EQ(shot.pixel(303, 43) & 0xFFFFFF, qRgb(255, 255, 177) & 0xFFFFFF) << "the image inside its border";
    EXPECT_EQ(shot.pixel(15, 245) & 0xFFFFFF, qRgb(0, 0, 0) & 0xFFFFFF) << "a strip line inside the scroll area";
}

}  // namespace
