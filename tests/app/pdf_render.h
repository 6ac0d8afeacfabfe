// A printed page read back: the PDF of the simulated printer rendered with
// pdftocairo. At 600 dpi page pixel (x, y) is pixel (x, y) of the rendering.
// A render that fails is a test failure, never an empty picture to pass on.
#pragma once
#include <QImage>
#include <cstdint>
#include <filesystem>

// Part x..x+w-1, y..y+h-1 of the page at 600 dpi; a null image (and a failure) if it cannot be made.
QImage render_part(const std::filesystem::path& pdf, int x, int y, int w, int h);
// The whole page at a low resolution, to see that nothing was drawn on it.
QImage render_page(const std::filesystem::path& pdf, int dpi);
int32_t colour_at(const QImage& image, int x, int y);   // 0x00BBGGRR
int dark_pixels(const QImage& image);                   // grey below 100
int non_white_pixels(const QImage& image);
