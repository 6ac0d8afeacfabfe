#include "app/measure/measure.h"
#include "app/shell/app_state.h"
#include "app/shell/gauge_faces.h"
#include "app/shell/language.h"
#include "app/shell/ui.h"

// The same digit as the strip draws it.
static SeriesDigit ideal_digit() {
    SeriesDigit d{};
    d.kept = 1;
    d.nsi_edges = 20;
    for (int32_t i = 0; i < 20; ++i) d.nsi_ms[i] = app.nsi_log[i];
    d.nsa_edges = d.nsr_edges = 2;
    d.nsa_ms[1] = d.nsr_ms[1] = 980;
    d.wired = RETURN_NSA | RETURN_NSR;
    d.lost_edges = -1;
    return d;
}

// A perfect digit 0: ten pulses at 10 Hz, 62 ms open and 38 ms closed, nsa
// and nsr back at rest after 980 ms. The read-outs are the fixed values such
// a dial gives.
void show_ideal_dial() {
    app.ideal_mode = 1;
    app.time_base = 0;
    for (int32_t lamp = 0; lamp < 10; ++lamp) show_image(GADGET_PULSE_LAMP_FIRST + lamp, IMAGE_LAMP_GREEN_ON);
    show_image(GADGET_CONTACT_LAMP_NSI, IMAGE_LAMP_YELLOW_ON);
    show_image(GADGET_CONTACT_LAMP_NSR, IMAGE_LAMP_YELLOW_ON);
    show_image(GADGET_CONTACT_LAMP_NSA, IMAGE_LAMP_YELLOW_OFF);
    set_gadget_text(GADGET_FREQ_VALUE, english() ? "10.0" : "10,0");
    set_gadget_state(GADGET_FREQ_TRACK, 20);
    show_ratio_readout(38);
    app.nsi_log[0] = 0;
    app.nsi_log[1] = 62;
    for (int32_t i = 2; i <= 18; i += 2) {
        app.nsi_log[i] = 50 * i;
        app.nsi_log[i + 1] = 50 * i + 62;
    }
    app.nsi_log[20] = END_MARKER;
    app.nsr_edges = 2;
    app.nsr_log[0] = 0;
    app.nsr_log[1] = 980;
    app.nsa_log[0] = 0;
    app.nsa_log[1] = 980;
    app.nsa_missing = 0;
    app.strip_digit = ideal_digit();
    draw_digit_strip();
    app.ideal_mode = 0;
}
