// A whole run of the program on the simulated platform, in virtual time:
// start-up with its port probe, the main window, the main loop with clicks
// scheduled at virtual times, a simulated dial on a port, scripted dialogs
// and printer, and shut-down, which returns here instead of ending the
// process. Gadgets exist only while the run lasts, so a test looks at them
// from actions scheduled during the run (`at`).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/sim/sim_dialogs.h"
#include "platform/sim/sim_event_wait.h"
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_printer.h"
#include "tests/app/temp_folder.h"

// Records the exit code instead of ending the process.
class RecordedExit final : public platform::ProcessExit {
public:
    RecordedExit();
    ~RecordedExit() override;
    void end_process(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

class ProgramRun {
public:
    // The run's settings live in a configuration folder of its own, its
    // session files in a data folder of its own (never the user's), and the
    // desktop's language variables are unset: German, as on a German desktop.
    explicit ProgramRun(uint32_t clock_start = 100000);
    ~ProgramRun();

    // Runs action at `ms` milliseconds of virtual time after the run began.
    void at(uint32_t ms, std::function<void()> action);
    // A real click on the button behind the gadget number, at a virtual time.
    void click_at(uint32_t ms, int32_t gadget);
    // The machine stops running the program for length ms, from the first event wait after `ms`.
    void stall_at(uint32_t ms, uint32_t length);
    // The close box of the main window, at a virtual time.
    void close_at(uint32_t ms);
    // Runs the program from start_up to shut_down with the options; returns the exit code (-1 if none).
    int run();

    std::vector<std::string> options;   // command-line options, e.g. "--language=en"
    TempFolder config;                  // $XDG_CONFIG_HOME of the run
    TempFolder data;                    // $XDG_DATA_HOME of the run: the session files go to data/waehlprobe

    uint32_t start_reading() const { return start_; }
    uint32_t now() { return sim.clock.now_ms() - start_; }   // ms since the run began

    platform::sim::SimPlatform sim;
    platform::sim::SimEventWait events;
    platform::sim::SimDialogs dialogs;
    platform::sim::SimPrinter printer;
    RecordedExit exit;

private:
    uint32_t start_;
};

// Texts and states of gadgets, read during a run.
std::string gadget_text(int32_t gadget);
intptr_t gadget_state(int32_t gadget);
bool gadget_hidden(int32_t gadget);
bool gadget_enabled(int32_t gadget);
int32_t shown_image(int32_t gadget);   // number of the image the gadget shows (500..901, 30..41), -1 if none
void click(int32_t gadget);            // a real click on the button now
