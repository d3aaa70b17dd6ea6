// Every test starts from a clean world: fresh global state, its own data folder,
// and a quiet log (tests listen to it instead).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"
#include "support/TestWorld.h"

namespace {
class CleanWorld : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::FreshWorld(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::DropWorld(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanWorld);
    return RUN_ALL_TESTS();
}
