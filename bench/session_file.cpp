// The session file's figures, as a user's machine sees them:
//  - keeping one digit on the measuring side: its record made and queued
//    for the writer thread (what the evaluation spends), median and p99;
//  - the writer thread's part: the record written and flushed to the disk
//    (write and fdatasync), median and p99, in a folder of the disk the
//    program runs from;
//  - opening a session of 5000 digits: from the file to the report and
//    the trend drawn, and each part of it.
// Usage: bench_session_file [folder for the files, default the current one]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <vector>

#include "app/report/report.h"
#include "app/session/session.h"
#include "app/session/session_format.h"
#include "app/shell/app_state.h"
#include "app/shell/main_window.h"
#include "app/shell/resources.h"
#include "platform/line_log.h"
#include "platform/sim/sim_dialogs.h"
#include "runtime/base/dates.h"
#include "runtime/runtime.h"

namespace {

double now_us() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A digit 0 at 10 Hz with nsa and nsr, every tenth one slow, every fiftieth held up.
SessionDigit digit_of(int32_t i) {
    SessionDigit s{};
    s.test = 1 + i / 500, s.stretch = 1 + i / 250, s.mark = i == 0 ? MARK_NEW_TEST : i % 250 == 0 ? MARK_ADJUSTED : MARK_NONE;
    if (i % 500 == 0 && i > 0) s.mark = MARK_NEW_TEST;
    SeriesDigit& d = s.digit;
    d.kept = 1;
    d.taken = make_date(2024, 5, 1, 20, 0, 0) + i * 3;
    const int32_t period = i % 10 == 0 ? 115 : 100;
    d.nsi_edges = 20;
    for (int32_t p = 0; p < 10; ++p) d.nsi_ms[2 * p] = p * period, d.nsi_ms[2 * p + 1] = p * period + period * 62 / 100;
    d.nsa_edges = d.nsr_edges = 2;
    d.nsa_ms[0] = -300, d.nsa_ms[1] = 10 * period + 40;
    d.nsr_ms[0] = -280, d.nsr_ms[1] = 10 * period + 40;
    d.wired = RETURN_NSA | RETURN_NSR;
    d.nsa_back_ms = d.nsr_back_ms = 10 * period + 40;
    d.frequency_hz = 1000.0f / float(period);
    d.closed_percent = 38;
    d.largest_gap_ms = i % 50 == 0 ? 40 : 1;
    d.timing_notes = i % 50 == 0 ? TIMING_GAP_NOTED : 0;
    d.lost_edges = 0;
    d.adapter_latency_ms = 1;
    return s;
}

void keeping(const std::string& folder) {
    const std::string data = folder + "/bench-session-data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    app.session_tests = 1;
    begin_session_test();
    std::vector<double> keep;
    for (int32_t i = 0; i < 2000; ++i) {
        app.session[0] = digit_of(i);
        app.session_count = 1;
        const double start = now_us();
        keep_digit_in_file(0);
        keep.push_back(now_us() - start);
        usleep(2000);   // digits come apart; the writer thread keeps up
    }
    end_session_file();
    std::error_code error;
    std::filesystem::remove_all(data, error);
    std::printf("keeping a digit on the measuring side (record made and queued): median %.1f us, p99 %.1f us, max %.1f us\n",
                percentile(keep, 0.5), percentile(keep, 0.99), percentile(keep, 1.0));
}

void disk_writes(const std::string& folder) {
    const std::string path = folder + "/bench-write.waehlprobe";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    if (fd < 0) return;
    std::vector<double> writes;
    char record[SESSION_RECORD_BYTES];
    for (int32_t i = 0; i < 300; ++i) {
        const size_t size = digit_record(record, i + 1, digit_of(i));
        const double start = now_us();
        if (::write(fd, record, size) != ssize_t(size) || ::fdatasync(fd) != 0) break;
        writes.push_back(now_us() - start);
    }
    ::close(fd);
    ::unlink(path.c_str());
    std::printf("the writer thread's part (write and fdatasync of one record, %s): median %.1f us, p99 %.1f us, max %.1f us\n",
                folder.c_str(), percentile(writes, 0.5), percentile(writes, 0.99), percentile(writes, 1.0));
}

void opening(const std::string& folder) {
    const std::string path = folder + "/bench-5000.waehlprobe";
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        char record[2 * SESSION_RECORD_BYTES];
        std::fwrite(record, 1, header_records(record, make_date(2024, 5, 1, 20, 0, 0)), file);
        for (int32_t i = 0; i < SESSION_CAPACITY; ++i) {
            if (i % 500 == 0) std::fwrite(record, 1, test_record(record, 1 + i / 500, -1, "COM5"), file);
            std::fwrite(record, 1, digit_record(record, i + 1, digit_of(i)), file);
        }
        std::fclose(file);
    }
    platform::sim::SimDialogs dialogs;   // answers the message after opening
    double total = 0;
    const double start = now_us();
    open_session_file(path.c_str());
    const double opened = now_us();
    show_report_view();
    const double report = now_us();
    show_trend_view();
    const double trend = now_us();
    total = trend - start;
    std::printf("opening a session of %d digits: %.0f ms to the report and the trend drawn (file read and strips %.0f ms, "
                "report %.0f ms, trend %.0f ms); %d in the session, %d in the report\n",
                SESSION_CAPACITY, total / 1000, (opened - start) / 1000, (report - opened) / 1000, (trend - report) / 1000,
                app.session_count, app.series_count);
    std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    char here[4096];
    const std::string folder = argc > 1 ? argv[1] : (getcwd(here, sizeof here) ? here : ".");
    clear_app_state();
    start_runtime();
    load_resources();
    build_main_window();
    keeping(folder);
    disk_writes(folder);
    opening(folder);
    stop_runtime_no_exit();
    return 0;
}
