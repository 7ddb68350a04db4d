#pragma once
// GlobalMessenger::CreateMaster<T>(channel): makes a receiver of kind T for `channel` on a new object named
// "<GetMessengerName()>(<channel>)" under the StoryBase's object. The channel is set before the receiver
// wakes, so it listens and registers under it. Main thread only.
#include <string>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "story/IMessengerReceiver.h"
#include "story/StoryBase.h"

class GlobalMessenger {
public:
    template <class T>
    requires std::is_base_of_v<IMessengerReceiver, T>
    static T* CreateMaster(const std::string& channel) {
        engine::GameObject* object = engine::GameObject::Create("Receiver");
        object->SetActive(false);
        T* receiver = object->AddComponent<T>();
        receiver->SetMessengerChannel(channel);
        object->SetName(receiver->GetMessengerName() + "(" + channel + ")");
        if (StoryBase* base = StoryBase::Instance()) object->transform()->SetParent(base->transform(), false);
        object->SetActive(true);
        return receiver;
    }
};
