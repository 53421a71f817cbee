// The registry's rules on an empty registry: ids, duplicates, removal, texts
// and errors.

#include "catalogue/ConvRegistry.h"
#include "catalogue/Errors.h"
#include "support/Hermetic.h"

#include <functional>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::ErrorText;

// A unit that counts its calls, to see the path a conversion takes.
class TCountingUnit : public TConvTypeInfo {
public:
    using TConvTypeInfo::TConvTypeInfo;
    // ToBase doubles the value and FromBase quarters it, so a result shows which directions ran: 8
    // becomes 16 in the base and comes out as 4.
    double ToBase(double v) const override {
        ++ToBaseCalls;
        return v * 2;
    }
    double FromBase(double v) const override {
        ++FromBaseCalls;
        return v / 4;
    }
    // mutable so that the const ToBase and FromBase can still count their calls.
    mutable int ToBaseCalls = 0;
    mutable int FromBaseCalls = 0;
};

// Distance (Meters 1, Kilometers 1000) and Temperature (Celsius 1).
struct TSmallRegistry {
    // Members initialise in declaration order, so each Add call uses the registry and the family
    // ids declared above it. The ids this produces are what the first test checks.
    TConvRegistry Registry;
    ConvFamilyId Distance = Registry.AddFamily("Distance");
    ConvTypeId Meters = Registry.AddFactorType(Distance, "Meters", 1);
    ConvTypeId Kilometers = Registry.AddFactorType(Distance, "Kilometers", 1000);
    ConvFamilyId Temperature = Registry.AddFamily("Temperature");
    ConvTypeId Celsius = Registry.AddFactorType(Temperature, "Celsius", 1);
};

// Families and types have separate counters, both starting at 1. After RemoveFamily, the removed
// type ids print as bracketed hex and are never handed out again: the re-added Distance gets
// family 3 and its Meters gets type 4.
TEST(ConvRegistry, IdsStartAtOneFollowRegistrationAndAreNeverReused) {
    TSmallRegistry r;
    EXPECT_EQ(r.Distance, 1);
    EXPECT_EQ(r.Meters, 1);
    EXPECT_EQ(r.Kilometers, 2);
    EXPECT_EQ(r.Temperature, 2);
    EXPECT_EQ(r.Celsius, 3);

    r.Registry.RemoveFamily(r.Distance);
    EXPECT_EQ(r.Registry.ListFamilies(), std::vector<ConvFamilyId>{r.Temperature});
    EXPECT_TRUE(r.Registry.ListTypes(r.Distance).empty());
    EXPECT_EQ(r.Registry.TypeDescription(r.Meters), "[$00000001]");
    EXPECT_EQ(r.Registry.TypeDescription(r.Celsius), "Celsius");

    const ConvFamilyId again = r.Registry.AddFamily("Distance");
    EXPECT_EQ(again, 3);
    EXPECT_EQ(r.Registry.AddFactorType(again, "Meters", 1), 4);
    r.Registry.RemoveFamily(99); // unknown: nothing happens
    EXPECT_EQ(r.Registry.ListFamilies().size(), 2u);
}

// Id 0 has fixed texts. Any other unknown id prints as "[$", eight upper-case hex digits and "]",
// so 1000 gives "[$000003E8]".
TEST(ConvRegistry, TextsForIdsThatNameNothing) {
    TSmallRegistry r;
    EXPECT_EQ(r.Registry.TypeDescription(0), "Illegal type");
    EXPECT_EQ(r.Registry.FamilyDescription(0), "Illegal family");
    EXPECT_EQ(r.Registry.TypeDescription(1000), "[$000003E8]");
    EXPECT_EQ(r.Registry.FamilyDescription(10), "[$0000000A]");
    EXPECT_EQ(r.Registry.FamilyDescription(65535), "[$0000FFFF]");
}

TEST(ConvRegistry, RefusedRegistrationsRaiseTheirMessageAndChangeNothing) {
    struct TCase {
        const char* Name;
        std::function<void(TSmallRegistry&)> Action;
        const char* Message;
    };
    // Duplicate checks ignore case within one family and apply to factor and procedure units
    // alike. A zero factor and an unknown family, including family 0, are refused too.
    const TCase cases[] = {
        {"family of another case", [](auto& r) { r.Registry.AddFamily("distance"); },
         "Conversion family (distance) already registered"},
        {"unit of another case", [](auto& r) { r.Registry.AddFactorType(r.Distance, "meters", 2); },
         "Conversion type (meters) already registered in Distance"},
        {"procedure unit taken",
         [](auto& r) {
             r.Registry.AddProcType(
                 r.Distance, "KILOMETERS", [](double v) { return v; }, [](double v) { return v; });
         },
         "Conversion type (KILOMETERS) already registered in Distance"},
        {"zero factor", [](auto& r) { r.Registry.AddFactorType(r.Distance, "Nothing", 0); },
         "Nothing has a factor of zero"},
        {"unknown family", [](auto& r) { r.Registry.AddFactorType(99, "Stray", 1); },
         "Unknown conversion family [$00000063]"},
        {"family 0", [](auto& r) { r.Registry.AddFactorType(0, "Stray", 1); },
         "Unknown conversion family [$00000000]"},
    };
    // Each case gets a fresh registry. After the refusal there must still be two families and two
    // Distance units, and the next type id must still be 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSmallRegistry r;
        EXPECT_EQ(ErrorText([&] { c.Action(r); }), c.Message);
        EXPECT_EQ(r.Registry.ListFamilies().size(), 2u);
        EXPECT_EQ(r.Registry.ListTypes(r.Distance).size(), 2u);
        // No id was used up by the refusal.
        EXPECT_EQ(r.Registry.AddFactorType(r.Temperature, "Kelvin", 1), 4);
    }
}

// Duplicates, unknown families and incompatible units raise EConversionError. A zero factor raises
// EZeroDivide, and 1e306 kilometers to meters (1e309, beyond the double range) raises EOverflow.
TEST(ConvRegistry, ErrorClassesMatchTheFailure) {
    TSmallRegistry r;
    EXPECT_THROW(r.Registry.AddFamily("DISTANCE"), EConversionError);
    EXPECT_THROW(r.Registry.AddFactorType(r.Distance, "Nothing", 0), EZeroDivide);
    EXPECT_THROW(r.Registry.AddFactorType(7, "Stray", 1), EConversionError);
    EXPECT_THROW(r.Registry.ConvertValue(1, r.Meters, r.Celsius), EConversionError);
    EXPECT_THROW(r.Registry.ConvertValue(1e306, r.Kilometers, r.Meters), EOverflow);
}

TEST(ConvRegistry, SameDescriptionInAnotherFamilyIsAllowed) {
    TSmallRegistry r;
    EXPECT_EQ(r.Registry.AddFactorType(r.Temperature, "Meters", 1), 4);
}

// A refused AddTypeInfo returns nullopt and leaves the unit with the caller's unique_ptr, still
// with TypeId 0. An accepted call takes ownership, nulls the pointer and stamps the new id on the
// unit.
TEST(ConvRegistry, AddTypeInfoLeavesARefusedUnitWithTheCaller) {
    TSmallRegistry r;
    std::unique_ptr<TConvTypeInfo> unit =
        std::make_unique<TConvTypeFactor>(r.Registry, r.Distance, "METERS", 1);
    EXPECT_EQ(r.Registry.AddTypeInfo(unit), std::nullopt);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->TypeId, 0);

    unit->DescriptionText = "Yards";
    EXPECT_EQ(r.Registry.AddTypeInfo(unit), std::optional<ConvTypeId>(4));
    EXPECT_EQ(unit, nullptr);
    EXPECT_EQ(r.Registry.TypeInfo(4)->TypeId, 4);
}

// Converting a unit to itself still calls ToBase and then FromBase once each instead of returning
// the value unchanged. 3 kilometers is 3000 in the base, and FromBase divides that by 4 to give
// 750.
TEST(ConvRegistry, ConversionAlwaysRunsThroughTheBaseUnit) {
    TSmallRegistry r;
    auto owned = std::make_unique<TCountingUnit>(r.Registry, r.Distance, "Odd");
    const TCountingUnit* odd = owned.get();
    const ConvTypeId id = r.Registry.AddTypeInfoOrThrow(std::move(owned));

    EXPECT_EQ(r.Registry.ConvertValue(8, id, id), 4); // 8 * 2 / 4
    EXPECT_EQ(odd->ToBaseCalls, 1);
    EXPECT_EQ(odd->FromBaseCalls, 1);
    EXPECT_EQ(r.Registry.ConvertValue(3, r.Kilometers, id), 750);
}

// An unknown id on either side is reported as an incompatible conversion, named with the same
// texts TypeDescription gives.
TEST(ConvRegistry, IncompatibleConversionsNameBothUnits) {
    TSmallRegistry r;
    EXPECT_EQ(ErrorText([&] { r.Registry.ConvertValue(1, r.Meters, r.Celsius); }),
              "Incompatible conversion types [Meters, Celsius]");
    EXPECT_EQ(ErrorText([&] { r.Registry.ConvertValue(1, 0, r.Meters); }),
              "Incompatible conversion types [Illegal type, Meters]");
    EXPECT_EQ(ErrorText([&] { r.Registry.ConvertValue(1, r.Meters, 500); }),
              "Incompatible conversion types [Meters, [$000001F4]]");
}

} // namespace
} // namespace tv
