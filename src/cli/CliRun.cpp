#include "cli/CliRun.h"

#include "cli/CliStreams.h"
#include "cli/UnitLookup.h"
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
        : registry_(registry), numberOnly_(numberOnly) {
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
        if (!numberOnly_) {
            return AppendResultLines(out.Text(), registry_, inputs_);
        }
        ComputeResultList(list_, registry_, inputs_);
        for (const TResultRow& row : list_.Rows) {
            AppendNumberOnly(out.Text(), list_, row);
        }
        return list_.Complete();
    }

    bool RunPair(std::string_view valueText, TOutput& out) {
        if (!numberOnly_) {
            const TResultRow row = AppendPairLine(out.Text(), registry_, valueText, pairFrom_,
                                                  pairTo_, inputs_.Format);
            out.Text() += '\n';
            return row.IsUnitLine();
        }
        list_.Text.clear();
        const TResultRow row =
            AppendPairLine(list_.Text, registry_, valueText, pairFrom_, pairTo_, inputs_.Format);
        AppendNumberOnly(out.Text(), list_, row);
        return row.IsUnitLine();
    }

    // A unit's line as its number without grouping; any other line (the
    // failure line) as it stands.
    void AppendNumberOnly(std::string& text, const TResultList& list, const TResultRow& row) const {
        if (row.IsUnitLine()) {
            AppendUngroupedNumber(text, list.Number(row), inputs_.Format);
        } else {
            text += list.Line(row);
        }
        text += '\n';
    }

    const TConvRegistry& registry_;
    TResultInputs inputs_;
    std::vector<TUnitEntry> units_;
    ConvTypeId pairFrom_ = 0;
    ConvTypeId pairTo_ = 0;
    bool numberOnly_ = false;
    TResultList list_; // the lines of one value, for --number-only
    std::FILE* strictErrors_ = nullptr;
};

// Whether a line of `length` bytes ending in `last` is short enough to be
// read as a value text: a CR at its end is no part of the value.
bool Fits(std::size_t length, char last) {
    return length <= kMaxStdinLineBytes || (length == kMaxStdinLineBytes + 1 && last == '\r');
}

// Streams standard input line by line in large blocks, in constant memory:
// one block, and at most kMaxStdinLineBytes of a line that spans blocks. A
// longer line is read through to its end without being kept and gives
// "Cannot parse value", as no value text is that long.
bool RunStdin(TJob& job, bool blankAfterBlock, const TCliStreams& streams, TIoStatus& io) {
    TOutput out(streams.Out, io);
    bool ok = true;
    auto finish = [&] {
        if (blankAfterBlock) {
            out.Text() += '\n';
        }
        out.FlushIfFull();
    };
    auto process = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ok = job.Run(line, out) && ok;
        finish();
    };
    auto refuse = [&] {
        out.Line(kCannotParseValue);
        ok = false;
        finish();
    };
    std::vector<char> block(1 << 20);
    std::string carry;
    bool overlong = false; // the line read so far is longer than the bound
    std::size_t n;
    while ((n = ReadBlock(streams.In, block.data(), block.size(), io)) > 0) {
        const char* start = block.data();
        const char* end = block.data() + n;
        while (const void* found =
                   std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
            const auto* newline = static_cast<const char*>(found);
            const auto length = static_cast<std::size_t>(newline - start);
            const char last = length > 0 ? newline[-1] : carry.empty() ? '\0' : carry.back();
            if (overlong || !Fits(carry.size() + length, last)) {
                refuse();
            } else if (carry.empty()) {
                process({start, length});
            } else {
                carry.append(start, newline);
                process(carry);
            }
            carry.clear();
            overlong = false;
            start = newline + 1;
        }
        const auto rest = static_cast<std::size_t>(end - start);
        if (overlong || carry.size() + rest > kMaxStdinLineBytes + 1) {
            overlong = true;
            std::string().swap(carry); // its memory goes too
        } else {
            carry.append(start, end);
        }
    }
    if (io.Failed()) {
        return ok;
    }
    if (overlong || (!carry.empty() && !Fits(carry.size(), carry.back()))) {
        refuse();
    } else if (!carry.empty()) {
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
