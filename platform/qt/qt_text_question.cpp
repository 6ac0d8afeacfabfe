#include "platform/qt/qt_text_question.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "platform/qt/qt_application.h"

namespace platform::qt {
namespace {

constexpr int OUTER_WIDTH = 300;
constexpr int OUTER_HEIGHT = 130;

QString text_of(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

TextQuestionDialog::TextQuestionDialog(const TextQuestion& question)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint) {
    setObjectName(OBJECT_NAME);
    setWindowTitle(text_of(question.title));
    setFont(control_font());

    prompt_ = new QLabel(text_of(question.prompt), this);
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(false);
    prompt_->setGeometry(10, 10, 280, 22);

    entry_ = new QLineEdit(text_of(question.default_text), this);
    entry_->setObjectName("entry");
    entry_->setGeometry(10, 32, 275, 21);
    if (question.hide_typing) entry_->setEchoMode(QLineEdit::Password);
    entry_->setCursorPosition(int(entry_->text().size()));
    entry_->deselect();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName("ok");
    ok_->setGeometry(110, 67, 80, 25);
    ok_->setDefault(true);   // Return anywhere in the dialog presses it
    connect(ok_, &QPushButton::clicked, this, [this] { on_ok_clicked(); });

    place_on_screen();
    // Owned, not parented: an owner that is disabled meanwhile must not disable the question.
    if (auto* owner = static_cast<QWidget*>(question.owner); owner && owner->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
    entry_->setFocus();
}

// The outer frame is 300 x 130 and its corner sits at the screen's centre
// less half that size; the inner size is what the frame leaves.
void TextQuestionDialog::place_on_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    create();   // the frame margins are known once the native window exists
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setFixedSize(OUTER_WIDTH - frame.left() - frame.right(), OUTER_HEIGHT - frame.top() - frame.bottom());
    move(area.x() + area.width() / 2 - OUTER_WIDTH / 2, area.y() + area.height() / 2 - OUTER_HEIGHT / 2);
}

// Showing a dialog focuses its entry as if by Tab, which selects the whole
// text; the default stays unselected with the caret after it.
void TextQuestionDialog::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible) return;
    entry_->deselect();
    entry_->setCursorPosition(int(entry_->text().size()));
}

void TextQuestionDialog::on_ok_clicked() { accept(); }

std::string TextQuestionDialog::answer() const { return entry_->text().toStdString(); }

std::string run_text_question(const TextQuestion& question) {
    application();
    TextQuestionDialog dialog(question);
    dialog.raise();
    dialog.activateWindow();
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.answer();
}

}  // namespace platform::qt
