# Drawing sessions and text on images.
wp_bench(drawing runtime)
