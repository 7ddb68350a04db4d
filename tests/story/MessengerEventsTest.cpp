// Scene events with a MessageState or a 2-D vector: wired in a scene document to a state channel's
// broadcaster and to a vector's receiver, with fixed and event arguments, through a save and a reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "story/GlobalMessenger_Broadcast.h"
#include "story/GlobalMessenger_Receiver.h"
#include "story/MessengerEvent.h"
#include "story/Vector2Event.h"
#include "tests/story/StoryFixture.h"

namespace {

using nlohmann::json;

std::vector<std::string> journal;

// A page part that reports a state and a picked point (as a rub effect and a colour wheel do).
class RubPart : public engine::ScriptBehaviour {
public:
    RubPart() { OptOutOfFrameCalls(); }
    MessengerEvent OnRub{this};
    Vector2Event OnPick{this};
    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("OnRub", OnRub);
        visitor.Field("OnPick", OnPick);
    }
};

class Recorder : public engine::ScriptBehaviour {
public:
    Recorder() { OptOutOfFrameCalls(); }
    void Note(const std::string& what) { journal.push_back(what); }
    void Point(engine::Vector2 at) { journal.push_back(fmt::format("point {} {}", at.x, at.y)); }
};

const bool registered = engine::MethodRegistry::Register<Recorder>("Note", &Recorder::Note) &&
                        engine::MethodRegistry::Register<Recorder>("Point", &Recorder::Point);

json Call(const std::string& target, const std::string& method, json arg) {
    return {{"target", target}, {"method", method}, {"arg", std::move(arg)}};
}

json Note(const std::string& what) { return Call("#5", "Note", {{"kind", "string"}, {"value", what}}); }

// Board / Rubber, Broadcaster, Receiver, Recorder: the rubber's state goes out on channel "Rub" (as the
// event's value, then as the fixed OnStay and a name the enum lacks), its picked point to the recorder.
json Board() {
    json rubber = {
        {"id", 2},
        {"name", "Rubber"},
        {"active", true},
        {"components", json::array({{{"type", "Transform"}},
                                    {{"type", "RubPart"},
                                     {"OnRub",
                                      {{"calls", json::array({
                                                     Call("#3", "Send", {{"kind", "event"}}),
                                                     Call("#3", "Send", {{"kind", "enum"}, {"value", "OnStay"}}),
                                                     Call("#3", "Send", {{"kind", "enum"}, {"value", "Sideways"}}),
                                                 })}}},
                                     {"OnPick",
                                      {{"calls", json::array({
                                                     Call("#5", "Point", {{"kind", "event"}}),
                                                     Call("#5", "Point", {{"kind", "vector2"}, {"value", {0.5, 0.25}}}),
                                                 })}}}}})}};
    json broadcaster = {{"id", 3},
                        {"name", "Broadcaster"},
                        {"active", true},
                        {"components", json::array({{{"type", "Transform"}},
                                                    {{"type", "GlobalMessenger_Broadcast"}, {"Channel", "Rub"}}})}};
    json receiver = {{"id", 4},
                     {"name", "Receiver"},
                     {"active", true},
                     {"components", json::array({{{"type", "Transform"}},
                                                 {{"type", "GlobalMessenger_Receiver"},
                                                  {"Channel", "Rub"},
                                                  {"Complete", {{"calls", json::array({Note("complete")})}}},
                                                  {"Wrong", {{"calls", json::array({Note("wrong")})}}},
                                                  {"OnStay", {{"calls", json::array({Note("on stay")})}}}}})}};
    json recorder = {{"id", 5},
                     {"name", "Recorder"},
                     {"active", true},
                     {"components", json::array({{{"type", "Transform"}}, {{"type", "Recorder"}}})}};
    return {{"id", 1},
            {"name", "Board"},
            {"active", true},
            {"components", json::array({{{"type", "Transform"}}})},
            {"children", json::array({rubber, broadcaster, receiver, recorder})}};
}

class MessengerEvents : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        ASSERT_TRUE(registered);
        engine::ComponentRegistry::Register<RubPart>("RubPart");
        engine::ComponentRegistry::Register<Recorder>("Recorder");
        journal.clear();
        scene_ = engine::SceneManager::CreateScene("Board");
    }

    // Loads objects into the test's scene and runs the frame that starts them; the board's rubber.
    RubPart* Load(const json& objects) {
        auto loaded =
            engine::SceneDocument::LoadIntoScene(json{{"scene", "Board"}, {"objects", objects}}, scene_, "board.json");
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (!loaded.ok() || loaded.value().empty()) return nullptr;
        Frames(1);
        engine::Transform* rubber = loaded.value()[0]->transform()->Find("Rubber");
        return rubber ? rubber->gameObject()->GetComponent<RubPart>() : nullptr;
    }

    engine::Scene scene_;

    // Raises both events and checks what arrived.
    static void RubAndPick(RubPart* rubber) {
        journal.clear();
        engine::Debug::ScopedCapture capture;
        rubber->OnRub.Invoke(MessageState::Wrong);
        rubber->OnPick.Invoke(engine::Vector2(1.0f, 2.0f));
        EXPECT_EQ(journal, (std::vector<std::string>{"wrong", "on stay", "point 1 2", "point 0.5 0.25"}));
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
        EXPECT_TRUE(
            capture.Contains("GlobalMessenger_Broadcast.Send: the enum has no value 'Sideways' "
                             "(Complete, Wrong, OnStay)"))
            << capture.Text();
    }
};

TEST_F(MessengerEvents, AStateEventReachesTheChannelAndAVectorEventItsReceiverBeforeAndAfterASave) {
    RubPart* rubber = Load(json::array({Board()}));
    ASSERT_NE(rubber, nullptr);
    RubAndPick(rubber);

    // Saved, the fixed arguments read as the document wrote them; the reloaded board calls the same way.
    engine::GameObject* board = rubber->transform()->parent()->gameObject();
    const json saved = engine::SceneDocument::SaveObject(board);
    const std::string text = saved.dump();
    EXPECT_NE(text.find(R"({"kind":"enum","value":"OnStay"})"), std::string::npos) << saved.dump(2);
    EXPECT_NE(text.find(R"({"kind":"vector2","value":[0.5,0.25]})"), std::string::npos) << saved.dump(2);
    engine::Object::DestroyImmediate(board);
    RubPart* reloaded = Load(saved["objects"]);
    ASSERT_NE(reloaded, nullptr);
    RubAndPick(reloaded);
}

}  // namespace
