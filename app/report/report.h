// The series report: the digits of the current series kept per strip slot,
// one row per digit judged against the norm, a summary of the series, the
// report view of the lower half, its printing and the CSV export.
#pragma once
#include <cstdint>

#include "app/report/series_digit.h"

// Faults of a digit, as bits of ReportRow::faults.
constexpr int32_t FAULT_TOO_SLOW = 0x1;        // below 9.1 Hz
constexpr int32_t FAULT_TOO_FAST = 0x2;        // above 11.1 Hz
constexpr int32_t FAULT_CLOSED_SHORT = 0x4;    // nsi closed less than 23.2 % of a period
constexpr int32_t FAULT_CLOSED_LONG = 0x8;     // nsi closed more than 47.4 % of a period
constexpr int32_t FAULT_NSA_LATE = 0x10;       // nsa closes after the first opening
constexpr int32_t FAULT_NSA_EARLY = 0x20;      // nsa opens before the last closing
constexpr int32_t FAULT_NSR_LATE = 0x40;       // nsr opens after the first opening
constexpr int32_t FAULT_NSR_EARLY = 0x80;      // nsr closes before the last closing
constexpr int32_t FAULT_NOT_MEASURABLE = 0x100;  // no complete period, or edges lost

constexpr int32_t NOT_MEASURED = -99999;       // a time the digit does not give

enum class VerdictColour { IN_TOLERANCE, OUT_OF_TOLERANCE, NOT_MEASURABLE };

// One row of the report: what a digit gives, read off its kept edges.
struct ReportRow {
    int32_t slot;
    int32_t pulses;                 // complete pulses (the lamps' count)
    int32_t digit;                  // 1..9, 0 for ten pulses, -1 for more
    const char* frequency_text;     // as the gauge showed it
    const char* closed_text;
    int32_t shortest_period_ms, longest_period_ms;   // NOT_MEASURED without a complete period
    int32_t first_break_ms;
    int32_t other_breaks_mean_ms;   // rounded; NOT_MEASURED for a single break
    int32_t nsa_before_ms, nsa_after_ms;   // before the first opening, after the last closing
    int32_t nsr_before_ms, nsr_after_ms;
    int32_t largest_gap_ms, lost_edges;
    int32_t bounce_delay_ms;
    int32_t faults;                 // FAULT_ bits
};

struct ReportSummary {
    int32_t digits;                 // rows of the report
    int32_t measured;               // rows with a frequency
    float frequency_mean, frequency_low, frequency_high;
    float closed_mean, closed_low, closed_high;   // closed share in %
    int32_t out_of_tolerance;       // rows with any fault
    int32_t faults;                 // FAULT_ bits of all rows
};

// --- the series -----------------------------------------------------------------
void keep_series_digit();     // the evaluated digit into the slot its strip goes to
void clear_series();          // forgets every kept digit
int32_t report_rows();        // rows of the report: slots 1..digit_number that hold a digit
ReportRow report_row(int32_t index);     // row 0..report_rows()-1
ReportSummary report_summary();          // over all rows

// --- texts -----------------------------------------------------------------------
// Each returns where its text starts in the temporary area.
int32_t digit_verdict(int32_t faults);           // "in Toleranz", "zu langsam, Pause zu lang", ...
VerdictColour verdict_colour(int32_t faults);
int32_t series_verdict(const ReportSummary& summary);   // one line for the whole series: "in Ordnung", ...
int32_t timing_note(const ReportRow& row);       // the timing-quality note; "" if none
int32_t series_date_text();                      // "dd.mm.yyyy hh:ii" of the series' first digit; "" without one

// --- view, printing, export ------------------------------------------------------
void draw_report();           // the report image, shown in the report picture
void show_report_view();      // the lower half shows the report
void print_report();          // the report on the current printer page
void save_series_csv(int32_t file_name);   // file name at a temporary-area position; one row per pulse, the BMP's messages
