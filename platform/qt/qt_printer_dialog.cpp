// The toolkit's print dialog, and the installed printer of the process.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_printer.h"

namespace platform::qt {

// One copy, pages 1 to 65535 on offer, owned by the window in front. The
// dialog lets the user pick a printer or a PDF file.
std::unique_ptr<QPrinter> QtPrinter::ask_for_printer() {
    application();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(1);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    dialog.setMinMax(1, 65535);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    printer->setResolution(PRINT_RESOLUTION_DPI);
    return printer;
}

}  // namespace platform::qt

namespace platform {
namespace {
Printer* g_printer = nullptr;
}

void install_printer(Printer* printer) { g_printer = printer; }

Printer& printer() {
    static qt::QtPrinter qt_printer;
    return g_printer ? *g_printer : qt_printer;
}

}  // namespace platform
