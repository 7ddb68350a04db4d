#pragma once
// HomeScene: the root of "HomeScene", the hub of the catalog front end.
// - At its first frame (after the QXScene start): hides ParentalPanel; with a catalog manager, shows the
//   preferences popup once per installation (preference "PreferencePopUpOneTime": 0 or missing shows it
//   and stores 1; confirming the popup reloads "HomeScene"); switches the popup layer on.
// - OnBackButtonPressed(): collapses an open panel of mainView; with none open it quits the app at once
//   on "HomeScene" (no question), and elsewhere loads "HomeScene".
// - Main thread only.
#include "framework/QXScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class MainView;

class HomeScene : public QXScene {
public:
    static constexpr const char* kPreferencePopUpKey = "PreferencePopUpOneTime";

    HomeScene() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> popUpParent;
    engine::Ref<MainView> mainView;
    engine::Ref<engine::GameObject> ParentalPanel;
    int value = 0;

    void OnBackButtonPressed() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};
