/*
 * Registers and removes the further families by passing the More module tag to the standard
 * families' row registration and finalization.
 */
#include "catalogue/families/MoreFamilies.h"

#include "catalogue/families/StdFamilies.h"

namespace tv::MoreFamilies {

std::vector<ConvFamilyId> Initialize(TConvRegistry& registry) {
    return StdFamilies::RegisterRows(registry, TFamilyModule::More);
}

void Finalize(TConvRegistry& registry, const std::vector<ConvFamilyId>& families) {
    StdFamilies::Finalize(registry, families);
}

} // namespace tv::MoreFamilies
