/*
 * Keeps one process-wide multisample count and logs it only when the kept value changes.
 */
#include "platform/render/RenderQuality.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
int samples_ = 0;
}

int RenderQuality::antiAliasing() { return samples_; }

void RenderQuality::SetAntiAliasing(int samples) {
    // Tested from the top down: 6 fails the test for 8 and passes the one for 4, so 4 is kept.
    const int allowed = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    if (allowed == samples_) return;
    samples_ = allowed;
    Debug::Log(fmt::format("RenderQuality: anti-aliasing {}",
                           allowed == 0 ? std::string("off") : fmt::format("{}x", allowed)));
}

void RenderQuality::ResetForTests() { samples_ = 0; }

}  // namespace engine
