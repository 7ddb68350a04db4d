#pragma once
// ManageMyState: a marker the audio-book screen's layout puts on objects; it has no fields and does nothing.
#include "platform/engine/Component.h"

namespace ZQD::GameOrientaion {

class ManageMyState : public engine::Component {};

}  // namespace ZQD::GameOrientaion
