#pragma once
// The fixture of the story runtime's tests: the engine's resets plus every static of the story runtime,
// the browsing state and the current child, with the app's sequencer and book rules installed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SceneLoader.h"
#include "framework/ScreenFader.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/StepSequencer.h"
#include "story/BookHint.h"
#include "story/CaptionManager.h"
#include "story/RegisterStoryComponents.h"
#include "story/SceneCaptionBase.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"
#include "story/StepSequencerCore.h"
#include "story/StoryBase.h"
#include "story/StoryCaptionUI.h"
#include "story/StoryMain.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"
#include "tests/support/EngineFixture.h"

namespace storytest {

class StoryFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterStoryComponents();
        StartClock();
    }

    void ResetAll() override {
        ResetEngine();
        // These tests subscribe to the sequencer's step events themselves.
        engine::StepSequencer::stepChanged.Clear();
    }

    // A sequencer of `stepCount` steps, initialised (its first frame has run).
    engine::StepSequencer* AddSequencer(int stepCount) {
        auto* sequencer = engine::GameObject::Create("Sequencer")->AddComponent<engine::StepSequencer>();
        sequencer->stepCount = stepCount;
        sequencer->transitionSeconds = 0.0f;
        Frames(1);
        return sequencer;
    }

    // A master over first..last with a record per subscene (interactive on even numbers, narrated on odd
    // ones), leaving out the numbers in `missing`; its events are written to `journal` as "<name> <event>".
    StoryStepMaster* AddMaster(const std::string& name, int first, int last, std::vector<std::string>& journal,
                               const std::vector<int>& missing = {}, engine::Transform* parent = nullptr) {
        auto* object = engine::GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent, false);
        object->SetActive(false);
        auto* master = object->AddComponent<StoryStepMaster>();
        master->FirstStep = first;
        master->LastStep = last;
        master->Scene = first;
        for (int n = 1; n <= last - first + 1; ++n) {
            if (std::find(missing.begin(), missing.end(), n) != missing.end()) continue;
            SubsceneData data(n);
            data.IsInteractive = n % 2 == 0;
            data.IsNarration = n % 2 == 1;
            master->Subscene.push_back(data);
        }
        auto* log = &journal;
        master->OnChangeSubscene.Add([log, name](int n) { log->push_back(name + " change " + std::to_string(n)); });
        master->OnEnterScene.Add([log, name] { log->push_back(name + " enter"); });
        master->OnExitScene.Add([log, name] { log->push_back(name + " exit"); });
        master->OnInteractiveSubscene.Add([log, name] { log->push_back(name + " interactive"); });
        master->OnNonInteractiveSubscene.Add([log, name] { log->push_back(name + " non-interactive"); });
        master->OnEnterSubscene.Add([log, name](int n) { log->push_back(name + " subscene " + std::to_string(n)); });
        master->OnNarrationSubscene.Add([log, name] { log->push_back(name + " narration"); });
        master->OnNonNarrationSubscene.Add([log, name] { log->push_back(name + " non-narration"); });
        object->SetActive(true);
        return master;
    }

    // A step button of that direction (an object of its own, active).
    static StepNavButton* AddButton(StepNavButton::Direction direction, const std::string& name) {
        auto* button = engine::GameObject::Create(name)->AddComponent<StepNavButton>();
        button->direction = direction;
        return button;
    }

    // The selected bundle as the synopsis screen leaves it.
    static std::shared_ptr<QX::CatalogBundle> SelectBundle(const std::string& className, const std::string& sceneName,
                                                           const std::string& category = "Stories") {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = "bundle-" + sceneName;
        bundle->displayName = sceneName;
        bundle->className = className;
        bundle->customData.sceneName = sceneName;
        bundle->customData.categoryName = category;
        DataControllerSynopsisScene::catalogBundle = bundle;
        return bundle;
    }
};

}  // namespace storytest
