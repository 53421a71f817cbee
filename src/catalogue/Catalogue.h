#pragma once
// The program's catalogue: a registry filled by the catalogue modules in the
// order StdFamilies, EuroConv, BitsConv, and emptied by them in reverse order.
//
// Construction and destruction are the explicit module initialisation and
// finalisation of the program; main() owns the one TCatalogue. Family ids come
// out as 1 Distance, 2 Area, 3 Volume, 4 Mass, 5 Temperature, 6 Time,
// 7 Currency, 8 Bits and Bytes; the units are those of their rows
// (UnitRows.h).
//
// The further families (Speed, Pressure, ... Data rate) are registered only
// when asked for, by AddMoreFamilies, after the eight: a window that never
// shows them never builds them.

#include "catalogue/ConvRegistry.h"

#include <vector>

namespace tv {

class TCatalogue {
public:
    // With `moreFamilies`, the further families are registered at once.
    explicit TCatalogue(bool moreFamilies = false);
    ~TCatalogue();
    TCatalogue(const TCatalogue&) = delete;
    TCatalogue& operator=(const TCatalogue&) = delete;

    const TConvRegistry& Registry() const { return registry_; }

    // Registers the further families, once; later calls do nothing.
    void AddMoreFamilies();
    bool HasMoreFamilies() const { return !moreFamilies_.empty(); }
    // True for a family that AddMoreFamilies registered, false for the eight.
    bool IsMoreFamily(ConvFamilyId family) const;

private:
    TConvRegistry registry_;
    std::vector<ConvFamilyId> standardFamilies_;
    ConvFamilyId currencyFamily_ = 0;
    ConvFamilyId bitsFamily_ = 0;
    std::vector<ConvFamilyId> moreFamilies_;
};

} // namespace tv
