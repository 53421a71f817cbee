#include "catalogue/families/StdFamilies.h"

#include "catalogue/Errors.h"

namespace tv::StdFamilies {

namespace {

// A unit whose values run against the base unit's: base = Factor / value and
// value = Factor / base (km per litre against litres per 100 km). Zero, of
// either, has no finite counterpart and is refused rather than divided by.
class TConvTypeReciprocal : public TConvTypeFactor {
public:
    using TConvTypeFactor::TConvTypeFactor;

    double ToBase(double value) const override { return Invert(value); }
    double FromBase(double value) const override { return Invert(value); }

private:
    double Invert(double value) const {
        if (value == 0) {
            throw EZeroDivide("0 has no finite counterpart in " + DescriptionText);
        }
        return Factor / value;
    }
};

ConvTypeId AddRowUnit(TConvRegistry& registry, ConvFamilyId family, const TUnitRow& row) {
    const std::string description(row.Description);
    switch (row.Rule) {
    case TUnitRule::Procs:
        return registry.AddProcType(family, description, row.ToBase, row.FromBase);
    case TUnitRule::Reciprocal:
        return registry.AddTypeInfoOrThrow(
            std::make_unique<TConvTypeReciprocal>(registry, family, description, row.Factor));
    default:
        return registry.AddFactorType(family, description, row.Factor);
    }
}

} // namespace

std::vector<ConvFamilyId> RegisterRows(TConvRegistry& registry, TFamilyModule module) {
    std::vector<ConvFamilyId> families;
    for (const TFamilyRows& rows : CatalogueFamilies()) {
        if (rows.Module != module) {
            continue;
        }
        const ConvFamilyId family = registry.AddFamily(std::string(rows.Description));
        families.push_back(family);
        for (const TUnitRow& row : rows.Units) {
            AddRowUnit(registry, family, row);
        }
    }
    return families;
}

std::vector<ConvFamilyId> Initialize(TConvRegistry& registry) {
    return RegisterRows(registry, TFamilyModule::Standard);
}

void Finalize(TConvRegistry& registry, const std::vector<ConvFamilyId>& families) {
    for (const ConvFamilyId family : families) {
        registry.RemoveFamily(family);
    }
}

} // namespace tv::StdFamilies
