#pragma once
// OverlapCheck: on the den's train, tells the drag manager which train box a released toy lies on: of the
// boxes the toy's rectangle overlaps, the one nearest the toy (ToysDragManager::FindDistanceBetweenObjects
// in, OverlapCheck::trainBox out). Listens only while enabled; the train's departure removes it.
// Main thread only.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"

class OverlapCheck : public engine::ScriptBehaviour {
public:
    // The picked box.
    static inline engine::Event<engine::GameObject*> trainBox;

    OverlapCheck() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RectTransform> boxOne;
    engine::Ref<engine::RectTransform> boxTwo;
    engine::Ref<engine::RectTransform> boxThree;
    std::vector<float> distanceFromTrainBoxes;

    void Fields(engine::FieldVisitor& visitor) override;

    void CalculateDistance(engine::RectTransform* toy);
    static bool CheckUIOverlap(const engine::RectTransform* a, const engine::RectTransform* b);

    static void ResetForTests() { trainBox.Clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<engine::RectTransform*>::Token token_ = 0;
};

inline const engine::ResetRegistration registerOverlapCheckReset{engine::ResetStage::AppManagers, "OverlapCheck",
                                                                 &OverlapCheck::ResetForTests};
