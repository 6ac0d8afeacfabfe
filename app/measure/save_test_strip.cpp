#include <cstring>

#include "app/measure/measure.h"
#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/drawing.h"
#include "runtime/gui/gui.h"

// The strips of slots 1..digit_number one below the other, 160 pixels apart,
// in one black 1400 x 1600 picture.
static void compose_strips() {
    if (!create_image(IMAGE_STRIP_COMPOSITE, 1400, 1600)) return;
    if (!begin_drawing(image_canvas(IMAGE_STRIP_COMPOSITE))) return;
    set_drawing_mode(MODE_TRANSPARENT);
    for (int32_t slot = 1; slot <= app.digit_number; ++slot)
        draw_image(image_handle(IMAGE_STRIP_FIRST - 1 + slot), 0, (slot - 1) * (STRIP_HEIGHT + 10));
    end_drawing();
}

// The dialog's second file type saves the measured values as CSV instead;
// the proposed name then ends in ".csv" rather than ".bmp". The name is the
// last text of the temporary area, so its end can be rewritten in place.
static void end_in_csv(int32_t file) {
    const char* name = temp_text(file);
    const auto length = int32_t(std::strlen(name));
    if (length < 4 || name[length - 4] != '.') return;
    for (int32_t i = 1; i < 4; ++i)
        if ((name[length - 4 + i] | 0x20) != ".bmp"[i]) return;
    reset_temp(file + length - 4);
    append_temp(".csv");
}

void save_test_strip() {
    compose_strips();
    int32_t top = temp_top();
    append_temp(string_text(app.working_dir));
    append_temp("NS-Prüfstreifen.bmp");
    int32_t file = ask_save_file_name("Bitte Dateinamen zum Speichern eingeben", temp_text(top),
                                      "Image (*.BMP)||Messwerte CSV (*.csv)|*.csv", 0);
    if (temp_text(file)[0] != '\0' && chosen_pattern_index() == 1) {
        end_in_csv(file);
        save_series_csv(file);
        reset_temp(top);
        return;
    }
    int32_t saved = save_image_bmp(IMAGE_STRIP_COMPOSITE, temp_text(file));
    reset_temp(top);
    if (saved == 0) show_message("Fehler !", "Prüfstreifen wurde nicht gespeichert", 0);
    else show_message("Erfolg !", "Prüfstreifen wurde gespeichert", 0);
}
