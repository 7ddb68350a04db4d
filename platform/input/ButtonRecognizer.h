#pragma once
// ButtonRecognizer: a screen rectangle that acts as a button for one finger at a time.
//
// - A touch that begins inside the rectangle selects the button (`selected`) and is claimed by it (see
//   GestureRecognizer's zIndex). While held, the button's active area is the rectangle grown by
//   highlightExpansion pixels on every side: moving out of it deselects (`deselected`), moving back in
//   selects again; lifting inside it raises `touchUpInside` (lifting outside, or the touch being taken
//   away, raises nothing more).
// - The rectangle is in screen pixels, bottom-left origin; edges count as inside.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/store/Math.h"

namespace engine {

class ButtonRecognizer : public GestureRecognizer {
public:
    explicit ButtonRecognizer(Rect screenRect, float highlightExpansion = 0.0f, int z = 0)
        : highlightExpansion(highlightExpansion), rect_(screenRect) {
        zIndex = z;
    }

    float highlightExpansion;

    Event<ButtonRecognizer&> selected;
    Event<ButtonRecognizer&> deselected;
    Event<ButtonRecognizer&> touchUpInside;

    const Rect& rect() const { return rect_; }
    // The rectangle grown by highlightExpansion on every side.
    Rect HighlightRect() const;
    bool isSelected() const { return finger_ >= 0 && selected_; }

    void Feed(const std::vector<Touch>& touches) override;
    void Forget() override {
        finger_ = -1;
        selected_ = false;
    }
    // "ButtonRecognizer: rect (x, y, width, height), expansion 10, z 1, state Selected"
    std::string Description() const override;
    bool ClaimsTouch(int fingerId) const override { return fingerId == finger_; }
    bool CompetesForTouches() const override { return true; }

private:
    Rect rect_;
    int finger_ = -1;
    bool selected_ = false;
};

}  // namespace engine
