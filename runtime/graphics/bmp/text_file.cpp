#include "runtime/graphics/text_file.h"

#include <cstring>

#include "runtime/graphics/bmp/output_file.h"

int32_t save_text_file(const char* file_name, const char* text) {
    begin_save_attempt();
    if (!file_name || !*file_name || !text) return 0;
    OutputFile file(file_name);
    if (!file.opened()) return 0;
    if (!file.write(text, std::strlen(text))) return 0;   // the file goes with `file`
    return file.finish() ? 1 : 0;
}
