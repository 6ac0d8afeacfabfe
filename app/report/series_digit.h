// One digit of the current series as the report keeps it: its recorded
// edges, its read-outs and its timing quality. Plain data, so AppState can
// hold the ten slots and clearing the state clears them.
#pragma once
#include <cstdint>

constexpr int32_t SERIES_NSI_EDGES = 30;      // an nsi log without its end marker
constexpr int32_t SERIES_CONTACT_EDGES = 11;  // the nsa and nsr logs
constexpr int32_t READOUT_TEXT_BYTES = 16;

struct SeriesDigit {
    int32_t kept;                           // 1 while the slot holds a digit of the current series
    int32_t taken;                          // date and time of the evaluation (a DateValue)
    int32_t nsi_edges;                      // even entries open, odd entries close
    int32_t nsi_ms[SERIES_NSI_EDGES];       // ms after the first opening
    int32_t nsa_edges;                      // 0 when nsa is not wired
    int32_t nsa_ms[SERIES_CONTACT_EDGES];   // entry 0 closes, entry 1 opens again
    int32_t nsr_edges;                      // 0 when nsr is not wired
    int32_t nsr_ms[SERIES_CONTACT_EDGES];   // entry 0 opens, the last entry closes again
    float frequency_hz;                     // as evaluated
    int32_t closed_percent;
    char frequency_text[READOUT_TEXT_BYTES];  // the gauges' value texts as shown
    char closed_text[READOUT_TEXT_BYTES];
    int32_t largest_gap_ms;                 // largest pass gap inside the digit
    int32_t bounce_delay_ms;                // the bounce compensation then, which lengthens every pass
    int32_t lost_edges;                     // -1 when the driver does not count
};
