#pragma once
// BundleAssetLoaders: how the media inside a content bundle become assets, by file extension. Bundle
// files are read from a zip into memory, so these loaders take bytes where Resources' loaders take a
// file path.
//
// - Built in, from the first use: ".png", ".jpg", ".jpeg" (Texture), ".wav", ".ogg", ".mp3" (AudioClip),
//   ".manifest.json" (AssetBundleManifest), ".anim.json" (AnimationClip), ".controller.json"
//   (AnimatorController) and ".rig.json" (SkeletonData). Register adds or replaces loaders (the app's other asset kinds: atlases);
//   extensions match case-insensitively, the longest match wins, so ".manifest.json" beats a plain ".json"
//   template document.
// - A loaded asset is named after its file ("images/cover.png" -> "cover") unless the loader named it.
// - A kind registered with a stand-in never fails a load: a file its loader refuses logs one warning
//   (the source, the reason) and the stand-in, an empty asset of that kind, takes its place. Animation
//   data is such a kind, so a broken clip or controller leaves a character still but its scene loading;
//   a broken picture or sound fails as before.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/store/Result.h"

namespace engine {

class BundleAssetLoaders {
public:
    // Makes an asset from the bytes of one bundle file; `path` is the file's path inside the bundle.
    using Loader =
        std::function<Result<std::unique_ptr<Object>>(std::span<const std::uint8_t> bytes, std::string_view path)>;

    // Makes the empty asset that stands in for a file the loader refused.
    using StandIn = std::function<std::unique_ptr<Object>()>;

    static void Register(std::vector<std::string> extensions, Loader loader, StandIn standIn = {});

    // The loader for a bundle file by its name, or null when no extension matches.
    static const Loader* Find(std::string_view path);
    // Every extension, longest first (the order "<path><ext>" look-ups try them in).
    static std::vector<std::string> Extensions();

    // Loads one file's bytes with the matching loader; an error when there is none or it fails (and the
    // kind has no stand-in). `source` names the file in the stand-in's warning ("book/anim/Pip.anim.json");
    // empty: the path.
    static Result<std::unique_ptr<Object>> Load(std::span<const std::uint8_t> bytes, std::string_view path,
                                                std::string_view source = {});
};

}  // namespace engine
