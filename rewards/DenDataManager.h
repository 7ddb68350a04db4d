#pragma once
// DenDataManager: where the child placed each toy in the den, one per den scene (a ZQD::Singleton).
// The layout lives in the current child profile as the text denStateJson, so it travels with the profile.
//
// What a caller must know:
// - Text form: one JSON object, member name = toy index in decimal, value {"xPosition":x,"yPosition":y}
//   (screen-space canvas positions), written without whitespace; "{}" is the empty layout. Readers accept
//   any JSON of that shape; member order carries no meaning.
// - data starts empty and mirrors the profile once ReadDataFromFile ran. SetToysData,
//   RemoveObjectFromJson and RemoveDonatedToys rewrite the profile text (WriteJson) only when the layout
//   changed; nothing here talks to storage except CheckAndSaveDataOnServer and the final save.
// - Text that does not parse as a layout is logged once and read as an empty layout; the stored text is
//   left as it is until the child moves a toy.
// - Saves: every 5 s from the first frame (a save at a time: the running mark stays set until the profile
//   save answers; a save that could not be written at all clears it at once so the next run tries
//   again), and once more when the den is destroyed.
// - Without a current profile reading gives nothing and writing changes nothing.
// - Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ZqdSingleton.h"

class PlayerProfile;

class DenDataManager : public ZQD::Singleton<DenDataManager> {
public:
    struct MyDenData {
        float xPosition = 0;
        float yPosition = 0;
        bool operator==(const MyDenData&) const = default;
    };
    using Entry = std::pair<int, MyDenData>;

    static constexpr std::string_view kSaveMethod = "CheckAndSaveDataOnServer";
    static constexpr float kSaveIntervalSeconds = 5.0f;

    DenDataManager();

    // The layout in member order.
    std::vector<Entry> data;
    bool isSavingData = false;

    std::vector<Entry> ReadDataFromFile();
    void SetToysData(int index, float x, float y);
    void RemoveObjectFromJson(int index);
    void RemoveDonatedToys(const std::vector<int>& indices);
    void WriteJson();
    void CheckAndSaveDataOnServer();

    bool Contains(int index) const;
    std::optional<MyDenData> PositionOf(int index) const;

    // The text form of a layout, and its reading (nullopt when the text is not a layout object).
    static std::string ToText(const std::vector<Entry>& layout);
    static std::optional<std::vector<Entry>> Parse(std::string_view text);

protected:
    void Start() override;
    void OnDestroy() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    static PlayerProfile* CurrentProfile();
};
