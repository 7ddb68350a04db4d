#pragma once
// QX::WordFun::EndScreen: the end page of a word-fun book (page N + 1), after the last word. It has no
// behaviour of its own: the scene lays out what it shows (the replay, change-language, home and
// delete-recordings buttons).
#include "platform/engine/ScriptBehaviour.h"

namespace QX::WordFun {

class EndScreen : public engine::ScriptBehaviour {
public:
    EndScreen() { OptOutOfFrameCalls(); }
};

}  // namespace QX::WordFun
