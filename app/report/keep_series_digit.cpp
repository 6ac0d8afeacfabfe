#include <cstring>

#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "runtime/base/dates.h"
#include "runtime/gui/gui.h"

static_assert(SERIES_NSI_EDGES == NSI_LOG_ENTRIES - 1, "the nsi log without its end marker");
static_assert(SERIES_CONTACT_EDGES == NSA_LOG_ENTRIES && SERIES_CONTACT_EDGES == NSR_LOG_ENTRIES, "whole contact logs");

namespace {

// Contact readings made relative to the digit's first nsi opening.
int32_t relative_edges(const int32_t* log, int32_t edges, int32_t* out) {
    if (edges < 0) edges = 0;
    if (edges > SERIES_CONTACT_EDGES) edges = SERIES_CONTACT_EDGES;
    for (int32_t i = 0; i < edges; ++i) out[i] = int32_t(uint32_t(log[i]) - uint32_t(app.time_base));
    return edges;
}

void copy_gadget_text(int32_t gadget, char* out) {
    int32_t top = temp_top();
    get_gadget_text(gadget);
    std::strncpy(out, temp_text(top), READOUT_TEXT_BYTES - 1);
    out[READOUT_TEXT_BYTES - 1] = '\0';
    reset_temp(top);
}

}  // namespace

// Runs inside the evaluation, after the read-outs are shown and before the
// strip is drawn, so the slot is the one the strip goes to. Only copies: no
// allocation and nothing that grows with the series.
void keep_series_digit() {
    const int32_t slot = app.digit_number % STRIP_SLOTS + 1;
    SeriesDigit& digit = app.series[slot - 1];
    digit = SeriesDigit{};
    digit.kept = 1;
    digit.taken = current_date();
    digit.nsi_edges = app.nsi_edges < SERIES_NSI_EDGES ? app.nsi_edges : SERIES_NSI_EDGES;
    std::memcpy(digit.nsi_ms, app.nsi_log, sizeof(int32_t) * size_t(digit.nsi_edges));
    digit.nsa_edges = app.nsa_missing ? 0 : relative_edges(app.nsa_log, app.nsa_edges, digit.nsa_ms);
    digit.nsr_edges = relative_edges(app.nsr_log, app.nsr_edges, digit.nsr_ms);
    digit.frequency_hz = app.frequency_hz;
    digit.closed_percent = app.closed_percent;
    copy_gadget_text(GADGET_FREQ_VALUE, digit.frequency_text);
    copy_gadget_text(GADGET_RATIO_VALUE, digit.closed_text);
    digit.largest_gap_ms = app.digit_largest_gap_ms;
    digit.bounce_delay_ms = app.bounce_delay_ms;
    digit.lost_edges = app.digit_lost_edges;
}

void clear_series() {
    for (SeriesDigit& digit : app.series) digit = SeriesDigit{};
}
