#include "tests/app/program_run.h"

#include <QAbstractButton>
#include <QWidget>

#include <cstdlib>

#include "app/shell/start_up.h"
#include "runtime/graphics/images.h"
#include "runtime/gui/gui.h"

RecordedExit::RecordedExit() { platform::install_process_exit(this); }
RecordedExit::~RecordedExit() { platform::install_process_exit(nullptr); }

// A folder name of its own for each run, so two runs alive at once keep their settings and sessions apart.
static std::string folder_name(const char* kind) {
    static int runs = 0;
    return std::string(kind) + "-" + std::to_string(++runs);
}

ProgramRun::ProgramRun(uint32_t clock_start)
    : config(folder_name("config")), data(folder_name("data")), sim(clock_start), events(sim.clock), start_(clock_start) {
    platform::install_event_wait(&events);
    setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    setenv("XDG_DATA_HOME", data.path.c_str(), 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

ProgramRun::~ProgramRun() { platform::install_event_wait(nullptr); }

void ProgramRun::at(uint32_t ms, std::function<void()> action) {
    sim.clock.schedule_at(start_ + ms, std::move(action));
}

void ProgramRun::click_at(uint32_t ms, int32_t gadget) {
    at(ms, [gadget] { click(gadget); });
}

void ProgramRun::stall_at(uint32_t ms, uint32_t length) {
    at(ms, [this, length] { events.stall(length); });
}

void ProgramRun::close_at(uint32_t ms) {
    at(ms, [] {
        if (auto* window = reinterpret_cast<QWidget*>(window_handle(0))) window->close();
    });
}

int ProgramRun::run() {
    std::vector<const char*> argv{"waehlprobe"};
    for (const std::string& option : options) argv.push_back(option.c_str());
    start_up(int(argv.size()), argv.data());
    return exit.codes.empty() ? -1 : exit.codes.back();
}

std::string gadget_text(int32_t gadget) {
    int32_t top = temp_top();
    std::string text = temp_text(get_gadget_text(gadget));
    reset_temp(top);
    return text;
}

intptr_t gadget_state(int32_t gadget) { return get_gadget_state(gadget); }

static QWidget* widget_of(int32_t gadget) { return reinterpret_cast<QWidget*>(gadget_handle(gadget)); }

bool gadget_hidden(int32_t gadget) {
    QWidget* widget = widget_of(gadget);
    return !widget || widget->isHidden();
}

bool gadget_enabled(int32_t gadget) {
    QWidget* widget = widget_of(gadget);
    return widget && widget->isEnabled();
}

int32_t shown_image(int32_t gadget) {
    auto handle = ImageHandle(get_gadget_state(gadget));
    if (handle == 0) return -1;
    for (int32_t image : {500, 501, 600, 601, 700, 701, 800, 900, 901})
        if (image_handle(image) == handle) return image;
    for (int32_t image = 0; image <= 41; ++image)
        if (image_handle(image) == handle) return image;
    return -1;
}

void click(int32_t gadget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget_of(gadget))) button->click();
}
