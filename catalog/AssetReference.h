#pragma once
// AssetReference: a scene's reference to an asset that the content-bundle system delivers, by its key in
// the content catalog (engine::ContentSystem). An empty key refers to nothing.
//
// - Plain data, serialized as {"key": "..."}; what the key names (a template, a picture) is the content
//   catalog's affair, so a reference is only checked when it is used.
#include <string>

#include "platform/engine/RefField.h"

struct AssetReference {
    std::string key;

    bool RuntimeKeyIsValid() const { return !key.empty(); }

    void Fields(engine::FieldVisitor& visitor) { visitor.Field("key", key); }
};
