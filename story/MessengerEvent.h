#pragma once
// MessengerEvent: a scene event carrying one MessageState (a rub effect reports its outcome this way).
// Scenes wire it like any call list: a call marked "event" receives the state raised, a fixed "enum"
// argument names one ("Complete", "Wrong", "OnStay"), so GlobalMessenger_Broadcast.Send can pass it on
// to a channel.
#include "page/MessageState.h"
#include "platform/engine/CallList.h"

using MessengerEvent = engine::CallListOf<MessageState>;
