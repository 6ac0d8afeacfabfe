// Text contrast in the views this program added, the report and the trend:
// at least 4.5:1 (WCAG 2, body text) for every ink on every ground it
// stands on. Checked twice: the colour table the views draw from, and the
// pictures themselves, where every text pixel is a blend of its ink and
// its ground (text is antialiased, lines and boxes are not), so each blend
// found names a pair of colours that met as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"

using namespace platform::sim;

namespace {

constexpr double LEAST = 4.5;

// Relative luminance of an sRGB colour 0x00BBGGRR, as WCAG 2 defines it.
double luminance(int32_t colour) {
    auto linear = [](int32_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour & 0xFF) + 0.7152 * linear(colour >> 8 & 0xFF) + 0.0722 * linear(colour >> 16 & 0xFF);
}

double contrast(int32_t a, int32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(int32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    return text;
}

// The formula on its known values, on both sides of 4.5: #767676 passes on
// white, #777777 does not.
TEST(Contrast, TheFormulaGivesWcagsValues) {
    EXPECT_NEAR(contrast(rgb(0, 0, 0), rgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(rgb(255, 255, 255), rgb(255, 255, 255)), 1.0, 1e-9);
    EXPECT_GE(contrast(rgb(0x76, 0x76, 0x76), rgb(255, 255, 255)), LEAST);
    EXPECT_LT(contrast(rgb(0x77, 0x77, 0x77), rgb(255, 255, 255)), LEAST);
    EXPECT_NEAR(contrast(rgb(255, 0, 0), rgb(255, 255, 255)), 4.0, 0.01);
}

TEST(Contrast, EveryInkOnEveryGroundOfItsTable) {
    for (const InkOnGround& pair : VIEW_TEXT_COLOURS)
        EXPECT_GE(contrast(pair.ink, pair.ground), LEAST) << pair.use << ": " << hex(pair.ink) << " on " << hex(pair.ground);
}

// How far a colour lies from the straight line between a and b, and where
// along it (t: the share of b).
struct Blend {
    double error, t;
};
Blend blend_of(int32_t colour, int32_t a, int32_t b) {
    double num = 0, den = 0;
    for (int shift : {0, 8, 16}) {
        const double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF, cp = colour >> shift & 0xFF;
        num += (cp - ca) * (cb - ca), den += (cb - ca) * (cb - ca);
    }
    const double t = den > 0 ? std::clamp(num / den, 0.0, 1.0) : 0;
    double error = 0;
    for (int shift : {0, 8, 16}) {
        const double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF, cp = colour >> shift & 0xFF;
        error = std::max(error, std::abs(ca + t * (cb - ca) - cp));
    }
    return {error, t};
}

constexpr int32_t GROUNDS[] = {VIEW_GROUND, PAPER_GROUND, BAND_GREEN};
const std::pair<int32_t, int32_t> UNDECLARED{-1, -1};

// The pairs of colours whose blends a picture holds: each pixel that is
// none of the views' colours is matched to the straight line between a
// ground and another of them; a blend well inside the line names the pair
// (one near either end says little). A pixel that is no such blend is a
// colour the views do not declare.
std::map<std::pair<int32_t, int32_t>, int> blended_pairs(const StripPixels& picture) {
    const std::set<int32_t> declared(std::begin(VIEW_COLOURS), std::end(VIEW_COLOURS));
    std::map<int32_t, int> counts;
    for (int32_t c : picture.colours)
        if (!declared.count(c)) counts[c] += 1;
    std::map<std::pair<int32_t, int32_t>, int> pairs;
    for (const auto& [colour, count] : counts) {
        Blend best{1e9, 0};
        std::pair<int32_t, int32_t> best_pair = UNDECLARED;
        for (int32_t ground : GROUNDS)
            for (int32_t ink : VIEW_COLOURS) {
                const Blend blend = ink == ground ? Blend{1e9, 0} : blend_of(colour, ground, ink);
                if (blend.error < best.error) best = blend, best_pair = {ink, ground};
            }
        if (best.error > 2.0) pairs[UNDECLARED] += count;
        else if (best.t >= 0.25 && best.t <= 0.75) pairs[best_pair] += count;
    }
    return pairs;
}

// The report with a fault, a digit in tolerance and one not judged, and
// the trend of ten digits in two stretches, in German and English; and
// both empty.
struct Views {
    StripPixels report, trend;
};

Views views(std::vector<std::string> options, bool digits) {
    Views seen;
    ProgramRun run;
    run.options = std::move(options);
    SimDial dial(DIAL_WIRED_ALL);
    dial.start_at(run.start_reading() + 2000);
    for (int i = 0; i < (digits ? 10 : 0); ++i) {
        DialTiming timing;
        if (i % 3 == 1) timing.break_ms = 75, timing.make_ms = 45;   // too slow
        dial.digit(2 + i % 8, timing).pause(700);
    }
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(1000, GADGET_START_TOGGLE);
    if (digits) {
        for (const DialEdge& e : dial.edges(DIAL_NSI))
            if (e.digit == 5) {
                run.stall_at(2000 + e.at_ms + 63, 120);   // not measurable: its verdict in brown
                break;
            }
        run.click_at(2000 + dial.end_ms() / 2, GADGET_MARK);
    }
    const uint32_t end = 2000 + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 100, GADGET_REPORT);
    run.at(end + 150, [&] { seen.report = StripPixels::of_image(IMAGE_REPORT); });
    run.click_at(end + 200, GADGET_TREND);
    run.at(end + 250, [&] { seen.trend = StripPixels::of_image(IMAGE_TREND); });
    run.dialogs.answer_message(platform::ANSWER_OK).answer_message(platform::ANSWER_YES);
    run.click_at(end + 300, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    return seen;
}

TEST(Contrast, EveryTextOfTheReportAndTheTrendOnItsGround) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool digits;
    } cases[] = {
        {"German", {}, true},
        {"English, GPO", {"--language=en", "--norm=gb"}, true},
        {"German, empty", {}, false},
    };
    std::set<std::pair<int32_t, int32_t>> table;
    for (const InkOnGround& pair : VIEW_TEXT_COLOURS) table.insert({std::min(pair.ink, pair.ground), std::max(pair.ink, pair.ground)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Views seen = views(c.options, c.digits);
        for (const auto& [view, picture] : {std::pair{"report", &seen.report}, std::pair{"trend", &seen.trend}}) {
            ASSERT_FALSE(picture->empty()) << view;
            const auto pairs = blended_pairs(*picture);
            EXPECT_GE(pairs.size(), 2u) << view << ": text found";
            for (const auto& [pair, count] : pairs) {
                EXPECT_NE(pair, UNDECLARED) << view << ": " << count << " pixels of colours not declared, nor their blends with a ground";
                if (pair == UNDECLARED || count < 8) continue;   // a few blends where a text's edge meets a line
                std::ostringstream what;
                what << view << ": " << hex(pair.first) << " and " << hex(pair.second) << ", " << count << " pixels";
                EXPECT_GE(contrast(pair.first, pair.second), LEAST) << what.str();
                EXPECT_TRUE(table.count({std::min(pair.first, pair.second), std::max(pair.first, pair.second)}))
                    << what.str() << ": a pair the table does not list";
            }
        }
    }
}

}  // namespace
