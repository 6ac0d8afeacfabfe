// Jobs and pages on a kept QPrinter. QPainter::begin starts the document
// and its first page; QPrinter::newPage starts each further page;
// QPainter::end finishes the document.
#include "platform/qt/qt_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QString>

namespace platform::qt {

QtPrintDevice::QtPrintDevice() = default;

QtPrintDevice::~QtPrintDevice() { forget_printer(); }

void QtPrintDevice::forget_printer() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    printer_.reset();
    page_open_ = false;
    pages_in_job_ = 0;
}

bool QtPrintDevice::choose_printer() {
    forget_printer();
    printer_ = ask_for_printer();
    return printer_ != nullptr;
}

bool QtPrintDevice::printer_kept() { return printer_ != nullptr; }

PrinterPage QtPrintDevice::page_format() {
    if (!printer_) return {0, 0, 0};
    return {printer_->width(), printer_->height(), printer_->depth()};
}

int32_t QtPrintDevice::begin_job(const char* name) {
    if (!printer_ || (painter_ && painter_->isActive())) return 0;
    printer_->setDocName(QString::fromUtf8(name ? name : ""));
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) return 0;
    page_open_ = false;
    pages_in_job_ = 0;
    return ++jobs_started_;
}

bool QtPrintDevice::begin_page() {
    if (!painter_ || !painter_->isActive() || page_open_) return false;
    // QPainter::begin has already started the first page; each further one needs its own.
    if (pages_in_job_ > 0 && !printer_->newPage()) return false;
    page_open_ = true;
    ++pages_in_job_;
    return true;
}

void* QtPrintDevice::page_painter() { return page_open_ ? painter_.get() : nullptr; }

bool QtPrintDevice::end_page() {
    if (!page_open_) return false;
    page_open_ = false;
    return true;
}

int32_t QtPrintDevice::end_job() {
    if (!painter_ || !painter_->isActive()) return 0;
    page_open_ = false;
    pages_in_job_ = 0;
    return painter_->end() ? 1 : 0;
}

}  // namespace platform::qt
