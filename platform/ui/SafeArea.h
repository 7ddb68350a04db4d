#pragma once
// SafeArea: fits its RectTransform to Screen::safeArea (the part of the screen not covered by notches or
// rounded corners). Put it on a full-screen child of a screen-space canvas: its anchors become the safe
// area as fractions of the screen, its offsets zero. conformX / conformY choose the axes that follow the
// safe area (the other keeps the full screen). Re-applied whenever the screen or the safe area changes
// (checked each frame by the UI's frame system, and on enable).
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

class SafeArea : public Behaviour {
public:
    SafeArea() { OptOutOfFrameCalls(); }

    bool conformX() const { return conformX_; }
    void SetConformX(bool value);
    bool conformY() const { return conformY_; }
    void SetConformY(bool value);

    // Applies the current safe area now.
    void Refresh();
    // Re-applies when the screen or the safe area changed since the last time.
    void RefreshIfChanged();

    static const std::vector<SafeArea*>& ActiveSafeAreas();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool conformX_ = true;
    bool conformY_ = true;
    Rect lastSafeArea_{-1, -1, -1, -1};
    Vector2Int lastScreen_{-1, -1};
};

}  // namespace engine
