#pragma once
// Registers the page's drag-and-drop parts, trigger zones, tappable and long-press parts with the component
// and method registries.
void RegisterDragComponents();
