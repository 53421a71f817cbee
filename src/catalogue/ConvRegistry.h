#pragma once
// The conversion registry: families of measures and their units.
//
// Every unit knows how to turn a value into its family's base unit (ToBase) and
// back (FromBase). ConvertValue always runs source -> base -> target, even when
// source and target are the same unit, so the line of the selected unit itself
// may differ from the typed value (by currency rounding or floating-point error):
//
//     registry.ConvertValue(1, miles, kilometers)   // 1 * 1609.344 / 1000 = 1.609344
//
// Identifiers are handed out by two counters (families, units) that start at 1
// and only grow, so ids follow registration order and are never reused, not even
// after RemoveFamily. Id 0 means "no family" / "no unit".
//
// Descriptions are unique without regard to ASCII letter case: among families,
// and among the units of one family. A refused registration changes nothing and
// uses up no id.
//
// The registry is an ordinary object: tests create empty ones, the program fills
// one at start-up (see Catalogue.h). It is not thread-safe; the program uses it
// from the user-interface thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

using ConvFamilyId = std::uint16_t;
using ConvTypeId = std::uint16_t;

class TConvRegistry;

struct TConvFamilyInfo {
    std::string DescriptionText;
    ConvFamilyId FamilyId = 0;
};

// One unit. Construction checks that the family is registered in `registry`
// and throws EConversionError "Unknown conversion family [$0000000A]" if not.
class TConvTypeInfo {
public:
    TConvTypeInfo(const TConvRegistry& registry, ConvFamilyId family, std::string description);
    virtual ~TConvTypeInfo() = default;
    TConvTypeInfo(const TConvTypeInfo&) = delete;
    TConvTypeInfo& operator=(const TConvTypeInfo&) = delete;

    virtual double ToBase(double value) const = 0;
    virtual double FromBase(double value) const = 0;

    std::string DescriptionText;
    ConvFamilyId FamilyId;
    ConvTypeId TypeId = 0; // 0 until the registry accepts the unit
};

// A unit that is Factor base units: ToBase(v) = v * Factor, FromBase(v) = v / Factor.
// A factor of 0 throws EZeroDivide "<description> has a factor of zero".
class TConvTypeFactor : public TConvTypeInfo {
public:
    TConvTypeFactor(const TConvRegistry& registry, ConvFamilyId family, std::string description,
                    double factor);
    double ToBase(double value) const override;
    double FromBase(double value) const override;

    double Factor;
};

using TConversionProc = double (*)(double);

// A unit converted by two plain functions.
class TConvTypeProcs : public TConvTypeInfo {
public:
    TConvTypeProcs(const TConvRegistry& registry, ConvFamilyId family, std::string description,
                   TConversionProc toBaseProc, TConversionProc fromBaseProc);
    double ToBase(double value) const override;
    double FromBase(double value) const override;

    TConversionProc ToBaseProc;
    TConversionProc FromBaseProc;
};

class TConvRegistry {
public:
    TConvRegistry() = default;
    TConvRegistry(const TConvRegistry&) = delete;
    TConvRegistry& operator=(const TConvRegistry&) = delete;

    // Throws EConversionError "Conversion family (<description>) already registered".
    ConvFamilyId AddFamily(const std::string& description);

    // Takes ownership of `info` and returns its new id, or returns nullopt and
    // leaves `info` with the caller when its description is taken in its family.
    std::optional<ConvTypeId> AddTypeInfo(std::unique_ptr<TConvTypeInfo>& info);

    // Build a unit, hand it to AddTypeInfo, and throw EConversionError
    // "Conversion type (<unit>) already registered in <family>" when refused.
    ConvTypeId AddFactorType(ConvFamilyId family, const std::string& description, double factor);
    ConvTypeId AddProcType(ConvFamilyId family, const std::string& description,
                           TConversionProc toBaseProc, TConversionProc fromBaseProc);
    // The same refusal rule for units of any class (used by the currency and
    // bits modules for their own unit classes).
    ConvTypeId AddTypeInfoOrThrow(std::unique_ptr<TConvTypeInfo> info);

    // Frees the family and all its units; an unknown id does nothing.
    void RemoveFamily(ConvFamilyId family);

    std::vector<ConvFamilyId> ListFamilies() const;
    std::vector<ConvTypeId> ListTypes(ConvFamilyId family) const;
    bool IsFamily(ConvFamilyId family) const;

    // "Illegal family" for 0, "[$0000000A]" for an unregistered id 10.
    std::string FamilyDescription(ConvFamilyId family) const;
    // "Illegal type" for 0, "[$000003E8]" for an unregistered id 1000.
    std::string TypeDescription(ConvTypeId type) const;
    // The unit itself, or nullptr.
    const TConvTypeInfo* TypeInfo(ConvTypeId type) const;

    // value in `source` -> base unit -> `target`. Throws EConversionError
    // "Incompatible conversion types [Meters, Celsius]" for an unknown unit or
    // units of two families, EOverflow / EInvalidOp when a step leaves the
    // double range, and whatever a unit's own conversion throws.
    double ConvertValue(double value, ConvTypeId source, ConvTypeId target) const;

private:
    // Indexed by id; slot 0 stays empty. A removed entry leaves a null slot.
    std::vector<std::unique_ptr<TConvFamilyInfo>> families_{1};
    std::vector<std::unique_ptr<TConvTypeInfo>> types_{1};
};

// "[$0000000A]": the text of an id that names nothing.
std::string UnknownIdText(unsigned id);

} // namespace tv
