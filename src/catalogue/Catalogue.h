#pragma once
// The program's catalogue: a registry filled by the catalogue modules in the
// order StdFamilies, EuroConv, BitsConv, and emptied by them in reverse order.
//
// Construction and destruction are the explicit module initialisation and
// finalisation of the program; main() owns the one TCatalogue. Family ids come
// out as 1 Distance, 2 Area, 3 Volume, 4 Mass, 5 Temperature, 6 Time,
// 7 Currency, 8 Bits and Bytes; 162 units in all.

#include "catalogue/ConvRegistry.h"

#include <vector>

namespace tv {

class TCatalogue {
public:
    TCatalogue();
    ~TCatalogue();
    TCatalogue(const TCatalogue&) = delete;
    TCatalogue& operator=(const TCatalogue&) = delete;

    const TConvRegistry& Registry() const { return registry_; }

private:
    TConvRegistry registry_;
    std::vector<ConvFamilyId> standardFamilies_;
    ConvFamilyId currencyFamily_ = 0;
    ConvFamilyId bitsFamily_ = 0;
};

} // namespace tv
