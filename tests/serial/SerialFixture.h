/*
 * Gives the serial tests components to load and save, a document that fills them, and the steps to
 * run it through the engine. Each component names its members in Fields, and that one list serves
 * the loader, the writer and the tests' comparisons. Sample also notes its life-cycle calls in the
 * shared Events() log, which the fixture empties on reset. An inline document is registered as a
 * scene whose build step hands it to SceneDocument, and it takes a frame after LoadScene for the
 * scene to be there. FullDocument, the fields of Sample and the expectations in the tests have to
 * change together.
 */
#pragma once
// Test components with a field of every kind, and the fixture every serial test starts from: a clean
// runtime on a virtual clock, an empty resource cache and a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "tests/support/EngineFixture.h"

namespace serialtest {

enum class Mood { Calm, Happy, Angry };
enum class Level { Low, High };  // no names: stored as a number

}  // namespace serialtest

template <>
struct engine::EnumNames<serialtest::Mood> {
    // The position is the enumerator's value: Angry is 2 and names[2] is "Angry". A new mood needs
    // its name at the matching place.
    static constexpr std::string_view names[] = {"Calm", "Happy", "Angry"};
};

namespace serialtest {

using namespace engine;

// Life-cycle calls of every test component, in order: "awake Root", "deserialize Root".
inline std::vector<std::string>& Events() {
    // A static inside an inline function is one object for the whole program, so components and
    // tests in different source files share the same list.
    static std::vector<std::string> events;
    return events;
}

// Not an engine type, so a Ref to it shows that a field can be typed by an interface which the
// component merely implements.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greeting() const = 0;
};

// Records no life-cycle calls, so an object with only this component never shows up in Events().
class Greeter : public Behaviour, public IGreeter {
public:
    std::string greeting = "hello";
    std::string Greeting() const override { return greeting; }
    void Fields(FieldVisitor& v) override { v.Field("greeting", greeting); }
};

// A plain struct, not a component: it is nested in fields, lists and maps through its own Fields.
// Its names become part of the path in messages, as in 'rows[0].lable'.
struct Row {
    std::string label;
    int count = 0;
    Vector2 size;
    void Fields(FieldVisitor& v) {
        v.Field("label", label);
        v.Field("count", count);
        v.Field("size", size);
    }
    bool operator==(const Row&) const = default;
};

class Sample : public Behaviour {
public:
    int count = 0;
    std::int64_t big = 0;
    unsigned hits = 0;
    float speed = 0;
    double ratio = 0;
    bool flag = false;
    std::string title;
    Mood mood = Mood::Calm;
    Level level = Level::Low;
    Vector2 offset;
    Vector3 point;
    Vector4 extra;
    Quaternion turn;
    Color tint;
    Rect area;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<bool> bits;
    std::vector<Row> rows;
    Row main;
    std::map<std::string, float> weights;
    std::map<std::string, Row> named;
    Ref<GameObject> target;
    Ref<Greeter> greeter;
    Ref<IGreeter> anyGreeter;
    Ref<Sample> peer;
    // FullDocument gives no value for this one, so it also stands for a reference field that a
    // document leaves out.
    Ref<GameObject> prefab;
    std::vector<Ref<GameObject>> others;

    // Observed, not serialized.
    int awakeCalls = 0;
    // Differs from the default speed of 0, so "never woke" can be told from "woke before the
    // fields were set".
    float speedAtAwake = -1;
    bool deserialized = false;
    bool deserializedBeforeAwake = false;

    // The names are the keys in the document. A key not listed here is refused as an unknown
    // field, and a member not listed is neither loaded nor saved.
    void Fields(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("big", big);
        v.Field("hits", hits);
        v.Field("speed", speed);
        v.Field("ratio", ratio);
        v.Field("flag", flag);
        v.Field("title", title);
        v.Field("mood", mood);
        v.Field("level", level);
        v.Field("offset", offset);
        v.Field("point", point);
        v.Field("extra", extra);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("area", area);
        v.Field("numbers", numbers);
        v.Field("words", words);
        v.Field("bits", bits);
        v.Field("rows", rows);
        v.Field("main", main);
        v.Field("weights", weights);
        v.Field("named", named);
        v.Field("target", target);
        v.Field("greeter", greeter);
        v.Field("anyGreeter", anyGreeter);
        v.Field("peer", peer);
        v.Field("prefab", prefab);
        v.Field("others", others);
    }
    void OnAfterDeserialize() override {
        deserialized = true;
        Events().push_back("deserialize " + name());
    }

protected:
    // Copies the state as it is at this moment, since by the time a test looks, the fields are set
    // whichever order was used.
    void Awake() override {
        ++awakeCalls;
        speedAtAwake = speed;
        deserializedBeforeAwake = deserialized;
        Events().push_back("awake " + name());
    }
};

// A registered subclass, and an unregistered one below it.
class FancySample : public Sample {};
// Left out of RegisterTestComponents on purpose: its nearest registered type is FancySample.
class UnlistedFancySample : public FancySample {};

inline void RegisterTestComponents() {
    // Every test's SetUp comes through here, but a static is initialised once per process, so each
    // name is registered a single time.
    static const bool registered = [] {
        ComponentRegistry::Register<Sample>("Sample");
        ComponentRegistry::Register<FancySample>("FancySample");
        ComponentRegistry::Register<Greeter>("Greeter");
        return true;
    }();
    (void)registered;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the caller goes on to load it. Binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << text;
}

class SerialFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        EngineFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, which would otherwise write
        // its files relative to the working directory.
        ASSERT_FALSE(temp_.path().empty()) << "no temporary folder";
    }
    void ResetAll() override {
        // The engine goes first, so anything logged while it is torn down is cleared as well.
        ResetEngine();
        Events().clear();
    }

    const std::filesystem::path& Temp() const { return temp_.path(); }

    // Registers a scene built from an inline document; messages name it "<name>.json".
    static void RegisterInline(const std::string& name, const nlohmann::json& document) {
        SceneSource source;
        source.name = name;
        // Captures copies, because the build step runs at load time, when the caller's document
        // may be gone.
        source.build = [document, name](Scene scene) -> Status {
            auto loaded = SceneDocument::LoadIntoScene(document, scene, name + ".json");
            return loaded.ok() ? Ok() : Status(Error(loaded.error()));
        };
        SceneManager::RegisterScene(std::move(source));
    }

    // Loads an inline document as the only scene, through the scene manager.
    Scene LoadInline(const std::string& name, const nlohmann::json& document) {
        RegisterInline(name, document);
        SceneManager::LoadScene(name);
        // The load is carried out during the frame, not by LoadScene itself. If it fails, the
        // scene returned is not a loaded one, so callers check isLoaded() first.
        Frames(1);
        return SceneManager::GetSceneByName(name);
    }

    static GameObject* Child(GameObject* go, std::string_view path) {
        // A null parent or an unknown path gives null, so lookups can be chained and checked once
        // at the end.
        Transform* t = go ? go->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static GameObject* RootNamed(Scene scene, std::string_view name) {
        for (GameObject* go : scene.GetRootGameObjects())
            if (go->name() == name) return go;
        return nullptr;
    }

private:
    testsupport::TempFolder temp_{"serial-test"};
};

// A document with one of everything: forward and backward references, a game object given for a component
// field, an interface reference, an inactive child and a disabled behaviour.
inline nlohmann::json FullDocument(const std::string& sceneName) {
    // The name is pasted in unescaped, so it must not contain quotes or backslashes. Objects have
    // ids 1 to 3; components have 10, 11 and 20. Root's "#3" and "#11" point ahead to things
    // defined further down, and Later's "#10" points back, so references cannot be resolved in a
    // single pass while objects are created.
    return nlohmann::json::parse(R"({
  "scene": ")" + sceneName + R"(",
  "objects": [
    { "id": 1, "name": "Root", "layer": 5, "tag": "Player",
      "components": [
        { "type": "Transform", "localPosition": [1, 2, 3], "localScale": [2, 2, 2] },
        { "type": "Sample", "id": 10,
          "count": 7, "big": 9000000000, "hits": 3, "speed": 2.5, "ratio": 0.25, "flag": true, "title": "Zorla",
          "mood": "Angry", "level": 1,
          "offset": [1, 2], "point": [1, 2, 3], "extra": [1, 2, 3, 4], "turn": [0, 0.6, 0, 0.8],
          "tint": "#FF000080", "area": [0, 0, 10, 20],
          "numbers": [1, 2, 3], "words": ["a", "b"], "bits": [true, false, true],
          "rows": [ { "label": "one", "count": 1, "size": [1, 1] }, { "label": "two" } ],
          "main": { "label": "main", "count": 5 },
          "weights": { "a": 0.5, "b": 1.5 },
          "named": { "x": { "label": "ex", "count": 9 } },
          "target": "#3", "greeter": "#2", "anyGreeter": "#20", "peer": "#11", "others": ["#1", null, "#3"] }
      ],
      "children": [
        { "id": 2, "name": "Child", "active": false,
          "components": [ { "type": "Greeter", "id": 20, "greeting": "salaam", "enabled": false } ] },
        { "id": 3, "name": "Later",
          "components": [ { "type": "Sample", "id": 11, "title": "later", "peer": "#10" } ] }
      ] }
  ] })");
}

}  // namespace serialtest
