/*
 * Plays the narration clip that belongs to the open paper of a page-curl book. A completed flip
 * and a loaded page both lead to PlayVoiceOver, which reads the book's current paper and uses it
 * as the index into bookClips.
 */
#include "story/VoiceOver.h"

namespace {
constexpr std::uintptr_t kFlipTag = 1;
}

void VoiceOver::Awake() {
    // References wired in the scene win; the object's own components only fill the gaps.
    if (!book) book = engine::Ref<engine::PageCurlBook>(GetComponent<engine::PageCurlBook>());
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    engine::PageCurlBook* viewer = book.Get();
    if (!viewer) return;
    const engine::Ref<VoiceOver> self(this);
    viewer->OnCompleteFlip.AddBound(this, kFlipTag, [self] {
        if (VoiceOver* voice = self.Get()) voice->PlayVoiceOver();
    });
    // The reported number is ignored, since PlayVoiceOver reads currentPaper itself.
    viewer->pageLoaded.AddBound(this, kFlipTag, [self](int) {
        if (VoiceOver* voice = self.Get()) voice->PlayVoiceOver();
    });
}

void VoiceOver::OnDestroy() {
    if (engine::PageCurlBook* viewer = book.Get()) {
        viewer->OnCompleteFlip.RemoveBound(this, kFlipTag);
        viewer->pageLoaded.RemoveBound(this, kFlipTag);
    }
}

void VoiceOver::PlayVoiceOver() {
    engine::AudioSource* source = audioSource.Get();
    engine::PageCurlBook* viewer = book.Get();
    if (!source || !viewer) return;
    const int paper = viewer->currentPaper;
    // Papers index the clips from 0: with three clips, paper 2 plays the third, while -1 and 3
    // give no clip.
    engine::AudioClip* clip = paper >= 0 && paper < static_cast<int>(bookClips.size())
                                  ? bookClips[static_cast<std::size_t>(paper)].Get()
                                  : nullptr;
    if (!clip) {
        // Silences the previous paper's narration, which would otherwise run on over a paper
        // without a clip.
        source->Stop();
        return;
    }
    source->SetClip(clip);
    source->PlayDelayed(kDelaySeconds);
}

void VoiceOver::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("bookClips", bookClips);
    visitor.Field("book", book);
    visitor.Field("audioSource", audioSource);
}
