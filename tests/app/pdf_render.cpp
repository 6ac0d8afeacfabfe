#include "tests/app/pdf_render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {
QImage run_pdftocairo(const fs::path& pdf, const std::string& options, const fs::path& out) {
    fs::remove(out.string() + ".png");
    const std::string command = "pdftocairo -png -singlefile " + options + " '" + pdf.string() + "' '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "the page was not rendered: " << command;
        return {};
    }
    QImage image(QString::fromStdString(out.string() + ".png"));
    if (image.isNull()) ADD_FAILURE() << "no picture from: " << command;
    return image;
}
}  // namespace

QImage render_part(const fs::path& pdf, int x, int y, int w, int h) {
    return run_pdftocairo(pdf,
                          "-r 600 -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " + std::to_string(w) +
                              " -H " + std::to_string(h),
                          pdf.string() + "-part");
}

QImage render_page(const fs::path& pdf, int dpi) { return run_pdftocairo(pdf, "-r " + std::to_string(dpi), pdf.string() + "-page"); }

int32_t colour_at(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return qRed(p) | qGreen(p) << 8 | qBlue(p) << 16;
}

int dark_pixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++count;
    return count;
}

int non_white_pixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++count;
    return count;
}
