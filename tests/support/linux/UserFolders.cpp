/*
 * Points XDG_CONFIG_HOME and XDG_DATA_HOME at folder/config and folder/data through two scoped
 * variables, which restore the old values when the state is destroyed.
 */
#include "support/UserFolders.h"

#include "support/Hermetic.h"

namespace tv::test {

struct TScopedUserFolders::TState {
    TScopedVariable Config;
    TScopedVariable Data;
};

TScopedUserFolders::TScopedUserFolders(const std::string& folder)
    : state_(new TState{{"XDG_CONFIG_HOME", folder + "/config"},
                        {"XDG_DATA_HOME", folder + "/data"}}) {}

TScopedUserFolders::~TScopedUserFolders() = default;

} // namespace tv::test
