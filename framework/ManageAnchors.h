#pragma once
// ZQD::GameOrientaion::ManageAnchors: gives its UI rectangle one layout in portrait and another in landscape
// on the audio-book screen (pivot, anchors, size, anchored position, set in that order). It hides its object
// while the screen turns and shows it again when the turn has finished. Acts only when the selected content
// is an audio book; listens from its start until it is destroyed.
#include <cstdint>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace ZQD::GameOrientaion {

class ManageAnchors : public engine::ScriptBehaviour {
public:
    struct ContentDataAccordingToOrientation {
        engine::Vector2 myPosition;
        engine::Vector2 anchorsMin{0.5f, 0.5f};
        engine::Vector2 anchorsMax{0.5f, 0.5f};
        engine::Vector2 myPivot{0.5f, 0.5f};
        float width = 100.0f;
        float height = 100.0f;

        void Fields(engine::FieldVisitor& v);
    };

    ManageAnchors() { OptOutOfFrameCalls(); }

    ContentDataAccordingToOrientation landScapedata;
    ContentDataAccordingToOrientation portraitdata;

    void UpdateData(bool isPortrait);
    // Logs the current anchored position and size (a layout aid).
    void ShowAnchorePosition();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr std::uintptr_t kTag = 0xa2c4;
};

}  // namespace ZQD::GameOrientaion
