#pragma once
// PopupsParent: marks the object of a scene that holds its popups (the popup layer). PopupManager puts
// every popup it makes under the first active one it finds; a scene without one cannot show popups.
// - The root of the layer's canvas should carry a CanvasScaler: its reference-resolution height is how
//   far the popups' parts slide in and out.
#include "platform/engine/Component.h"

class PopupsParent : public engine::Component {
public:
    PopupsParent() { OptOutOfFrameCalls(); }
};
