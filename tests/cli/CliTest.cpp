// tallyvane-cli as a user runs it: arguments, standard input, output and exit
// status of the real program.

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Everything one run of the program leaves behind: both output streams in full, the exit status,
// and the peak resident memory that wait4 reports (kilobytes on Linux). Status stays -1 when the
// child did not exit normally or the run could not start.
struct TRun {
    std::string Out;
    std::string Err;
    int Status = -1;
    long MaxRssKb = 0;
};

// Reads the descriptor until end of file in 64 KiB chunks. A read error ends the text just as end
// of file does, so the caller gets only what arrived before it.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Runs the program with `args`, feeding `input` on standard input.
// `arrange`, when given, runs in the child just before the program starts and
// may put other files in place of its standard streams.
TRun RunCli(const std::vector<std::string>& args, const std::string& input = "",
            const std::function<void()>& arrange = {}) {
    // Index 0 of each pipe is the read end and 1 the write end: `in` feeds the child's standard
    // input, `out` and `err` carry its two output streams back. If a pipe cannot be made, a
    // default TRun with Status -1 comes back, so the caller's expectations fail.
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    // A program that ends before reading all its input must not kill the
    // test with SIGPIPE; the program itself starts with the default.
    std::signal(SIGPIPE, SIG_IGN);
    // From here on, pid 0 is the child, which becomes the program; the parent keeps its copy of
    // the descriptors and drives the pipes.
    const pid_t pid = fork();
    if (pid == 0) {
        // Restored before exec so the program starts with the default SIGPIPE action, whatever the
        // test process set. An `arrange` step may still change it, as brokenPipe does.
        std::signal(SIGPIPE, SIG_DFL);
        // The standard streams go onto the pipe ends. The six original descriptors are then
        // closed: a stray copy of in[1] in the child would keep its standard input from ever
        // reaching end of file.
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        // Runs after the pipes are in place, so whatever it opens onto 0, 1 or 2 replaces them.
        if (arrange) {
            arrange();
        }
        // argv[0] is the program path itself. const_cast is needed because execv takes non-const
        // pointers; the strings in `args` live until exec replaces the process.
        std::vector<char*> argv{const_cast<char*>(TALLYVANE_CLI)};
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(TALLYVANE_CLI, argv.data());
        // Reached only if execv fails. _exit skips the test process's exit handlers and its copied
        // stdio buffers; 127 is the shell's usual status for a command that could not be run.
        _exit(127);
    }
    // The parent drops the child's ends. While it still held out[1] or err[1] itself, ReadAll
    // could never see end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Input is written on its own thread while this thread reads stdout and another reads stderr.
    // With everything done in turn, a large input and a large output would deadlock, each side
    // blocked on a full pipe. A failed write, such as EPIPE once the program has ended (SIGPIPE
    // being ignored), stops writing early. Closing in[1] gives the program end of file.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(in[1], input.data() + done, input.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        close(in[1]);
    });
    TRun run;
    // Standard error is drained at the same time for the same reason: a child blocked on a full
    // stderr pipe would stop writing stdout too.
    std::thread errors([&] { run.Err = ReadAll(err[0]); });
    run.Out = ReadAll(out[0]);
    // Both readers have reached end of file by now, so the child has closed its outputs; joining
    // the writer ensures no thread still uses the descriptors closed next.
    writer.join();
    errors.join();
    close(out[0]);
    close(err[0]);
    int status = 0;
    rusage usage{};
    // Blocks until the child ends, reaps it and fills `usage` with its own resource counts, the
    // peak memory in ru_maxrss among them.
    wait4(pid, &status, 0, &usage);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.MaxRssKb = usage.ru_maxrss;
    return run;
}

// Runs tallyvane-cli with `args` and expects `out` on standard output, nothing
// on standard error, and `status`.
void ExpectRun(const std::vector<std::string>& args, const std::string& out, int status) {
    // Each argument is shown in brackets, so empty or blank arguments stay visible in a failure
    // message: {"--", ""} shows as "[--] [] ".
    std::string shown;
    for (const auto& a : args) {
        shown += "[" + a + "] ";
    }
    SCOPED_TRACE(shown);
    // No input is given, so the program's standard input is an empty pipe, closed at once.
    const TRun run = RunCli(args);
    EXPECT_EQ(run.Out, out);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, status);
}

// Each case runs the program once and checks the exact stdout, an empty stderr and the status.
// Values that cannot be converted print "Cannot parse value" on stdout with status 1, not on
// stderr.
TEST(Cli, ConversionsAndExitStatus) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Out;
        int Status;
    };
    // "--" ends the options, so "-abc" and "" are taken as values; without --strict both convert
    // as 0. With only a FROM unit, every unit of its family is printed, in the window's order.
    const TCase cases[] = {
        {{"10", "Miles", "kilometers"}, "16.09344 Kilometers\n", 0},
        {{"--system-decimal", ".", "1", "EUEuro", "USDollars"}, "1.13 USDollars\n", 0},
        {{"-5", "celsius", "Fahrenheit"}, "23 Fahrenheit\n", 0},
        {{"-1e3", "Meters", "Kilometers"}, "-1 Kilometers\n", 0},
        {{"--", "-abc", "Meters", "Kilometers"}, "0 Kilometers\n", 0},
        {{"--", "", "Meters", "Kilometers"}, "0 Kilometers\n", 0},
        {{"--format", "--thousands", "space", "--decimal", ",", "--decimals", "2", "1234567.891",
          "Meters", "Meters"},
         "1 234 567,89 Meters\n",
         0},
        {{"--format", "--decimals=21", "1", "Meters", "Meters"},
         "1.000000000000000000000 Meters\n",
         0},
        {{"--system-decimal", ",", "1,5", "Meters", "Meters"}, "1,5 Meters\n", 0},
        {{"--system-decimal", ";", "1;5", "Meters", "Meters"}, "1;5 Meters\n", 0},
        // Every digit of a long text and every power of ten counts.
        {{"31730505228326750209", "Bits", "Bits"}, "3.17305052283267E19 Bits\n", 0},
        {{"--format", "--decimals", "21", "69583590843977580937209", "Bits", "ExaBits"},
         "60354.144289906355000000000 ExaBits\n",
         0},
        {{"--format", "--decimals", "17", "--", "-72255259246929465345", "Centares", "Ares"},
         "-722552592469294592.00000000000000000 Ares\n",
         0},
        {{"7e289", "Bits", "ExaBits"}, "6.07153216591883E271 ExaBits\n", 0},
        {{"1438e-159", "Bits", "PetaBytes"}, "1.59650070941097E-172 PetaBytes\n", 0},
        {{"1e400", "Meters", "Kilometers"}, "Cannot parse value\n", 1},
        {{"1e17", "EUEuro", "EUEuro"}, "Cannot parse value\n", 1},
        {{"1", "Bytes"},
         "8 Bits\n" // window order: Bits, Bytes, ExaBits, ...
         "1 Bytes\n"
         "6.93889390390723E-18 ExaBits\n"
         "8.67361737988404E-19 ExaBytes\n"
         "7.45058059692383E-9 GigaBits\n"
         "9.31322574615479E-10 GigaBytes\n"
         "0.0078125 KiloBits\n"
         "0.0009765625 KiloBytes\n"
         "7.62939453125E-6 MegaBits\n"
         "9.5367431640625E-7 MegaBytes\n"
         "7.105427357601E-15 PetaBits\n"
         "8.88178419700125E-16 PetaBytes\n"
         "7.27595761418343E-12 TeraBits\n"
         "9.09494701772928E-13 TeraBytes\n",
         0},
    };
    // The cases run one after another, each in a fresh child process.
    for (const auto& c : cases) {
        ExpectRun(c.Args, c.Out, c.Status);
    }
}

// Short symbols, --find, --number-only and --strict, each checked through the real program's
// output and status.
TEST(Cli, SymbolsFindAndNumberOnly) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Out;
        int Status;
    };
    // --find prints one "Description — Family" line per match, the dash written as its UTF-8
    // bytes, and exits 1 when nothing matches. --number-only keeps only the number of each output
    // line.
    const TCase cases[] = {
        {{"10", "mi", "km"}, "16.09344 Kilometers\n", 0},
        {{"10", "Mm", "mm"}, "10000000000 Millimeters\n", 0},
        {{"100",
          "\xC2\xB0"
          "C",
          "F"},
         "212 Fahrenheit\n",
         0},
        {{"1", "sq ft", "square inches"}, "144 SquareInches\n", 0},
        {{"--find", "sq ft"}, "SquareFeet \xE2\x80\x94 Area\n", 0},
        {{"--find", "KiB"},
         "KiloBytes \xE2\x80\x94 Bits and Bytes\n"     // the symbol
         "KibibitsPerSecond \xE2\x80\x94 Data rate\n"  // symbols that start so:
         "KibibytesPerSecond \xE2\x80\x94 Data rate\n" // Kibit/s, KiB/s, Kibit
         "KiloBits \xE2\x80\x94 Bits and Bytes\n",
         0},
        {{"--find=kelvin"},
         "Kelvin \xE2\x80\x94 Temperature\nDeltaKelvin \xE2\x80\x94 Temperature difference\n",
         0},
        {{"--find", "no such unit"}, "", 1},
        {{"--find", ""}, "", 1},
        {{"--number-only", "--format", "--thousands", "space", "--decimal", ",", "--decimals", "2",
          "1234567.891", "m", "m"},
         "1234567,89\n",
         0},
        {{"--number-only", "--system-decimal", ",", "-2,5e-7", "m", "m"}, "-2,5E-7\n", 0},
        {{"--number-only", "--format", "--thousands", "space", "--decimals", "1", "100", "C"},
         "100.0\n212.0\n373.1\n671.7\n80.0\n", // 373.15 lies just below
         0},
        {{"--number-only", "1e400", "m"}, "Cannot parse value\n", 1},
        // Letter case decides where it carries meaning, as --find does.
        {{"1", "MM", "km"}, "1000 Kilometers\n", 0},
        {{"1", "Mb", "kbit"}, "1024 KiloBits\n", 0},
        {{"1", "MB", "kB"}, "1024 KiloBytes\n", 0},
        {{"2", "kilometres", "metre"}, "2000 Meters\n", 0},
        {{"1", "litre", "ml"}, "1000 MilliLiters\n", 0},
        // The further families convert too.
        {{"100", "km/h", "mph"}, "62.1371192237334 MilesPerHour\n", 0},
        {{"1", "atm", "psi"}, "14.6959487755134 PoundsPerSquareInch\n", 0},
        {{"1", "MiB/s", "Mbit/s"}, "8.388608 MegabitsPerSecond\n", 0},
        {{"10",
          "\xCE\x94\xC2\xB0"
          "C",
          "\xCE\x94\xC2\xB0"
          "F"},
         "18 DeltaFahrenheit\n",
         0},
        // Reciprocal fuel economy: 0 km/L has no finite consumption.
        {{"5", "L/100 km", "km/L"}, "20 KilometersPerLiter\n", 0},
        {{"0", "km/L", "L/100 km"}, "Cannot parse value\n", 1},
        {{"0", "L/100 km", "mpg"}, "Cannot parse value\n", 1},
        // --strict: a value text that is no number is an error, not 0.
        {{"--strict", "12", "m", "km"}, "0.012 Kilometers\n", 0},
        {{"--strict", "--system-decimal", ",", "1,5", "m", "m"}, "1,5 Meters\n", 0},
    };
    for (const auto& c : cases) {
        ExpectRun(c.Args, c.Out, c.Status);
    }
    // --strict names the text on standard error; without it, 0.
    struct TStrictCase {
        std::vector<std::string> Args;
        const char* Out;
        const char* Err;
    };
    // All four cases get the same input "1\nx\n2\n", but only --stdin reads it. There the bad line
    // "x" is named on stderr while 1 and 2 still convert. Without --strict, "12abc" converts as 0
    // and nothing goes to stderr.
    const TStrictCase strict[] = {
        {{"--strict", "12abc", "km", "m"}, "", "tallyvane-cli: not a number: '12abc'\n"},
        {{"--strict", "--", "", "km", "m"}, "", "tallyvane-cli: not a number: ''\n"},
        {{"--strict", "--stdin", "km", "m"},
         "1000 Meters\n2000 Meters\n",
         "tallyvane-cli: not a number: 'x'\n"},
        {{"12abc", "km", "m"}, "0 Meters\n", ""},
    };
    for (const auto& c : strict) {
        // Args[1] tells these four cases apart: "12abc", "--", "--stdin" and "km".
        SCOPED_TRACE(c.Args[1]);
        const TRun run = RunCli(c.Args, "1\nx\n2\n");
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
        // Status 1 is expected exactly when the case expects a message on stderr, 0 otherwise.
        EXPECT_EQ(run.Status, std::string(c.Err).empty() ? 0 : 1);
    }
    // Each match on a line of its own, the best first.
    const TRun found = RunCli({"--find", "mi"});
    EXPECT_EQ(found.Out.rfind("Miles \xE2\x80\x94 Distance\n", 0), 0u) << found.Out;
    // With "MM", Megameters comes before Millimeters, the same choice the conversion makes for "1
    // MM km" above.
    const TRun mega = RunCli({"--find", "MM"});
    EXPECT_EQ(
        mega.Out.rfind("Megameters \xE2\x80\x94 Distance\nMillimeters \xE2\x80\x94 Distance\n", 0),
        0u)
        << mega.Out;
}

// Every bad command line writes nothing on stdout, exactly one line on stderr starting with the
// program's name, and exits with status 2.
TEST(Cli, BadCommandLinesSayWhyOnOneLine) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Err;
    };
    const TCase cases[] = {
        {{"1", "Meterz"},
         "tallyvane-cli: unknown unit \"Meterz\"; closest: Meters, Liters, Bytes\n"},
        {{"1", "Meters", "Celsius"},
         "tallyvane-cli: Meters (Distance) and Celsius (Temperature) belong to different "
         "families\n"},
        {{"--bogus", "1", "Meters"}, "tallyvane-cli: unknown option --bogus (see --help)\n"},
        {{"--thousands", "comma", "1", "Meters"},
         "tallyvane-cli: --thousands takes none or space, not \"comma\"\n"},
        {{"--decimals", "22", "1", "Meters"},
         "tallyvane-cli: --decimals takes a whole number from 1 to 21, not \"22\"\n"},
        {{"--system-decimal", "", "1", "Meters"},
         "tallyvane-cli: --system-decimal takes one punctuation character such as . or , not "
         "\"\"\n"},
        {{"--system-decimal", "a", "1", "Meters"},
         "tallyvane-cli: --system-decimal takes one punctuation character such as . or , not "
         "\"a\"\n"},
        {{"--system-decimal", "5", "1", "Meters"},
         "tallyvane-cli: --system-decimal takes one punctuation character such as . or , not "
         "\"5\"\n"},
        {{"--system-decimal= ", "1", "Meters"},
         "tallyvane-cli: --system-decimal takes one punctuation character such as . or , not "
         "\" \"\n"},
        {{"--system-decimal", "\t", "1", "Meters"},
         "tallyvane-cli: --system-decimal takes one punctuation character such as . or , not "
         "\"\t\"\n"},
        {{"--system-decimal", "\xc3\xa9", "1", "Meters"},
         "tallyvane-cli: --system-decimal takes one punctuation character such as . or , not "
         "\"\xc3\xa9\"\n"},
        {{"--decimal"}, "tallyvane-cli: --decimal needs a value\n"},
        {{"1"}, "tallyvane-cli: expected VALUE UNIT or VALUE FROM TO\n"},
        {{"1", "Meters", "Feet", "Yards"}, "tallyvane-cli: expected VALUE UNIT or VALUE FROM TO\n"},
        {{"--stdin"}, "tallyvane-cli: --stdin needs UNIT or FROM TO\n"},
        {{"--list", "Meters"}, "tallyvane-cli: unexpected argument \"Meters\"\n"},
        {{"--find"}, "tallyvane-cli: --find needs a value\n"},
        {{"--find", "mi", "km"}, "tallyvane-cli: unexpected argument \"km\"\n"},
        {{"--all", "1", "m"}, "tallyvane-cli: --all goes with --list\n"},
    };
    for (const auto& c : cases) {
        // Traced by the first argument; the empty check guards the index against a case with no
        // arguments.
        SCOPED_TRACE(c.Args.empty() ? "" : c.Args[0]);
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
        EXPECT_EQ(run.Status, 2);
    }
}

// A failed write or read is never success: one line on standard error, status 3.
TEST(Cli, ReadAndWriteErrorsExitWithStatusThree) {
    // Each of these lambdas is an `arrange` step run in the child. /dev/full opens for writing,
    // but every write to it fails with ENOSPC.
    const auto devFull = [] {
        const int fd = open("/dev/full", O_WRONLY);
        dup2(fd, 1);
        close(fd);
    };
    // With descriptor 1 closed, any write to standard output fails with EBADF.
    const auto closedOut = [] { close(1); };
    // Standard output becomes a pipe whose read end is already closed, so writes fail with EPIPE.
    // SIGPIPE is ignored here because RunCli's child has just restored the default, and an ignored
    // signal stays ignored across exec. The program therefore sees the error instead of being
    // killed.
    const auto brokenPipe = [] {
        int fds[2];
        if (pipe(fds) == 0) {
            close(fds[0]);
            dup2(fds[1], 1);
            close(fds[1]);
        }
        std::signal(SIGPIPE, SIG_IGN); // kept across exec
    };
    // Standard input with two values, made in the child: the test never
    // writes to a program that may have ended.
    const auto withValues = [](std::function<void()> then) {
        return [then] {
            int fds[2];
            if (pipe(fds) == 0) {
                (void)!write(fds[1], "1\n2\n", 4);
                close(fds[1]);
                dup2(fds[0], 0);
                close(fds[0]);
            }
            then();
        };
    };
    // With descriptor 0 closed, reading standard input fails with EBADF.
    const auto closedIn = [] { close(0); };
    // The root directory opens read-only, but reading from it fails with EISDIR.
    const auto folderIn = [] {
        const int fd = open("/", O_RDONLY);
        dup2(fd, 0);
        close(fd);
    };
    // Each expected message carries the system's usual text for the error after "write error:" or
    // "read error:".
    const std::string noSpace = "tallyvane-cli: write error: No space left on device\n";
    struct TCase {
        std::vector<std::string> Args;
        std::function<void()> Arrange;
        std::string Err;
    };
    // The 1e400 case alone would exit with 1. Its "Cannot parse value" line cannot be written, so
    // the write failure decides the status, 3.
    const TCase cases[] = {
        {{"1", "Meters", "Kilometers"}, devFull, noSpace},
        {{"1", "Meters"}, devFull, noSpace},
        {{"1e400", "Meters", "Kilometers"}, devFull, noSpace}, // 3 rather than 1
        {{"--stdin", "Meters", "Kilometers"}, withValues(devFull), noSpace},
        {{"--list"}, devFull, noSpace},
        {{"--help"}, devFull, noSpace},
        {{"--version"}, devFull, noSpace},
        {{"1", "Meters", "Kilometers"},
         closedOut,
         "tallyvane-cli: write error: Bad file descriptor\n"},
        {{"--list"}, brokenPipe, "tallyvane-cli: write error: Broken pipe\n"},
        {{"--stdin", "Meters"},
         withValues(brokenPipe),
         "tallyvane-cli: write error: Broken pipe\n"},
        {{"--stdin", "Meters", "Kilometers"},
         closedIn,
         "tallyvane-cli: read error: Bad file descriptor\n"},
        {{"--stdin", "Meters"}, folderIn, "tallyvane-cli: read error: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args[0] + " ... with " + c.Err);
        // RunCli's own input is empty here; where a case needs values, its `arrange` supplies
        // them.
        const TRun run = RunCli(c.Args, "", c.Arrange);
        EXPECT_EQ(run.Err, c.Err);
        EXPECT_EQ(run.Status, 3);
    }
    // An input that is simply empty is no error.
    const TRun empty = RunCli({"--stdin", "Meters"}, "");
    EXPECT_EQ(empty.Err, "");
    EXPECT_EQ(empty.Status, 0);
}

// The family lines of a --list output, in order.
std::vector<std::string> ListedFamilies(const std::string& out) {
    // Lines that do not start with two spaces are family headings; the units under each heading
    // are indented by two spaces.
    std::vector<std::string> families;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        if (line.rfind("  ", 0) != 0) {
            families.push_back(line);
        }
        start = end + 1;
    }
    return families;
}

// Plain --list shows the window's eight families in sorted order, each heading followed by its
// indented units. --all adds every other family and keeps the headings sorted.
TEST(Cli, ListShowsTheWindowsFamiliesAndWithAllEveryFamily) {
    const TRun run = RunCli({"--list"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(ListedFamilies(run.Out),
              (std::vector<std::string>{"Area", "Bits and Bytes", "Currency", "Distance", "Mass",
                                        "Temperature", "Time", "Volume"}));
    // A starts-with test: the first heading is Area, followed by its first two units.
    EXPECT_EQ(run.Out.rfind("Area\n  Acres\n  Ares\n", 0), 0u);

    const TRun all = RunCli({"--list", "--all"});
    EXPECT_EQ(all.Status, 0);
    const auto families = ListedFamilies(all.Out);
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    for (const char* family : {"Speed", "Pressure", "Energy", "Power", "Angle", "Force",
                               "Frequency", "Acceleration", "Density", "Volume flow", "Torque",
                               "Fuel economy", "Temperature difference", "Data rate"}) {
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;
    }
    // The eight families' lines stand in it unchanged.
    EXPECT_NE(all.Out.find(run.Out.substr(run.Out.find("Volume\n"))), std::string::npos);
}

TEST(Cli, StdinGivesOneBlockPerValueAndFailsOnlyTheBadOnes) {
    // The input mixes LF and CRLF endings and ends without a newline. The empty line (its CR
    // dropped) converts as 0, 1e400 alone fails, and "abc" gives 0. One failed line makes the
    // status 1 while every other line still prints.
    const TRun pairs = RunCli({"--stdin", "Miles", "Kilometers"}, "1\n\r\n2\r\n1e400\nabc");
    EXPECT_EQ(pairs.Out, "1.609344 Kilometers\n0 Kilometers\n3.218688 Kilometers\n"
                         "Cannot parse value\n0 Kilometers\n");
    EXPECT_EQ(pairs.Status, 1);

    // With only a FROM unit, each value gives a block of every unit in its family, closed by an
    // empty line.
    const TRun blocks = RunCli({"--stdin", "Celsius"}, "100\n-40\n");
    EXPECT_EQ(blocks.Out,
              "100 Celsius\n212 Fahrenheit\n373.15 Kelvin\n671.67 Rankine\n80 Reaumur\n"
              "\n"
              "-40 Celsius\n-40 Fahrenheit\n233.15 Kelvin\n419.67 Rankine\n-32 Reaumur\n"
              "\n");
    EXPECT_EQ(blocks.Status, 0);
}

TEST(Cli, StdinStreamsInConstantMemory) {
    // 2,000,000 values in, 2,000,000 lines out (about 40 MB): the program must
    // not hold them, so it needs hardly more memory than for 1,000 values.
    auto values = [](int count) {
        // Value i is (i % 1000) followed by ".5", so the first is 0.5 miles: 0.804672 km, checked
        // below.
        std::string input;
        for (int i = 0; i < count; ++i) {
            input += std::to_string(i % 1000) + ".5\n";
        }
        return input;
    };
    // Both inputs exist before either run: a forked child starts out with the
    // memory of this process, which counts in its peak.
    const std::string few = values(1000);
    const std::string many = values(2000000);
    // The run with 1,000 values is the baseline peak.
    const TRun small = RunCli({"--stdin", "Miles", "Kilometers"}, few);
    const TRun run = RunCli({"--stdin", "Miles", "Kilometers"}, many);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 2000000);
    EXPECT_EQ(run.Out.substr(0, 19), "0.804672 Kilometers");
    // The peaks may differ by less than 8 MiB (8 * 1024 KB), while about 40 MB passes through; the
    // output is held here in run.Out, not in the child.
    EXPECT_LT(run.MaxRssKb - small.MaxRssKb, 8 * 1024) << "memory grows with the input";
}

// The documented bound of a --stdin line: 1 MiB, a CR before the LF aside. A
// longer line, however long, is read through and gives "Cannot parse value";
// the lines after it are read as usual.
TEST(Cli, StdinLinesBeyondTheBoundCannotBeParsed) {
    // kBound is 1,048,576 bytes. `longest` is exactly kBound bytes, kBound - 1 zeros then "1", and
    // reads as 1 mile; `tooLong` is one byte more.
    constexpr std::size_t kBound = std::size_t{1} << 20;
    const std::string longest = std::string(kBound - 1, '0') + "1";
    const std::string tooLong = std::string(kBound, '0') + "1";
    struct TCase {
        const char* Name;
        std::string Input;
        const char* Out;
        int Status;
    };
    // The last case puts a line of 5 * kBound + 7 bytes plus CR between two good lines: the long
    // line fails and the "2" after it still converts.
    const TCase cases[] = {
        {"the longest line", longest + "\n2\n", "1.609344 Kilometers\n3.218688 Kilometers\n", 0},
        {"the longest line and CR LF", longest + "\r\n2",
         "1.609344 Kilometers\n3.218688 Kilometers\n", 0},
        {"the longest line, last", longest, "1.609344 Kilometers\n", 0},
        {"one byte more", tooLong + "\n2\n", "Cannot parse value\n3.218688 Kilometers\n", 1},
        {"one byte more, last", tooLong, "Cannot parse value\n", 1},
        {"several blocks long", "1\n" + std::string(5 * kBound + 7, '1') + "\r\n2",
         "1.609344 Kilometers\nCannot parse value\n3.218688 Kilometers\n", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Status 1 is expected whenever any line of the input could not be parsed, even though
        // later lines convert.
        const TRun run = RunCli({"--stdin", "Miles", "Kilometers"}, c.Input);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Status, c.Status);
    }
}

// Under a memory limit a line far longer than the limit is no bad command
// line (2): the program reads it through in little memory. Where memory runs
// out at all, the status is that of a failed read (3), with a message.
TEST(Cli, StdinUnderAMemoryLimitNeverExitsWithTwo) {
#if defined(__SANITIZE_ADDRESS__)
    // The test is skipped under AddressSanitizer, which reserves more address space than any limit
    // set here.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
#else
    // The line is 48 MiB of digits (48u << 20 = 50,331,648 bytes), read under a 48 MiB
    // address-space limit. That the program reaches "Cannot parse value" with status 1 shows it
    // never holds the whole line.
    const std::string line(48u << 20, '7');
    // Returns an `arrange` step that sets both the soft and the hard RLIMIT_AS in the child; the
    // limit stays in force after exec.
    const auto limited = [](rlim_t bytes) {
        return [bytes] {
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        };
    };
    const TRun run = RunCli({"--stdin", "mi", "km"}, line, limited(rlim_t{48} << 20));
    EXPECT_EQ(run.Out, "Cannot parse value\n");
    EXPECT_EQ(run.Status, 1) << run.Err;
    // For each limit from 4 to 12 MiB, a single value either converts (0) or runs out of memory
    // (3, with exactly the out-of-memory message), but never ends as a bad command line (2).
    for (rlim_t megabytes = 4; megabytes <= 12; ++megabytes) {
        SCOPED_TRACE(megabytes);
        const TRun tight = RunCli({"--stdin", "mi", "km"}, "1\n", limited(megabytes << 20));
        EXPECT_NE(tight.Status, 2) << tight.Err;
        if (tight.Status == 3) {
            EXPECT_EQ(tight.Err, "tallyvane-cli: out of memory\n");
        }
    }
#endif
}

} // namespace
