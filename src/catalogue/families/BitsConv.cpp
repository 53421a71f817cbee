#include "catalogue/families/BitsConv.h"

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

struct TBitsRow {
    const char* Description;
    double Factor; // units per bit
};

constexpr TBitsRow kBitsUnits[] = {
    {"Bytes", 0.125},      {"Bits", 1},
    {"KiloBits", 0x1p-10}, {"KiloBytes", 0x1p-13},
    {"MegaBits", 0x1p-20}, {"MegaBytes", 0x1p-23},
    {"GigaBits", 0x1p-30}, {"GigaBytes", 0x1p-33},
    {"TeraBits", 0x1p-40}, {"TeraBytes", 0x1p-43},
    {"PetaBits", 0x1p-50}, {"PetaBytes", 0x1p-53},
    {"ExaBits", 0x1p-60},  {"ExaBytes", 0x1p-63},
};

} // namespace

ConvTypeId AddBitsType(TConvRegistry& registry, ConvFamilyId family, const std::string& description,
                       std::int8_t roundDigits, double factor) {
    return registry.AddTypeInfoOrThrow(
        std::make_unique<TConvTypeEuroFactor>(registry, family, description, factor, roundDigits));
}

ConvFamilyId Initialize(TConvRegistry& registry) {
    const ConvFamilyId family = registry.AddFamily("Bits and Bytes");
    for (const auto& row : kBitsUnits) {
        AddBitsType(registry, family, row.Description, 0, row.Factor);
    }
    return family;
}

void Finalize(TConvRegistry& registry, ConvFamilyId family) {
    registry.RemoveFamily(family);
}

} // namespace tv::BitsConv
