#include <filesystem>

#include "app/session/session.h"
#include "app/session/session_loading.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "platform/line_log.h"
#include "runtime/base/dates.h"
#include "runtime/gui/gui.h"

// A session file without its end record was being written when the
// program ended without the user ending it: killed, crashed, the power
// cut. The newest such file is offered to be continued: its digits come
// back and the file takes the new ones. Declined, it gets its end record,
// so it is not offered again; it can still be opened from the window.
namespace {

constexpr int32_t MAX_FOLDER_ENTRIES = 100000;   // a folder of more is not looked through further

// The session file written last in the folder; "" if none.
std::string newest_session_file(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(folder, error), end;
    std::string newest;
    fs::file_time_type newest_time{};
    for (int32_t seen = 0; !error && entries != end && seen < MAX_FOLDER_ENTRIES; entries.increment(error), ++seen) {
        const fs::path& path = entries->path();
        if (path.extension() != SESSION_EXTENSION || !entries->is_regular_file(error)) continue;
        const fs::file_time_type time = entries->last_write_time(error);
        if (error) break;
        if (newest.empty() || time > newest_time || (time == newest_time && path.string() > newest)) {
            newest = path.string();
            newest_time = time;
        }
    }
    return newest;
}

bool ask_to_continue(const LoadedSession& loaded, const std::string& path) {
    const int32_t top = append_temp(Text::tr("Die Wählprobe wurde zuletzt beendet, ohne dass die Sitzung beendet wurde "
                                             "(abgestürzt, abgebrochen oder Stromausfall).\n\n"));
    append_temp(Text::tr("Die Sitzung fortsetzen? Bericht, Verlauf und Prüfstreifen kommen zurück, neue Ziffern kommen dazu.\n\n"));
    loaded_text(loaded, path.c_str());
    const int32_t answer = show_message(Text::tr("Sitzung fortsetzen?"), temp_text(top), MESSAGE_YES_NO | MESSAGE_ICON_QUESTION);
    reset_temp(top);
    return answer == ANSWER_YES;
}

void add_end_record(const std::string& path) {
    char record[SESSION_RECORD_BYTES];
    const size_t size = end_record(record, current_date());
    if (platform::line_log().open(path.c_str(), platform::LogStart::CONTINUE, record, size)) platform::line_log().close();
}

}  // namespace

void offer_unfinished_session() {
    const std::string folder = session_folder();
    if (folder.empty()) return;
    const std::string path = newest_session_file(folder);
    if (path.empty()) return;
    const LoadedSession loaded = load_session_file(path.c_str());
    if (!loaded.readable || loaded.load.refusal != REFUSED_NONE || loaded.load.ended || loaded.load.digits == 0) return;
    if (!ask_to_continue(loaded, path)) {
        add_end_record(path);
        return;
    }
    show_loaded_session(loaded);
    app.series_unsaved = app.series_count > 0 ? 1 : 0;
    app.session_unsaved = 1;
    // The file goes on where it was cut: an unfinished last record is dropped first.
    app.session_file_open = platform::line_log().open(path.c_str(), platform::LogStart::CONTINUE, "", 0) ? 1 : 0;
    app.session_file_failed = 1 - app.session_file_open;
    tell_session_fault();
}
