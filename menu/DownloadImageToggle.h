#pragma once
// DownloadImageToggle: the tick of one cell of the downloads screen ("MyDownloads"). Ticking puts the
// cell's title into the screen's selection, DataControllerSynopsisScene::favoriteItemList (once), and
// marks its custom data selectionDownloaded; unticking takes both back.
//
// - setTicktrue / setTickFalse act only while the cell's tick image exists. ToggleDownloadButton (callable
//   by name) flips the tick.
// - HideContentToggle and its pair work the same way on DataControllerSynopsisScene::hideContentStaticList
//   with the title's item id; the downloads screen does not use them.
// - Main thread only.
#include <memory>

#include "catalog/CatalogBundle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class DownloadImageToggle : public engine::ScriptBehaviour {
public:
    DownloadImageToggle() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> downloadTargetImage;
    engine::Ref<engine::Sprite> checkDownloaded;
    engine::Ref<engine::Sprite> emptyDownloaded;
    // The next press ticks when true.
    bool downloadToggle = false;
    bool hideContentToggle = true;
    std::shared_ptr<QX::CatalogBundle> bundle;

    void ToggleDownloadButton();
    void setTicktrue();
    void setTickFalse();
    void HideContentToggle();
    void setTickTrueHideContent();
    void setTickFalseHideContent();
    void assignDownloadBundle(std::shared_ptr<QX::CatalogBundle> value) { bundle = std::move(value); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};
