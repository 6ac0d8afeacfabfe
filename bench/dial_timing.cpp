// How well the measurement loop times a dial, as a user's machine sees it:
// the real clock, the real Qt event wait, and a simulated dial that changes
// its contacts in real time. Prints the pass period, the error of every
// recorded nsi edge against the dial's true edge, and the CPU time a
// running test takes. Usage: bench_dial_timing [digits] (default 200).
//
// Slow adapters: WP_READ_COST_US=1000 makes every status read cost that many
// microseconds of real time, like adapters that ask the device on every
// read; WP_SHARE_READS=1 then lets reads within the Linux driver's share
// window of a device read take its result, as that driver does.
#include <sys/resource.h>

#include <chrono>

#include <QAbstractButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/measure/measure.h"
#include "app/shell/app_state.h"
#include "app/shell/main_window.h"
#include "app/shell/resources.h"
#include "platform/clock.h"
#include "platform/sim/sim_dial.h"
#include "platform/sim/sim_serial_driver.h"
#include "platform/status_share.h"
#include "platform/tone.h"
#include "runtime/gui/gui.h"
#include "runtime/runtime.h"
#include "runtime/serial/serial_port.h"

using namespace platform::sim;

namespace {

// Notes the start of every pass (its first status read, of nsa) and serves
// the dial through the simulated driver.
class PassTimer final : public platform::SerialDriver {
public:
    explicit PassTimer(SimSerialDriver& inner) : inner_(inner) {}
    platform::SerialHandle open(const char* name) override { return inner_.open(name); }
    bool set_queue_sizes(platform::SerialHandle h, int32_t i, int32_t o) override { return inner_.set_queue_sizes(h, i, o); }
    bool read_config(platform::SerialHandle h, platform::SerialConfig* c) override { return inner_.read_config(h, c); }
    bool write_config(platform::SerialHandle h, const platform::SerialConfig& c) override { return inner_.write_config(h, c); }
    bool set_timeouts(platform::SerialHandle h, const platform::SerialTimeouts& t) override { return inner_.set_timeouts(h, t); }
    bool control(platform::SerialHandle h, platform::SerialControlRequest r) override { return inner_.control(h, r); }
    void close(platform::SerialHandle h) override { inner_.close(h); }
    bool modem_status(platform::SerialHandle h, uint32_t* bits) override {
        if (reads_++ % 4 == 0) pass_starts.push_back(platform::clock().now_ms());
        if (share_reads && share_.recent(now_ns(), bits)) return true;
        const bool read = inner_.modem_status(h, bits);
        if (read) share_.keep(now_ns(), *bits);
        else share_.forget();
        ++device_reads;
        return read;
    }
    std::vector<uint32_t> pass_starts;
    bool share_reads = false;
    uint64_t device_reads = 0;

private:
    static uint64_t now_ns() {
        return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch()).count());
    }
    SimSerialDriver& inner_;
    platform::StatusShare share_;
    uint64_t reads_ = 0;
};

// Each evaluated digit plays the tone: note its recorded edges instead.
class EdgeCatcher final : public platform::Tone {
public:
    void play(uint32_t, uint32_t) override {
        std::vector<uint32_t> edges;
        for (int32_t i = 0; i < app.nsi_edges; ++i) edges.push_back(uint32_t(app.time_base) + uint32_t(app.nsi_log[i]));
        digits.push_back(edges);
        played_at.push_back(platform::clock().now_ms());
    }
    std::vector<uint32_t> played_at;
    std::vector<std::vector<uint32_t>> digits;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int digits = argc > 1 ? std::atoi(argv[1]) : 200;
    SimSerialDriver serial;
    PassTimer timer(serial);
    const char* read_cost = std::getenv("WP_READ_COST_US");
    serial.set_status_read_cost_us(read_cost ? uint32_t(std::atoi(read_cost)) : 0);
    const char* share = std::getenv("WP_SHARE_READS");
    timer.share_reads = share && std::atoi(share) != 0;
    EdgeCatcher catcher;
    platform::install_serial_driver(&timer);
    platform::install_tone(&catcher);

    clear_app_state();  // the logs of an earlier run went with its heap
    start_runtime();
    load_resources();
    build_main_window();

    SimDial dial(DIAL_WIRED_NSI);
    dial.start_at(platform::clock().now_ms() + 500);
    for (int i = 0; i < digits; ++i) dial.digit(2 + i % 9).pause(250);
    serial.add_port("COM5");
    serial.attach_dial("COM5", &dial);

    // The test as switch_test_on leaves it; the toggle goes off after the script.
    open_serial_port(PORT_DIAL, "COM5", 300, 0, 8, 1.0f, HANDSHAKE_NONE, 1024, 1024);
    set_serial_line(PORT_DIAL, LINE_RTS, 1);
    set_gadget_state(GADGET_START_TOGGLE, 1);
    app.nsi_closed = 1;
    app.nsr_closed = 0;
    QTimer::singleShot(int(dial.end_ms() + 600), [] { set_gadget_state(GADGET_START_TOGGLE, 0); });

    const uint32_t wall_start = platform::clock().now_ms();
    const double cpu_start = cpu_seconds();
    measure_digits();
    const double wall = (platform::clock().now_ms() - wall_start) / 1000.0;
    const double cpu = cpu_seconds() - cpu_start;

    std::vector<double> periods;
    for (size_t i = 1; i < timer.pass_starts.size(); ++i) periods.push_back(timer.pass_starts[i] - timer.pass_starts[i - 1]);

    // Each recorded edge against the dial's last true edge at or before it: an
    // edge is recorded when a pass first sees it, never before it happens.
    std::vector<uint32_t> true_at;
    for (const DialEdge& edge : dial.edges(DIAL_NSI)) true_at.push_back(dial.reading_at(edge.at_ms));
    std::vector<double> errors;
    for (const auto& recorded : catcher.digits)
        for (uint32_t at : recorded) {
            auto after = std::upper_bound(true_at.begin(), true_at.end(), at,
                                          [](uint32_t a, uint32_t b) { return int32_t(a - b) < 0; });
            if (after != true_at.begin()) errors.push_back(int32_t(at - *(after - 1)));
        }
    std::vector<double> magnitudes;
    for (double e : errors) magnitudes.push_back(e < 0 ? -e : e);

    std::printf("status read cost %s us, reads shared within %.2f ms: %s; device reads per pass %.2f\n",
                read_cost ? read_cost : "0", platform::STATUS_SHARE_WINDOW_NS / 1e6, timer.share_reads ? "yes" : "no",
                timer.pass_starts.empty() ? 0.0 : double(timer.device_reads) / double(timer.pass_starts.size()));
    std::printf("digits dialled %d, evaluated %zu, edges compared %zu\n", digits, catcher.digits.size(), errors.size());
    std::printf("pass period ms: median %.2f, p99 %.2f, max %.0f (%zu passes)\n", percentile(periods, 0.5),
                percentile(periods, 0.99), percentile(periods, 1.0), periods.size());
    std::printf("edge error ms (recorded - true): median %.2f, p99 %.2f, max |error| %.0f\n", percentile(errors, 0.5),
                percentile(errors, 0.99), percentile(magnitudes, 1.0));
    if (std::getenv("WP_TIMING_DETAIL")) {
        for (size_t i = 1; i < timer.pass_starts.size(); ++i)
            if (timer.pass_starts[i] - timer.pass_starts[i - 1] > 10)
                std::printf("long pass: %u ms at %d\n", timer.pass_starts[i] - timer.pass_starts[i - 1],
                            int32_t(timer.pass_starts[i - 1] - dial.origin()));
        for (uint32_t at : catcher.played_at) std::printf("evaluated at %d\n", int32_t(at - dial.origin()));
    }
    // The machine's own 1 ms sleep, for comparison: a virtual machine whose
    // host is busy stalls it now and then, and the loop with it.
    std::vector<double> sleeps;
    for (int i = 0; i < 3000; ++i) {
        uint32_t before = platform::clock().now_ms();
        platform::clock().sleep_ms(1);
        sleeps.push_back(platform::clock().now_ms() - before);
    }
    std::printf("plain 1 ms sleep ms: median %.2f, p99 %.2f, max %.0f\n", percentile(sleeps, 0.5), percentile(sleeps, 0.99),
                percentile(sleeps, 1.0));
    std::printf("cpu time per second of test: %.3f s (%.1f s cpu over %.1f s)\n", cpu / wall, cpu, wall);

    close_serial_port(PORT_DIAL);
    stop_runtime_no_exit();
    platform::install_tone(nullptr);
    platform::install_serial_driver(nullptr);
    return catcher.digits.size() == size_t(digits) ? 0 : 1;
}
