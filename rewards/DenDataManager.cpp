/*
 * Keeps the toy layout in data and copies it into the current profile's text when it is edited,
 * while a timer hands the profile to storage. ReadDataFromFile has to run before the first edit:
 * WriteJson replaces the whole text with data, so editing an unread layout would drop the toys
 * stored there. ToText and Parse convert between the two forms, and Parse accepts a text whole or
 * not at all.
 */
#include "rewards/DenDataManager.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

namespace {

void RegisterDelayedCalls() {
    static const bool registered = engine::MethodRegistry::Register<DenDataManager>(
        DenDataManager::kSaveMethod, &DenDataManager::CheckAndSaveDataOnServer);
    (void)registered;
}

// Takes digits only, so a sign, a space or an empty name is refused. The limit of nine digits
// keeps the value at or below 999999999, which fits a 32-bit int, so the sum cannot overflow. "42"
// gives 4, then 4 * 10 + 2 = 42.
std::optional<int> ParseIndex(const std::string& name) {
    if (name.empty() || name.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

DenDataManager::DenDataManager() { RegisterDelayedCalls(); }

PlayerProfile* DenDataManager::CurrentProfile() { return PlayerDataManager::CurrentProfile().get(); }

// ---- text form ----

std::string DenDataManager::ToText(const std::vector<Entry>& layout) {
    // ordered_json keeps insertion order, so the text lists toys in the order of data. Toy 7 at
    // (10, -2.5) becomes {"7":{"xPosition":10.0,"yPosition":-2.5}}.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [index, position] : layout) {
        nlohmann::ordered_json value = nlohmann::ordered_json::object();
        value["xPosition"] = position.xPosition;
        value["yPosition"] = position.yPosition;
        json[std::to_string(index)] = std::move(value);
    }
    return json.dump();
}

std::optional<std::vector<DenDataManager::Entry>> DenDataManager::Parse(std::string_view text) {
    // The false argument turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::vector<Entry> layout;
    for (const auto& [name, value] : json.items()) {
        const std::optional<int> index = ParseIndex(name);
        // One bad member rejects the whole text, so a half-read layout never replaces data.
        if (!index || !value.is_object()) return std::nullopt;
        const auto x = value.find("xPosition");
        const auto y = value.find("yPosition");
        if (x == value.end() || y == value.end() || !x->is_number() || !y->is_number()) return std::nullopt;
        MyDenData position{x->get<float>(), y->get<float>()};
        auto same = std::find_if(layout.begin(), layout.end(), [&](const Entry& e) { return e.first == *index; });
        if (same != layout.end())
            same->second = position;  // "07" and "7" name one toy; the later member wins, as in a map
        else
            layout.emplace_back(*index, position);
    }
    return layout;
}

// ---- the layout ----

std::vector<DenDataManager::Entry> DenDataManager::ReadDataFromFile() {
    // Cleared before the early return, so a missing profile or text leaves an empty layout rather
    // than an earlier one.
    data.clear();
    PlayerProfile* profile = CurrentProfile();
    if (!profile || !profile->denStateJson || profile->denStateJson->empty()) return {};
    if (std::optional<std::vector<Entry>> parsed = Parse(*profile->denStateJson)) {
        data = std::move(*parsed);
    } else {
        engine::Debug::LogWarning(
            "DenDataManager: the stored den layout is not a layout; the den opens empty and keeps the text "
            "until a toy moves");
    }
    return data;
}

bool DenDataManager::Contains(int index) const {
    return std::any_of(data.begin(), data.end(), [index](const Entry& e) { return e.first == index; });
}

std::optional<DenDataManager::MyDenData> DenDataManager::PositionOf(int index) const {
    for (const auto& [i, position] : data)
        if (i == index) return position;
    return std::nullopt;
}

void DenDataManager::SetToysData(int index, float x, float y) {
    const MyDenData position{x, y};
    auto found = std::find_if(data.begin(), data.end(), [index](const Entry& e) { return e.first == index; });
    if (found != data.end()) {
        found->second = position;
    } else {
        data.emplace_back(index, position);
    }
    WriteJson();
}

void DenDataManager::RemoveObjectFromJson(int index) {
    // Nothing is written for a toy that is not placed. This also preserves a stored text that
    // failed to parse, since data is empty then.
    if (!Contains(index)) return;
    std::erase_if(data, [index](const Entry& e) { return e.first == index; });
    WriteJson();
}

void DenDataManager::RemoveDonatedToys(const std::vector<int>& indices) {
    // Gathers the removals into one write. With only toy 3 placed, {3, 3, 9} removes it once,
    // skips the repeat and 9, and writes once.
    bool changed = false;
    for (int index : indices) {
        if (!Contains(index)) continue;
        std::erase_if(data, [index](const Entry& e) { return e.first == index; });
        changed = true;
    }
    if (changed) WriteJson();
}

void DenDataManager::WriteJson() {
    if (PlayerProfile* profile = CurrentProfile()) profile->denStateJson = ToText(data);
}

// ---- saving ----

void DenDataManager::Start() { InvokeRepeating(kSaveMethod, kSaveIntervalSeconds, kSaveIntervalSeconds); }

void DenDataManager::CheckAndSaveDataOnServer() {
    if (isSavingData) return;
    // Set before the save starts, so an answer that comes during the call can already clear it.
    isSavingData = true;
    bool written = false;
    // The handler writes to a local by reference, so it must be removed before this function
    // returns.
    auto token = PlayerDataManager::CurrentProfileWritten.Add([&written] { written = true; });
    // The profile store answers every save it wrote, queued uploads included, so the mark clears then.
    PlayerDataManager::SetCurrentPlayerProfileData([self = engine::Ref<DenDataManager>(this)] {
        // If the answer arrives after the den is gone, the Ref gives null and nothing is touched.
        if (DenDataManager* alive = self.Get()) alive->isSavingData = false;
    });
    PlayerDataManager::CurrentProfileWritten.Remove(token);
    // A save that wrote nothing never answers: keep trying at the next run instead of stopping for good.
    if (!written) isSavingData = false;
}

void DenDataManager::OnDestroy() {
    // Stops the timer first, then saves regardless of isSavingData, so edits made while a save is
    // running are still handed over.
    CancelInvoke();
    if (CurrentProfile()) PlayerDataManager::SetCurrentPlayerProfileData();
    ZQD::Singleton<DenDataManager>::OnDestroy();
}
