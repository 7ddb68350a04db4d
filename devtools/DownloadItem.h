#pragma once
// DownloadItem: one row of the download tester: the id as its title, a main button that starts, pauses and
// resumes the row's download through the shared QXDownloadManager, a progress text that follows the
// manager's status, and an availability button that looks for the downloaded file when pressed.
//
// - Init(id, url) registers <app data folder>/<id>.mp4 with the manager (one chunk) and follows the
//   manager's progress, completion, initial-state and failure events for this id only, then refreshes.
//   An id that could not name a file in the data folder is refused with one log line: nothing is
//   registered and the buttons do nothing.
// - The row's first frame binds its two buttons and checks availability once; after that the availability
//   text changes only when its button is pressed.
// - SetStatus writes the button label, its clickability and the progress text from the manager's status
//   (kNotInitialized leaves the row as it is).
// - Destroying the row removes its button listeners and its subscriptions (when the manager still exists).
// - Main thread only.
#include <filesystem>
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DownloadItem : public engine::ScriptBehaviour {
public:
    DownloadItem() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> AvailabilityButtonText;
    engine::Ref<engine::Button> interactButton;
    engine::Ref<engine::Button> CheckAvailability;
    std::string id;
    std::string downloadURL;

    void Init(const std::string& itemId, const std::string& url);
    void CheckForAvailability();
    void OnButtonPressed();
    void SetStatus();

    // <app data folder>/<id>.mp4
    static std::filesystem::path FilePath(const std::string& itemId);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool registered_ = false;
    engine::ListenerToken pressToken_ = 0;
    engine::ListenerToken checkToken_ = 0;
};
