#pragma once
// BackgroundDataManager: one item of the den's background list: its frame (whose second child is the lock
// mark), the background's picture and its index. A tap chooses the background (DenManager::SetBackground)
// and then raises DenManager::BackgroundIndex, so a locked-item popup opened by the tap fills its text.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class BackgroundDataManager : public engine::ScriptBehaviour {
public:
    BackgroundDataManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> icon;
    int BackgroundIndex = 0;

    void Fields(engine::FieldVisitor& visitor) override;

    void SetBackgroundIconDataOnScroll(engine::Sprite* frame, engine::Sprite* picture, float alpha, bool locked);
    void OnTapped();

protected:
    void Start() override;
};
