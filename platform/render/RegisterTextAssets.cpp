/*
 * Makes font files loadable as assets: one loader passes on the message of a failed load and hands
 * a loaded font over as a plain Object.
 */
#include "platform/render/RegisterTextAssets.h"

#include "platform/render/Font.h"
#include "platform/serial/Resources.h"

namespace engine {

void RegisterTextAssets() {
    Resources::RegisterLoader({".ttf", ".otf"},
                              [](const std::filesystem::path& file) -> Result<std::unique_ptr<Object>> {
                                  auto font = Font::Load(file);
                                  if (!font.ok()) return Error(font.error());
                                  return std::unique_ptr<Object>(std::move(*font));
                              });
}

}  // namespace engine
