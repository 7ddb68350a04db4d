/*
 * Turns the screen's safe rectangle into anchors for the object's RectTransform. Enabled
 * components sit in a shared registry, handed out by ActiveSafeAreas so that a caller can poll
 * RefreshIfChanged on them. Refresh does the work and remembers the screen and area it saw, which
 * is what the poll compares against.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<SafeArea*>& Registry() {
    static std::vector<SafeArea*> areas;
    return areas;
}
}  // namespace

void SafeArea::SetConformX(bool value) {
    conformX_ = value;
    Refresh();
}

void SafeArea::SetConformY(bool value) {
    conformY_ = value;
    Refresh();
}

void SafeArea::Refresh() {
    // Recorded before the early returns, so a component with nothing to fit is not retried until
    // the screen changes again.
    lastSafeArea_ = Screen::safeArea();
    lastScreen_ = Vector2Int(Screen::width(), Screen::height());
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect || !isActiveAndEnabled()) return;
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0) return;
    const Rect safe = lastSafeArea_;
    // On a 1000 x 2000 screen, a safe area from y 100 to 1900 gives anchors 0.05 and 0.95; the
    // zero-size check above keeps this from dividing by zero.
    Vector2 anchorMin(safe.XMin() / width, safe.YMin() / height);
    Vector2 anchorMax(safe.XMax() / width, safe.YMax() / height);
    if (!conformX_) {
        anchorMin.x = 0;
        anchorMax.x = 1;
    }
    if (!conformY_) {
        anchorMin.y = 0;
        anchorMax.y = 1;
    }
    rect->SetLayout(anchorMin, anchorMax, Vector2(), Vector2());
}

void SafeArea::RefreshIfChanged() {
    if (Screen::safeArea() == lastSafeArea_ && Vector2Int(Screen::width(), Screen::height()) == lastScreen_) return;
    Refresh();
}

const std::vector<SafeArea*>& SafeArea::ActiveSafeAreas() { return Registry(); }

void SafeArea::OnEnable() {
    auto& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
    if (!dynamic_cast<RectTransform*>(transform()))
        Debug::LogWarning("SafeArea: '" + gameObject()->Path() + "' has no RectTransform; nothing to fit");
    Refresh();
}

void SafeArea::OnDisable() { std::erase(Registry(), this); }

void SafeArea::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("conformX", conformX_);
    visitor.Field("conformY", conformY_);
    // Reading writes the flags directly, past the setters that would refresh.
    if (visitor.IsReading() && isActiveAndEnabled()) Refresh();
}

}  // namespace engine
