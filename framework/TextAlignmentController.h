#pragma once
// ZQD::GameOrientaion::TextAlignmentController: centres the text on its object in portrait and aligns it middle
// left in landscape, on the audio-book screen. Listens while enabled; acts only for an audio book.
#include <cstdint>

#include "platform/engine/ScriptBehaviour.h"

namespace ZQD::GameOrientaion {

class TextAlignmentController : public engine::ScriptBehaviour {
public:
    TextAlignmentController() { OptOutOfFrameCalls(); }

    void Align(bool isPortrait);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::uintptr_t kTag = 0x7e47;
};

}  // namespace ZQD::GameOrientaion
