#pragma once
// EventOnMonoCallback: raises Do at one moment of its own life cycle, chosen by Type: when it comes alive,
// on its first frame, every frame, every time it is enabled, every time it is disabled, or when it is
// destroyed. Only the every-frame type takes frames. Main thread only.
#include <string_view>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class EventOnMonoCallback : public engine::ScriptBehaviour {
public:
    enum class MonoCallbackType { Awake = 0, Start = 1, Update = 2, OnEnable = 3, OnDisable = 4, OnDestroy = 5 };

    MonoCallbackType Type = MonoCallbackType::Awake;
    engine::CallList Do{this};

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("Type", Type);
        visitor.Field("Do", Do);
    }

protected:
    void Awake() override {
        if (Type != MonoCallbackType::Update) OptOutOfFrameCalls();
        RaiseOn(MonoCallbackType::Awake);
    }
    void Start() override { RaiseOn(MonoCallbackType::Start); }
    void Update() override { RaiseOn(MonoCallbackType::Update); }
    void OnEnable() override { RaiseOn(MonoCallbackType::OnEnable); }
    void OnDisable() override { RaiseOn(MonoCallbackType::OnDisable); }
    void OnDestroy() override { RaiseOn(MonoCallbackType::OnDestroy); }

private:
    void RaiseOn(MonoCallbackType moment) {
        if (Type == moment) Do.Invoke();
    }
};

template <>
struct engine::EnumNames<EventOnMonoCallback::MonoCallbackType> {
    static constexpr std::string_view names[] = {"Awake", "Start", "Update", "OnEnable", "OnDisable", "OnDestroy"};
};
