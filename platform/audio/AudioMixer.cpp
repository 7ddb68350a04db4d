/*
 * Builds a tree of groups from a plain definition and maps named parameters, in decibels, onto
 * group volumes. Build checks the definition while it fills the mixer, groups first, because each
 * parameter keeps a pointer to its group. Later changes look the parameter up by name and go
 * through Apply, which updates the stored value and the group together and then has the audio
 * device refresh its voices. Create hands a finished mixer to Assets, while Default keeps one in a
 * function static.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {
// The lower bound is the level at which AudioMixerGroup gives a gain of exactly 0, so a parameter
// at its minimum mutes its group. The upper bound allows a gain of 10^(20/20) = 10.
constexpr float kMinDb = -80.0f;
constexpr float kMaxDb = 20.0f;
}  // namespace

AudioMixer::Definition AudioMixer::Definition::AppDefault() {
    Definition d;
    d.name = "AudioMixer";
    // Order matters: Build looks for a parent among the groups already made, and MasterGroup
    // returns the first one.
    d.groups = {{"Master", "", 0.0f}, {"SFX", "Master", 0.0f}};
    d.parameters = {{"musicVolume", "Master", 0.0f}, {"captionVolume", "SFX", 0.0f}};
    return d;
}

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {}

AudioMixer& AudioMixer::Default() {
    static std::unique_ptr<AudioMixer> mixer = [] {
        auto built = Build(Definition::AppDefault());
        return std::move(built).value();  // the built-in definition is valid
    }();
    return *mixer;
}

// On an error the half-filled mixer is destroyed with its unique_ptr, so a caller gets a complete
// mixer or none.
Result<std::unique_ptr<AudioMixer>> AudioMixer::Build(const Definition& definition) {
    auto mixer = std::unique_ptr<AudioMixer>(new AudioMixer(definition.name.empty() ? "AudioMixer" : definition.name));
    mixer->definition_ = definition;
    for (const auto& g : definition.groups) {
        if (g.name.empty()) return Error("a group has no name");
        if (mixer->FindGroup(g.name)) return Error(fmt::format("group '{}' is defined twice", g.name));
        AudioMixerGroup* parent = nullptr;
        if (!g.parent.empty()) {
            // The group itself is not in the list yet, so it can't be its own parent and no cycle
            // can form. Path and LinearVolume rely on that to end.
            parent = mixer->FindGroup(g.parent);
            if (!parent)
                return Error(
                    fmt::format("group '{}' names parent '{}', which is not defined before it", g.name, g.parent));
        }
        float db = std::isnan(g.volumeDb) ? 0.0f : std::clamp(g.volumeDb, kMinDb, kMaxDb);
        // Each group has its own allocation, so the raw pointers held by child groups and
        // parameters stay valid when the vector grows.
        mixer->groups_.push_back(std::make_unique<AudioMixerGroup>(mixer.get(), g.name, parent, db));
    }
    for (const auto& p : definition.parameters) {
        if (p.name.empty()) return Error("an exposed parameter has no name");
        if (mixer->FindParameter(p.name)) return Error(fmt::format("parameter '{}' is defined twice", p.name));
        AudioMixerGroup* group = mixer->FindGroup(p.group);
        if (!group) return Error(fmt::format("parameter '{}' controls unknown group '{}'", p.name, p.group));
        // With two parameters on one group, each would overwrite the other's volume and GetFloat
        // could report a value that isn't in effect.
        for (const auto& other : mixer->parameters_)
            if (other.group == group)
                return Error(
                    fmt::format("parameters '{}' and '{}' both control group '{}'", other.name, p.name, p.group));
        float db = std::isnan(p.defaultDb) ? 0.0f : std::clamp(p.defaultDb, kMinDb, kMaxDb);
        mixer->parameters_.push_back(Parameter{p.name, group, db, db});
        // The parameter's default replaces the volume from the group's definition: a group
        // declared at -10 dB with a parameter defaulting to 0 dB starts at 0 dB.
        group->SetVolumeDb(db);
    }
    return mixer;
}

Result<AudioMixer*> AudioMixer::Create(const Definition& definition) {
    auto built = Build(definition);
    if (!built.ok()) return Error(built.error());
    return static_cast<AudioMixer*>(Assets::Adopt(std::move(built).value()));
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void AudioMixer::Apply(Parameter& parameter, float decibels) {
    parameter.valueDb = decibels;
    parameter.group->SetVolumeDb(decibels);
    AudioDevice::VolumesChanged();
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    Parameter* p = FindParameter(name);
    if (!p) {
        Debug::LogWarningFormat("AudioMixer '{}': no exposed parameter '{}'", this->name(), name);
        return false;
    }
    if (std::isnan(decibels)) {
        Debug::LogWarningFormat("AudioMixer '{}': '{}' set to NaN dB, ignored", this->name(), name);
        return false;
    }
    // A request for -100 dB is stored as -80 and one for 40 dB as 20, and GetFloat then returns
    // the clamped value.
    Apply(*p, std::clamp(decibels, kMinDb, kMaxDb));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* p = FindParameter(name);
    // For an unknown name the caller's variable is left as it was.
    if (!p) {
        Debug::LogWarningFormat("AudioMixer '{}': no exposed parameter '{}'", this->name(), name);
        return false;
    }
    decibels = p->valueDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* p = FindParameter(name);
    if (!p) {
        Debug::LogWarningFormat("AudioMixer '{}': no exposed parameter '{}'", this->name(), name);
        return false;
    }
    Apply(*p, p->defaultDb);
    return true;
}

void AudioMixer::ClearAllFloats() {
    for (auto& p : parameters_) Apply(p, p.defaultDb);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    // The match is on any part of the path, so in the default mixer "Master" returns both groups
    // and "SFX" only the one.
    for (auto& g : groups_)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerGroup* AudioMixer::MasterGroup() const { return groups_.empty() ? nullptr : groups_.front().get(); }

}  // namespace engine
