// Class records and the registry that loading finds them in.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestSerialClasses.h"
#include "platform/archive/SerialRegistry.h"

namespace kd::test {
namespace {

TEST(SerialClass, RefusesNamesAnArchiveCannotCarry)
{
    const auto factory = &CreateSerialObject<TLeaf>;
    EXPECT_NO_THROW(SerialClass(std::string(63, 'A'), 1, factory));
    EXPECT_THROW(SerialClass(std::string(64, 'A'), 1, factory), std::invalid_argument);
    EXPECT_THROW(SerialClass("", 1, factory), std::invalid_argument);
    EXPECT_THROW(SerialClass("C Kd", 1, factory), std::invalid_argument);
    EXPECT_THROW(SerialClass("CKd\xC0", 1, factory), std::invalid_argument);
}

TEST(SerialClass, DerivationFollowsTheBaseLinks)
{
    EXPECT_TRUE(TBigLeaf::ClassRecord().IsDerivedFrom(TLeaf::ClassRecord()));
    EXPECT_TRUE(TLeaf::ClassRecord().IsDerivedFrom(TLeaf::ClassRecord()));
    EXPECT_FALSE(TLeaf::ClassRecord().IsDerivedFrom(TBigLeaf::ClassRecord()));
    EXPECT_FALSE(TNode::ClassRecord().IsDerivedFrom(TLeaf::ClassRecord()));
    const TBigLeaf big;
    EXPECT_EQ(&big.GetClass(), &TBigLeaf::ClassRecord());
    EXPECT_TRUE(big.IsKindOf(TLeaf::ClassRecord()));
}

TEST(SerialRegistry, FindsByNameAndRefusesASecondClassOfTheSameName)
{
    SerialRegistry registry;
    registry.Add<TLeaf>();
    registry.Add<TLeaf>();
    EXPECT_EQ(registry.Find("CTLeaf"), &TLeaf::ClassRecord());
    EXPECT_EQ(registry.Find("CTNode"), nullptr);
    EXPECT_EQ(registry.Find("ctleaf"), nullptr);

    const SerialClass impostor("CTLeaf", 1, &CreateSerialObject<TNode>);
    EXPECT_THROW(registry.Add(impostor), std::invalid_argument);
    EXPECT_EQ(registry.Find("CTLeaf"), &TLeaf::ClassRecord());
}

} // namespace
} // namespace kd::test
