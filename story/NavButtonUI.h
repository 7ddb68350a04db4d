#pragma once
// NavButtonUI: the shine settings of the step navigation buttons (a configuration asset, no behaviour);
// StoryBase::SetupNavUI copies them one to one into a button's shine effect.
// - Fields, in this order: Location, Width, Rotation, Softness, Brightness, Highlight, EffectMaterial, Play,
//   Loop, Duration, LoopDelay (seconds for the last two).
// - Register() makes the type known to Resources (RegisterStoryComponents calls it).
#include "framework/ConfigAsset.h"
#include "platform/engine/Ref.h"
#include "platform/render/EffectMaterial.h"

class NavButtonUI : public ConfigAsset {
public:
    NavButtonUI() : ConfigAsset("NavButtonUI") {}

    float Location = 0.0f;
    float Width = 0.25f;
    float Rotation = 20.0f;
    float Softness = 0.6f;
    float Brightness = 0.8f;
    float Highlight = 0.4f;
    engine::Ref<engine::EffectMaterial> EffectMaterial;
    bool Play = true;
    bool Loop = true;
    float Duration = 1.2f;
    float LoopDelay = 2.0f;

    static void Register() { ConfigAsset::Register<NavButtonUI>("NavButtonUI"); }

    void Fields(engine::FieldVisitor& v) override {
        v.Field("Location", Location);
        v.Field("Width", Width);
        v.Field("Rotation", Rotation);
        v.Field("Softness", Softness);
        v.Field("Brightness", Brightness);
        v.Field("Highlight", Highlight);
        v.Field("EffectMaterial", EffectMaterial);
        v.Field("Play", Play);
        v.Field("Loop", Loop);
        v.Field("Duration", Duration);
        v.Field("LoopDelay", LoopDelay);
    }
};
