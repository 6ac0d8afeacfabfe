#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_dialogs.h"

namespace platform::qt {
namespace {

struct ButtonSet {
    uint32_t flag;
    QMessageBox::StandardButton buttons[3];   // in the order the flags count them
};

const ButtonSet BUTTON_SETS[] = {
    {MESSAGE_OK, {QMessageBox::Ok}},
    {MESSAGE_OK_CANCEL, {QMessageBox::Ok, QMessageBox::Cancel}},
    {MESSAGE_ABORT_RETRY_IGNORE, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}},
    {MESSAGE_YES_NO_CANCEL, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {MESSAGE_YES_NO, {QMessageBox::Yes, QMessageBox::No}},
    {MESSAGE_RETRY_CANCEL, {QMessageBox::Retry, QMessageBox::Cancel}},
};

int32_t answer_of(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return ANSWER_OK;
    case QMessageBox::Cancel: return ANSWER_CANCEL;
    case QMessageBox::Abort: return ANSWER_ABORT;
    case QMessageBox::Retry: return ANSWER_RETRY;
    case QMessageBox::Ignore: return ANSWER_IGNORE;
    case QMessageBox::Yes: return ANSWER_YES;
    case QMessageBox::No: return ANSWER_NO;
    default: return 0;
    }
}

QMessageBox::Icon icon_of(uint32_t flags) {
    switch (flags & MESSAGE_ICON_MASK) {
    case MESSAGE_ICON_ERROR: return QMessageBox::Critical;
    case MESSAGE_ICON_QUESTION: return QMessageBox::Question;
    case MESSAGE_ICON_WARNING: return QMessageBox::Warning;
    case MESSAGE_ICON_INFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

const ButtonSet& buttons_of(uint32_t flags) {
    for (const ButtonSet& set : BUTTON_SETS)
        if (set.flag == (flags & MESSAGE_BUTTONS_MASK)) return set;
    return BUTTON_SETS[0];
}

QString text_of(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

int32_t QtDialogs::message_box(const std::string& title, const std::string& text, uint32_t flags, void* owner) {
    application();
    QMessageBox box(icon_of(flags), text_of(title), text_of(text), QMessageBox::NoButton, static_cast<QWidget*>(owner));
    const ButtonSet& set = buttons_of(flags);
    const size_t default_index = (flags & MESSAGE_DEFAULT_MASK) >> 8;
    for (size_t i = 0; i < 3 && set.buttons[i] != QMessageBox::NoButton; ++i) {
        QPushButton* button = box.addButton(set.buttons[i]);
        if (i == default_index) box.setDefaultButton(button);
    }
    box.exec();
    return answer_of(box.standardButton(box.clickedButton()));
}

}  // namespace platform::qt
