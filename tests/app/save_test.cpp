// Saving a series of strips as one BMP picture, read back by Qt.
#include <gtest/gtest.h>

#include <QImage>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>

#include "app/shell/app_state.h"
#include "platform/file_writer.h"
#include "platform/linux/linux_file_writer.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

// Dials 2 to 0 with nsa and nsr wired (EP answered first when given), switches
// the test off and saves to `file` ("" cancels the file dialog).
struct SavedSeries {
    // replace: the answer to the question before replacing an existing file (none asked for a new one).
    SavedSeries(const std::string& file, const char* ep = "", int32_t replace = 0) {
        dial.start_at(run.start_reading() + 2000);
        for (int digit : {2, 3, 4, 5, 6, 7, 8, 9, 0}) dial.digit(digit).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.dialogs.answer_message(platform::ANSWER_OK);
        if (ep[0]) {
            run.dialogs.answer_text(ep);
            run.click_at(500, GADGET_EP);
        }
        run.dialogs.answer_file(file);
        if (replace != 0) run.dialogs.answer_message(replace);
        run.dialogs.answer_message(platform::ANSWER_OK);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.at(end - 100, [this] {
            for (int32_t image = IMAGE_STRIP_FIRST; image < IMAGE_STRIP_FIRST + 9; ++image)
                strips.push_back(StripPixels::of_image(image));
        });
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_SAVE);
        run.click_at(end + 200, GADGET_END);
        exit_code = run.run();
    }
    // The message after saving (a question at the end may follow it).
    platform::sim::AskedDialog last_message() const {
        for (auto it = run.dialogs.asked().rbegin(); it != run.dialogs.asked().rend(); ++it)
            if (it->title == "Erfolg !" || it->title == "Fehler !") return *it;
        return {};
    }

    ProgramRun run;
    SimDial dial;
    std::vector<StripPixels> strips;
    int exit_code = -1;
};

TEST(Saving, NineDigitsMakeOnePictureOfStackedStrips) {
    TempFolder folder("save");
    const std::string file = (folder.path / "streifen.bmp").string();
    SavedSeries series(file);
    EXPECT_EQ(series.exit_code, 0);
    EXPECT_EQ(series.last_message().title, "Erfolg !");
    EXPECT_EQ(series.last_message().text, "Prüfstreifen wurde gespeichert\n" + file) << "the message names the file";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 6720054u);
    QImage picture(QString::fromStdString(file));
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.width(), 1400);
    ASSERT_EQ(picture.height(), 1600);
    ASSERT_EQ(series.strips.size(), 9u);
    for (int slot = 0; slot < 9; ++slot) {
        SCOPED_TRACE(slot + 1);
        const StripPixels& strip = series.strips[size_t(slot)];
        ASSERT_EQ(strip.height, 150);
        for (int y : {0, 10, 40, 75, 110, 149})
            for (int x : {0, 100, 162, 700, 1080, 1399}) {
                QRgb p = picture.pixel(x, slot * 160 + y);
                EXPECT_EQ(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16, strip.at(x, y)) << x << "," << y;
            }
        for (int y = 150; y < 160; ++y) EXPECT_EQ(picture.pixel(700, slot * 160 + y), qRgb(0, 0, 0)) << "gap";
    }
    for (int y = 9 * 160 - 10; y < 1600; ++y) ASSERT_EQ(picture.pixel(321, y), qRgb(0, 0, 0)) << "black below, row " << y;
}

TEST(Saving, TheDefaultNameIsInTheStartFolder) {
    TempFolder folder("save");
    SavedSeries series((folder.path / "x.bmp").string());
    const platform::sim::AskedDialog* file_question = nullptr;
    for (const auto& asked : series.run.dialogs.asked())
        if (asked.kind == DialogKind::FILE) file_question = &asked;
    ASSERT_NE(file_question, nullptr);
    EXPECT_EQ(file_question->title, "Bitte Dateinamen zum Speichern eingeben");
    EXPECT_EQ(file_question->file.name, "NS-Prüfstreifen.bmp");
    EXPECT_EQ(file_question->file.folder, fs::current_path().string());
}

TEST(Saving, ACancelledFileDialogSavesNothing) {
    SavedSeries series("");
    EXPECT_EQ(series.exit_code, 0);
    EXPECT_EQ(series.last_message().title, "Fehler !");
    EXPECT_EQ(series.last_message().text, "Prüfstreifen wurde nicht gespeichert");
}

// Pixels of the scale blue in the box where the compensation note stands,
// leaving out the 100-pixel grid columns.
int note_pixels(const StripPixels& strip) {
    int count = 0;
    for (int y = 19; y <= 33; ++y)
        for (int x = 1126; x < 1395; ++x)
            if (x % 100 != 0 && strip.at(x, y) == rgb(148, 162, 251)) ++count;
    return count;
}

TEST(Saving, StripsOfATestWithCompensationCarryTheNote) {
    TempFolder folder("save");
    SavedSeries plain((folder.path / "a.bmp").string());
    SavedSeries compensated((folder.path / "b.bmp").string(), "10");
    ASSERT_EQ(compensated.strips.size(), 9u);
    for (size_t slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(note_pixels(plain.strips[slot]), 0) << slot;
        EXPECT_GT(note_pixels(compensated.strips[slot]), 40) << slot;
    }
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(Saving, IntoAFolderThatDoesNotExistSavesNothing) {
    TempFolder folder("save");
    const std::string file = (folder.path / "fehlt" / "streifen.bmp").string();
    SavedSeries series(file);
    EXPECT_EQ(series.exit_code, 0);
    EXPECT_EQ(series.last_message().title, "Fehler !");
    EXPECT_EQ(series.last_message().text, "Prüfstreifen wurde nicht gespeichert\n" + file +
                                              "\n\nDen Ordner gibt es nicht (mehr). Einen vorhandenen Ordner wählen, dann "
                                              "erneut speichern.");
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{});
}

// Refuses to make files in one folder, as the kernel does for a folder
// without write permission. Root may write into any folder, and the tests
// run as root in CI, so the refusal comes through the file-writer seam.
class ReadOnlyFolderWriter : public platform::FileWriter {
public:
    explicit ReadOnlyFolderWriter(fs::path folder) : folder_(std::move(folder)) { platform::install_file_writer(this); }
    ~ReadOnlyFolderWriter() override { platform::install_file_writer(nullptr); }
    int create(const char* path) override {
        if (fs::path(path).parent_path() == folder_) {
            errno = EACCES;
            return -1;
        }
        return real_.create(path);
    }
    bool write(int file, const void* data, size_t size) override { return real_.write(file, data, size); }
    bool commit(int file) override { return real_.commit(file); }
    void discard(int file) override { real_.discard(file); }

private:
    fs::path folder_;
    platform::LinuxFileWriter real_;
};

TEST(Saving, IntoAReadOnlyFolderSavesNothingAndLeavesTheOldFile) {
    TempFolder folder("save");
    const fs::path locked = folder.path / "schreibgeschuetzt";
    fs::create_directory(locked);
    std::ofstream(locked / "streifen.bmp") << "older picture";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    {
        ReadOnlyFolderWriter writer(locked);
        SavedSeries series((locked / "streifen.bmp").string(), "", platform::ANSWER_YES);
        EXPECT_EQ(series.exit_code, 0);
        EXPECT_EQ(series.last_message().title, "Fehler !");
        EXPECT_EQ(series.last_message().text,
                  "Prüfstreifen wurde nicht gespeichert\n" + (locked / "streifen.bmp").string() +
                      "\n\nKeine Berechtigung, in diesen Ordner (oder diese Datei) zu schreiben. Einen Ordner wählen, in "
                      "dem Sie schreiben dürfen, zum Beispiel Ihren persönlichen Ordner, dann erneut speichern.");
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(names_in(locked), std::set<std::string>{"streifen.bmp"});
    EXPECT_EQ(fs::file_size(locked / "streifen.bmp"), 13u);
}

// A file of the chosen name is replaced only after a question, whose
// default is "Nein"; "Nein" asks for the file again. A name typed without
// its extension is asked about with the extension it gets.
TEST(Saving, AnExistingFileIsReplacedOnlyAfterAsking) {
    TempFolder folder("save");
    const fs::path file = folder.path / "streifen.bmp";
    std::ofstream(file) << "older picture";
    {
        SCOPED_TRACE("Ja");
        SavedSeries series((folder.path / "streifen").string(), "", platform::ANSWER_YES);
        const auto& asked = series.run.dialogs.asked();
        auto question = std::find_if(asked.begin(), asked.end(), [](const AskedDialog& a) { return a.title == "Datei ersetzen?"; });
        ASSERT_NE(question, asked.end());
        EXPECT_EQ(question->text, "Die Datei gibt es schon:\n" + file.string() + "\n\nSoll sie ersetzt werden?");
        EXPECT_EQ(question->flags, platform::MESSAGE_YES_NO | platform::MESSAGE_ICON_QUESTION | 0x100u) << "\"Nein\" the default";
        EXPECT_EQ(series.last_message().title, "Erfolg !");
        EXPECT_EQ(fs::file_size(file), 6720054u);
    }
    std::ofstream(file, std::ios::trunc) << "older picture";
    {
        SCOPED_TRACE("Nein, then cancelled");
        ProgramRun run;
        SimDial dial;
        dial.start_at(run.start_reading() + 2000).digit(3).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.dialogs.answer_message(platform::ANSWER_OK).answer_file(file.string()).answer_message(platform::ANSWER_NO);
        run.dialogs.answer_file("").answer_message(platform::ANSWER_OK).answer_message(platform::ANSWER_YES);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_SAVE);
        run.click_at(end + 200, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        std::vector<std::string> files_proposed;
        for (const AskedDialog& a : run.dialogs.asked())
            if (a.kind == DialogKind::FILE) files_proposed.push_back(a.file.folder + "/" + a.file.name);
        EXPECT_EQ(files_proposed, (std::vector<std::string>{fs::current_path().string() + "/NS-Prüfstreifen.bmp", file.string()}))
            << "asked again, with the name chosen";
        EXPECT_EQ(fs::file_size(file), 13u) << "the old file stays";
    }
    {
        SCOPED_TRACE("a new name: no question");
        SavedSeries series((folder.path / "neu.bmp").string());
        for (const AskedDialog& a : series.run.dialogs.asked()) EXPECT_NE(a.title, "Datei ersetzen?");
        EXPECT_EQ(series.last_message().title, "Erfolg !");
    }
    EXPECT_EQ(names_in(folder.path), (std::set<std::string>{"neu.bmp", "streifen.bmp"}));
}

// Fails as a full disk, a read-only mount or a missing folder fail: errno
// set by the call that fails, at the stage where the kernel reports it.
class FailingWriter : public platform::FileWriter {
public:
    enum Stage { CREATE, WRITE, COMMIT };
    FailingWriter(Stage stage, int error) : stage_(stage), error_(error) { platform::install_file_writer(this); }
    ~FailingWriter() override { platform::install_file_writer(nullptr); }
    int create(const char* path) override {
        if (stage_ == CREATE) return errno = error_, -1;
        return real_.create(path);
    }
    bool write(int file, const void* data, size_t size) override {
        if (stage_ == WRITE) return errno = error_, false;
        return real_.write(file, data, size);
    }
    bool commit(int file) override {
        if (stage_ != COMMIT) return real_.commit(file);
        real_.discard(file);
        errno = error_;
        return false;
    }
    void discard(int file) override {
        errno = EBADF;   // a clean-up call that fails after the failure: the cause stays the first one
        real_.discard(file);
        errno = EBADF;
    }

private:
    Stage stage_;
    int error_;
    platform::LinuxFileWriter real_;
};

TEST(Saving, AFailedSaveSaysWhyAndWhatToDo) {
    const std::string space = "Auf dem Datenträger ist kein Platz mehr frei.", rights = "Keine Berechtigung, in diesen Ordner",
                      read_only = "Der Datenträger ist schreibgeschützt", folder_gone = "Den Ordner gibt es nicht (mehr).",
                      not_file = "Unter diesem Namen steht schon ein Ordner oder ein Gerät", long_name = "Der Name ist zu lang.",
                      device = "Der Datenträger meldet einen Schreibfehler.", other = "Die Datei konnte nicht geschrieben werden.";
    const struct {
        FailingWriter::Stage stage;
        int error;
        const std::string& advice;
    } cases[] = {
        {FailingWriter::WRITE, ENOSPC, space},        {FailingWriter::COMMIT, ENOSPC, space},
        {FailingWriter::WRITE, EDQUOT, space},        {FailingWriter::WRITE, EFBIG, space},
        {FailingWriter::CREATE, EACCES, rights},      {FailingWriter::COMMIT, EPERM, rights},
        {FailingWriter::CREATE, EROFS, read_only},    {FailingWriter::CREATE, ENOENT, folder_gone},
        {FailingWriter::CREATE, ENOTDIR, folder_gone}, {FailingWriter::CREATE, EISDIR, not_file},
        {FailingWriter::CREATE, ENAMETOOLONG, long_name}, {FailingWriter::COMMIT, EIO, device},
        {FailingWriter::WRITE, EBUSY, other},         {FailingWriter::CREATE, 0, other},
    };
    TempFolder folder("save");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.stage)) + " errno " + std::to_string(c.error));
        const std::string file = (folder.path / "streifen.bmp").string();
        FailingWriter writer(c.stage, c.error);
        SavedSeries series(file);
        EXPECT_EQ(series.last_message().title, "Fehler !");
        const std::string text = series.last_message().text;
        EXPECT_EQ(text.rfind("Prüfstreifen wurde nicht gespeichert\n" + file + "\n\n" + c.advice, 0), 0u) << text;
        EXPECT_EQ(names_in(folder.path), std::set<std::string>{}) << "no file, no temporary file";
    }
}

}  // namespace
