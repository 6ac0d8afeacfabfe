// Printing with Qt: a kept QPrinter with one QPainter that is active while a
// job runs. QtPrintDevice does jobs and pages for any QPrinter; how the
// printer is chosen is left to the derived printer: the print dialog here
// (QtPrinter), a script and a PDF file in the simulated printer.
//
// Pages are drawn at 600 device pixels per inch whatever the printer offers:
// the program's page layout is made in pixels of that resolution (an A4 page
// is about 4960 x 7016 of them).
#pragma once
#include <memory>

#include "platform/printer.h"

class QPainter;
class QPrinter;

namespace platform::qt {

constexpr int PRINT_RESOLUTION_DPI = 600;

class QtPrintDevice : public Printer {
public:
    QtPrintDevice();
    ~QtPrintDevice() override;  // ends an open job and deletes the kept printer
    QtPrintDevice(const QtPrintDevice&) = delete;
    QtPrintDevice& operator=(const QtPrintDevice&) = delete;

    bool choose_printer() override;
    bool printer_kept() override;
    PrinterPage page_format() override;
    int32_t begin_job(const char* name) override;
    bool begin_page() override;
    void* page_painter() override;
    bool end_page() override;
    int32_t end_job() override;

protected:
    // Shows the choice to the user (or a script); the chosen printer, or null when cancelled.
    virtual std::unique_ptr<QPrinter> ask_for_printer() = 0;
    void forget_printer();  // ends an open job and deletes the kept printer

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;  // active exactly while a job runs
    bool page_open_ = false;
    int32_t pages_in_job_ = 0;
    int32_t jobs_started_ = 0;           // job numbers count from 1
};

// The toolkit's print dialog over a QPrinter in high resolution.
class QtPrinter final : public QtPrintDevice {
protected:
    std::unique_ptr<QPrinter> ask_for_printer() override;
};

}  // namespace platform::qt
