#include "platform/input/GestureKit.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"

namespace engine {

Ref<Camera> GestureKit::camera;

namespace {

struct Kit final : FrameSystem {
    std::vector<std::shared_ptr<AnyTouchRecognizer>> recognizers;
    Vector2 design{0, 0};
    std::function<Vector2()> screen;

    Kit() { Runtime::Get().AddSystem(this); }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update || recognizers.empty()) return;
        GestureKit::Feed(Input::touches());
    }
    void Reset() override {
        for (auto& r : recognizers) r->Forget();
        recognizers.clear();
        GestureKit::camera.Reset();
        design = {0, 0};
    }
    Vector2 Scale() const {
        Vector2 scale{1, 1};
        const Vector2 size = screen ? screen() : Vector2{0, 0};
        if (design.x > 0 && size.x > 0) scale.x = size.x / design.x;
        if (design.y > 0 && size.y > 0) scale.y = size.y / design.y;
        return scale;
    }
};

Kit& TheKit() {
    static Kit* kit = new Kit();  // never destroyed: the runtime keeps a pointer to it
    return *kit;
}

}  // namespace

void GestureKit::AddRecognizer(std::shared_ptr<AnyTouchRecognizer> recognizer) {
    if (recognizer) TheKit().recognizers.push_back(std::move(recognizer));
}

void GestureKit::RemoveAllRecognizers() {
    Kit& kit = TheKit();
    for (auto& r : kit.recognizers) r->Forget();
    kit.recognizers.clear();
}

std::size_t GestureKit::RecognizerCount() { return TheKit().recognizers.size(); }

void GestureKit::SetDesignResolution(float width, float height) { TheKit().design = {width, height}; }

Vector2 GestureKit::designResolution() { return TheKit().design; }

void GestureKit::SetScreenSizeSource(std::function<Vector2()> source) { TheKit().screen = std::move(source); }

Vector2 GestureKit::runtimeScaleModifier() { return TheKit().Scale(); }

Rect GestureKit::ScaleRect(Rect rect) {
    const Vector2 s = TheKit().Scale();
    return Rect(rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y);
}

void GestureKit::Feed(const std::vector<Touch>& touches) {
    // A snapshot: handlers may add recognisers or remove them all.
    const auto recognizers = TheKit().recognizers;
    for (const auto& recognizer : recognizers) {
        auto& current = TheKit().recognizers;
        if (std::find(current.begin(), current.end(), recognizer) == current.end()) continue;  // removed meanwhile
        recognizer->Feed(touches);
    }
}

}  // namespace engine
