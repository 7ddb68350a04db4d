#pragma once
// ZQD::BackButton: the scene root of simple catalog scenes whose back action goes home: on "HomeScene" it
// quits the app, anywhere else it loads "HomeScene" through the navigator (SceneSwitcher::instance; without
// one, directly through the scene manager); a scene's back control calls it by name ("OnBackButtonPressed").
// Everything else is QXScene's.
#include "framework/QXScene.h"

namespace ZQD {

class BackButton : public QXScene {
public:
    static constexpr const char* kHomeScene = "HomeScene";

    BackButton();

    void OnBackButtonPressed() override;
};

}  // namespace ZQD
