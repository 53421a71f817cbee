// The floor for the all-units batch (tallyvane-cli --stdin UNIT): reads value
// texts on standard input in large blocks and prints, for each, the value in
// every unit of UNIT's family as std::to_chars writes it with 15 significant
// digits, one blank and the unit's name, then an empty line. The factors and
// names are taken from the catalogue once, before the loop; the loop itself is
// from_chars, one multiplication, to_chars and a copy of the name per line,
// one fwrite per block.
//
//     bare_all_units Liters < values > lines

#include "catalogue/Catalogue.h"
#include "results/UnitOrder.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_all_units UNIT < values\n");
        return 2;
    }
    const tv::TCatalogue catalogue;
    const tv::TConvRegistry& registry = catalogue.Registry();
    struct TUnit {
        std::string Name;
        double Factor;
    };
    std::vector<TUnit> units;
    for (const auto family : registry.ListFamilies()) {
        for (const auto type : registry.ListTypes(family)) {
            if (registry.TypeDescription(type) != argv[1]) {
                continue;
            }
            for (const auto& unit : tv::SortedUnits(registry, family)) {
                units.push_back({unit.Description, registry.ConvertValue(1, type, unit.TypeId)});
            }
        }
    }
    if (units.empty()) {
        std::fprintf(stderr, "bare_all_units: unknown unit %s\n", argv[1]);
        return 2;
    }

    std::vector<char> in(1 << 20);
    std::string out;
    out.reserve(1 << 17);
    std::string carry;
    auto line = [&](const char* begin, const char* end) {
        double value = 0;
        std::from_chars(begin, end, value);
        char text[32];
        for (const TUnit& unit : units) {
            out.append(text, std::to_chars(text, text + sizeof text, value * unit.Factor,
                                           std::chars_format::general, 15)
                                 .ptr);
            out += ' ';
            out += unit.Name;
            out += '\n';
        }
        out += '\n';
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    };
    std::size_t n;
    while ((n = std::fread(in.data(), 1, in.size(), stdin)) > 0) {
        const char* start = in.data();
        const char* end = start + n;
        while (const void* found =
                   std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
            const auto* newline = static_cast<const char*>(found);
            if (carry.empty()) {
                line(start, newline);
            } else {
                carry.append(start, newline);
                line(carry.data(), carry.data() + carry.size());
                carry.clear();
            }
            start = newline + 1;
        }
        carry.append(start, end);
    }
    if (!carry.empty()) {
        line(carry.data(), carry.data() + carry.size());
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
