/*
 * Keeps families and types in two vectors where a slot's index is its id, and removal nulls a slot
 * instead of erasing it, so ids already handed out never shift. A type converts through its
 * family's base unit: ConvertValue runs the source's ToBase, then the target's FromBase. Types
 * carry either a fixed factor or a pair of procedures, and both kinds check their family against
 * the registry when constructed.
 */
#include "catalogue/ConvRegistry.h"

#include "base/AsciiText.h"
#include "catalogue/Errors.h"

#include <cstdio>
#include <limits>

namespace tv {

namespace {

// The size checks run before each push, so the largest id given out is 65535: at size 65535 the
// push goes ahead, at 65536 it throws.
constexpr std::size_t kMaxId = std::numeric_limits<std::uint16_t>::max();

// Serves both tables; null when the id is past the end or its slot was emptied by RemoveFamily.
template <typename Table>
auto* Lookup(const Table& table, unsigned id) {
    return id < table.size() ? table[id].get() : nullptr;
}

} // namespace

// Eight uppercase hex digits in brackets, so 255 gives "[$000000FF]"; the 11 characters and the
// terminator fit in 16 bytes.
std::string UnknownIdText(unsigned id) {
    char text[16];
    std::snprintf(text, sizeof text, "[$%.8X]", id);
    return text;
}

TConvTypeInfo::TConvTypeInfo(const TConvRegistry& registry, ConvFamilyId family,
                             std::string description)
    : DescriptionText(std::move(description)), FamilyId(family) {
    // A type info cannot be constructed for a family id that is unknown or already removed.
    if (!registry.IsFamily(family)) {
        throw EConversionError("Unknown conversion family " + UnknownIdText(family));
    }
}

TConvTypeFactor::TConvTypeFactor(const TConvRegistry& registry, ConvFamilyId family,
                                 std::string description, double factor)
    : TConvTypeInfo(registry, family, std::move(description)), Factor(factor) {
    // Zero is refused because FromBase divides by the factor.
    if (factor == 0) {
        throw EZeroDivide(DescriptionText + " has a factor of zero");
    }
}

double TConvTypeFactor::ToBase(double value) const {
    return value * Factor;
}
double TConvTypeFactor::FromBase(double value) const {
    return value / Factor;
}

TConvTypeProcs::TConvTypeProcs(const TConvRegistry& registry, ConvFamilyId family,
                               std::string description, TConversionProc toBaseProc,
                               TConversionProc fromBaseProc)
    : TConvTypeInfo(registry, family, std::move(description)), ToBaseProc(toBaseProc),
      FromBaseProc(fromBaseProc) {}

double TConvTypeProcs::ToBase(double value) const {
    return ToBaseProc(value);
}
double TConvTypeProcs::FromBase(double value) const {
    return FromBaseProc(value);
}

ConvFamilyId TConvRegistry::AddFamily(const std::string& description) {
    // Names compare with SameText, so "Distance" and "DISTANCE" clash; removed families are null
    // slots and are skipped, so their names can be registered again.
    for (const auto& family : families_) {
        if (family && SameText(family->DescriptionText, description)) {
            throw EConversionError("Conversion family (" + description + ") already registered");
        }
    }
    if (families_.size() > kMaxId) {
        throw EConversionError("Too many conversion families registered");
    }
    // The new id is the size before the push, so ids count up and are never reused.
    const auto id = static_cast<ConvFamilyId>(families_.size());
    families_.push_back(std::make_unique<TConvFamilyInfo>(TConvFamilyInfo{description, id}));
    return id;
}

// Duplicates are judged within one family, ignoring case. On a duplicate `info` is left owned by
// the caller; on success the id is stamped into it and the pointer moves in, leaving `info` null.
std::optional<ConvTypeId> TConvRegistry::AddTypeInfo(std::unique_ptr<TConvTypeInfo>& info) {
    for (const auto& type : types_) {
        if (type && type->FamilyId == info->FamilyId &&
            SameText(type->DescriptionText, info->DescriptionText)) {
            return std::nullopt;
        }
    }
    if (types_.size() > kMaxId) {
        throw EConversionError("Too many conversion types registered");
    }
    const auto id = static_cast<ConvTypeId>(types_.size());
    info->TypeId = id;
    types_.push_back(std::move(info));
    return id;
}

ConvTypeId TConvRegistry::AddTypeInfoOrThrow(std::unique_ptr<TConvTypeInfo> info) {
    if (auto id = AddTypeInfo(info)) {
        return *id;
    }
    // `info` still holds the rejected object here, because AddTypeInfo moves it only on success.
    const std::string message = "Conversion type (" + info->DescriptionText +
                                ") already registered in " + FamilyDescription(info->FamilyId);
    info.reset();
    throw EConversionError(message);
}

ConvTypeId TConvRegistry::AddFactorType(ConvFamilyId family, const std::string& description,
                                        double factor) {
    return AddTypeInfoOrThrow(
        std::make_unique<TConvTypeFactor>(*this, family, description, factor));
}

ConvTypeId TConvRegistry::AddProcType(ConvFamilyId family, const std::string& description,
                                      TConversionProc toBaseProc, TConversionProc fromBaseProc) {
    return AddTypeInfoOrThrow(
        std::make_unique<TConvTypeProcs>(*this, family, description, toBaseProc, fromBaseProc));
}

// Ids that are unknown or already removed are ignored. The family's types are freed first, then
// the family, and every slot stays as a null so other ids keep their meaning.
void TConvRegistry::RemoveFamily(ConvFamilyId family) {
    if (!IsFamily(family)) {
        return;
    }
    for (auto& type : types_) {
        if (type && type->FamilyId == family) {
            type.reset();
        }
    }
    families_[family].reset();
}

// Ids come out in ascending order, skipping removed slots.
std::vector<ConvFamilyId> TConvRegistry::ListFamilies() const {
    std::vector<ConvFamilyId> ids;
    for (const auto& family : families_) {
        if (family) {
            ids.push_back(family->FamilyId);
        }
    }
    return ids;
}

std::vector<ConvTypeId> TConvRegistry::ListTypes(ConvFamilyId family) const {
    std::vector<ConvTypeId> ids;
    for (const auto& type : types_) {
        if (type && type->FamilyId == family) {
            ids.push_back(type->TypeId);
        }
    }
    return ids;
}

bool TConvRegistry::IsFamily(ConvFamilyId family) const {
    return Lookup(families_, family) != nullptr;
}

std::string TConvRegistry::FamilyDescription(ConvFamilyId family) const {
    // Id 0 gets its own text before the lookup; an id past the end or removed renders as its hex
    // form, so 9 gives "[$00000009]".
    if (family == 0) {
        return "Illegal family";
    }
    const auto* info = Lookup(families_, family);
    return info ? info->DescriptionText : UnknownIdText(family);
}

std::string TConvRegistry::TypeDescription(ConvTypeId type) const {
    if (type == 0) {
        return "Illegal type";
    }
    const auto* info = Lookup(types_, type);
    return info ? info->DescriptionText : UnknownIdText(type);
}

const TConvTypeInfo* TConvRegistry::TypeInfo(ConvTypeId type) const {
    return Lookup(types_, type);
}

double TConvRegistry::ConvertValue(double value, ConvTypeId source, ConvTypeId target) const {
    const auto* from = TypeInfo(source);
    const auto* to = TypeInfo(target);
    // Both types must exist and share a family; the description lookups turn the ids into readable
    // names for the error.
    if (!from || !to || from->FamilyId != to->FamilyId) {
        throw EConversionError("Incompatible conversion types [" + TypeDescription(source) + ", " +
                               TypeDescription(target) + "]");
    }
    // With a source factor of 1000 and a target factor of 1, the value 2 gives a base of 2000 and
    // a result of 2000; both steps pass through CheckFinite.
    const double base = CheckFinite(from->ToBase(value));
    return CheckFinite(to->FromBase(base));
}

} // namespace tv
