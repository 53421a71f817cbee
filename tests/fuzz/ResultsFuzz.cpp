// libFuzzer target: random value texts and options through ReadNumber and
// ComputeResultLines over the real catalogue. Neither may crash, throw or
// trip a sanitizer, and the lines must keep their shape.

#include "catalogue/Catalogue.h"
#include "results/NumberText.h"
#include "results/ResultLines.h"
#include "results/UnitOrder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Built once: the catalogue and, for each family in SortedFamilies order, that family's units in
// SortedUnits order, so that data[0] can pick a family's unit list by index.
struct TFamilies {
    tv::TCatalogue Catalogue;
    std::vector<std::vector<tv::TUnitEntry>> Units;
    TFamilies() {
        for (const auto& family : tv::SortedFamilies(Catalogue.Registry())) {
            Units.push_back(tv::SortedUnits(Catalogue.Registry(), family.FamilyId));
        }
    }
};

// Eight candidate decimal separators, picked by modulo from data[3] and data[5]; several of them
// ('0', '-', 'e', ' ') can also appear inside a number's own text.
const char kSeparators[] = {'.', ',', ' ', 'e', '-', '0', '\0', '\xff'};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the catalogue and unit lists are built on the first input only and then shared by
    // every run.
    static const TFamilies families;
    // The first six bytes choose the options, and the value text starts at data[6]; anything
    // shorter is ignored.
    if (size < 6) {
        return 0;
    }
    tv::TResultInputs inputs;
    const auto& units = families.Units[data[0] % families.Units.size()];
    inputs.Units = units;
    // SelectedIndex runs from -1 to units.size(), one below and one past the valid range. With 5
    // units, data[1] % 7 gives 0..6, and minus 1 gives -1..5.
    inputs.SelectedIndex = static_cast<int>(data[1] % (units.size() + 2)) - 1;
    inputs.Format.Style = (data[2] & 1) ? tv::TNumberStyle::Picture : tv::TNumberStyle::General;
    inputs.Format.Grouping = (data[2] & 2) ? tv::TGrouping::Space : tv::TGrouping::None;
    inputs.Format.DecimalSeparator = kSeparators[data[3] % sizeof kSeparators];
    // Decimals runs from -2 to 23.
    inputs.Format.Decimals = static_cast<int>(data[4] % 26) - 2;
    inputs.Format.SystemDecimalSeparator = kSeparators[data[5] % sizeof kSeparators];
    inputs.ValueText = std::string_view(reinterpret_cast<const char*>(data + 6), size - 6);

    (void)tv::ReadNumber(inputs.ValueText, inputs.Format.SystemDecimalSeparator);
    const auto lines = tv::ComputeResultLines(families.Catalogue.Registry(), inputs);
    // There must be at least one line and at most one per unit plus one.
    if (lines.empty() || lines.size() > units.size() + 1) {
        std::abort();
    }
    for (const auto& line : lines) {
        if (line.empty() || line.size() > 400) {
            std::abort();
        }
    }
    return 0;
}
