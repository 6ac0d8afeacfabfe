// The toolkit's own dialogs speak German like the rest of the program,
// whatever the desktop's language: Qt's German translations are loaded and
// German is the default locale. With WP_SCREENSHOT_DIR set, each dialog is
// also saved as a PNG for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "gui_test_support.h"
#include "platform/qt/qt_application.h"
#include "runtime/graphics/printer.h"

namespace {

using GermanDialogs = GuiTest;

// Runs look on the dialog once it is up, saves its picture when asked, then closes it.
void when_modal(const char* picture, std::function<void(QWidget*)> look) {
    // The zero-delay timer fires only once an event loop runs, which here is the modal dialog's
    // own loop started by the call after when_modal, so when_modal must be called first. By then
    // the dialog is the active modal widget.
    QTimer::singleShot(0, [picture, look] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Without WP_SCREENSHOT_DIR nothing is written. With it, the picture lands in that folder,
        // named after the picture argument with ".png" appended.
        if (const char* folder = std::getenv("WP_SCREENSHOT_DIR"))
            dialog->grab().save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(picture) + ".png");
        look(dialog);
        // Rejecting ends the dialog's loop, so the blocking call under test returns and the test's
        // checks can run. The cast takes for granted that the active modal widget is a QDialog.
        static_cast<QDialog*>(dialog)->reject();
    });
}

QStringList button_texts(QWidget* dialog) {
    QStringList texts;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty()) texts << button->text().remove('&');
    return texts;
}

QStringList label_texts(QWidget* dialog) {
    QStringList texts;
    // Unlike button_texts, every label is taken, hidden or empty ones too; only the '&' markers
    // are removed.
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text().remove('&');
    return texts;
}

TEST_F(GermanDialogs, TheTranslatorAndTheLocaleAreGerman) {
    // Creating the application first is what the checks below rely on for the German translator
    // and the German default locale.
    platform::qt::application();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
    // German writes a comma as the decimal separator: 1.5 with one decimal comes out as "1,5", not
    // "1.5".
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
}

TEST_F(GermanDialogs, MessageBoxButtons) {
    open_window();
    QStringList buttons;
    // The lambda runs inside show_message's modal loop and fills buttons by reference. The checks
    // below run only after that loop has ended; each failure message lists every text found,
    // joined with '|'.
    when_modal("message-box", [&](QWidget* dialog) { buttons = button_texts(dialog); });
    show_message("Meldung", "Weiter?", MESSAGE_YES_NO_CANCEL);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Ja"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Nein"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join('|').toStdString();
}

TEST_F(GermanDialogs, SaveDialog) {
    open_window();
    QStringList buttons, labels;
    when_modal("save-dialog", [&](QWidget* dialog) {
        buttons = button_texts(dialog);
        labels = label_texts(dialog);
    });
    // The proposed name holds a non-ASCII letter. The dialog is rejected, so only its button and
    // label texts are checked, not the returned name.
    ask_save_file_name("Bitte Dateinamen zum Speichern eingeben", "/tmp/NS-Prüfstreifen.bmp", "Image (*.BMP)", 0);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Speichern"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Dateiname:"))) << labels.join('|').toStdString();
}

TEST_F(GermanDialogs, PrintDialog) {
    open_window();
    QStringList buttons;
    QString title;
    when_modal("print-dialog", [&](QWidget* dialog) {
        buttons = button_texts(dialog);
        title = dialog->windowTitle();
    });
    // when_modal rejects the print dialog, so ask_printer is expected to give 0.
    EXPECT_EQ(ask_printer(), 0);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Drucken"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join('|').toStdString();
    EXPECT_EQ(title, QStringLiteral("Drucken"));
}

}  // namespace
