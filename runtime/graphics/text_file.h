// Text files: a text saved by the BMP writer's rules. The file is created
// (replacing an existing regular file), written and closed; when a write
// falls short or the close fails, the file is deleted. Results: 1 or 0;
// after a 0, last_save_failure() (bmp_writer.h) tells why.
#pragma once
#include <cstdint>

int32_t save_text_file(const char* file_name, const char* text);   // the text's bytes without its NUL; 1 or 0
