// Opening the largest notes files the pad takes, offscreen: the time from
// File > Open to the painted notes pad, and the memory it takes. Each file is
// opened in a process of its own, so that its peak memory is its own. The
// files, each at the notes pad's capacity (TForm1::kNotesLimits):
//   most-lines        the most lines, all blank, with LF line breaks
//   most-bytes        the most lines, with result-line text up to the most bytes
//   longest-lines     lines of the longest length, without a blank to wrap at,
//                     up to the most bytes
//   beyond-the-lines  30 MiB of blank lines: refused before it is loaded
//
//     build/bench/window/window_notes_open_bench
//     build/bench/window/window_notes_open_bench most-bytes

#include "catalogue/Catalogue.h"
#include "window/glue/Application.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kShapes[] = {"most-lines", "most-bytes", "longest-lines", "beyond-the-lines"};

// Writes `count` times `line`.
void WriteLines(const std::string& file, std::size_t count, const std::string& line) {
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < count; ++i) {
        out << line;
    }
}

void WriteShape(const std::string& shape, const std::string& file) {
    const tv::TNotesCapacity most = tv::TForm1::kNotesLimits;
    if (shape == "most-lines") {
        WriteLines(file, most.Lines - 1, "\n");
    } else if (shape == "most-bytes") {
        const std::size_t length = most.Bytes / most.Lines - 2;
        std::string line;
        while (line.size() < length) {
            line += "1234.5678901234 SquareMillimeters ";
        }
        line.resize(length);
        WriteLines(file, most.Lines - 1, line + "\r\n");
    } else if (shape == "longest-lines") {
        WriteLines(file, most.Bytes / (most.LineLength + 2),
                   std::string(most.LineLength, 'x') + "\r\n");
    } else {
        WriteLines(file, 30 * 1024 * 1024, "\n");
    }
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

int OpenOne(int argc, char** argv, const std::string& shape) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("notes-open-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The window's settings stay in the bench's own folder.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const std::string file = (folder / (shape + ".txt")).string();
    WriteShape(shape, file);

    tv::TApplication application(argc, argv);
    const tv::TCatalogue catalogue;
    tv::TForm1 form(catalogue.Registry());
    form.OpenDialog.SetRunner([&](QWidget*, tv::TFileDialogRequest& request) {
        request.Files = QStringList{QString::fromStdString(file)};
        return true;
    });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    QCoreApplication::processEvents();
    const long before = PeakMegabytes();
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    form.Open1->trigger(); // a refusal goes to standard error: no dialogs installed
    form.Memo1->repaint();
    QCoreApplication::processEvents();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf(
        "%-17s %9ju bytes  %7d blocks  %6.2f s  %6.3f s CPU  peak %5ld MB (%ld MB before)\n",
        shape.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(file)),
        form.Memo1->blockCount(), wall.count(), CpuSeconds() - cpu, PeakMegabytes(), before);
    std::filesystem::remove_all(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 1) {
        return OpenOne(argc, argv, argv[1]);
    }
    std::printf("%-17s %15s  %14s  %6s  %10s  %s\n", "file", "size", "notes", "time", "", "memory");
    for (const char* shape : kShapes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", argv[0], shape, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
