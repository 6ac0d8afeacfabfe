// Help page 1, in German or English: how the dial is wired to the 9-pin
// COM port, the contact arrangements of dials with 3, 4 and 6 wires, the
// telephone's a/b terminals, and how the test works.
#include <span>

#include "assets/draw/help_parts.h"
#include "assets/draw/pictures.h"
#include "runtime/graphics/drawing.h"

namespace {

// Every text of the page in one language.
struct WiringTexts {
    const char* title;
    const char* dial_types[3];  // dials with 3, 4 and 6 wires
    const char* common;         // the shared terminal of a 3-wire dial
    const char* telephone;
    const char* ringer[2];      // two lines beside the ringer
    std::span<const char* const> explanation;
};

// RTS feeds the common side of the three contacts; each contact's other
// side goes to its input.
void draw_principle(int32_t x, int32_t y) {
    help_text(x, y, "Pin 7 (RTS)", HELP_FONT_LABEL);
    wire(x + 20, y + 18, x + 20, y + 132);
    const struct {
        const char* contact;
        const char* pin;
    } rows[] = {{"nsi", "Pin 1 (DCD)"}, {"nsr", "Pin 6 (DSR)"}, {"nsa", "Pin 9 (RI)"}};
    for (int32_t i = 0; i < 3; ++i) {
        int32_t row = y + 30 + i * 50;
        junction(x + 20, row);
        wire(x + 20, row, x + 50, row);
        // a horizontal switch: blade lifted off the right contact point
        wire(x + 50, row, x + 60, row - 9);
        wire(x + 66, row, x + 110, row);
        wire(x + 66, row - 3, x + 66, row + 3);
        help_text(x + 48, row + 2, rows[i].contact, HELP_FONT_LABEL);
        terminal(x + 113, row);
        help_text(x + 120, row - 8, rows[i].pin, HELP_FONT_BODY);
    }
}

// One dial type: its wires as numbered terminals on the left, the contacts
// between them.
void draw_dial_type(int32_t x, int32_t y, const char* title, int32_t wires, const char* common) {
    help_text(x, y, title, HELP_FONT_LABEL);
    int32_t left = x + 8, top = y + 24;
    if (wires == 3) {  // nsi and nsa share one terminal
        terminal(left, top);
        help_text(left + 8, top - 8, common, HELP_FONT_BODY);
        wire(left, top + 3, left, top + 110);
        contact(left + 30, top + 20, top + 60, "nsi");
        contact(left + 30, top + 70, top + 110, "nsa");
        wire(left, top + 20, left + 30, top + 20);
        junction(left, top + 20);
        wire(left, top + 70, left + 30, top + 70);
        junction(left, top + 70);
        wire(left, top + 110, left, top + 110);
        terminal(left + 30, top + 113);
        terminal(left + 30, top + 63);
        return;
    }
    const char* names[] = {"nsi", "nsa", "nsr"};
    int32_t contacts = wires / 2, spacing = 38;
    for (int32_t i = 0; i < contacts; ++i) {
        int32_t column = left + i * spacing;
        terminal(column, top);
        contact(column, top + 3, top + 100, nullptr);
        terminal(column, top + 103);
        help_text(column - 8, top + 108, names[i], HELP_FONT_LABEL);
    }
}

// The telephone's a/b terminals: the impulse contact opens the line loop;
// for the test the ringer must be out of it.
void draw_telephone(int32_t x, int32_t y, const WiringTexts& texts) {
    help_text(x, y, texts.telephone, HELP_FONT_LABEL);
    terminal(x + 6, y + 30);
    help_text(x + 14, y + 22, "a", HELP_FONT_LABEL);
    terminal(x + 6, y + 130);
    help_text(x + 14, y + 122, "b", HELP_FONT_LABEL);
    wire(x + 6, y + 33, x + 6, y + 55);
    contact(x + 6, y + 55, y + 95, "nsi");
    wire(x + 6, y + 95, x + 6, y + 127);
    wire(x + 6, y + 45, x + 60, y + 45);
    wire(x + 6, y + 112, x + 60, y + 112);
    fill_box(x + 52, y + 64, 17, 30, rgb(0, 0, 0));
    fill_box(x + 54, y + 66, 13, 26, rgb(255, 255, 255));
    wire(x + 60, y + 45, x + 60, y + 64);
    wire(x + 60, y + 94, x + 60, y + 112);
    help_text(x + 72, y + 64, texts.ringer[0], HELP_FONT_BODY);
    help_text(x + 72, y + 78, texts.ringer[1], HELP_FONT_BODY);
}

const char* const EXPLANATION_GERMAN[] = {
    "RTS wird auf High gesetzt und speist \xc3\xbc" "ber die",
    "Kontakte des Nummernschalters die Eing\xc3\xa4nge",
    "DCD (nsi), DSR (nsr) und RI (nsa).",
    "Die Eing\xc3\xa4nge werden jede Millisekunde abgefragt.",
    "Frequenz und Impuls/Pausenverh\xc3\xa4ltnis werden",
    "nur \xc3\xbc" "ber vollst\xc3\xa4ndige Perioden von nsi berechnet.",
    "Pr\xc3\xbc" "fung im Apparat: den H\xc3\xb6rer abheben und",
    "den Wecker aus der a/b-Schleife nehmen.",
};

const char* const EXPLANATION_ENGLISH[] = {
    "RTS is set high and, through the dial's",
    "contacts, feeds the inputs DCD (nsi),",
    "DSR (nsr) and RI (nsa).",
    "The inputs are read every millisecond.",
    "Speed (pps) and percent break are",
    "worked out over complete nsi periods only.",
    "Testing in the telephone: lift the handset and",
    "take the ringer out of the a/b loop.",
};

const WiringTexts GERMAN = {
    "Anschluss des Nummernschalters an die COM-Schnittstelle (9-polig)",
    {"3 Adern", "4 Adern", "6 Adern"},
    "gemeinsam",
    "Fernsprechapparat",
    {"Wecker", "abtrennen"},
    EXPLANATION_GERMAN,
};

const WiringTexts ENGLISH = {
    "Connecting the dial to the COM port (9-pin)",
    {"3 wires", "4 wires", "6 wires"},
    "common",
    "Telephone",
    {"disconnect", "ringer"},
    EXPLANATION_ENGLISH,
};

}  // namespace

bool draw_help_wiring(int32_t image_number, HelpLanguage language) {
    const WiringTexts& texts = language == HELP_ENGLISH ? ENGLISH : GERMAN;
    if (!create_image(image_number, 1200, 200) || !begin_drawing(image_canvas(image_number))) return false;
    set_drawing_mode(MODE_TRANSPARENT);
    fill_box(0, 0, 1200, 200, rgb(255, 255, 255));
    load_help_fonts();
    help_text(10, 6, texts.title, HELP_FONT_TITLE);
    connector_solder_side(14, 62, language);
    draw_principle(245, 34);
    draw_dial_type(460, 34, texts.dial_types[0], 3, texts.common);
    draw_dial_type(570, 34, texts.dial_types[1], 4, texts.common);
    draw_dial_type(660, 34, texts.dial_types[2], 6, texts.common);
    draw_telephone(780, 34, texts);
    help_lines(920, 34, texts.explanation.data(), int32_t(texts.explanation.size()), 16);
    free_help_fonts();
    end_drawing();
    return true;
}
