#include "app/shell/language.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "app/shell/app_state.h"
#include "app/shell/translations.h"
#include "platform/translation.h"

// The English translation and the texts looked up so far, keyed by the
// German text's content (the same literal may stand at several addresses).
struct TextBook {
    platform::TranslationPtr translation;
    std::unordered_map<std::string_view, std::string> texts;
};

// Looks a text up without translating or allocating: every text the
// translation holds was translated when the language was set. A text it
// does not hold stays German rather than vanish.
const char* Text::tr(const char* german) {
    if (!german || !app.text_book) return german;
    auto found = app.text_book->texts.find(german);
    return found != app.text_book->texts.end() ? found->second.c_str() : german;
}

void set_program_language(Language language) {
    platform::speak_toolkit_language(language == LANGUAGE_GERMAN);
    set_program_texts(language);
}

void set_program_texts(Language language) {
    end_program_language();
    app.settings.language = language;
    if (language == LANGUAGE_GERMAN) return;
    auto translation = platform::load_translation(TRANSLATION_EN.bytes, TRANSLATION_EN.size);
    if (!translation) return;   // texts stay German: better than none
    auto* book = new TextBook{std::move(translation), {}};
    book->texts.reserve(TRANSLATION_SOURCES_EN_COUNT);
    for (size_t i = 0; i < TRANSLATION_SOURCES_EN_COUNT; ++i) {
        std::string text = platform::translate(*book->translation, "Text", TRANSLATION_SOURCES_EN[i]);
        if (!text.empty()) book->texts.emplace(TRANSLATION_SOURCES_EN[i], std::move(text));
    }
    app.text_book = book;
}

void end_program_language() {
    delete app.text_book;
    app.text_book = nullptr;
}

Language program_language() { return app.text_book ? LANGUAGE_ENGLISH : LANGUAGE_GERMAN; }
