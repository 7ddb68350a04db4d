#pragma once
// KitGallery: a developer scene that shows the platform kits together, for looking at and for the
// scripted screenshots: a ten-paper page-curl book with buttons that flip it, a camera image effect of
// two passes (a magnifying lens, then a vignette) switched by a button, a shining button, a translucent
// blurred panel over a bright pattern, a link label, and a looped strip of 200 cells.
//
// - It builds everything below its own object when it starts, only in a development build
//   (Application::IsDevelopmentBuild); otherwise it logs one line and shows nothing.
// - Objects are named for scripts: "Canvas/Left/Next", "Canvas/Left/Back", "Canvas/Left/Effect",
//   "Canvas/Left/Shine", "Canvas/Right/Blur", "Canvas/Strip", "Book", "Main Camera".
// - All art is painted in code (soft colours, rounded shapes): no files are read.
// - Main thread only.
#include <memory>

#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class LoopScrollDataSource;
}

class KitGallery : public engine::ScriptBehaviour {
public:
    KitGallery();
    ~KitGallery() override;

protected:
    void Start() override;

private:
    void Build();

    std::unique_ptr<engine::LoopScrollDataSource> strip_;
};
