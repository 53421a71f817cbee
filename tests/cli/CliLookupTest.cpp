// The command line names units as --find lists them: for every symbol and
// name of every unit's row, the unit that a conversion takes (FindUnits) is the
// first that --find prints (RunFind's lines are MatchText of Search).

#include "catalogue/Catalogue.h"
#include "catalogue/UnitRows.h"
#include "catalogue/UnitSearch.h"
#include "cli/UnitLookup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv::cli {
namespace {

TEST(CliLookup, EverySymbolAndNameConvertsFromTheUnitFindListsFirst) {
    const TCatalogue catalogue(true); // as tallyvane-cli builds it
    const TConvRegistry& registry = catalogue.Registry();
    const TUnitIndex index(registry);
    int texts = 0;
    for (const TFamilyRows& family : CatalogueFamilies()) {
        for (const TUnitRow& row : family.Units) {
            std::vector<std::string> names = UnitNames(row.Description, row.Names);
            ForEachListed(row.Symbols,
                          [&](std::string_view symbol) { names.emplace_back(symbol); });
            for (const std::string& text : names) {
                // Upper and lower case spellings as well: they must agree too.
                std::string upper = text;
                for (char& c : upper) {
                    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
                }
                for (const std::string& typed : {text, upper}) {
                    SCOPED_TRACE(typed);
                    const auto unit = FindUnits(registry, {typed})[0];
                    const auto found = index.Search(typed);
                    ASSERT_EQ(unit.has_value(), !found.empty());
                    if (unit) {
                        EXPECT_EQ(*unit, found[0].TypeId) << MatchText(found[0]);
                    }
                    ++texts;
                }
            }
        }
    }
    EXPECT_GT(texts, 0);
}

} // namespace
} // namespace tv::cli
