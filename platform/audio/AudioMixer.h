#pragma once
// AudioMixer: groups (buses) that sources are routed to, and exposed parameters in decibels that scene
// code turns up and down ("musicVolume", "captionVolume").
//
// A mixer is data: a Definition lists its groups (each with an optional parent, declared before its
// children) and, for each exposed parameter, the one group whose volume it sets. The app's mixer,
// Default(), is built from Definition::AppDefault():
//
//     groups      Master                (0 dB)
//                 SFX, child of Master  (0 dB)
//     parameters  musicVolume   -> volume of Master (so it also scales SFX, which sits below it)
//                 captionVolume -> volume of SFX
//
// - SetFloat clamps to [-80, +20] dB; -80 dB is silence. A routed source plays at
//   10^(dB/20) of every group on its way to Master, multiplied together.
// - SetFloat / GetFloat / ClearFloat on a name the mixer does not expose return false with a warning.
//   ClearFloat puts the parameter back to its default.
// - Default() lives for the whole process (outside Assets, so Refs to its groups survive
//   Runtime::Reset); AudioDevice's Reset clears its parameters. Other mixers are assets (Create).
// - Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/Object.h"
#include "platform/store/Result.h"

namespace engine {

class AudioMixer final : public Object {
public:
    struct Definition {
        struct Group {
            std::string name;
            std::string parent;  // empty: a top group
            float volumeDb = 0.0f;
        };
        struct Parameter {
            std::string name;
            std::string group;  // the group whose volume this parameter sets
            float defaultDb = 0.0f;
        };
        std::string name;
        std::vector<Group> groups;
        std::vector<Parameter> parameters;

        // Master, SFX under it; musicVolume -> Master, captionVolume -> SFX (see above).
        static Definition AppDefault();
    };

    // The app's mixer.
    static AudioMixer& Default();

    // A mixer owned by Assets; an error names what is wrong with the definition (duplicate or unknown
    // group, a parent declared after its child, two parameters on one group, an empty name).
    static Result<AudioMixer*> Create(const Definition& definition);
    static Result<std::unique_ptr<AudioMixer>> Build(const Definition& definition);

    const Definition& definition() const { return definition_; }

    // Exposed parameters, in decibels.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    bool ClearFloat(std::string_view name);
    // Every parameter back to its default.
    void ClearAllFloats();

    // The group with exactly this name, or nullptr.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // Groups whose path ("Master/SFX") contains subPath, in definition order; every group for "".
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    // The first group of the definition (the top of the tree), or nullptr for an empty mixer.
    AudioMixerGroup* MasterGroup() const;

private:
    explicit AudioMixer(std::string name);

    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        float defaultDb;
        float valueDb;
    };
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    void Apply(Parameter& parameter, float decibels);

    Definition definition_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace engine
