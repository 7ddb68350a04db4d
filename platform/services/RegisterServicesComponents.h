#pragma once
// Registers the services library's component types with the ComponentRegistry (SqliteConnectionComponent,
// and the content-bundle types as they are added). The app calls it once at start-up, tests in SetUp;
// calling it again is harmless.
namespace engine {

void RegisterServicesComponents();

}  // namespace engine
