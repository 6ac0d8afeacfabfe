#include <QCoreApplication>
#include <QToolTip>
#include <QWidget>

#include "runtime/gui/gui_internal.h"

// Qt's one tooltip window serves every gadget; each control keeps its tip.

void set_gadget_tooltip(GadgetNumber gadget, const char* text) {
    GadgetRecord* record = gadget_record(gadget);
    if (!record) return;
    record->native->setToolTip(qt_text(text));
}

void stop_tooltip() {
    if (QCoreApplication::instance()) QToolTip::hideText();
}
