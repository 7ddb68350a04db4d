#pragma once
// ToyPrefabData: one toy of the den's strip: its frame and icon pictures and whether the child owns it.
// An unlocked toy is tagged "Toy" and can be dragged (its own button off); a locked one is tinted grey
// (greyScaleMat, the grey of a locked toy), tagged "Untagged", and its button explains the lock on a tap.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/store/Math.h"
#include "platform/ui/Image.h"

class ToyPrefabData : public engine::ScriptBehaviour {
public:
    ToyPrefabData() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> toybackgroundImage;
    engine::Ref<engine::Image> toyIconImage;
    engine::Color greyScaleMat{0.55f, 0.55f, 0.55f, 0.85f};
    bool isUnlocked = false;

    void Fields(engine::FieldVisitor& visitor) override;

    void SetToyData(engine::Sprite* background, engine::Sprite* icon);
    void SetToyData(engine::Sprite* background, engine::Sprite* icon, engine::Vector2 size);
    void SetStatus(bool unlocked);
    engine::Vector2 IconSize() const;
};
