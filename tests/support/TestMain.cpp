// Every test starts from a clean world: fresh global state, its own data folder,
// and a quiet log (tests listen to it instead).
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {
class CleanWorld : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::FreshWorld(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::DropWorld(); }
};
}  // namespace

namespace testsupport {

int RunTests(int argc, char** argv, void (*startUp)()) {
    SetStartUp(startUp);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanWorld);
    return RUN_ALL_TESTS();
}

}  // namespace testsupport
