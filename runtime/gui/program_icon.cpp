#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/qt/qt_application.h"
#include "runtime/gui/gui_internal.h"

// The program's icon, from the icon file compiled into the program: the
// title bar and the task bar of every window show it.

int32_t set_program_icon(const void* icon_data, size_t size) {
    if (!icon_data || size == 0 || size > size_t(INT32_MAX)) return 0;
    platform::qt::application();
    QPixmap icon;
    if (!icon.loadFromData(static_cast<const uchar*>(icon_data), uint(size), "ICO")) return 0;
    QApplication::setWindowIcon(QIcon(icon));
    return 1;
}
