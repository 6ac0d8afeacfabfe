// The program's texts in the language it speaks. German texts are written
// in the code as they stand and are the source texts of the translation;
// English comes from the translation compiled into the program (Qt Linguist,
// context "Text"). A translated text is looked up once and kept, so the
// measurement pass finds it without translating or allocating.
#pragma once
#include "app/shell/settings.h"

// Marks a German text in a table for the translation; Text::tr translates it where it is used.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

struct Text {
    // The text in the program's language; German unchanged. The pointer stays valid until the language changes.
    static const char* tr(const char* german);
};

void set_program_language(Language language);   // the program's texts and the toolkit's own dialogs
void set_program_texts(Language language);      // the program's texts alone, without the toolkit (the command line's answers)
void end_program_language();                    // forgets the translation (at shut-down)
Language program_language();
inline bool english() { return program_language() == LANGUAGE_ENGLISH; }
