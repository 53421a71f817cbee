// The main() of every test program but the window tests: the run is hermetic
// (Hermetic.h).

#include "Hermetic.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const tv::test::THermeticRun run;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
