// Carries out a soak script during a program run: each step is scheduled on
// the virtual clock when the one before it has run, so the clock holds one
// pending step at a time and the run's memory does not shrink as the script
// is used up. After every digit it checks what the rules say must have
// happened, and it keeps the figures of the run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/soak/soak_script.h"

struct SoakFigures {
    int dialled[SOAK_KINDS] = {};
    int evaluated[SOAK_KINDS] = {};     // evaluations seen in the digits of each kind
    int evaluations = 0;
    int due_once = 0, evaluated_once = 0;   // digits the rules evaluate exactly once, and those that were
    int peak_nsi_edges = 0, peak_nsa_edges = 0, peak_nsr_edges = 0;
    int64_t heap_after_warm_up = -1;    // bytes in use at the end of the warm-up digit
    int64_t heap_at_end = -1;           // at the end of the last digit
    int64_t harness_growth = 0;         // of that, what the simulated tone's record grew by
    int faults = 0;                     // checks that failed
    std::vector<std::string> first_faults;   // the first few, for the report
};

class SoakRun {
public:
    // `warm_up_digit`: the digit after which the heap is first measured.
    SoakRun(ProgramRun& run, const SoakScript& script, int warm_up_digit, std::string folder);
    void start();   // schedules the first step; then run.run()
    const SoakFigures& figures() const { return figures_; }
    std::string saved_file() const { return folder_ + "/strips.bmp"; }

private:
    void schedule(size_t step);
    void take(const SoakStep& step);
    void check_logs(int digit, const char* when);
    void check_digit(int digit);
    void check_evaluated(int digit);
    void measure_heap(int digit);
    void fault(int digit, const std::string& what);

    ProgramRun& run_;
    const SoakScript& script_;
    int warm_up_digit_;
    std::string folder_;
    size_t tones_seen_ = 0;
    size_t tone_capacity_after_warm_up_ = 0;
    SoakFigures figures_;
};

int64_t heap_in_use();   // bytes the allocator has handed out and not had back
