/*
 * Holds the sorting settings shared by world-space drawables. A changed setting, enabling and
 * disabling each ask for a redraw; setting the present value again does not.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Redraw.h"
#include "platform/engine/RefField.h"
#include "platform/render/SortingLayer.h"

namespace engine {

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }

void Renderer::SetSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    // An ID without a layer gives an empty name, which is replaced so that no blank name is
    // stored.
    SetSortingLayerName(name.empty() ? "Default" : std::move(name));
}

void Renderer::SetSortingLayerName(std::string name) {
    if (name == sortingLayerName_) return;
    sortingLayerName_ = std::move(name);
    Redraw::Request();
}

void Renderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    Redraw::Request();
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Renderer::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("sortingLayerName", sortingLayerName_);
    visitor.Field("sortingOrder", sortingOrder_);
    // Reading fills the fields directly, past the setters, so the redraw is requested here.
    if (visitor.IsReading()) Redraw::Request();
}

void Renderer::OnEnable() { Redraw::Request(); }

void Renderer::OnDisable() {
    visible_ = false;
    Redraw::Request();
}

}  // namespace engine
