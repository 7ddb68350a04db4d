/*
 * Keeps the recogniser list and the screen scale in one Kit object, created on first use, which
 * registers itself with the runtime. In each Update phase that finds recognisers in the list, it
 * passes Input's touches to Feed, which walks them by zIndex and hides claimed touches from lower
 * competitors. The screen size and dpi come from installed callbacks that are asked anew at each
 * use.
 */
#include "platform/input/GestureKit.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"

namespace engine {

Ref<Camera> GestureKit::camera;

namespace {

struct Kit final : FrameSystem {
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    Vector2 design{0, 0};
    std::function<Vector2()> screen;
    std::function<float()> dpi;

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
        // Each axis stays at 1 unless both its design size and its screen size are positive, which
        // also rules out dividing by zero. A 1000x500 design on a 2000x500 screen gives (2, 1).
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

void GestureKit::AddRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (recognizer) TheKit().recognizers.push_back(std::move(recognizer));
}

bool GestureKit::RemoveRecognizer(const GestureRecognizer* recognizer) {
    auto& list = TheKit().recognizers;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == recognizer; });
    if (found == list.end()) return false;
    (*found)->Forget();
    // This may release the last reference to the recogniser, so Forget has to come first. Only the
    // first entry is dropped if the same one was added twice.
    list.erase(found);
    return true;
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

void GestureKit::SetScreenDpiSource(std::function<float()> source) { TheKit().dpi = std::move(source); }

float GestureKit::screenDpi() {
    const float dpi = TheKit().dpi ? TheKit().dpi() : 0.0f;
    return dpi > 0 ? dpi : 160.0f;
}

Rect GestureKit::ScaleRect(Rect rect) {
    const Vector2 s = TheKit().Scale();
    return Rect(rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y);
}

void GestureKit::Feed(const std::vector<Touch>& touches) {
    // A snapshot, highest zIndex first: handlers may add recognisers or remove them.
    auto recognizers = TheKit().recognizers;
    // The sort is stable so that recognisers of equal zIndex keep the order they were added in.
    std::stable_sort(recognizers.begin(), recognizers.end(),
                     [](const auto& a, const auto& b) { return a->zIndex > b->zIndex; });
    std::vector<Touch> heard = touches;  // what competing recognisers of the current level may hear
    std::size_t i = 0;
    while (i < recognizers.size()) {
        // One z-index level hears the same touches; what it holds is hidden from the competitors below.
        const int level = recognizers[i]->zIndex;
        std::size_t end = i;
        while (end < recognizers.size() && recognizers[end]->zIndex == level) ++end;
        for (std::size_t k = i; k < end; ++k) {
            auto& current = TheKit().recognizers;
            // The snapshot's shared pointers keep a removed recogniser alive, but it must hear
            // nothing more once a handler has taken it out. One added by a handler is not in the
            // snapshot and starts with the next Feed.
            if (std::find(current.begin(), current.end(), recognizers[k]) == current.end()) continue;  // removed
            recognizers[k]->Feed(recognizers[k]->CompetesForTouches() ? heard : touches);
        }
        // Claims are read after the whole level was fed, so a press taken just now is hidden at
        // once: if a zIndex 1 button takes finger 3, a zIndex 0 button does not see finger 3 this
        // frame.
        std::erase_if(heard, [&](const Touch& t) {
            for (std::size_t k = i; k < end; ++k)
                if (recognizers[k]->ClaimsTouch(t.fingerId)) return true;
            return false;
        });
        i = end;
    }
}

}  // namespace engine
