/*
 * Finds a source for panels that name none, and hands the blur settings, unclamped, to the field
 * visitor; TranslucentImage limits them when it draws.
 */
#include "platform/ui/TranslucentImageSource.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace engine {

TranslucentImageSource* TranslucentImageSource::First() { return FindObjectOfType<TranslucentImageSource>(); }

void TranslucentImageSource::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("blurRadius", blurRadius);
    visitor.Field("iterations", iterations);
    visitor.Field("downsample", downsample);
}

}  // namespace engine
