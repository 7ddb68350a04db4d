#pragma once
// PictureStoryController: sets up a picture story's book viewer: waking, it gives the book 20 empty papers
// (the scene's content fills them); on its first frame it plays audioClip through the story sound player.
// Without a book it only plays the clip. Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class PictureStoryController : public engine::ScriptBehaviour {
public:
    static constexpr int kPaperCount = 20;

    PictureStoryController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::PageCurlBook> book;
    engine::Ref<engine::AudioClip> audioClip;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
};
