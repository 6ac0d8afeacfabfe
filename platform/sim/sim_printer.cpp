#include "platform/sim/sim_printer.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include "platform/qt/qt_application.h"

namespace platform::sim {

SimPrinter::SimPrinter() { install_printer(this); }

SimPrinter::~SimPrinter() {
    install_printer(nullptr);
    forget_printer();  // while this printer's own members still live
}

SimPrinter& SimPrinter::answer_print(std::string pdf_path) {
    script_.push_back(std::move(pdf_path));
    return *this;
}

SimPrinter& SimPrinter::answer_cancel() { return answer_print(""); }

bool SimPrinter::choose_printer() {
    if (printer_kept()) ++printers_forgotten_;
    output_path_.clear();
    return QtPrintDevice::choose_printer();
}

// A4 at 600 dpi with no margins: the page's origin is the sheet's corner.
std::unique_ptr<QPrinter> SimPrinter::ask_for_printer() {
    ++dialogs_shown_;
    std::string path = script_.empty() ? std::string() : std::move(script_.front());
    if (!script_.empty()) script_.pop_front();
    if (path.empty()) return nullptr;
    qt::application();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setResolution(qt::PRINT_RESOLUTION_DPI);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    output_path_ = path;
    return printer;
}

int32_t SimPrinter::begin_job(const char* name) {
    job_names_.push_back(name ? name : "");
    return QtPrintDevice::begin_job(name);
}

bool SimPrinter::begin_page() {
    bool begun = QtPrintDevice::begin_page();
    if (begun) ++pages_begun_;
    return begun;
}

int32_t SimPrinter::end_job() {
    int32_t result = QtPrintDevice::end_job();
    if (result > 0) ++jobs_ended_;
    return result;
}

}  // namespace platform::sim
