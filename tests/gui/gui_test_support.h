// A started runtime for each test, and small helpers around windows and
// the controls behind gadget numbers.
#pragma once
#include <gtest/gtest.h>

#include <QWidget>

#include "runtime/gui/gui.h"
#include "runtime/runtime.h"

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }

    // Opens a window of the given inner size, lets its opening events pass and
    // takes them, so that a test sees only the events it makes itself.
    static QWidget* open_window(int32_t width = 400, int32_t height = 300, WindowNumber number = 0,
                                uint32_t flags = WINDOW_CENTRE_SCREEN | WINDOW_SYSTEM_MENU | WINDOW_MINIMISE_BOX) {
        create_window(number, 0, 0, width, height, "test", flags);
        drain_events();
        return window(number);
    }
    static void drain_events() {
        for (int i = 0; i < 10000 && poll_event(0) != EVENT_NONE; ++i) {
        }
    }
    static QWidget* window(WindowNumber number) { return reinterpret_cast<QWidget*>(window_handle(number)); }
    template <typename Control = QWidget>
    static Control* control(GadgetNumber gadget) {
        return reinterpret_cast<Control*>(gadget_handle(gadget));
    }
    static std::string text_at(int32_t position) { return temp_text(position); }
};
