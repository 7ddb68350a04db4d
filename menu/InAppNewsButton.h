#pragma once
// InAppNewsButton: the news occupant of the stories page's news-or-tips slot, showing the remotely
// configured news item (title data "InAppNewsNotification") as a picture, a link or a text.
//
// - HasNews(json) replaces CurrentData and says whether the item is for this user: never with the
//   condition "ios"; "guest" hides it from an e-mail account, "registered" shows it only to one; else its
//   `active`. The type is read by number or by name ("Image", "URL", "Text"). JSON that does not read is logged (once per distinct text) and counts as no news.
// - OnClick (an active item only): Image opens the image popup; URL asks the parental gate first and then
//   opens the link in the user's browser; Text shows the text.
// - Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class ImagePopupScreen;

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

class InAppNewsButton : public engine::ScriptBehaviour {
public:
    enum class NewsType { Image = 0, URL = 1, Text = 2 };

    struct InAppNewsData {
        bool active = false;
        NewsType type = NewsType::Image;
        std::string content;
        std::vector<std::string> conditions;
    };

    InAppNewsButton() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RichTextLabel> newsText;
    engine::Ref<engine::GameObject> TextContainer;
    engine::Ref<ImagePopupScreen> imagePopupScreen;
    std::optional<InAppNewsData> CurrentData;

    bool HasNews(const std::string& json);
    void OnClick();

    void Fields(engine::FieldVisitor& visitor) override;

private:
    std::string lastUnreadable_;
};
