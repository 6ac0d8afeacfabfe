// Pictures of the program for a person to look at: the whole program runs on
// the simulated platform (a dial dials 2, 5 and 0) and the main window is
// grabbed with Qt at chosen moments; both views are printed to PDF files
// too. Usage: app_screenshots <folder>.
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <string>

#include "app/shell/app_state.h"
#include "tests/app/program_run.h"

using namespace platform::sim;

namespace {

void grab(const std::string& file) {
    auto* window = reinterpret_cast<QWidget*>(window_handle(WINDOW_MAIN));
    if (window && window->grab().save(QString::fromStdString(file))) std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + 2000).digit(2).pause(900).digit(5).pause(900).digit(0).pause(900);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.at(500, [&] { grab(folder + "/main-window.png"); });
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = 2000 + dial.end_ms();
    run.at(end - 100, [&] { grab(folder + "/after-2-5-0.png"); });
    run.printer.answer_print(folder + "/print-strips.pdf").answer_print(folder + "/print-help.pdf");
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 50, GADGET_PRINT);
    run.click_at(end + 100, GADGET_HELP);
    run.at(end + 150, [&] { grab(folder + "/help-1.png"); });
    run.click_at(end + 200, GADGET_HELP_PAGE);
    run.at(end + 250, [&] { grab(folder + "/help-2.png"); });
    run.click_at(end + 300, GADGET_HELP_PAGE);
    run.at(end + 350, [&] { grab(folder + "/help-3.png"); });
    run.click_at(end + 380, GADGET_PRINT);
    run.click_at(end + 400, GADGET_END);
    return run.run();
}
