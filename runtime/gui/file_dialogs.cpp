#include "runtime/gui/file_dialogs.h"

#include <cstring>

#include "runtime/base/arrays.h"
#include "runtime/base/heap.h"
#include "runtime/gui/gui_internal.h"

namespace {

constexpr size_t MAX_NAME = 259;

// Keeps the paths after the first of a several-files choice for next_chosen_file_name.
void keep_further_paths(DialogLibrary* state, const std::vector<std::string>& paths) {
    heap_free(main_heap(), state->chosen_files);
    state->chosen_files = nullptr;
    state->chosen_size = state->chosen_next = 0;
    size_t size = 0;
    for (size_t i = 1; i < paths.size(); ++i) size += paths[i].size() + 1;
    if (size == 0 || size > size_t(INT32_MAX)) return;
    auto* buffer = static_cast<char*>(heap_alloc(main_heap(), size));
    if (!buffer) return;
    char* out = buffer;
    for (size_t i = 1; i < paths.size(); ++i) {
        std::memcpy(out, paths[i].c_str(), paths[i].size() + 1);
        out += paths[i].size() + 1;
    }
    state->chosen_files = buffer;
    state->chosen_size = int32_t(size);
}

int32_t ask_file(platform::FileChoice choice, const char* title, const char* default_file, const char* patterns,
                 int32_t pattern_index, int32_t position) {
    platform::FileQuestion question;
    question.choice = choice;
    question.title = title ? title : "";
    split_default_file(default_file, &question.folder, &question.name);
    question.filters = parse_file_patterns(patterns);
    question.filter_index = pattern_index;
    question.owner = reinterpret_cast<void*>(owner_window());
    disable_other_windows();
    const platform::FileAnswer answer = platform::dialogs().ask_file(question);
    restore_other_windows();
    DialogLibrary* state = dialog_library();
    if (answer.paths.empty() || !state) return text_result({}, position);
    state->chosen_pattern = answer.filter_index;
    keep_further_paths(state, answer.paths);
    return text_result(answer.paths.front(), position);
}

}  // namespace

std::vector<platform::FileFilter> parse_file_patterns(const char* patterns) {
    std::vector<platform::FileFilter> filters;
    if (!patterns || !*patterns) return filters;
    std::vector<std::string> parts;
    const char* start = patterns;
    for (const char* c = patterns;; ++c) {
        if (*c == '|' || *c == '\0') {
            parts.emplace_back(start, c);
            if (*c == '\0') break;
            start = c + 1;
        }
    }
    if (!parts.empty() && parts.back().empty() && parts.size() % 2 == 1) parts.pop_back();   // a closing "|"
    for (size_t i = 0; i < parts.size(); i += 2)
        filters.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string()});
    return filters;
}

void split_default_file(const char* default_file, std::string* folder, std::string* name) {
    const std::string file = default_file ? default_file : "";
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        folder->clear();
        *name = file;
    } else {
        *folder = slash == 0 ? "/" : file.substr(0, slash);
        *name = file.substr(slash + 1);
    }
    if (name->size() > MAX_NAME) name->resize(MAX_NAME);
    if (!valid_file_name(name->c_str())) name->clear();
}

int32_t ask_save_file_name(const char* title, const char* default_file, const char* patterns, int32_t pattern_index,
                           int32_t position) {
    return ask_file(platform::FileChoice::SAVE, title, default_file, patterns, pattern_index, position);
}

int32_t ask_open_file_name(const char* title, const char* default_file, const char* patterns, int32_t pattern_index,
                           int32_t flags, int32_t position) {
    const auto choice = (flags & OPEN_SEVERAL_FILES) ? platform::FileChoice::OPEN_SEVERAL : platform::FileChoice::OPEN;
    return ask_file(choice, title, default_file, patterns, pattern_index, position);
}

int32_t next_chosen_file_name(int32_t position) {
    DialogLibrary* state = dialog_library();
    if (!state || state->chosen_next >= state->chosen_size) return text_result({}, position);
    const char* path = state->chosen_files + state->chosen_next;
    state->chosen_next += int32_t(std::strlen(path)) + 1;
    return text_result(path, position);
}

int32_t chosen_pattern_index() {
    DialogLibrary* state = dialog_library();
    return state ? state->chosen_pattern : 0;
}
