// The soak run: thousands of digits of random length and timing dialled on
// the simulated platform in virtual time, with bounce, digits ending with nsi
// open, digits of more than 30 edges, nsr chatter, stalls and an adapter
// pulled and plugged in again; the test is switched off and on every few
// hundred digits and the strips are saved and printed now and then. Every
// digit is evaluated as often as the rules say, the logs stay in bounds and
// the heap stays flat after the warm-up. WP_SOAK_SEED and WP_SOAK_DIGITS
// change the seed and the number of digits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/shell/app_state.h"
#include "tests/app/temp_folder.h"
#include "tests/soak/soak_run.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t DEFAULT_SEED = 20261213;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
constexpr int FULL_DIGITS = 10000;
#ifdef SOAK_SANITIZED
// The sanitizers make every pass about four times slower: 10000 digits
// would take some 3.5 minutes on two cores, half of them under two.
constexpr int DEFAULT_DIGITS = FULL_DIGITS / 2;
#else
constexpr int DEFAULT_DIGITS = FULL_DIGITS;
#endif
constexpr int WARM_UP_DIGITS = 1000;
// A program that keeps a few bytes per digit, or one strip image, passes this.
constexpr int64_t HEAP_GROWTH_LIMIT = 256 * 1024;
constexpr int64_t SAVED_BMP_BYTES = 54 + 1400 * 3 * 1600;

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

void print_figures(const SoakFigures& f, const ProgramRun& run, double wall_s, int digits, int warm_up) {
    std::printf("soak: %d digits dialled, %d evaluated, %.0f s of virtual time in %.1f s of wall time\n", digits,
                f.evaluations, double(run.sim.clock.elapsed_ms()) / 1000.0, wall_s);
    for (int kind = 0; kind < SOAK_KINDS; ++kind)
        std::printf("soak:   %-20s %5d dialled, %5d evaluations\n", soak_kind_name(SoakKind(kind)), f.dialled[kind],
                    f.evaluated[kind]);
    std::printf("soak: %d digits the rules evaluate exactly once, %d of them evaluated once\n", f.due_once, f.evaluated_once);
    std::printf("soak: largest counts seen: nsi %d, nsa %d, nsr %d\n", f.peak_nsi_edges, f.peak_nsa_edges, f.peak_nsr_edges);
    const int64_t growth = f.heap_at_end - f.heap_after_warm_up - f.harness_growth;
    std::printf("soak: heap in use %lld bytes after the warm-up (digit %d), %lld at the end: growth %lld bytes, "
                "%.1f per digit (%lld of the simulated tone's record left out)\n",
                (long long)f.heap_after_warm_up, warm_up, (long long)f.heap_at_end, (long long)growth,
                double(growth) / std::max(1, digits - warm_up), (long long)f.harness_growth);
}

// The warm-up ends with the thousandth digit (a quarter of a short run), and
// not before the first test is over: its end saves and prints for the first
// time, which makes the picture of all strips and fills the printing caches.
int warm_up_digit(const SoakScript& script) {
    const int digits = int(script.digits.size());
    int warm_up = std::min(WARM_UP_DIGITS, digits / 4);
    while (warm_up + 1 < digits && script.digits[size_t(warm_up)].session == 0) ++warm_up;
    return warm_up;
}

int messages_saying(const platform::sim::SimDialogs& dialogs, const std::string& words) {
    int count = 0;
    for (const platform::sim::AskedDialog& asked : dialogs.asked())
        count += asked.kind == platform::sim::DialogKind::MESSAGE && asked.text.find(words) != std::string::npos;
    return count;
}

TEST(Soak, ThousandsOfDigitsAreEvaluatedAsTheRulesSayWithLogsInBoundsAndFlatMemory) {
    const auto seed = uint32_t(env_number("WP_SOAK_SEED", DEFAULT_SEED));
    const int digits = int(env_number("WP_SOAK_DIGITS", DEFAULT_DIGITS));
    ASSERT_GT(digits, 0);
    std::printf("soak: seed %u (WP_SOAK_SEED), %d digits (WP_SOAK_DIGITS)%s\n", seed, digits,
                DEFAULT_DIGITS < FULL_DIGITS && digits == DEFAULT_DIGITS ? ", fewer than the plain build's 10000 under the sanitizers" : "");
    TempFolder folder("soak");
    ProgramRun run;
    const SoakScript script = make_soak_script(seed, digits, run.start_reading());
    const int warm_up = warm_up_digit(script);
    SoakRun soak(run, script, warm_up, folder.path.string());
    soak.start();
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(run.run(), 0);
    const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const SoakFigures& f = soak.figures();
    print_figures(f, run, wall_s, digits, warm_up);

    EXPECT_EQ(f.faults, 0) << "the first of them:\n" << [&] {
        std::string text;
        for (const std::string& line : f.first_faults) text += line + "\n";
        return text;
    }();
    EXPECT_EQ(int(run.sim.tone.calls().size()) - 1, f.evaluations) << "evaluations outside any digit";
    ASSERT_GE(f.heap_after_warm_up, 0);
    ASSERT_GE(f.heap_at_end, 0);
    EXPECT_LT(f.heap_at_end - f.heap_after_warm_up - f.harness_growth, HEAP_GROWTH_LIMIT);

    int pulled = 0;
    for (const SoakSession& session : script.sessions) pulled += session.unplugged;
    EXPECT_EQ(messages_saying(run.dialogs, "während der Prüfung abgerissen"), pulled) << "a pulled adapter is told once per test";
    EXPECT_EQ(run.printer.jobs_ended(), script.prints);
    std::error_code error;
    EXPECT_EQ(int64_t(fs::file_size(soak.saved_file(), error)), script.saves ? SAVED_BMP_BYTES : -1);
}

}  // namespace
