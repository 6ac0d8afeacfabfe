#include "app/measure/measure.h"
#include "app/report/report.h"
#include "app/report/save_files.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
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

// The dialog's second file type saves the measured values as CSV; a name
// gets the chosen type's extension.
void save_test_strip() {
    static const char* const EXTENSIONS[] = {".bmp", ".csv"};
    compose_strips();
    const int32_t top = temp_top();
    append_temp(string_text(app.working_dir));
    append_temp(Text::tr("NS-Prüfstreifen.bmp"));
    const int32_t file = ask_file_to_save(temp_text(top), Text::tr("Prüfstreifen als Bild – Image (*.BMP)||Messwerte CSV (*.csv)|*.csv"),
                                          EXTENSIONS, 2);
    if (temp_text(file)[0] != '\0' && chosen_pattern_index() == 1) {
        save_series_csv(file);
        reset_temp(top);
        return;
    }
    // The message names the file, on a line of its own below the message.
    StringVar name = nullptr;
    make_string(&name, temp_text(file));
    reset_temp(top);
    if (string_text(name)[0] != '\0' && !strips_kept_or_accepted(false)) {
        free_string(&name);
        return;
    }
    const int32_t saved = save_image_bmp(IMAGE_STRIP_COMPOSITE, string_text(name));
    if (saved != 0) app.series_unsaved = 0;
    tell_saved(saved, Text::tr("Prüfstreifen wurde gespeichert"), Text::tr("Prüfstreifen wurde nicht gespeichert"),
               string_text(name));
    free_string(&name);
}
