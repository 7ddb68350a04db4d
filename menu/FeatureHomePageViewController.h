#pragma once
// FeatureHomePageViewController: one featured block of the home panel: a card with two lines and a button,
// and an animated character (FeatureSpine) standing on it, from one "FeaturesHomePage" record.
//
// What a caller must know:
// - PopulateItems(data, index, spineIndex) builds the block (the panel passes the feature's position for
//   both numbers). Without a TitleDataManager nothing happens. Colours apply only when they parse; ground
//   piece i shows exactly when i differs from index modulo 2. The character is made from the template
//   FeaturesData holds for GetFeatureId(data, spineIndex); an id without a template is logged and the
//   block is built without a character.
// - At its first frame ResetTextsWrtScreen (screens under 7.0 inches get main line 52, caption 45 and the
//   button at 1.3) and the button gets TakeToCategory.
// - TakeToCategory: "container" opens that container's category page ("catalogViewScene"), "bundle" opens
//   the title's synopsis, or the already-hidden notice when the child has hidden it. A record whose itemID
//   names nothing in the catalog is logged and does nothing (the previous selection is left alone).
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/FeaturesHomePageDataGroup.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FeatureSpine;
class FeaturesData;

class FeatureHomePageViewController : public engine::ScriptBehaviour {
public:
    static constexpr float kSmallScreenInches = 7.0f;
    static constexpr int kSmallScreenMainFontSize = 52;
    static constexpr int kSmallScreenButtonFontSize = 45;
    static constexpr float kSmallScreenButtonScale = 1.3f;

    FeatureHomePageViewController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> main;
    engine::Ref<engine::Text> secondary;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> backgroundColorImage;
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Image>> groundImages;
    engine::Ref<FeaturesData> featuresData;
    engine::Ref<FeatureSpine> spineAsset;
    std::vector<std::shared_ptr<QX::CatalogContainer>> containerData;
    FeaturesHomePageData data;
    std::string bundleOrContainer;
    std::string itemId;
    std::shared_ptr<QX::CatalogContainer> _isContainer;

    void PopulateItems(const FeaturesHomePageData& record, int index, int spineIndex);
    void TakeToCategory();
    void GetSpineBundle();
    static std::string GetFeatureId(const FeaturesHomePageData& record, int index);
    void CheckIfHidden(const std::shared_ptr<QX::CatalogBundle>& bundle);
    void ResetTextsWrtScreen();
    // The screen's diagonal in inches (Screen size and dpi).
    static float ScreenInches();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};
