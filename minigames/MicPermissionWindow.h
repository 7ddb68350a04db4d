#pragma once
// QX::WordFun::MicPermissionWindow: the window that explains the microphone before the question is asked.
//
// - CheckPermissions(callback): permission held: callback(true) at once. Question already answered once:
//   callback(false) at once. Otherwise the window shows and keeps the callback.
// - OnNextPressed (the window's button): the tap sound, then the question; the answer goes to the kept
//   callback and the window hides.
// Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"

namespace QX::WordFun {

class MicPermissionWindow : public engine::ScriptBehaviour {
public:
    MicPermissionWindow();

    std::function<void(bool)> CompletionCallback;

    void CheckPermissions(std::function<void(bool)> callback);
    void OnNextPressed();
};

}  // namespace QX::WordFun
