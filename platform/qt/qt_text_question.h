// The one-line text question as a Qt dialog: 300 x 130 pixels outside,
// centred on the screen, a prompt, an entry holding the default text with
// the caret after it, and a default "OK" button. Return answers, Escape and
// the close box cancel.
#pragma once
#include <QDialog>

#include "platform/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::qt {

class TextQuestionDialog final : public QDialog {
public:
    explicit TextQuestionDialog(const TextQuestion& question);
    std::string answer() const;   // the entry's whole text
    void setVisible(bool visible) override;

    static constexpr const char* OBJECT_NAME = "text_question";

private:
    void place_on_screen();
    void on_ok_clicked();

    QLabel* prompt_;
    QLineEdit* entry_;
    QPushButton* ok_;
};

std::string run_text_question(const TextQuestion& question);   // "" when cancelled or closed

}  // namespace platform::qt
