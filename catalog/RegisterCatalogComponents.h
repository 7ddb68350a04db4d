#pragma once
// Registers the catalog managers' component types with scene loading. Called once at start-up.
void RegisterCatalogComponents();
