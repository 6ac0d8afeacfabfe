// Saving files: the fields of a CSV line (UTF-8, semicolons, decimal
// commas), the file asked for with its extension, and the message after
// saving. Each CSV field is appended to the temporary area after a ";".
#pragma once
#include <cstdint>

// The separator is ";" in German and "," in English (with a decimal point).
void csv_separator();                               // the separator alone
void csv_number(int32_t value);                     // ";" and the number; ";" alone for NOT_MEASURED
void csv_text(int32_t start);                       // the text at start, quoted in place when it needs it
void csv_decimal(int32_t value, int32_t divisor);   // ";" and value / divisor with a decimal comma, quoted
void csv_verdict(int32_t faults);                   // ";" and the digit's verdict words
void csv_judgement(int32_t faults, int32_t frequency_centi_hz);   // ";ja" or ";nein": its timing was judged; then ";" and the norm
void add_missing_extension(int32_t file, const char* extension);   // a name (the last temporary text) without one gets this
void replace_extension(int32_t file, const char* from, const char* to);   // a name ending in from (any case) ends in to
// The message after saving, naming the file; after a failure, why and what to do.
void tell_saved(int32_t saved, const char* done, const char* failed, const char* file);
const char* save_failure_advice(int32_t failure);   // for a SAVE_FAILED_*: what went wrong and what to do, in the program's language
// Asks for a file to save: the chosen type's extension (of extensions, one
// per pattern) on the name, a question before replacing a file ("Nein" asks
// again). Returns where the name stands in the temporary area; "" when cancelled.
int32_t ask_file_to_save(const char* default_file, const char* patterns, const char* const* extensions, int32_t types);
