/*
 * Turns a JSON news item into the action of a button press. HasNews parses the text into
 * CurrentData and filters it by platform and account. OnClick later acts on that stored item, so
 * it does nothing until HasNews has read one. Parse hands its failure text back to HasNews, which
 * decides whether to log it.
 */
#include "menu/InAppNewsButton.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "account_ui/ParentalGateScreen.h"
#include "backend/PlayFabManager.h"
#include "menu/ImagePopupScreen.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/RichTextLabel.h"

namespace {

const bool registered = engine::MethodRegistry::Register<InAppNewsButton>("OnClick", &InAppNewsButton::OnClick);

// There are three outcomes: an item; nullopt with error filled for input that does not read; and
// nullopt with error untouched for a JSON null, which counts as no news and is not logged.
std::optional<InAppNewsButton::InAppNewsData> Parse(const std::string& json, std::string& error) {
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (value.is_null()) return std::nullopt;
    if (!value.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    InAppNewsButton::InAppNewsData data;
    // Reading a key that holds the wrong JSON type throws, for example "active": "yes". The catch
    // turns that into an error, so no half-filled item is returned.
    try {
        data.active = value.value("active", false);
        // The type by number (Image 0, URL 1, Text 2) or by name.
        const auto type = value.find("type");
        // A missing type leaves this at 0, so the item is read as Image.
        int number = 0;
        if (type != value.end() && type->is_string()) {
            const std::string name = type->get<std::string>();
            // Names must match exactly: "URL" gives 1, while "url" gives -1 and is refused by the
            // range check below.
            number = name == "Image" ? 0 : name == "URL" ? 1 : name == "Text" ? 2 : -1;
        } else if (type != value.end()) {
            number = type->get<int>();
        }
        // Keeps the cast below within the three enumerators that the switch in OnClick handles.
        if (number < 0 || number > 2) {
            error = "unknown type " + (type != value.end() ? type->dump() : std::string());
            return std::nullopt;
        }
        data.type = static_cast<InAppNewsButton::NewsType>(number);
        data.content = value.value("content", std::string());
        // A missing or null list leaves the conditions empty, so the item is meant for everyone.
        if (const auto found = value.find("conditions"); found != value.end() && !found->is_null())
            data.conditions = found->get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception& wrong) {
        error = wrong.what();
        return std::nullopt;
    }
    return data;
}

bool Has(const std::vector<std::string>& list, const char* value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void InAppNewsButton::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("newsText", newsText);
    visitor.Field("TextContainer", TextContainer);
    visitor.Field("ImagePopupScreen", imagePopupScreen);
}

bool InAppNewsButton::HasNews(const std::string& json) {
    (void)registered;
    std::string error;
    // Replaced even when parsing fails, so an earlier item does not stay clickable.
    CurrentData = Parse(json, error);
    if (!CurrentData) {
        // The last unreadable text is remembered, so repeated calls with the same text log it
        // once.
        if (!error.empty() && json != lastUnreadable_) {
            lastUnreadable_ = json;
            engine::Debug::LogWarning("InAppNewsButton: the news item does not read (" + error + "); no news shown");
        }
        return false;
    }
    const std::vector<std::string>& conditions = CurrentData->conditions;
    if (Has(conditions, "ios")) return false;
    const PlayFabManager* connection = PlayFabManager::Instance();
    // Without a connection the user counts as a guest. An item listing both "guest" and
    // "registered" is therefore shown to nobody, since one of the two tests below refuses it.
    const bool emailAccount = connection && connection->IsUserLoggedIn();
    if (emailAccount && Has(conditions, "guest")) return false;
    if (!emailAccount && Has(conditions, "registered")) return false;
    return CurrentData->active;
}

void InAppNewsButton::OnClick() {
    if (!CurrentData || !CurrentData->active) return;
    // Hidden first so that text from an earlier press does not stay up beside a picture or link;
    // the Text case switches it on again.
    if (engine::GameObject* container = TextContainer.Get()) container->SetActive(false);
    // Copied so that the link callback keeps the text of this press, even if HasNews replaces
    // CurrentData before the gate is answered.
    const std::string content = CurrentData->content;
    switch (CurrentData->type) {
        case NewsType::Image:
            if (ImagePopupScreen* popup = imagePopupScreen.Get())
                popup->ShowFromURL(content);
            else
                engine::Debug::LogWarning("InAppNewsButton: no image popup for the news picture");
            break;
        case NewsType::URL:
            ParentalGateScreen::Show([content] {
                if (engine::Status opened = engine::UrlOpener::Open(content); !opened)
                    engine::Debug::LogWarning("InAppNewsButton: the news link did not open: " + opened.error());
            });
            break;
        case NewsType::Text:
            if (engine::GameObject* container = TextContainer.Get()) container->SetActive(true);
            if (engine::RichTextLabel* text = newsText.Get()) text->SetText(content);
            break;
    }
}
