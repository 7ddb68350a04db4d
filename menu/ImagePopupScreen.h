#pragma once
// ImagePopupScreen: an overlay that downloads one picture and shows it, sized by its aspect ratio.
// - ShowFromURL activates the popup and fetches the picture (http and https addresses only: the address is
//   remote configuration, so a local file is never read); a failed download logs its error and leaves
//   the popup open and empty, with only its close control. Instance is the popup that came alive last.
// - A picture that arrives after the popup is gone is dropped. Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class RawImage;
}

class ImagePopupScreen : public engine::ScriptBehaviour {
public:
    ImagePopupScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RawImage> Image;

    static inline engine::Ref<ImagePopupScreen> Instance;
    static void Show(const std::string& URL);
    void ShowFromURL(const std::string& URL);
    void Close();
    static void ResetForTests() { Instance = {}; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::Routine Load(std::string URL);
};

inline const engine::ResetRegistration registerImagePopupScreenReset{
    engine::ResetStage::AppManagers, "ImagePopupScreen", &ImagePopupScreen::ResetForTests};
