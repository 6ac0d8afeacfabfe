// The one QApplication of the process: made on first use and kept for the
// rest of the process, so the runtime can start and stop many times.
#pragma once

class QApplication;
class QFont;

namespace platform::qt {

QApplication& application();   // the process's QApplication, made on the first call, speaking German (Qt's own texts too)
const QFont& control_font();   // default font of controls: Liberation Sans (a sans serif), 11 pixels

}  // namespace platform::qt
