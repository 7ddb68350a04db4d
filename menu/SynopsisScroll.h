#pragma once
// SynopsisScroll: the synopsis page's main scroll view scrolls only for an audio book (its episode list);
// at the first frame CheckScroll sets that, then BottomAnchor (when set) is switched off and on again so
// its layout is rebuilt for the page. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class SynopsisScroll : public engine::ScriptBehaviour {
public:
    SynopsisScroll() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> mainViewScroll;
    engine::Ref<engine::GameObject> BottomAnchor;

    void CheckScroll();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
