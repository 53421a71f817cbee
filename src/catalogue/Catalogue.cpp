#include "catalogue/Catalogue.h"

#include "catalogue/families/BitsConv.h"
#include "catalogue/families/EuroConv.h"
#include "catalogue/families/StdFamilies.h"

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
