#pragma once
// HideContentToggle: the tick of one cell of the hidden-content screen ("HideContent"). Ticking adds the
// cell's title (its display name) to the screen's selection, DataControllerSynopsisScene::
// hideContentStaticList; unticking takes it out again.
//
// - The selection is a set: a title is in it at most once, however often it was ticked (by hand or by
//   select all), so one untick always takes it out.
// - Both act only while the cell's tick image exists. HideToggle (callable by name) flips the tick.
// - Main thread only.
#include <memory>

#include "catalog/CatalogBundle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class HideContentToggle : public engine::ScriptBehaviour {
public:
    HideContentToggle() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> downloadTargetImage;
    engine::Ref<engine::Sprite> checkDownloaded;
    engine::Ref<engine::Sprite> emptyDownloaded;
    // The next press ticks.
    bool hideContentToggle = true;
    std::shared_ptr<QX::CatalogBundle> bundle;

    void HideToggle();
    void setTickTrueHideContent();
    void setTickFalseHideContent();
    void assignDownloadBundle(std::shared_ptr<QX::CatalogBundle> value) { bundle = std::move(value); }
    bool Ticked() const { return !hideContentToggle; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};
