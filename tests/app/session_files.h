// Helpers of the session-file tests: the files of a data folder, read back
// with the program's own reader, and the messages a run showed.
#pragma once
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/session_format.h"
#include "tests/app/program_run.h"

inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The session files in $XDG_DATA_HOME/waehlprobe of a data folder, by name.
inline std::vector<std::filesystem::path> session_files(const std::filesystem::path& data_home) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data_home / "waehlprobe", error))
        if (entry.path().extension() == SESSION_EXTENSION) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct ReadBack {
    SessionLoad load;
    std::vector<SessionDigit> digits;
};

inline ReadBack read_back(const std::filesystem::path& file) {
    ReadBack r;
    r.digits.resize(SESSION_CAPACITY);
    const std::string bytes = file_bytes(file);
    r.load = read_session(bytes.data(), bytes.size(), r.digits.data(), SESSION_CAPACITY);
    r.digits.resize(size_t(r.load.digits));
    return r;
}

// The first dialog of a run with this title; null if none.
inline const platform::sim::AskedDialog* asked_titled(const ProgramRun& run, const std::string& title) {
    for (const platform::sim::AskedDialog& asked : run.dialogs.asked())
        if (asked.title == title) return &asked;
    return nullptr;
}

inline int count_titled(const ProgramRun& run, const std::string& title) {
    int n = 0;
    for (const platform::sim::AskedDialog& asked : run.dialogs.asked()) n += asked.title == title;
    return n;
}
