#pragma once
// QX::WordFun::BuraqScreen: the last page of a word-fun book (page N + 2). Each time it is entered (the
// pager enables it) it waits one frame and hands the finished book to the end-of-content popups
// (PopUpManagerScript::MakeUserReviewAndRecommendationPopUps), when the popup factory exists; so
// swiping away and back asks twice. Leaving stops the wait.
#include <memory>

#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Coroutine;
}

namespace QX::WordFun {

class BuraqScreen : public engine::ScriptBehaviour {
public:
    BuraqScreen() { OptOutOfFrameCalls(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitAndShowPopups();

    std::shared_ptr<engine::Coroutine> waitRoutine_;
};

}  // namespace QX::WordFun
