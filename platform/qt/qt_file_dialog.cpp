#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_dialogs.h"

namespace platform::qt {
namespace {

QString text_of(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Qt reads a filter's patterns from the parentheses at its end: "Bitmap
// (*.bmp)". A description that already ends in parentheses loses them, so
// the patterns shown are always the ones that apply; without patterns of
// its own, the description's are taken, else every file.
QString name_filter(const FileFilter& filter) {
    QString description = text_of(filter.description).trimmed();
    const bool has_patterns = !text_of(filter.pattern).trimmed().isEmpty();
    if (!has_patterns && description.endsWith(u')') && description.contains(u'(')) return description;
    if (description.endsWith(u')')) {
        qsizetype open = description.lastIndexOf(u'(');
        if (open >= 0) description = description.left(open).trimmed();
    }
    QString patterns = text_of(filter.pattern).replace(u';', u' ').simplified();
    if (patterns.isEmpty()) patterns = QStringLiteral("*");
    return description + QStringLiteral(" (") + patterns + u')';
}

QFileDialog::FileMode mode_of(FileChoice choice) {
    if (choice == FileChoice::OPEN_SEVERAL) return QFileDialog::ExistingFiles;
    if (choice == FileChoice::OPEN) return QFileDialog::ExistingFile;
    return QFileDialog::AnyFile;
}

// In a save dialog, choosing another file type gives the typed name that
// type's extension (its first pattern's), so the name fits the type saved.
void follow_chosen_type(QFileDialog& dialog) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        static const QRegularExpression first_extension(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)"));
        const QRegularExpressionMatch match = first_extension.match(filter);
        const QStringList typed = dialog.selectedFiles();
        if (!match.hasMatch() || typed.isEmpty()) return;
        const QFileInfo name(typed.front());
        if (name.fileName().isEmpty() || name.isDir()) return;
        dialog.selectFile(name.completeBaseName() + u'.' + match.captured(1).toLower());
    });
}

}  // namespace

FileAnswer QtDialogs::ask_file(const FileQuestion& question) {
    application();
    QFileDialog dialog(static_cast<QWidget*>(question.owner), text_of(question.title), text_of(question.folder));
    dialog.setAcceptMode(question.choice == FileChoice::SAVE ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode_of(question.choice));
    // An existing file of the chosen name is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileFilter& filter : question.filters) filters << name_filter(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        qsizetype shown = question.filter_index >= 0 && question.filter_index < filters.size() ? question.filter_index : 0;
        dialog.selectNameFilter(filters[shown]);
    }
    if (!question.name.empty()) dialog.selectFile(text_of(question.name));
    if (question.choice == FileChoice::SAVE && filters.size() > 1) follow_chosen_type(dialog);

    FileAnswer answer;
    if (dialog.exec() != QDialog::Accepted) return answer;
    for (const QString& path : dialog.selectedFiles()) answer.paths.push_back(path.toStdString());
    answer.filter_index = int32_t(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

}  // namespace platform::qt
