#pragma once
// categoryTuple: one row of the second category-page builder (CatalogViewScene): a title, the tiles in a
// grid (content) and a plus button that reveals the tiles hidden beyond the first 12.
// - instance: the first row that wakes while none is live.
// - At its first frame a row of at most 3 tiles whose grid has a fixed column count gets that many
//   columns. plusButtonFun (callable by name): tap sound, every tile of the row shown. setScrollScale
//   makes the scroll view as wide as the content.
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/engine/ResetRegistry.h"

class categoryTuple : public engine::ScriptBehaviour {
public:
    categoryTuple() { OptOutOfFrameCalls(); }

    static inline engine::Ref<categoryTuple> instance;

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> plusBtn;
    engine::Ref<engine::RectTransform> scrollView;

    void plusButtonFun();
    void setScrollScale();

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { instance.Reset(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registercategoryTupleReset{engine::ResetStage::AppManagers, "categoryTuple",
                                                                  &categoryTuple::ResetForTests};
