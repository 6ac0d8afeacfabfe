// Platform printer: the print dialog and the pages of a print job. The
// printer the user confirms in the dialog is kept by the platform until the
// next dialog, which forgets it before it asks again; a cancelled dialog
// leaves none. Jobs run on the kept printer: begin_job, then begin_page and
// drawing through the page's painter, end_page, end_job.
//
// The program installs nothing and gets the Qt printer (the toolkit's print
// dialog; a real printer or a PDF file, as the user chooses there). Tests
// install the simulated printer (platform/sim/sim_printer.h), which asks no
// one and prints to a PDF file.
#pragma once
#include <cstdint>

namespace platform {

// The drawable page of the kept printer.
struct PrinterPage {
    int32_t width;   // device pixels
    int32_t height;
    int32_t depth;   // bits per pixel
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual bool choose_printer() = 0;                // forgets the kept printer, shows the dialog; true (printer kept) when confirmed
    virtual bool printer_kept() = 0;                  // a printer was confirmed at the last dialog
    virtual PrinterPage page_format() = 0;            // the kept printer's page; zeros without one
    virtual int32_t begin_job(const char* name) = 0;  // starts a document on the kept printer: positive job number, else 0
    virtual bool begin_page() = 0;                    // starts the job's next page (the first too); false without a job or with a page open
    // The open page's painter as an opaque pointer (a QPainter*, one unit per
    // device pixel, origin at the top left of the page); null without an open page.
    virtual void* page_painter() = 0;
    virtual bool end_page() = 0;                      // ends the open page; false without one
    virtual int32_t end_job() = 0;                    // finishes the document: positive on success, 0 on failure or without a job
};

void install_printer(Printer* printer);  // not owned; null restores the Qt printer
Printer& printer();                      // the installed printer

}  // namespace platform
