/*
 * Runs each module's Initialize in member order, keeps the family ids they return, and passes
 * those ids to the matching Finalize in reverse order on destruction.
 */
#include "catalogue/Catalogue.h"

#include "catalogue/families/BitsConv.h"
#include "catalogue/families/EuroConv.h"
#include "catalogue/families/MoreFamilies.h"
#include "catalogue/families/StdFamilies.h"

#include <algorithm>

namespace tv {

// Initialisers run in declaration order, and registry_ is declared first, so it exists before any
// module fills it.
TCatalogue::TCatalogue(bool moreFamilies)
    : standardFamilies_(StdFamilies::Initialize(registry_)),
      currencyFamily_(EuroConv::Initialize(registry_)),
      bitsFamily_(BitsConv::Initialize(registry_)) {
    if (moreFamilies) {
        AddMoreFamilies();
    }
}

TCatalogue::~TCatalogue() {
    // This runs even when AddMoreFamilies never did, passing an empty id list.
    MoreFamilies::Finalize(registry_, moreFamilies_);
    BitsConv::Finalize(registry_, bitsFamily_);
    EuroConv::Finalize(registry_, currencyFamily_);
    StdFamilies::Finalize(registry_, standardFamilies_);
}

void TCatalogue::AddMoreFamilies() {
    if (moreFamilies_.empty()) {
        moreFamilies_ = MoreFamilies::Initialize(registry_);
    }
}

bool TCatalogue::IsMoreFamily(ConvFamilyId family) const {
    return std::find(moreFamilies_.begin(), moreFamilies_.end(), family) != moreFamilies_.end();
}

} // namespace tv
