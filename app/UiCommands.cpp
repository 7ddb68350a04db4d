#include "app/UiCommands.h"

#include <cctype>
#include <memory>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/ObjectPath.h"
#include "app/ScriptDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/serial/JsonFieldWriter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace app {

namespace {

using engine::Error;
using engine::GameObject;
using engine::Input;
using engine::Ok;
using engine::Result;
using engine::Status;
using engine::Vector2;
using engine::Vector3;

constexpr int kDragSteps = 8;
constexpr int kTouchPointer = 0;
// A held press is the left mouse button held down, the desktop's own pointer: the UI sees its pointer events,
// code that reads the mouse sees the button, and code that reads touches sees the mouse's simulated touch.
constexpr int kHeldPointer = Input::kMousePointerId;

// Where a finger would touch the object: the centre of its rectangle for UI, of its drawn bounds or its
// position for world objects.
Result<Vector2> ScreenPointOf(GameObject* go) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>(true);
        const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Error("no camera shows '" + go->name() + "'");
    Vector3 world = go->transform()->position();
    if (auto* renderer = go->GetComponent<engine::Renderer>()) world = renderer->bounds().center;
    Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

Result<Vector2> ParsePoint(const std::string& x, const std::string& y) {
    auto px = ScriptDriver::ParseSeconds(x);  // any finite number
    auto py = ScriptDriver::ParseSeconds(y);
    if (!px || !py) return Error("'" + x + " " + y + "' is not a screen point");
    return Vector2(static_cast<float>(*px), static_cast<float>(*py));
}

Result<Vector2> TargetPoint(const std::string& path) {
    auto go = ObjectPath::Resolve(path);
    if (!go) return Error(go.error());
    if (!(*go)->activeInHierarchy())
        return Error("'" + path + "' is not active (" + ObjectPath::InactiveBecause(*go) + ")");
    return ScreenPointOf(*go);
}

void Frame() { engine::MainLoop::StepVirtualFrames(1); }

Status Tap(Vector2 at) {
    Input::FeedPointerDown(kTouchPointer, at);
    Frame();
    Input::FeedPointerUp(kTouchPointer, at);
    Frame();
    return Ok();
}

// A held press, between `press` and `release`: where the finger is now.
struct HeldPress {
    bool down = false;
    Vector2 at;
};

// Where a `press` or `tap` lands: a screen point "X Y" or an object's path.
Result<Vector2> PointOrTarget(const ScriptDriver::Command& c, const char* usage) {
    if (c.args.size() == 2)
        if (auto point = ParsePoint(c.args[0], c.args[1])) return *point;
    if (c.rest.empty()) return Error(std::string("usage: ") + usage);
    return TargetPoint(c.rest);
}

// "back", or one letter A to Z in either case.
Result<engine::KeyCode> KeyNamed(const std::string& name) {
    if (name == "back") return engine::KeyCode::Escape;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) +
                                            (std::tolower(static_cast<unsigned char>(name[0])) - 'a'));
    return Error("unknown key '" + name + "' (known: back, A to Z)");
}

// The pointer moved from one point to another in even steps, a frame each.
void MovePointer(int pointer, Vector2 from, Vector2 to) {
    for (int step = 1; step <= kDragSteps; ++step) {
        float t = static_cast<float>(step) / kDragSteps;
        Input::FeedPointerMove(pointer, from + (to - from) * t);
        Frame();
    }
}

// The text with its last `count` space-separated words taken off, trimmed.
std::string WithoutLastWords(std::string text, int count) {
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        while (!text.empty() && text.back() != ' ') text.pop_back();
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The "text" field of the first component that has one, as the dump would write it.
Result<std::string> TextOf(GameObject* go) {
    for (engine::Component* component : go->Components()) {
        nlohmann::json fields = nlohmann::json::object();
        engine::JsonFieldWriter writer(fields, [](engine::Object*) { return nlohmann::json(); });
        component->Fields(writer);
        auto it = fields.find("text");
        if (it != fields.end() && it->is_string()) return it->get<std::string>();
    }
    return Error("'" + go->name() + "' has no component with a text");
}

}  // namespace

void UiCommands::AddTo(ScriptDriver& driver, std::filesystem::path shotsDir) {
    auto held = std::make_shared<HeldPress>();

    driver.AddCommand("tap", [held](const ScriptDriver::Command& c) -> Status {
        if (held->down) return Error("a press is held: release it first");
        auto point = PointOrTarget(c, "tap PATH | tap X Y");
        if (!point) return Error(point.error());
        return Tap(*point);
    });

    driver.AddCommand("press", [held](const ScriptDriver::Command& c) -> Status {
        if (held->down) return Error("a press is held already: release it first");
        auto point = PointOrTarget(c, "press PATH | press X Y");
        if (!point) return Error(point.error());
        Input::FeedPointerDown(kHeldPointer, *point);
        Frame();
        *held = {true, *point};
        return Ok();
    });

    driver.AddCommand("move", [held](const ScriptDriver::Command& c) -> Status {
        if (auto usage = ScriptDriver::ExpectArgs(c, 2, "move X Y"); !usage) return usage;
        if (!held->down) return Error("move needs a held press (press first)");
        auto to = ParsePoint(c.args[0], c.args[1]);
        if (!to) return Error(to.error());
        MovePointer(kHeldPointer, held->at, *to);
        held->at = *to;
        return Ok();
    });

    driver.AddCommand("release", [held](const ScriptDriver::Command& c) -> Status {
        if (auto usage = ScriptDriver::ExpectArgs(c, 0, "release"); !usage) return usage;
        if (!held->down) return Error("release needs a held press (press first)");
        Input::FeedPointerUp(kHeldPointer, held->at);
        Frame();
        held->down = false;
        return Ok();
    });

    driver.AddCommand("drag", [held](const ScriptDriver::Command& c) -> Status {
        if (held->down) return Error("a press is held: release it first");
        if (c.args.size() < 3) return Error("usage: drag PATH X Y");
        auto to = ParsePoint(c.args[c.args.size() - 2], c.args.back());
        if (!to) return Error(to.error());
        // The path is everything before the two numbers (names may hold spaces).
        auto from = TargetPoint(WithoutLastWords(c.rest, 2));
        if (!from) return Error(from.error());
        Input::FeedPointerDown(kTouchPointer, *from);
        Frame();
        MovePointer(kTouchPointer, *from, *to);
        Input::FeedPointerUp(kTouchPointer, *to);
        Frame();
        return Ok();
    });

    driver.AddCommand("key", [](const ScriptDriver::Command& c) -> Status {
        if (auto usage = ScriptDriver::ExpectArgs(c, 1, "key back | key LETTER"); !usage) return usage;
        auto key = KeyNamed(c.args[0]);
        if (!key) return Error(key.error());
        Input::FeedKeyDown(*key);
        Frame();
        Input::FeedKeyUp(*key);
        Frame();
        return Ok();
    });

    driver.AddCommand("type", [](const ScriptDriver::Command& c) -> Status {
        if (c.rest.empty()) return Error("usage: type TEXT");
        Input::FeedText(c.rest);
        Frame();
        return Ok();
    });

    driver.AddCommand("expect-text", [](const ScriptDriver::Command& c) -> Status {
        if (c.args.size() < 2) return Error("usage: expect-text PATH TEXT");
        // PATH is the first word; the expected text is the rest of the line, spaces included.
        const std::string& path = c.args[0];
        std::string expected = c.rest.substr(path.size());
        expected.erase(0, expected.find_first_not_of(' '));
        auto go = ObjectPath::Resolve(path);
        if (!go) return Error(go.error());
        auto text = TextOf(*go);
        if (!text) return Error(text.error());
        if (*text != expected) return Error(fmt::format("text is \"{}\", not \"{}\"", *text, expected));
        return Ok();
    });

    driver.AddCommand("shot", [shotsDir](const ScriptDriver::Command& c) -> Status {
        if (auto usage = ScriptDriver::ExpectArgs(c, 1, "shot NAME"); !usage) return usage;
        std::filesystem::path file =
            shotsDir.empty() ? std::filesystem::path(c.args[0] + ".png") : shotsDir / (c.args[0] + ".png");
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        return engine::RenderSystem::SaveScreenshot(file);
    });
}

}  // namespace app
