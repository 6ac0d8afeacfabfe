// The session kept in a file: every digit written to the session's file as
// it is evaluated, a session that the program did not end continued at the
// next start, and any session file opened again to be looked at, judged
// against the norm chosen now. The file's format is in session_format.h.
#pragma once
#include <cstdint>
#include <string>

// --- keeping: called by the session's own operations (app/report)
void begin_session_test();                    // a test was switched on: the file is made if the session has none, the test noted
void keep_digit_in_file(int32_t index);       // the session's digit index, just kept (in the evaluation: never waits for the disk)
void keep_return_in_file(int32_t contact, int32_t at_ms);   // the last digit's contact (RETURN_) back at rest after it was written
void keep_mark_in_file();                     // "Justiert" pressed: the next digit begins a stretch
void end_session_file();                      // the user ended the session (program end, clearing, another session shown)
void tell_session_fault();                    // once per run, when the file no longer keeps the digits: says so and why

// --- the folder and the files in it
std::string session_folder();                 // $XDG_DATA_HOME/waehlprobe, or ~/.local/share/waehlprobe; "" if neither is known
std::string session_file_name(int32_t started);   // "2024-05-01_20-15-03.waehlprobe"

// --- opening
void offer_unfinished_session();              // at start: the newest session the program did not end, offered to be continued
void open_session_file(const char* path);     // loaded read only and shown, with a message saying what was loaded
