#include "app/shell/app_state.h"
#include "app/shell/gauge_faces.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/gui/gui.h"

// The ratio gauge reads the closed share in German, the break share (100
// less it) in English, as every other English view does. The slider keeps
// its place for a digit in both languages; in English its scale runs from
// 100 % break on the left to 0 on the right, so the red mark that stands at
// 40 % closed reads 60 % break, the German norm's break share either way.
namespace {
struct Scale {
    const char *low, *norm, *high;   // the texts of gadgets 11, 12 and 13, spaced to stand under their ticks
};
constexpr Scale CLOSED_SCALE = {"     0   10   20   30", "  40", "  50   60   70   80   90   100"};
constexpr Scale BREAK_SCALE = {"  100  90   80   70", "  60", "  50   40   30   20   10     0"};
}  // namespace

void label_ratio_scale() {
    const Scale& scale = english() ? BREAK_SCALE : CLOSED_SCALE;
    set_gadget_text(GADGET_RATIO_SCALE_LOW, scale.low);
    set_gadget_text(GADGET_RATIO_SCALE_NORM, scale.norm);
    set_gadget_text(GADGET_RATIO_SCALE_HIGH, scale.high);
}

// 0 is the gauge at rest (no digit yet, or none measurable): "0" in either language.
void show_ratio_readout(int32_t closed_percent) {
    const int32_t top = temp_top();
    int_to_text(english() && closed_percent > 0 ? 100 - closed_percent : closed_percent);
    set_gadget_text(GADGET_RATIO_VALUE, temp_text(top));
    reset_temp(top);
    set_gadget_state(GADGET_RATIO_TRACK, closed_percent);
}
