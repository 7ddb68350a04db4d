/*
 * Turns JSON files into typed asset objects through a table from type name to factory.
 * RegisterType fills the table and installs the file loader; the loader calls FromFile, which
 * hands the parsed document to FromJson, where the table picks the factory and the new asset's own
 * Fields list reads the values. Failures travel back as Result errors, so a type must be
 * registered before a file naming it is read.
 */
#include "framework/ConfigAsset.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/serial/JsonFieldReader.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"

namespace {

// A function-local static is built on first use, so registering is possible even while other
// source files are still initialising their globals.
std::map<std::string, ConfigAsset::Factory, std::less<>>& Types() {
    static std::map<std::string, ConfigAsset::Factory, std::less<>> types;
    return types;
}

}  // namespace

void ConfigAsset::RegisterType(std::string typeName, Factory factory) {
    // Registering a name again replaces its factory.
    Types()[std::move(typeName)] = factory;
    engine::Resources::RegisterLoader(
        {std::string(kExtension)},
        [](const std::filesystem::path& file) -> engine::Result<std::unique_ptr<engine::Object>> {
            auto loaded = FromFile(file);
            if (!loaded.ok()) return engine::Error(loaded.error());
            return std::unique_ptr<engine::Object>(std::move(loaded.value()));
        });
}

engine::Result<std::unique_ptr<ConfigAsset>> ConfigAsset::FromJson(const nlohmann::json& document) {
    if (!document.is_object()) return engine::Error("a configuration asset must be a JSON object");
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string()) return engine::Error("no \"type\" naming the asset type");
    const std::string& typeName = type->get_ref<const std::string&>();
    const auto found = Types().find(typeName);
    if (found == Types().end()) return engine::Error("unknown configuration asset type '" + typeName + "'");
    std::unique_ptr<ConfigAsset> asset = found->second();
    engine::JsonFieldReader reader(document, typeName, nullptr, {"type"});
    // Fields has to run before Finish, which reports what the reader met on the way; on an error
    // the half-filled asset is freed here.
    asset->Fields(reader);
    if (engine::Status status = reader.Finish(); !status.ok()) return engine::Error(status.error());
    return asset;
}

engine::Result<std::unique_ptr<ConfigAsset>> ConfigAsset::FromFile(const std::filesystem::path& file) {
    auto document = engine::SceneDocument::ReadFile(file);
    if (!document.ok()) return engine::Error(document.error());
    auto asset = FromJson(*document);
    if (!asset.ok()) return asset;
    // "AppVersions.asset" -> "AppVersions"
    (*asset)->SetName(file.stem().string());
    return asset;
}
