#pragma once
// VoiceOver: the narration clip of each paper of the page-curl book on its object. PlayVoiceOver plays the
// current paper's clip with a 0.5 s delay, or stops the source when that paper has none. It plays on its
// first frame, after every completed flip and whenever the book jumps to a saved page.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class VoiceOver : public engine::ScriptBehaviour {
public:
    static constexpr float kDelaySeconds = 0.5f;

    VoiceOver() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::AudioClip>> bookClips;
    engine::Ref<engine::PageCurlBook> book;
    engine::Ref<engine::AudioSource> audioSource;

    void PlayVoiceOver();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override { PlayVoiceOver(); }
    void OnDestroy() override;
};
