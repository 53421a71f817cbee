#include "cli/CliRun.h"

#include "cli/CliStreams.h"
#include "cli/UnitLookup.h"
#include "results/LineNumber.h"
#include "results/NumberText.h"
#include "results/ResultLines.h"
#include "results/UnitOrder.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::cli {

namespace {

// What to print for one value text.
class TJob {
public:
    TJob(const TConvRegistry& registry, const TResultFormat& format, bool numberOnly)
        : registry_(registry), numberOnly_(numberOnly), grouping_(GroupingCharacter(format)) {
        inputs_.Format = format;
    }

    // --strict: a value text that is no number is told on `errors` and gives
    // no lines, instead of counting as 0.
    void Strict(std::FILE* errors) { strictErrors_ = errors; }

    void AllUnits(ConvTypeId unit) {
        units_ = SortedUnits(registry_, registry_.TypeInfo(unit)->FamilyId);
        for (std::size_t i = 0; i < units_.size(); ++i) {
            if (units_[i].TypeId == unit) {
                inputs_.SelectedIndex = static_cast<int>(i);
            }
        }
        inputs_.Units = units_;
    }

    void Pair(ConvTypeId from, ConvTypeId to) {
        pairFrom_ = from;
        pairTo_ = to;
        pairTarget_ = registry_.TypeDescription(to);
    }

    // Appends the lines for `valueText`; false when they end in failure.
    bool Run(std::string_view valueText, TOutput& out) {
        if (strictErrors_ && !ReadNumber(valueText, inputs_.Format.SystemDecimalSeparator)) {
            std::fprintf(strictErrors_, "tallyvane-cli: not a number: '%.*s'\n",
                         static_cast<int>(valueText.size()), valueText.data());
            return false;
        }
        return pairTo_ ? RunPair(valueText, out) : RunAll(valueText, out);
    }

private:
    bool RunAll(std::string_view valueText, TOutput& out) {
        inputs_.ValueText = valueText;
        std::string& text = out.Text();
        const std::size_t mark = text.size();
        const bool ok = AppendResultLines(text, registry_, inputs_);
        if (numberOnly_) {
            KeepNumbersOnly(text, mark);
        }
        return ok;
    }

    // Turns the lines of `text` from `mark` on into their numbers; a failure
    // line has no number and stays as it stands.
    void KeepNumbersOnly(std::string& text, std::size_t mark) const {
        std::string numbers;
        std::size_t row = 0;
        for (std::size_t start = mark, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1, ++row) {
            const std::string_view line(text.data() + start, end - start);
            const auto number = row < units_.size()
                                    ? NumberOnly(line, units_[row].Description, grouping_)
                                    : std::nullopt;
            numbers += number ? std::string_view(*number) : line;
            numbers += '\n';
        }
        text.replace(mark, std::string::npos, numbers);
    }

    bool RunPair(std::string_view valueText, TOutput& out) {
        std::string& text = out.Text();
        const std::size_t mark = text.size();
        const bool ok =
            AppendPairLine(text, registry_, valueText, pairFrom_, pairTo_, inputs_.Format);
        if (numberOnly_ && ok) {
            // The failure line has no number and is printed as it stands.
            const auto number =
                NumberOnly(std::string_view(text).substr(mark), pairTarget_, grouping_);
            if (number) {
                text.replace(mark, std::string::npos, *number);
            }
        }
        text += '\n';
        return ok;
    }

    const TConvRegistry& registry_;
    TResultInputs inputs_;
    std::vector<TUnitEntry> units_;
    ConvTypeId pairFrom_ = 0;
    ConvTypeId pairTo_ = 0;
    std::string pairTarget_;
    bool numberOnly_ = false;
    std::optional<char> grouping_; // between digit groups of the lines
    std::FILE* strictErrors_ = nullptr;
};

// Streams standard input line by line in large blocks; constant memory apart
// from one line that spans blocks.
bool RunStdin(TJob& job, bool blankAfterBlock, const TCliStreams& streams, TIoStatus& io) {
    TOutput out(streams.Out, io);
    bool ok = true;
    auto process = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ok = job.Run(line, out) && ok;
        if (blankAfterBlock) {
            out.Text() += '\n';
        }
        out.FlushIfFull();
    };
    std::vector<char> block(1 << 20);
    std::string carry;
    std::size_t n;
    while ((n = ReadBlock(streams.In, block.data(), block.size(), io)) > 0) {
        const char* start = block.data();
        const char* end = block.data() + n;
        while (const void* found =
                   std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
            const auto* newline = static_cast<const char*>(found);
            if (carry.empty()) {
                process({start, static_cast<std::size_t>(newline - start)});
            } else {
                carry.append(start, newline);
                process(carry);
                carry.clear();
            }
            start = newline + 1;
        }
        carry.append(start, end);
    }
    if (!carry.empty() && !io.Failed()) {
        process(carry);
    }
    return ok;
}

int Fail(const TCliStreams& streams, const std::string& message) {
    std::fprintf(streams.Err, "tallyvane-cli: %s\n", message.c_str());
    return 2;
}

std::string UnknownUnitMessage(const TConvRegistry& registry, const std::string& name) {
    std::string message = "unknown unit \"" + name + "\"; closest:";
    const char* separator = " ";
    for (const auto& candidate : ClosestUnitNames(registry, name)) {
        message += separator + candidate;
        separator = ", ";
    }
    return message;
}

} // namespace

int RunCli(const TConvRegistry& registry, const TCliArguments& a, char localeDecimal,
           const TCliStreams& streams) {
    const std::size_t firstUnit = a.ReadStdin ? 0 : 1;
    const std::vector<std::string> names(
        a.Positional.begin() + static_cast<std::ptrdiff_t>(firstUnit), a.Positional.end());
    std::vector<ConvTypeId> units;
    const auto found = FindUnits(registry, names);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!found[i]) {
            return Fail(streams, UnknownUnitMessage(registry, names[i]));
        }
        units.push_back(*found[i]);
    }
    TResultFormat format = a.Format;
    format.SystemDecimalSeparator =
        a.SystemDecimalSeparator ? a.SystemDecimalSeparator : localeDecimal;
    TJob job(registry, format, a.NumberOnly);
    if (a.Strict) {
        job.Strict(streams.Err);
    }
    if (units.size() == 2) {
        const ConvFamilyId from = registry.TypeInfo(units[0])->FamilyId;
        const ConvFamilyId to = registry.TypeInfo(units[1])->FamilyId;
        if (from != to) {
            return Fail(streams, registry.TypeDescription(units[0]) + " (" +
                                     registry.FamilyDescription(from) + ") and " +
                                     registry.TypeDescription(units[1]) + " (" +
                                     registry.FamilyDescription(to) +
                                     ") belong to different families");
        }
        job.Pair(units[0], units[1]);
    } else {
        job.AllUnits(units[0]);
    }
    bool ok;
    TIoStatus io;
    if (a.ReadStdin) {
        ok = RunStdin(job, units.size() == 1, streams, io);
    } else {
        TOutput out(streams.Out, io);
        ok = job.Run(a.Positional[0], out);
    }
    return io.Report(streams.Err, ok ? 0 : 1);
}

} // namespace tv::cli
