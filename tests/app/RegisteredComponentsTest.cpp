// Every component type the app registers, checked against the document format: its fields avoid the keys
// documents reserve, and what it writes reads back into a fresh copy unchanged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AppComponents.h"
#include "app/PlatformStartup.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/JsonFieldReader.h"
#include "platform/serial/JsonFieldWriter.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace engine;

class RegisteredComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        ASSERT_TRUE(app::PlatformStartup::Start(true).ok());
        app::RegisterAppComponents();
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        app::PlatformStartup::Stop();
        SetActiveClock(nullptr);
    }

    // A component of the named type on an inactive object (so it does not wake), with a RectTransform for
    // the types that live in UI.
    Component* Make(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<RectTransform>();
        auto component = ComponentRegistry::Create(name);
        if (!component) return nullptr;
        if (dynamic_cast<Transform*>(component.get())) return go->transform();
        return go->AddComponent(std::move(component));
    }

    static nlohmann::json Write(Component& component) {
        nlohmann::json fields = nlohmann::json::object();
        JsonFieldWriter writer(fields, [](Object*) { return nlohmann::json(); });
        component.Fields(writer);
        return fields;
    }

    VirtualClock clock;
};

TEST_F(RegisteredComponentsTest, FieldsAvoidReservedKeysAndRoundTrip) {
    const auto names = ComponentRegistry::Names();
    ASSERT_GT(names.size(), 30u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Component* original = Make(name);
        ASSERT_NE(original, nullptr);
        nlohmann::json written = Write(*original);
        for (const char* reserved : {"type", "id", "enabled"}) EXPECT_FALSE(written.contains(reserved)) << reserved;

        Component* copy = Make(name);
        ASSERT_NE(copy, nullptr);
        Debug::ScopedCapture capture;
        JsonFieldReader reader(written, name, nullptr);
        copy->Fields(reader);
        Status read = reader.Finish();
        EXPECT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(Write(*copy), written);
        EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
    }
}

}  // namespace
