#pragma once
// ConfigAsset: base of the app's configuration assets, records of settings shipped as files and read through
// Resources: Resources::Load<AppVersionsData>("AppVersions") reads resources/AppVersions.asset.
//
// - File: one JSON object, {"type": "<registered asset type>", <the asset's fields>}, the fields as its
//   Fields list names them (the same encoding as component fields in scene documents; "@path" references
//   load templates and assets through Resources).
// - Register<T>("TypeName") adds an asset type and (re)installs the ".asset" loader with Resources, so it
//   serves again after something cleared the loaders (tests do). Call it for every asset type before anything
//   loads one: each asset class has a Register() for it (AppVersionsData's look-ups call theirs themselves).
// - A file that is not JSON, names an unregistered type or holds an unknown or malformed field does not load:
//   Resources logs one error line and answers nullptr. Assets loaded this way belong to the Resources cache.
// - NOTE: the extension is ".asset", not ".json": Resources reads every "<path>.json" as a template document.
// - Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

class ConfigAsset : public engine::Object {
public:
    using Factory = std::unique_ptr<ConfigAsset> (*)();

    static constexpr std::string_view kExtension = ".asset";

    // The one list of the asset's stored fields.
    virtual void Fields(engine::FieldVisitor& v) = 0;

    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<ConfigAsset, T> && std::is_default_constructible_v<T>);
        RegisterType(std::move(typeName), [] { return std::unique_ptr<ConfigAsset>(new T()); });
    }
    static void RegisterType(std::string typeName, Factory factory);

    // Builds the asset a document describes; the error names the problem (Resources adds the file).
    static engine::Result<std::unique_ptr<ConfigAsset>> FromJson(const nlohmann::json& document);
    // The same from a file; the asset is named after the file ("AppVersions").
    static engine::Result<std::unique_ptr<ConfigAsset>> FromFile(const std::filesystem::path& file);

protected:
    explicit ConfigAsset(std::string name) : Object(std::move(name)) {}
};
