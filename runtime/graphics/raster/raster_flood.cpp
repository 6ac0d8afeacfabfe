// Flood fill, span by span. Filled spans are remembered per row (the row
// table), so the fill never depends on the colours it writes: a fill whose
// writer leaves pixels unchanged (XOR twice, blend with alpha 0, the same
// colour) still ends. Spans, pending and filled, live in a block pool made
// on the first fill and cleared after each one.
#include <cstdlib>
#include <cstring>

#include "runtime/base/block_pool.h"
#include "runtime/graphics/raster/raster_internal.h"

// A span of one row: columns left..right. One link: the row's list of filled
// spans, or the list of spans still to look at.
struct FillSpan {
    FillSpan* next;
    int16_t left;
    int16_t right;
    int32_t y;
};

namespace {
constexpr int32_t FILL_POOL_MIN_BLOCKS = 128;
constexpr int32_t FILL_POOL_MAX_BLOCKS = 1024;

struct Fill {
    RasterState* state;
    FillSpan* pending;
    bool boundary;    // fill up to pixels of the colour, instead of the area of that colour
    uint32_t colour;  // 0x00BBGGRR
};

bool matches(const Fill& fill, int32_t x, int32_t y) {
    uint32_t here = colour_at(fill.state, pixel_address(fill.state, x, y)) & 0x00FFFFFF;
    return fill.boundary ? here != fill.colour : here == fill.colour;
}

bool push(Fill& fill, FillSpan** list, int32_t y, int32_t left, int32_t right) {
    auto* span = static_cast<FillSpan*>(pool_allocate(fill.state->fill_pool));
    if (!span) return false;
    *span = FillSpan{*list, int16_t(left), int16_t(right), y};
    *list = span;
    return true;
}

// Columns around x that the row's filled spans leave open: lo..hi. False if x itself is filled.
bool open_range(const RasterState* state, int32_t x, int32_t y, int32_t* lo, int32_t* hi, int32_t* skip_to) {
    *lo = 0;
    *hi = state->width - 1;
    for (const FillSpan* span = state->row_table[y]; span; span = span->next) {
        if (span->left <= x && x <= span->right) {
            *skip_to = span->right + 1;
            return false;
        }
        if (span->right < x && span->right + 1 > *lo) *lo = span->right + 1;
        if (span->left > x && span->left - 1 < *hi) *hi = span->left - 1;
    }
    return true;
}

// Fills the whole run through (x, y) and queues the rows above and below.
// Returns the column after the run, or -1 when out of memory.
int32_t fill_run(Fill& fill, int32_t x, int32_t y, int32_t lo, int32_t hi) {
    RasterState* state = fill.state;
    int32_t left = x, right = x;
    while (left > lo && matches(fill, left - 1, y)) --left;
    while (right < hi && matches(fill, right + 1, y)) ++right;
    state->writer->hrun(state, pixel_address(state, left, y), left, y, right - left + 1);
    if (!push(fill, &state->row_table[y], y, left, right)) return -1;
    if (y > 0 && !push(fill, &fill.pending, y - 1, left, right)) return -1;
    if (y + 1 < state->height && !push(fill, &fill.pending, y + 1, left, right)) return -1;
    return right + 1;
}

bool scan_span(Fill& fill, const FillSpan& span) {
    for (int32_t x = span.left; x <= span.right;) {
        int32_t lo = 0, hi = 0, skip_to = 0;
        if (!open_range(fill.state, x, span.y, &lo, &hi, &skip_to)) x = skip_to;
        else if (!matches(fill, x, span.y)) ++x;
        else if ((x = fill_run(fill, x, span.y, lo, hi)) < 0) return false;
    }
    return true;
}

bool prepare(RasterState* state) {
    if (!state->fill_pool)
        state->fill_pool = create_block_pool(int32_t(sizeof(FillSpan)), FILL_POOL_MIN_BLOCKS, FILL_POOL_MAX_BLOCKS, POOL_PRIVATE);
    if (!state->row_table) state->row_table = static_cast<FillSpan**>(std::malloc(sizeof(FillSpan*) * size_t(state->height)));
    if (!state->fill_pool || !state->row_table) return false;
    std::memset(state->row_table, 0, sizeof(FillSpan*) * size_t(state->height));
    return true;
}
}  // namespace

void raster_flood_fill(RasterState* state, int32_t x, int32_t y, int32_t colour) {
    if (!inside(state, x, y) || !prepare(state)) return;
    Fill fill{state, nullptr, colour != -1, uint32_t(colour) & 0x00FFFFFF};
    if (!fill.boundary) fill.colour = colour_at(state, pixel_address(state, x, y)) & 0x00FFFFFF;
    if (push(fill, &fill.pending, y, x, x)) {
        while (FillSpan* span = fill.pending) {
            fill.pending = span->next;
            FillSpan next = *span;
            pool_free(state->fill_pool, span);
            if (!scan_span(fill, next)) break;  // out of memory: what is filled stays filled
        }
    }
    pool_clear(state->fill_pool);
}
