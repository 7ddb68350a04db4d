#pragma once
// QuitButton: the home screen's quit button beside the search bar. It follows CategoriesView::
// quitButtonToShow from when it wakes until it is destroyed: showing moves the search bar to anchored x 90
// and activates the button, hiding moves it to -13 and deactivates it. No code raises that event yet, so
// the button stays as the scene has it (hidden). OnClickQuitButton() (callable by name) quits the app.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"

class QuitButton : public engine::ScriptBehaviour {
public:
    static constexpr float kSearchBarXShown = 90.0f;
    static constexpr float kSearchBarXHidden = -13.0f;

    QuitButton() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RectTransform> searchBar;
    engine::Ref<engine::GameObject> quitButton;

    void QuitButtonToShow(bool show);
    void OnClickQuitButton();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
