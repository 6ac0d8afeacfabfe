// The Qt text service: fonts are QFonts matched by fontconfig, texts are
// measured with QFontMetrics and rendered by QPainter into a 24-bit QImage
// that wraps the caller's buffer. Other Qt code (printing) reaches the QFont
// of a platform font here.
#pragma once
#include <QFont>

#include "platform/text_service.h"

namespace platform {

struct TextFont {
    QFont font;
};

namespace qt {

TextService& qt_text_service();               // the process's one Qt text service
const QFont& qfont_of(const TextFont* font);  // the QFont behind a platform font (the drawing default for null)

}  // namespace qt
}  // namespace platform
