// The simulated printer: the print dialog is answered from a script, and a
// confirmed printer prints to a PDF file the test names: A4 at 600 dots
// per inch, the whole sheet drawable, so page pixel (x, y) is pixel (x, y)
// of the PDF rendered at 600 dpi (pdftoppm -r 600). Each dialog and job is
// recorded.
//
//     SimPrinter printer;                        // installed while it lives
//     printer.answer_print(dir + "/page.pdf").answer_cancel();
//     ... run: the first print goes to page.pdf, the second is cancelled ...
//     EXPECT_EQ(printer.dialogs_shown(), 2);
//     EXPECT_EQ(printer.job_names(), std::vector<std::string>{"Wählprobe"});
//
// A dialog without a scripted answer is cancelled.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/qt/qt_printer.h"

namespace platform::sim {

class SimPrinter final : public qt::QtPrintDevice {
public:
    SimPrinter();    // installs itself
    ~SimPrinter() override;

    SimPrinter& answer_print(std::string pdf_path);  // the next dialog is confirmed; its jobs write this file
    SimPrinter& answer_cancel();                     // the next dialog is cancelled

    int32_t dialogs_shown() const { return dialogs_shown_; }
    int32_t printers_forgotten() const { return printers_forgotten_; }  // kept printers dropped by a later dialog
    const std::vector<std::string>& job_names() const { return job_names_; }  // every job begun, in order
    int32_t jobs_ended() const { return jobs_ended_; }
    int32_t pages_begun() const { return pages_begun_; }
    const std::string& output_path() const { return output_path_; }  // the kept printer's PDF file; "" without one
    size_t answers_left() const { return script_.size(); }

    bool choose_printer() override;
    int32_t begin_job(const char* name) override;
    bool begin_page() override;
    int32_t end_job() override;

protected:
    std::unique_ptr<QPrinter> ask_for_printer() override;

private:
    std::deque<std::string> script_;  // one PDF path per confirmed dialog; "" cancels
    std::string output_path_;
    int32_t dialogs_shown_ = 0;
    int32_t printers_forgotten_ = 0;
    std::vector<std::string> job_names_;
    int32_t jobs_ended_ = 0;
    int32_t pages_begun_ = 0;
};

}  // namespace platform::sim
