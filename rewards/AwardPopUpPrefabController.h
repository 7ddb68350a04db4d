#pragma once
// AwardPopUpPrefabController: one announcement card of the after-content award check: a new award (its
// picture and name) or a den reward (a toy or a background granted by the den rules). Its button leads to
// the profile screen's award tab, or to the den for a den card.
// - AssignpopupAward remembers the award picture (DataControllerSynopsisScene::awardPopUpSprite) so the
//   profile screen opens on it.
// - SetDenData: a background shows in its frame (the plain picture is hidden); a toy keeps its aspect at
//   200 x 200 unless the rule gives a banner size (both above 0).
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/MyDenUnlockingMechanism.h"

class AwardPopUpPrefabController : public engine::ScriptBehaviour {
public:
    static constexpr float kDefaultToySize = 200.0f;

    AwardPopUpPrefabController();

    engine::Ref<engine::Image> Awardprofile;
    engine::Ref<engine::Image> denBackgroundFrame;
    engine::Ref<engine::Image> denBackgroundImage;
    engine::Ref<engine::Text> awardName;
    engine::Ref<engine::Text> titleText;
    bool isDenData = false;

    void Fields(engine::FieldVisitor& visitor) override;

    void AssignpopupAward(engine::Sprite* picture, const std::string& name);
    void SetDenData(const std::string& title, engine::Sprite* picture, const MyDenUnlockingMechanism& rule);
    // The card's button.
    void ProfileSceneAwardpopUp();
};
