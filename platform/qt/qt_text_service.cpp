#include "platform/qt/qt_text_service.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <memory>

namespace platform {
namespace {

// QFont matching, metrics and QPainter text need a QGuiApplication. The
// window library makes a QApplication when it starts; whoever comes first
// makes it, and it stays until the process ends.
void ensure_application() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "waehlprobe";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

QString text_of(const char* text) { return QString::fromUtf8(text ? text : ""); }

int32_t cell_height(const QFont& font) {
    QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// A positive request height means the cell height: find the em size whose
// cell comes closest to it.
void set_height(QFont& font, int32_t height) {
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        font.setPixelSize(height);
        int32_t cell = cell_height(font);
        if (cell > 0) font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
    } else {
        font.setPixelSize(drawing_default_font().pixel_size);
    }
}

std::unique_ptr<TextFont> make_font(const FontRequest& request) {
    auto made = std::make_unique<TextFont>();
    QFont& font = made->font;
    font.setFamily(text_of(request.face));
    set_height(font, request.height);
    font.setWeight(QFont::Weight(std::clamp(request.weight > 0 ? request.weight : TEXT_WEIGHT_NORMAL, 1, 1000)));
    font.setItalic(request.style & TEXT_STYLE_ITALIC);
    font.setUnderline(request.style & TEXT_STYLE_UNDERLINE);
    font.setStrikeOut(request.style & TEXT_STYLE_STRIKEOUT);
    QFont::StyleStrategy quality = (request.style & TEXT_STYLE_PROOF_QUALITY) ? QFont::PreferQuality : QFont::PreferDefault;
    font.setStyleStrategy(QFont::StyleStrategy(quality | QFont::PreferAntialias));
    return made;
}

class QtTextService final : public TextService {
public:
    TextFont* create_font(const FontRequest& request) override {
        ensure_application();
        return make_font(request).release();
    }

    void destroy_font(TextFont* font) override { delete font; }

    TextFont* system_font() override {
        if (!system_font_) {
            ensure_application();
            FontChoice choice = drawing_default_font();
            system_font_ = make_font({choice.face, -choice.pixel_size, choice.weight, 0});
        }
        return system_font_.get();
    }

    bool font_is_italic(const TextFont* font) override { return font && font->font.italic(); }

    TextExtent measure_text(const TextFont* font, const char* text) override {
        ensure_application();
        const QFont& qfont = qt::qfont_of(font);
        QFontMetrics metrics(qfont);
        return {int32_t(metrics.horizontalAdvance(text_of(text))), metrics.ascent() + metrics.descent()};
    }

    bool render_text(const TextFont* font, const char* text, int32_t x, int32_t y, int32_t angle,
                     const TextTarget& target) override {
        if (!target.pixels || target.width <= 0 || target.height <= 0 || target.stride < target.width * 3) return false;
        ensure_application();
        QImage image(target.pixels, target.width, target.height, target.stride, QImage::Format_BGR888);
        QPainter painter(&image);
        if (!painter.isActive()) return false;
        const QFont& qfont = qt::qfont_of(font);
        QFontMetrics metrics(qfont);
        QString string = text_of(text);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(x, y);
        if (angle % 360 != 0) painter.rotate(-double(angle % 360));
        painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(string), metrics.ascent() + metrics.descent()), Qt::black);
        painter.setPen(Qt::white);
        painter.setFont(qfont);
        painter.drawText(QPointF(0, metrics.ascent()), string);
        return painter.end();
    }

private:
    std::unique_ptr<TextFont> system_font_;
};

TextService* g_installed = nullptr;

}  // namespace

namespace qt {

TextService& qt_text_service() {
    // Never destroyed: its fonts must not outlive the application object
    // they were made under, which stays until the process ends.
    static QtTextService* service = new QtTextService;
    return *service;
}

const QFont& qfont_of(const TextFont* font) {
    return font ? font->font : qt_text_service().system_font()->font;
}

}  // namespace qt

void install_text_service(TextService* service) { g_installed = service; }

TextService& text_service() { return g_installed ? *g_installed : qt::qt_text_service(); }

// Liberation Sans (fonts-liberation2) is metric-compatible with the faces the
// layout was made for. Bold at 14 pixels has a 16-pixel cell (ascent 13,
// descent 3): the strip's labels fit their 50-pixel bands and the longest
// note ends inside a 1400-pixel strip. 11 pixels is 8 points at 96 dpi.
FontChoice drawing_default_font() { return {"Liberation Sans", 14, TEXT_WEIGHT_BOLD}; }
FontChoice control_default_font() { return {"Liberation Sans", 11, TEXT_WEIGHT_NORMAL}; }

}  // namespace platform
