#include "Catalogue.h"

#include "BitsConv.h"
#include "EuroConv.h"
#include "StdFamilies.h"

namespace tv {

TCatalogue::TCatalogue()
    : standardFamilies_(StdFamilies::Initialize(registry_)),
      currencyFamily_(EuroConv::Initialize(registry_)),
      bitsFamily_(BitsConv::Initialize(registry_)) {}

TCatalogue::~TCatalogue() {
    BitsConv::Finalize(registry_, bitsFamily_);
    EuroConv::Finalize(registry_, currencyFamily_);
    StdFamilies::Finalize(registry_, standardFamilies_);
}

} // namespace tv
