#include "catalogue/families/BitsConv.h"

#include "catalogue/UnitRows.h"

namespace tv::BitsConv {

namespace {

// A unit given by how many of it make one bit. Unlike the currency class of
// the same name it never rounds.
// Named as the module's design names it: tv::BitsConv's class, not tv::EuroConv's.
class TConvTypeEuroFactor : public TConvTypeFactor {
public:
    TConvTypeEuroFactor(const TConvRegistry& registry, ConvFamilyId family, std::string description,
                        double factor, std::int8_t roundDigits)
        : TConvTypeFactor(registry, family, std::move(description), factor),
          RoundDigits(roundDigits) {}

    double ToBase(double value) const override { return value / Factor; }
    double FromBase(double value) const override { return value * Factor; }

    std::int8_t RoundDigits;
};

} // namespace

ConvTypeId AddBitsType(TConvRegistry& registry, ConvFamilyId family, const std::string& description,
                       std::int8_t roundDigits, double factor) {
    return registry.AddTypeInfoOrThrow(
        std::make_unique<TConvTypeEuroFactor>(registry, family, description, factor, roundDigits));
}

ConvFamilyId Initialize(TConvRegistry& registry) {
    const TFamilyRows* rows = FindFamilyRows("Bits and Bytes");
    const ConvFamilyId family = registry.AddFamily(std::string(rows->Description));
    for (const TUnitRow& row : rows->Units) {
        AddBitsType(registry, family, std::string(row.Description), row.RoundDigits, row.Factor);
    }
    return family;
}

void Finalize(TConvRegistry& registry, ConvFamilyId family) {
    registry.RemoveFamily(family);
}

} // namespace tv::BitsConv
