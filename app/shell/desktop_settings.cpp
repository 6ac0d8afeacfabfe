// What the desktop says where the user chose nothing: the language from the
// variables Qt reads, the norm from the region of the telephone category.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/shell/settings.h"

namespace {

const char* non_empty(const char* text) { return text && *text ? text : nullptr; }

const char* first_set(const char* a, const char* b, const char* c, const char* d = nullptr) {
    for (const char* text : {a, b, c, d})
        if (non_empty(text)) return text;
    return nullptr;
}

// The territory of a locale name, "language_TERRITORY.codeset@modifier"; "" without one.
std::string territory_of(const std::string& locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return "";
    const size_t end = locale.find_first_of(".@", underscore);
    return locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

}  // namespace

Language language_of_environment(const char* language, const char* lc_all, const char* lc_messages, const char* lang) {
    const char* chosen = first_set(language, lc_all, lc_messages, lang);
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

NormChoice norm_of_environment(const char* lc_all, const char* lc_telephone, const char* lang) {
    const char* chosen = first_set(lc_all, lc_telephone, lang);
    const std::string territory = territory_of(chosen ? chosen : "");
    if (territory == "GB") return NORM_BRITISH;
    if (territory == "US" || territory == "CA") return NORM_AMERICAN;
    return NORM_GERMAN;
}

NormChoice desktop_norm() { return norm_of_environment(std::getenv("LC_ALL"), std::getenv("LC_TELEPHONE"), std::getenv("LANG")); }

Settings settings_in_force(Settings remembered) {
    if (!remembered.language_chosen) remembered.language = desktop_language();
    if (!remembered.norm_chosen) remembered.norm = desktop_norm();
    return remembered;
}
