// A preload library for the tests of the built program: it writes the title
// and text of every message box the program shows to the file named by
// WP_MESSAGE_LOG, one line each ("Title | Text", the text's line breaks
// written as \n), so a test can tell one message from another. (Qt's message box copies nothing to the clipboard
// on this platform, and its size says little about its text.)
//
// It stands in for the message box's constructor, which the program takes
// from the Qt library, notes the texts and hands the call on.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

namespace {

// QMessageBox(Icon, const QString& title, const QString& text, StandardButtons, QWidget*, Qt::WindowFlags);
// the enum and the two flag sets travel as ints.
using MessageBoxConstructor = void (*)(void* self, int icon, const QString& title, const QString& text, int buttons,
                                       void* parent, int flags);
#define MESSAGE_BOX_CONSTRUCTOR _ZN11QMessageBoxC1ENS_4IconERK7QStringS3_6QFlagsINS_14StandardButtonEEP7QWidgetS4_IN2Qt10WindowTypeEE
#define NAME_OF(symbol) NAME_TEXT(symbol)
#define NAME_TEXT(symbol) #symbol

void note_message(const QString& title, const QString& text) {
    const char* path = getenv("WP_MESSAGE_LOG");
    if (!path) return;
    QString flat = text;
    flat.replace(u'\n', QStringLiteral("\\n"));
    const QByteArray line = (title + QStringLiteral(" | ") + flat + u'\n').toUtf8();
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    (void)!write(fd, line.constData(), size_t(line.size()));
    close(fd);
}

}  // namespace

extern "C" void MESSAGE_BOX_CONSTRUCTOR(void* self, int icon, const QString& title, const QString& text, int buttons,
                                        void* parent, int flags) {
    static const auto real = reinterpret_cast<MessageBoxConstructor>(dlsym(RTLD_NEXT, NAME_OF(MESSAGE_BOX_CONSTRUCTOR)));
    note_message(title, text);
    real(self, icon, title, text, buttons, parent, flags);
}
