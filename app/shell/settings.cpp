#include "app/shell/settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* LANGUAGE_CODES[] = {"de", "en"};
constexpr const char* NORM_CODES[] = {"de", "gb", "us"};
constexpr const char* CODING_CODES[] = {"usual", "swedish", "nz"};
constexpr size_t MAX_SETTINGS_BYTES = 4096;   // a settings file is a few lines; more is not ours

template <size_t N>
int32_t index_of(const char* const (&codes)[N], const std::string& value) {
    for (size_t i = 0; i < N; ++i)
        if (value == codes[i]) return int32_t(i);
    return -1;
}

// One "key=value" line (or option without its "--"); false when the key or value is unknown.
bool apply_line(const std::string& line, Settings* settings) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "language") {
        const int32_t i = index_of(LANGUAGE_CODES, value);
        if (i < 0) return false;
        settings->language = Language(i);
        settings->language_chosen = true;
    } else if (key == "norm") {
        const int32_t i = index_of(NORM_CODES, value);
        if (i < 0) return false;
        settings->norm = NormChoice(i);
    } else if (key == "coding") {
        const int32_t i = index_of(CODING_CODES, value);
        if (i < 0) return false;
        settings->coding = DigitCoding(i);
    } else {
        return false;
    }
    return true;
}

const char* non_empty(const char* text) { return text && *text ? text : nullptr; }

}  // namespace

Settings parse_settings(const std::string& text) {
    Settings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        apply_line(line, &settings);
    }
    return settings;
}

std::string settings_text(const Settings& settings) {
    std::string text = "# Wählprobe: language, norm and digit coding\n";
    if (settings.language_chosen) text += std::string("language=") + LANGUAGE_CODES[settings.language] + "\n";
    text += std::string("norm=") + NORM_CODES[settings.norm] + "\n";
    text += std::string("coding=") + CODING_CODES[settings.coding] + "\n";
    return text;
}

std::string settings_path() {
    if (const char* config = non_empty(std::getenv("XDG_CONFIG_HOME")); config && config[0] == '/')
        return std::string(config) + "/waehlprobe/settings";
    if (const char* home = non_empty(std::getenv("HOME"))) return std::string(home) + "/.config/waehlprobe/settings";
    return "";
}

Settings read_settings() {
    const std::string path = settings_path();
    if (path.empty()) return {};
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string text(MAX_SETTINGS_BYTES + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.gcount() > std::streamsize(MAX_SETTINGS_BYTES)) return {};
    text.resize(size_t(file.gcount()));
    if (text.find('\0') != std::string::npos) return {};
    return parse_settings(text);
}

// The folder is made with its parents; the file is written under a temporary
// name and renamed, so a crash never leaves half a file.
bool write_settings(const Settings& settings) {
    const std::string path = settings_path();
    if (path.empty()) return false;
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file << settings_text(settings);
        file.flush();
        if (!file) {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

Language language_of_environment(const char* language, const char* lc_all, const char* lc_messages, const char* lang) {
    const char* chosen = non_empty(language);
    if (!chosen) chosen = non_empty(lc_all);
    if (!chosen) chosen = non_empty(lc_messages);
    if (!chosen) chosen = non_empty(lang);
    if (!chosen) return LANGUAGE_GERMAN;
    const std::string value(chosen);
    if (value == "C" || value.rfind("C.", 0) == 0 || value == "POSIX") return LANGUAGE_GERMAN;
    // The first of a LANGUAGE list ("de:en") counts; "de", "de_DE", "de-AT", "de.UTF-8", "de@euro".
    if (value.rfind("de", 0) == 0 && (value.size() == 2 || std::strchr("_-.@:", value[2]))) return LANGUAGE_GERMAN;
    return LANGUAGE_ENGLISH;
}

Language desktop_language() {
    return language_of_environment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

bool apply_option(const char* option, Settings* settings) {
    if (!option || std::strncmp(option, "--", 2) != 0) return false;
    return apply_line(option + 2, settings);
}

const char* norm_code(NormChoice norm) { return NORM_CODES[norm]; }
const char* coding_code(DigitCoding coding) { return CODING_CODES[coding]; }
