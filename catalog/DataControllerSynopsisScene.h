#pragma once
// DataControllerSynopsisScene: the shared browsing state of the catalog front end. Every member is static,
// so one scene hands values to the next without an owner object; nothing is saved, every launch starts
// from the initial values, and changing the account or profile does not reset anything.
//
// - catalogBundle is the selected title: the synopsis scene shows it and every launched content, player,
//   download and analytics event reads it to know which title it serves. Absent (nullptr) until a tile
//   is tapped.
// - playFabID / email are the signed-in account's backend player id and e-mail, written by the login code;
//   absent until then.
// - NOTE: only the members the framework and backend read so far are here; the browsing work adds the
//   rest (episodes, scroll positions, filters, registration entry point, region code...).
// - Main thread only; nothing is locked.
#include <memory>
#include <optional>
#include <string>

#include "catalog/CatalogBundle.h"

class DataControllerSynopsisScene {
public:
    DataControllerSynopsisScene() = delete;

    // The bundle that the synopsis scene shows and that every launched content belongs to.
    static inline std::shared_ptr<QX::CatalogBundle> catalogBundle;
    // Backend player id of the signed-in account.
    static inline std::optional<std::string> playFabID;
    // E-mail of the signed-in account.
    static inline std::optional<std::string> email;

    // The bundle whose synopsis was opened last (set with catalogBundle when the synopsis scene starts).
    static const std::shared_ptr<QX::CatalogBundle>& LastLoadedBundle() { return lastLoadedBundle_; }
    static void SetLastLoadedBundle(std::shared_ptr<QX::CatalogBundle> bundle) { lastLoadedBundle_ = std::move(bundle); }

    // Sets catalogBundle (the tiles write the member directly).
    static void SynopsisButton(std::shared_ptr<QX::CatalogBundle> bundle) { catalogBundle = std::move(bundle); }

    // Every member back to its initial value (tests).
    static void ResetForTests() {
        catalogBundle.reset();
        playFabID.reset();
        email.reset();
        lastLoadedBundle_.reset();
    }

private:
    static inline std::shared_ptr<QX::CatalogBundle> lastLoadedBundle_;
};
