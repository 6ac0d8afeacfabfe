// What the series' and the session's CSV files and the strips' picture
// share: the fields of a CSV line, the extension of a typed name, and the
// message after saving.
#include "app/report/save_files.h"

#include <cstring>
#include <strings.h>

#include "app/report/report.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/gui/gui.h"
#include "app/shell/language.h"

// German spreadsheets split at semicolons and read decimal commas, English
// ones split at commas and read decimal points.
void csv_separator() { append_temp(english() ? "," : ";"); }

void csv_number(int32_t value) {
    csv_separator();
    if (value != NOT_MEASURED) int_to_text(value);
}

// Quoted when it holds a separator (ours or a comma), a quote or a line
// break: copied out and written back quoted, quotes doubled.
void csv_text(int32_t start) {
    bool quote = false;
    for (const char* c = temp_text(start); *c; ++c)
        quote = quote || *c == ';' || *c == ',' || *c == '\t' || *c == '"' || *c == '\n' || *c == '\r';
    if (!quote) return;
    StringVar text = nullptr;
    make_string(&text, temp_text(start));
    reset_temp(start);
    append_temp("\"");
    for (const char* c = string_text(text); *c; ++c) {
        const char one[3] = {*c, *c == '"' ? '"' : '\0', '\0'};
        append_temp(one);
    }
    append_temp("\"");
    free_string(&text);
}

void csv_decimal(int32_t value, int32_t divisor) {
    csv_separator();
    csv_text(decimal_text(value, divisor));
}

void csv_verdict(int32_t faults) {
    csv_separator();
    csv_text(digit_verdict(faults));
}

// Whether the digit's frequency and share mean something (a spreadsheet's
// filter keeps the others apart), and the norm that judged it.
void csv_judgement(int32_t faults, int32_t frequency_centi_hz) {
    csv_separator();
    append_temp(timing_judged(faults, frequency_centi_hz) ? Text::tr("ja") : Text::tr("nein"));
    csv_separator();
    csv_text(append_temp(chosen_norm().name));
}

void add_missing_extension(int32_t file, const char* extension) {
    const char* name = temp_text(file);
    if (name[0] == '\0') return;   // cancelled
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    if (*base == '\0') return;   // a folder: the save fails as it is
    const char* dot = std::strrchr(base, '.');
    if (dot == nullptr || dot == base) append_temp(extension);
}

void replace_extension(int32_t file, const char* from, const char* to) {
    const char* name = temp_text(file);
    const size_t length = std::strlen(name), ending = std::strlen(from);
    if (length <= ending || strcasecmp(name + length - ending, from) != 0) return;
    reset_temp(file + int32_t(length - ending));
    append_temp(to);
}

// "Erfolg !" or "Fehler !", the message, the file on a line of its own and
// after a failure the advice (none for a cancelled dialog, which names no file).
void tell_saved(int32_t saved, const char* done, const char* failed, const char* file) {
    const int32_t start = append_temp(saved != 0 ? done : failed);
    if (file && file[0] != '\0') {
        append_temp("\n");
        append_temp(file);
        if (saved == 0) {
            append_temp("\n\n");
            append_temp(save_failure_advice(last_save_failure()));
        }
    }
    show_message(saved != 0 ? Text::tr("Erfolg !") : Text::tr("Fehler !"), temp_text(start), 0);
    reset_temp(start);
}
