# Images, rasteriser and BMP writer.
wp_bench(graphics runtime_graphics)
