#pragma once
// TranslucentImageSource: put on a camera whose picture translucent panels (TranslucentImage) show
// blurred behind them; it holds how strong the blur is. A panel without a source of its own uses the
// first one found, and built-in settings when there is none.
//
// - blurRadius: pixels of the full-size picture (at least 0); iterations: box-blur repeats (1..4; 2 or 3
//   look close to a gaussian); downsample: the picture is blurred at 1/downsample of its size (1..8), which
//   keeps large panels cheap. Setters request a redraw.
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {

class TranslucentImageSource : public ScriptBehaviour {
public:
    TranslucentImageSource() { OptOutOfFrameCalls(); }

    float blurRadius = 16.0f;
    int iterations = 2;
    int downsample = 4;

    static TranslucentImageSource* First();

    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine
