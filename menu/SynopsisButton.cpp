#include "menu/SynopsisButton.h"

#include "platform/engine/Debug.h"

void SynopsisButton::Awake() { instance = engine::Ref<SynopsisButton>(this); }

void SynopsisButton::LoadScene() {
    engine::Debug::LogWarning("SynopsisButton: launching a scene-based title is not available in this build");
}

void SynopsisButton::SetInteractablePlayTrue() {
    isDownloadComplete = true;
    if (engine::Button* button = playButton.Get()) button->SetInteractable(true);
}
