#pragma once
// SortingLayer: the named layers world renderers are sorted by, in draw order (earlier layers are drawn
// first, i.e. further back). The list starts as ["Default"].
//
// - SetLayers replaces the list; "Default" is kept (put first if the list lacks it). A layer's id stays
//   the same for its name across SetLayers calls; "Default" has id 0. value is the position in the list.
// - Unknown names and ids fall back to "Default": NameToID gives 0, the value functions give Default's
//   value; IDToName of an unknown id gives "".
// - ResetForTests restores ["Default"]. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ResetRegistry.h"

namespace engine {

class SortingLayer {
public:
    int id = 0;
    std::string name;
    int value = 0;

    static void SetLayers(std::vector<std::string> names);
    static std::vector<SortingLayer> layers();
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    static bool IsValid(int id);
    static int GetLayerValueFromName(std::string_view name);
    static int GetLayerValueFromID(int id);
    static void ResetForTests();
};

inline const engine::ResetRegistration registerSortingLayerReset{engine::ResetStage::Engine, "SortingLayer",
                                                                 &SortingLayer::ResetForTests};

}  // namespace engine
