#pragma once
// Registers the font loader with Resources: ".ttf" and ".otf" files under assets/resources load as Font
// assets (Resources::Load<Font>("Fonts/Amiri")). The app calls it at start-up, tests in SetUp; safe to
// call more than once. FontLibrary::Get falls back to the system fonts when no such file is shipped.
namespace engine {

void RegisterTextAssets();

}  // namespace engine
