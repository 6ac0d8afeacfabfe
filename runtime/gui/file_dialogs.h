// Inside the file dialogs: how the runtime's arguments become the platform's
// question. Patterns are "description|pattern|..."; a default file is split
// at its last "/" into the folder and a proposed name, which is dropped when
// file names may not hold it.
#pragma once
#include "platform/dialogs.h"

std::vector<platform::FileFilter> parse_file_patterns(const char* patterns);
void split_default_file(const char* default_file, std::string* folder, std::string* name);
