// The real (Qt) text question, message box and file dialog, driven by key
// presses and clicks while they wait in their own event loops.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "gui_test_support.h"

namespace {

using QtDialogTest = GuiTest;

// Runs act on the dialog once it is up and waiting.
void when_modal(std::function<void(QWidget*)> act) {
    // The timer fires inside the dialog's own event loop, so when_modal has to be called before
    // the call that opens the question.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// Finds the answer field by its object name "entry"; the result is null if there is none.
QLineEdit* entry_of(QWidget* dialog) { return dialog->findChild<QLineEdit*>("entry"); }

TEST_F(QtDialogTest, ReturnAnswersWithTheDefaultAndEscapeCancels) {
    open_window();
    when_modal([](QWidget* dialog) { QTest::keyClick(entry_of(dialog), Qt::Key_Return); });
    // The answer comes back as a position that text_at reads. Return accepts the default "1" as it
    // stands.
    EXPECT_EQ(text_at(ask_text("Vorsicht !", "1ms ist Norm", "1", 0)), "1");
    when_modal([](QWidget* dialog) { QTest::keyClick(entry_of(dialog), Qt::Key_Escape); });
    // Escape cancels, and a cancelled question gives an empty answer, not the default.
    EXPECT_EQ(text_at(ask_text("Vorsicht !", "1ms ist Norm", "1", 0)), "");
    // Once the question is closed, the owner window is enabled again.
    EXPECT_TRUE(window(0)->isEnabled()) << "the owner takes input again";
}

TEST_F(QtDialogTest, TypingGoesAfterTheDefaultAndTheWindowIsLaidOutAsAsked) {
    QRect outer, entry_box, ok_box;
    QString prompt;
    bool hidden = false;
    when_modal([&](QWidget* dialog) {
        outer = dialog->frameGeometry();
        entry_box = entry_of(dialog)->geometry();
        ok_box = dialog->findChild<QPushButton*>("ok")->geometry();
        hidden = entry_of(dialog)->echoMode() == QLineEdit::Password;
        // Typing "0" must give "10": the caret starts after the default text, not before it, and
        // the typing does not replace it.
        QTest::keyClicks(entry_of(dialog), "0");
        dialog->findChild<QPushButton*>("ok")->click();
    });
    EXPECT_EQ(text_at(ask_text("Frage", "Wert?", "1", ASK_HIDE_TYPING)), "10") << "the caret sat after the default";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame is 300 x 130, centred on the primary screen. Example for a 1920 x 1080 screen:
    // left 960 - 150 = 810, top 540 - 65 = 475.
    EXPECT_EQ(outer, QRect(screen.width() / 2 - 150, screen.height() / 2 - 65, 300, 130));
    // The entry and OK geometries are relative to the dialog, not to the screen.
    EXPECT_EQ(entry_box, QRect(10, 32, 275, 21));
    EXPECT_EQ(ok_box, QRect(110, 67, 80, 25));
    // ASK_HIDE_TYPING shows up as the entry's Password echo mode.
    EXPECT_TRUE(hidden);
}

// Questions asked before the main window exists (the port choice) have no
// owner, and each closes the program's only window; the ones after them
// must still wait for their answer.
TEST_F(QtDialogTest, QuestionsBeforeAnyWindowKeepTheProgramRunning) {
    // No window is opened, so both questions have no owner. The second one still has to block
    // until it is answered, after the first has closed.
    for (const char* typed : {"3", "5"}) {
        when_modal([typed](QWidget* dialog) {
            QTest::keyClicks(entry_of(dialog), typed);
            QTest::keyClick(entry_of(dialog), Qt::Key_Return);
        });
        // The default is empty, so the answer is exactly the typed digit.
        EXPECT_EQ(text_at(ask_text("COM Port auswählen:", "COM3, COM5", "", 0)), typed);
    }
    // Return goes to the message box itself, which takes it for its default button.
    when_modal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    // Flags 0 give a box whose only answer is ANSWER_OK.
    EXPECT_EQ(show_message("COM Port Information", "Keinen COM Port gefunden !", 0), ANSWER_OK);
}

TEST_F(QtDialogTest, ClosingTheQuestionGivesEmpty) {
    // Closing the window ends the question the same way Escape does, with an empty answer rather
    // than the default "abc".
    when_modal([](QWidget* dialog) { dialog->close(); });
    EXPECT_EQ(text_at(ask_text("t", "p", "abc", 0)), "");
}

TEST_F(QtDialogTest, MessageBoxAnswersThePressedButton) {
    open_window();
    QString title, text;
    when_modal([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        // The title and text are read before the click. Clicking No must come back as ANSWER_NO.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(show_message("Frage", "Weiter?", MESSAGE_YES_NO_CANCEL), ANSWER_NO);
    EXPECT_EQ(title, QStringLiteral("Frage"));
    EXPECT_EQ(text, QStringLiteral("Weiter?"));
    when_modal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    EXPECT_EQ(show_message("Meldung", "Das Programm ist schon gestartet !", MESSAGE_OK), ANSWER_OK);
}

TEST_F(QtDialogTest, SaveDialogOpensInTheFolderWithTheNameAndFilters) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name holds a non-ASCII letter, so the path has to go through the dialog and back
    // unchanged.
    const std::string default_file = folder.path().toStdString() + "/NS-Prüfstreifen.bmp";
    QStringList filters;
    QString shown_folder;
    when_modal([&](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(chooser, nullptr);
        filters = chooser->nameFilters();
        shown_folder = chooser->directory().absolutePath();
        // Accepting without editing keeps the proposed name, so the result must be the full
        // default path.
        static_cast<QDialog*>(chooser)->accept();
    });
    const int32_t chosen = ask_save_file_name("Bitte Dateinamen zum Speichern eingeben", default_file.c_str(), "Image (*.BMP)", 0);
    EXPECT_EQ(text_at(chosen), default_file);
    // A filter string without '|' is taken whole as one name filter.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Image (*.BMP)")}) << "the description's own patterns";
    EXPECT_EQ(shown_folder, QDir(folder.path()).absolutePath());

    when_modal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    // The second call uses description|pattern pairs and index 1. The dialog is rejected, which
    // gives an empty answer.
    EXPECT_EQ(text_at(ask_save_file_name("t", default_file.c_str(), "Bitmap|*.bmp|Alle|*", 1)), "");
}

// Choosing a file that exists replaces it without a question.
TEST_F(QtDialogTest, SaveDialogTakesAnExistingFileWithoutAsking) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string existing = folder.path().toStdString() + "/NS-Prüfstreifen.bmp";
    QFile file(QString::fromStdString(existing));
    // An empty file is enough for the name to exist on disk.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    bool asked = false;
    when_modal([&asked](QWidget* dialog) {
        // A question would come up as a second window: note it, then close
        // both, so that the test fails instead of waiting.
        auto* watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, [&asked, dialog] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    asked = true;
                    box->done(QMessageBox::No);
                    return;
                }
            // Once a question has been closed, the save dialog is rejected too, so
            // ask_save_file_name returns and the test can fail instead of waiting.
            if (asked) static_cast<QDialog*>(dialog)->reject();
        });
        // The watch checks every 10 ms for a visible message box.
        watch->start(10);
        // The dialog is accepted at once; the watch only acts if a question comes up over it.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(text_at(ask_save_file_name("t", existing.c_str(), "Image (*.BMP)", 0)), existing);
    EXPECT_FALSE(asked);
}

// Choosing the second file type gives the proposed name that type's
// extension, and the answer tells which type was chosen.
TEST_F(QtDialogTest, ChoosingAnotherFileTypeChangesTheNamesExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string stem = folder.path().toStdString() + "/NS-Prüfstreifen";
    QString typed;
    when_modal([&](QWidget* dialog) {
        // "fileTypeCombo" and "fileNameEdit" are object names inside Qt's widget-based
        // QFileDialog. The ASSERT returns from the lambda only if the combo box is not there.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice,
        // so it is emitted here by hand.
        Q_EMIT types->activated(1);   // as a choice made with the mouse
        typed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        static_cast<QDialog*>(dialog)->accept();
    });
    // The proposed name ends in .bmp. Choosing type 1 is expected to turn it into .csv, both in
    // the name field and in the answer.
    const int32_t chosen = ask_save_file_name("t", (stem + ".bmp").c_str(), "Image (*.BMP)||Messwerte CSV (*.csv)|*.csv", 0);
    EXPECT_EQ(typed, QStringLiteral("NS-Prüfstreifen.csv"));
    EXPECT_EQ(text_at(chosen), stem + ".csv");
    // This reports the chosen file type as index 1.
    EXPECT_EQ(chosen_pattern_index(), 1);
}

}  // namespace
