#include "account_ui/FaqLinkHandler.h"

#include <array>
#include <algorithm>
#include <memory>

#include "framework/MailLink.h"
#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/PointerEventData.h"

namespace {
constexpr std::array<int, 5> kSupportMailLinks{0, 1, 4, 8, 11};
}

void FaqLinkHandler::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("description", description);
}

bool FaqLinkHandler::IsSupportMailLink(int linkIndex) {
    return std::find(kSupportMailLinks.begin(), kSupportMailLinks.end(), linkIndex) != kSupportMailLinks.end();
}

void FaqLinkHandler::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    const engine::RichTextLabel* text = description.Get();
    if (!text) return;
    const int index = text->FindIntersectingLink(eventData.position, eventData.pressEventCamera());
    if (index < 0) return;
    engine::Debug::Log("index of text is" + std::to_string(index));
    OpenLink(index);
}

void FaqLinkHandler::OpenLink(int linkIndex) {
    engine::RichTextLabel* text = description.Get();
    if (!text || linkIndex < 0) return;
    text->ForceMeshUpdate();
    const auto& links = text->textInfo().linkInfo;
    if (linkIndex >= static_cast<int>(links.size())) return;
    if (IsSupportMailLink(linkIndex)) {
        const std::string& address = MailLink::SupportAddress();
        if (!MailLink::IsValidAddress(address)) {
            engine::Debug::LogWarning("FaqLinkHandler: no support address is set; the mail link opens nothing");
            return;
        }
        (void)engine::UrlOpener::Open("mailto:" + address);
        return;
    }
    // A refused link has been logged by the opener.
    (void)engine::UrlOpener::Open(links[static_cast<std::size_t>(linkIndex)].linkId);
}

engine::Routine FaqLinkHandler::DownloadJson(std::string address, std::function<void(const std::string&)> callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(address);
    co_await request->SendWebRequest(this);
    const std::string where = engine::Url::ForLog(address);
    switch (request->result()) {
        case engine::WebRequestResult::Success:
            engine::Debug::Log(where + ":\nReceived: " + request->downloadHandler()->text());
            if (callback) callback(request->downloadHandler()->text());
            break;
        case engine::WebRequestResult::ProtocolError:
            engine::Debug::LogError(where + ": HTTP Error: " + request->error());
            break;
        default: engine::Debug::LogError(where + ": Error: " + request->error()); break;
    }
}
