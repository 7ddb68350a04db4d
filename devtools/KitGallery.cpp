/*
 * Builds a demonstration scene wholly in code: a page-turning book, a toggled camera effect, a
 * blur panel, a shining button, a link and a long scrolling strip. Start lets Build run only in a
 * development build. The helpers first paint textures pixel by pixel and wrap them as sprites,
 * then place them in rectangles measured from a parent's lower left corner. Build creates the
 * camera effect and the book before the buttons, because the click handlers capture pointers to
 * them. The strip's cells get their content from a data source that this object owns.
 */
#include "devtools/KitGallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string>

#include "platform/book/BookAutoFlip.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPasses.h"
#include "platform/render/MaterialImageEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/LoopScrollView.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/TranslucentImage.h"

using namespace engine;

namespace {

// ---- art ----

const std::array<Color, 6> kPastels = {Color(1.0f, 0.72f, 0.76f, 1),  Color(1.0f, 0.86f, 0.58f, 1),
                                       Color(0.70f, 0.90f, 0.72f, 1), Color(0.68f, 0.84f, 1.0f, 1),
                                       Color(0.82f, 0.74f, 1.0f, 1),  Color(1.0f, 0.78f, 0.60f, 1)};

// The clamp matters because callers pass weights far outside 0 to 1, such as the page margin
// below, and LerpUnclamped would overshoot the colours.
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Coverage (0..1) of a rounded rectangle at a pixel, with a one-pixel soft edge.
float RoundedCoverage(float x, float y, float w, float h, float radius) {
    // Clamping finds the nearest point of the rectangle shrunk by the radius, and the distance to
    // it decides the coverage. With radius 28, a distance of 27 gives 1, 28 gives 0.5 and 28.5
    // gives 0. The radius must not exceed half of either side, or the clamp bounds would cross.
    const float cx = std::clamp(x, radius, w - radius), cy = std::clamp(y, radius, h - radius);
    const float d = std::hypot(x - cx, y - cy);
    return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

Sprite* RoundedSprite(int w, int h, int radius, Color fill, Color edge = Color(0, 0, 0, 0)) {
    Texture* t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cover = RoundedCoverage(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h),
                                                static_cast<float>(radius));
            const float inner =
                RoundedCoverage(x + 0.5f, y + 0.5f - 0.0f, static_cast<float>(w), static_cast<float>(h), radius - 6.0f);
            Color c = edge.a > 0 ? Mix(edge, fill, inner) : fill;
            // A soft light from the top.
            c = Mix(c, Color::White(), 0.18f * static_cast<float>(y) / h);
            // Set last, so the coverage replaces whatever alpha the blends left; the alpha of the
            // fill colour therefore has no effect.
            c.a = cover;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

// One page picture: sky, a sun, rolling hills and `count` flowers, in the page's own colours.
Sprite* PagePicture(int page) {
    constexpr int W = 240, H = 300;
    Texture* t = Texture::Create(W, H);
    // The page number turns the palette, and the hill is two colours further on, so sky and hill
    // never start from the same pastel. Page 19 takes sky 1 and hill 3. The page must not be
    // negative because of the unsigned cast.
    const Color sky = Mix(kPastels[static_cast<size_t>(page) % kPastels.size()], Color::White(), 0.45f);
    const Color hill =
        Mix(kPastels[static_cast<size_t>(page + 2) % kPastels.size()], Color(0.3f, 0.6f, 0.35f, 1), 0.45f);
    const Color sun(1.0f, 0.83f, 0.3f, 1);
    // The sun steps through 60, 85, 110, 135 and 160 and then repeats, so its disc of radius 26
    // stays inside the 240 pixel width.
    const float sunX = 60.0f + 25.0f * (page % 5), sunY = 230.0f;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color c = Mix(sky, Color::White(), static_cast<float>(y) / H * 0.5f);
            const float sd = std::hypot(x - sunX, y - sunY);
            c = Mix(c, sun, std::clamp(26.0f - sd, 0.0f, 1.0f));
            // The hill line swings between 72 and 108, well below the sun's lowest edge at 204.
            // Adding page * 37 shifts the wave, so the hills differ from page to page.
            const float ground = 90.0f + 18.0f * std::sin((x + page * 37) * 0.035f);
            if (y < ground) c = Mix(hill, Color(1, 1, 1, 1), 0.15f * y / ground);
            // A paper margin.
            const float margin = std::min({x, y, W - 1 - x, H - 1 - y}) / 8.0f;
            // The weight is the distance to the nearest border divided by 8: a border pixel is
            // pure paper, one 4 pixels in is half paper, and from 8 pixels on the picture shows in
            // full.
            c = Mix(Color(1.0f, 0.98f, 0.94f, 1), c, margin);
            t->SetPixel(x, y, c);
        }
    // A page gets one flower more than its number, painted over the finished background.
    for (int f = 0; f <= page; ++f) {
        // The remainders keep fx within 24 to 215 and fy within 30 to 69, so a flower reaching 8
        // pixels each way stays inside the texture. Flower 4, for example, lands at 44, 58.
        const int fx = 24 + (f * 53) % (W - 48), fy = 30 + (f * 17) % 40;
        const Color petal = kPastels[static_cast<size_t>(f + page) % kPastels.size()];
        for (int y = -8; y <= 8; ++y)
            for (int x = -8; x <= 8; ++x) {
                const float d = std::hypot(static_cast<float>(x), static_cast<float>(y));
                if (d <= 8.0f) t->SetPixel(fx + x, fy + y, d < 3.0f ? Color(1, 0.9f, 0.4f, 1) : petal);
            }
    }
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, W, H));
}

// Bright stripes and dots for the blur to soften.
Sprite* Confetti(int w, int h) {
    Texture* t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Diagonal bands 22 pixels wide run through the six pastels and repeat after 132
            // pixels.
            Color c = kPastels[static_cast<size_t>((x + y) / 22) % kPastels.size()];
            // Every other square of a 30 pixel checkerboard is darkened by 35 percent. Pixel (40,
            // 10) lies in band 2 and, as 1 + 0 is odd, in a dark square.
            c = Mix(c, Color(0.35f, 0.3f, 0.6f, 1), ((x / 30 + y / 30) % 2) * 0.35f);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

// ---- layout helpers ----

RectTransform* Box(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // Anchors and pivot all sit at the lower left, so position is the offset of the box's lower
    // left corner from that of its parent. The numbers in Build rely on this.
    rect->SetAnchorsAndPivot({0, 0}, {0, 0}, {0, 0});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Text* Label(Transform* parent, const std::string& text, int size, Color color) {
    RectTransform* rect = RectTransform::Create("Label", parent);
    // Stretched anchors with a zero size delta make the label exactly as large as its parent,
    // whatever size that has.
    rect->SetAnchorsAndPivot({0, 0}, {1, 1}, {0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    // Keeps the text from catching presses meant for the button beneath it.
    label->SetRaycastTarget(false);
    return label;
}

Image* Panel(Transform* parent, const std::string& name, Vector2 position, Vector2 size, Color colour) {
    RectTransform* rect = Box(parent, name, position, size);
    auto* image = rect->gameObject()->AddComponent<Image>();
    // The sprite is painted at the panel's own size, so the corners are not stretched. With a
    // fixed radius of 28, both sides must be at least 56.
    image->SetSprite(RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), 28, colour,
                                   Mix(colour, Color(0.45f, 0.35f, 0.55f, 1), 0.35f)));
    image->SetRaycastTarget(false);
    return image;
}

Button* PillButton(Transform* parent, const std::string& name, const std::string& text, Vector2 position,
                   Color colour) {
    RectTransform* rect = Box(parent, name, position, {220, 64});
    auto* image = rect->gameObject()->AddComponent<Image>();
    // A radius of 32 is half the height of 64, which turns the ends into half circles. Unlike in
    // Panel, the image's raycast setting is left alone, since the button needs something to press.
    image->SetSprite(RoundedSprite(220, 64, 32, colour, Mix(colour, Color(0.5f, 0.3f, 0.3f, 1), 0.4f)));
    auto* button = rect->gameObject()->AddComponent<Button>();
    Label(rect, text, 26, Color(0.3f, 0.22f, 0.35f, 1));
    return button;
}

// The strip's cells: a rounded tile with its number, in turning colours.
class GalleryStrip : public LoopScrollDataSource {
public:
    // A cell may be handed over again for another index, so everything that depends on the index
    // is written anew. Names count from 0 and the visible numbers from 1: index 7 is "Cell 7",
    // shows 8 and takes pastel 1.
    void ProvideData(RectTransform* cell, int index) override {
        cell->gameObject()->SetName(fmt::format("Cell {}", index));
        if (auto* image = cell->gameObject()->GetComponent<Image>())
            image->SetColor(Mix(kPastels[static_cast<size_t>(index) % kPastels.size()], Color::White(), 0.1f));
        if (auto* text = cell->GetComponentInChildren<Text>()) text->SetText(std::to_string(index + 1));
    }
};

}  // namespace

KitGallery::KitGallery() = default;
KitGallery::~KitGallery() = default;

void KitGallery::Start() {
    if (!Application::IsDevelopmentBuild()) {
        Debug::Log("KitGallery: a development-build scene; nothing shown");
        return;
    }
    Build();
}

void KitGallery::Build() {
    Transform* root = transform();

    // Camera and world: a soft sky, the book in the middle.
    auto* cameraObject = GameObject::Create("Main Camera");
    // Everything built here hangs below this object, so it can be moved or removed as a whole. The
    // false keeps the child's local values.
    cameraObject->transform()->SetParent(root, false);
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(3.6f);  // 100 pixels per unit at 720 pixels high
    camera->SetBackgroundColor(Color(0.80f, 0.92f, 1.0f, 1));
    EffectMaterial* lensAndVignette = EffectMaterial::Create(
        "GalleryEffect", {EffectPasses::Lens(LensKind::Complex, LensSlots::One), EffectPasses::Vignette()});
    lensAndVignette->SetVector("_ComplicatedCenterRadial1", {0.42f, 0.58f, 0.12f, 0.2f});
    lensAndVignette->SetFloat("_ComplicatedAmount1", 0.45f);
    lensAndVignette->SetFloat("_ComplicatedRadiusInner1", 0.5f);
    lensAndVignette->SetFloat("_ComplicatedRadiusOuter1", 1.0f);
    lensAndVignette->SetFloat("_Vignette", 0.8f);
    lensAndVignette->SetVector("_VignetteColor", {0.35f, 0.2f, 0.45f, 1});
    auto* effect = cameraObject->AddComponent<MaterialImageEffect>();
    effect->material = Ref<EffectMaterial>(lensAndVignette);
    // These indices select the two passes in the order the material lists them: the lens first,
    // then the vignette.
    effect->passes = {0, 1};
    // Off at first; the Magnify button switches it.
    effect->SetEnabled(false);

    auto* bookObject = GameObject::Create("Book");
    bookObject->transform()->SetParent(root, false);
    // At 100 pixels per unit this lifts the book 75 pixels above the centre, away from the strip
    // along the bottom.
    bookObject->transform()->SetPosition({0.0f, 0.75f, 0});
    auto* book = bookObject->AddComponent<PageCurlBook>();
    book->pageSize = {2.4f, 3.0f};
    book->flipSeconds = 0.9f;
    // Each paper carries two consecutive pictures, so paper 3 holds 6 and 7, and the ten papers
    // use pictures 0 to 19.
    for (int p = 0; p < 10; ++p)
        book->papers.push_back(BookPaper{Ref<Sprite>(PagePicture(2 * p)), Ref<Sprite>(PagePicture(2 * p + 1))});
    auto* autoFlip = bookObject->AddComponent<BookAutoFlip>();

    // Input.
    auto* events = GameObject::Create("EventSystem");
    events->transform()->SetParent(root, false);
    // The buttons and the strip depend on this pair for their pointer events.
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();

    // The UI: three panels around the book.
    RectTransform* canvasRect = RectTransform::Create("Canvas", root);
    canvasRect->gameObject()->AddComponent<Canvas>();
    canvasRect->gameObject()->AddComponent<GraphicRaycaster>();

    // The panels fit a layout of 1280 by 720 with a margin of 20: this one ends at 700 in height,
    // and the right one at 1010 + 250 = 1260.
    Image* left = Panel(canvasRect, "Left", {20, 196}, {250, 504}, Color(1.0f, 0.86f, 0.90f, 1));
    Transform* l = left->transform();
    Label(Box(l, "Title", {0, 440}, {250, 50}), "Kit gallery", 30, Color(0.42f, 0.25f, 0.45f, 1));
    Button* next = PillButton(l, "Next", "Next page", {15, 360}, Color(0.72f, 0.90f, 0.74f, 1));
    // The handlers keep a bare pointer, so the book must live as long as the buttons do.
    next->onClick.AddListener([autoFlip] { autoFlip->FlipRightPage(); });
    Button* back = PillButton(l, "Back", "Back a page", {15, 280}, Color(0.70f, 0.84f, 1.0f, 1));
    back->onClick.AddListener([autoFlip] { autoFlip->FlipLeftPage(); });
    Button* effectButton = PillButton(l, "Effect", "Magnify", {15, 200}, Color(0.84f, 0.76f, 1.0f, 1));
    effectButton->onClick.AddListener([effect] { effect->SetEnabled(!effect->enabled()); });
    // This button is there to carry the shine and gets no click handler.
    Button* shining = PillButton(l, "Shine", "Play!", {15, 120}, Color(1.0f, 0.74f, 0.45f, 1));
    auto* shine = shining->gameObject()->AddComponent<ShineEffect>();
    shine->rotation = 25.0f;
    shine->width = 0.3f;
    shine->duration = 1.4f;
    shine->loopDelay = 1.0f;
    RectTransform* linkRect = Box(l, "Link", {15, 40}, {220, 50});
    auto* link = linkRect->gameObject()->AddComponent<LinkLabel>();
    link->SetText("Read <link=\"https://example.org/kits\">about the kits</link>");
    link->SetFontSize(20);
    link->SetColor(Color(0.35f, 0.3f, 0.6f, 1));
    link->SetAlignment(TextAlignmentOptions::Center);

    Image* right = Panel(canvasRect, "Right", {1010, 196}, {250, 504}, Color(0.84f, 0.96f, 0.86f, 1));
    Transform* r = right->transform();
    RectTransform* confetti = Box(r, "Pattern", {20, 60}, {210, 380});
    auto* pattern = confetti->gameObject()->AddComponent<Image>();
    pattern->SetSprite(Confetti(210, 380));
    pattern->SetRaycastTarget(false);
    // Created after the pattern so that it lies over it; its area, from (40, 150) to (210, 350),
    // falls wholly within the pattern's.
    RectTransform* blurRect = Box(r, "Blur", {40, 150}, {170, 200});
    auto* blur = blurRect->gameObject()->AddComponent<TranslucentImage>();
    blur->sprite = Ref<Sprite>(RoundedSprite(170, 200, 30, Color::White()));
    blur->SetColor(Color(1, 1, 1, 0.3f));
    blur->SetRaycastTarget(false);
    Label(blurRect, "Blur", 30, Color(0.3f, 0.25f, 0.45f, 1));

    // The strip of 200 cells along the bottom.
    Image* stripPanel = Panel(canvasRect, "Strip", {20, 20}, {1240, 160}, Color(0.88f, 0.84f, 1.0f, 1));
    RectTransform* viewport = Box(stripPanel->transform(), "Viewport", {20, 15}, {1200, 130});
    // The panel behind ignores raycasts, so this nearly invisible image gives drags something to
    // hit in the gaps between cells.
    viewport->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.01f));
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Box(viewport, "Content", {0, 0}, {0, 0});
    auto* scroll = stripPanel->gameObject()->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetMovementType(ScrollMovementType::Clamped);
    RectTransform* cellTemplate = RectTransform::Create("CellTemplate", root);
    auto* cellImage = cellTemplate->gameObject()->AddComponent<Image>();
    cellImage->SetSprite(RoundedSprite(110, 120, 26, Color::White(), Color(0.8f, 0.75f, 0.85f, 1)));
    Label(cellTemplate, "", 34, Color(0.35f, 0.25f, 0.45f, 1));
    // Only copies of the template are meant to be seen, so the original is switched off once it is
    // complete.
    cellTemplate->gameObject()->SetActive(false);
    auto* loop = stripPanel->gameObject()->AddComponent<LoopScrollView>();
    loop->cellSize = {110, 120};
    // A cell takes 110 + 14 = 124 pixels, so the 1200 wide viewport shows about ten of them, while
    // all 200 would span 24786.
    loop->spacing = 14;
    loop->cellTemplate = Ref<GameObject>(cellTemplate->gameObject());
    // The view receives only a raw pointer, so strip_ must stay alive for as long as the view may
    // ask for cells.
    strip_ = std::make_unique<GalleryStrip>();
    loop->dataSource = strip_.get();
    loop->totalCount = 200;
    // Comes last, because filling needs the cell size, template, data source and count set above.
    loop->RefillCells(0);
    Debug::Log("KitGallery: built (book of 10 papers, strip of 200 cells)");
}
