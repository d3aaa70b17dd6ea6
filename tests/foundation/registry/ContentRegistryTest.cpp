/*
 * Checks the registry that makes content objects from a name. A name can be registered once, each
 * Create gives a new object, and asking for a family the class does not belong to gives null.
 * Registrations last until Unregister or a reset of the world.
 */
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/registry/ContentRegistry.h"
#include "platform/engine/World.h"
#include "support/TestWorld.h"

namespace {

// A content object that is not an IRune, needed for the family check.
class Other : public ContentObject {};

TEST(ContentRegistry, MakesANewObjectPerLookUp) {
    ftest::ScopedRunes reg({"Buffs.test_only_1"});
    auto a = ContentRegistry::Create<IRune>("Buffs.test_only_1");
    auto b = ContentRegistry::Create<IRune>("Buffs.test_only_1");
    ASSERT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->ClassName(), "Buffs.test_only_1");
    // Names are exact: no prefix, another case or another family.
    EXPECT_FALSE(ContentRegistry::Create("test_only_1"));
    EXPECT_FALSE(ContentRegistry::Create("buffs.test_only_1"));
    EXPECT_FALSE(ContentRegistry::Create("Buffs.no_such_buff_here"));
}

TEST(ContentRegistry, EachNameOnceAndTheFamilyChecked) {
    testsupport::LogCapture log;
    ASSERT_TRUE(ContentRegistry::Register<Other>("test_other"));
    EXPECT_FALSE(ContentRegistry::Register<ftest::TestRune>("test_other"));
    EXPECT_TRUE(log.HasError("test_other"));
    EXPECT_TRUE(ContentRegistry::Create("test_other"));
    EXPECT_FALSE(ContentRegistry::Create<IRune>("test_other"));  // the first class kept, and not a rune
    EXPECT_TRUE(ContentRegistry::Unregister("test_other"));
}

TEST(ContentRegistry, ANewWorldForgetsWhatATestRegistered) {
    ASSERT_TRUE(ContentRegistry::Register<ftest::TestRune>("test_only_rune"));
    // Without this clearing, a name left over from one test would make the next Register of it
    // fail as a duplicate.
    engine::World::Reset();
    EXPECT_FALSE(ContentRegistry::Has("test_only_rune"));
    EXPECT_TRUE(ContentRegistry::Register<ftest::TestRune>("test_only_rune")) << "free to register again";
}

}  // namespace
