/*
 * Opens an overlay and fills it with a picture fetched in a coroutine. Awake records the popup in
 * Instance, through which the static Show reaches it; a caller holding a reference uses
 * ShowFromURL directly. ShowFromURL checks the address and starts Load, which waits for the
 * request and hands the texture to Image.
 */
#include "menu/ImagePopupScreen.h"

#include <cctype>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/net/DownloadHandlerTexture.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RawImage.h"

namespace {
bool IsWebAddress(const std::string& url) {
    auto startsWith = [&url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

const bool registered = engine::MethodRegistry::Register<ImagePopupScreen>("Close", &ImagePopupScreen::Close);
}  // namespace

void ImagePopupScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Image", Image);
}

void ImagePopupScreen::Awake() {
    (void)registered;
    Instance = engine::Ref<ImagePopupScreen>(this);
}

void ImagePopupScreen::Show(const std::string& URL) {
    if (ImagePopupScreen* popup = Instance.Get())
        popup->ShowFromURL(URL);
    else
        engine::Debug::LogWarning("ImagePopupScreen: no image popup in the menu");
}

void ImagePopupScreen::ShowFromURL(const std::string& URL) {
    // Activation precedes the address check, so a refused address still opens the popup.
    gameObject()->SetActive(true);
    // The address comes from remote configuration: only a web picture is fetched, never a local file.
    if (!IsWebAddress(URL)) {
        engine::Debug::LogWarning("ImagePopupScreen: not a web address; no picture shown");
        return;
    }
    StartCoroutine(Load(URL));
}

void ImagePopupScreen::Close() { gameObject()->SetActive(false); }

// URL is taken by value so that the coroutine owns its text and does not rely on the caller's
// string.
engine::Routine ImagePopupScreen::Load(std::string URL) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::GetTexture(URL);
    co_await request->SendWebRequest(this);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning("ImagePopupScreen: " + request->error());
        co_return;
    }
    engine::Texture* texture = engine::DownloadHandlerTexture::GetContent(request);
    // Read after the wait, since the image may have gone while the download ran.
    engine::RawImage* image = Image.Get();
    if (!texture || !image) co_return;
    image->SetEnabled(true);
    image->SetTexture(texture);
    // A height of zero would divide by zero, so the ratio is then left alone. Dividing as floats
    // keeps the fraction: 1600 by 900 gives about 1.78.
    if (auto* fitter = image->gameObject()->GetComponent<engine::AspectRatioFitter>(); fitter && texture->height() > 0)
        fitter->SetAspectRatio(static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
}
