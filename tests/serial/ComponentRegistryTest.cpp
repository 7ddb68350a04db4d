// The component registry: creation by name, naming live components by their most-derived registered type,
// and refusing conflicting registrations.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "tests/serial/SerialFixture.h"

namespace serialtest {
namespace {

// Checks the mapping between component types and names in both directions: Create builds from a
// name, CreateExact from a typeid, and NameOf names a live component. Stray, which derives
// straight from Component and is never registered, shows that NameOf gives an empty string when no
// registered type fits. The second test tries registrations that clash with "Sample" and then
// checks that the first mapping still stands.
class Stray : public Component {};

class ComponentRegistryTest : public SerialFixture {};

TEST_F(ComponentRegistryTest, CreatesByNameAndNamesLiveComponentsByTheirMostDerivedRegisteredType) {
    RegisterEngineComponents();
    EXPECT_TRUE(ComponentRegistry::Has("Transform"));
    auto transform = ComponentRegistry::Create("Transform");
    EXPECT_NE(dynamic_cast<Transform*>(transform.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("NoSuchType"), nullptr);

    auto fancy = ComponentRegistry::Create("FancySample");
    ASSERT_NE(fancy, nullptr);
    // Applied to a reference to a polymorphic class, typeid gives the dynamic type, so a plain
    // Sample returned under this name would fail.
    const Component& made = *fancy;
    EXPECT_EQ(typeid(made), typeid(FancySample));

    GameObject* go = GameObject::CreateTemplate("T");
    EXPECT_EQ(ComponentRegistry::NameOf(*go->transform()), "Transform");
    EXPECT_EQ(ComponentRegistry::NameOf(*go->AddComponent<Sample>()), "Sample");
    EXPECT_EQ(ComponentRegistry::NameOf(*go->AddComponent<FancySample>()), "FancySample");
    // Not registered itself: named after its nearest registered base, not the farther Sample.
    EXPECT_EQ(ComponentRegistry::NameOf(*go->AddComponent<UnlistedFancySample>()), "FancySample");
    EXPECT_EQ(ComponentRegistry::NameOf(*go->AddComponent<Stray>()), "");
    // Unlike NameOf, CreateExact does not fall back to a registered base.
    EXPECT_EQ(ComponentRegistry::CreateExact(typeid(UnlistedFancySample)), nullptr);
    EXPECT_NE(ComponentRegistry::CreateExact(typeid(FancySample)), nullptr);
}

TEST_F(ComponentRegistryTest, RepeatedRegistrationIsHarmlessAndConflictsAreRefused) {
    EXPECT_TRUE(ComponentRegistry::Register<Sample>("Sample"));
    Debug::ScopedCapture capture;
    // Two different conflicts: a taken name for a new type, then a second name for a registered
    // type. Each logs one error, hence the count of 2.
    EXPECT_FALSE(ComponentRegistry::Register<Greeter>("Sample"));
    EXPECT_FALSE(ComponentRegistry::Register<Sample>("SampleAgain"));
    EXPECT_EQ(capture.ErrorCount(), 2u);
    EXPECT_FALSE(ComponentRegistry::Has("SampleAgain"));
    const auto sample = ComponentRegistry::Create("Sample");
    ASSERT_NE(sample, nullptr);
    const Component& made = *sample;
    EXPECT_EQ(typeid(made), typeid(Sample));
}

}  // namespace
}  // namespace serialtest
