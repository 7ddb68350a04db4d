#pragma once
// SkeletonData: a rig of sprite parts described as data — bones in a tree, slots that hang sprites on
// bones in draw order, skins (named sets of attachments), events, and animations of bones and slots. An
// asset (an Object) shared by every SkeletonAnimation using it; loaded from "<name>.rig.json" through
// Resources.
//
// File format (units are world units unless "scale" says otherwise; angles in degrees, counter-clockwise):
//   { "scale": 1,                                   multiplies every position and size below
//     "bones": [ {"name": "root"},                  parents before children; the first bone is the root
//                {"name": "body", "parent": "root", "x": 0, "y": 1, "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "body", "bone": "body", "attachment": "body", "color": "#FFFFFFFF"} ],
//                                                   listed back to front (the draw order)
//     "skins": { "default": { "<slot>": { "<attachment>": {
//                    "sprite": "Hero:body",         see SpriteReference; default: the attachment's name
//                    "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1,
//                    "width": 1, "height": 1 } } },  default size: the sprite's own world size
//                "red": { ... } },                  (or a list [{"name": ..., "attachments": {...}}])
//     "events": { "step": {"int": 0, "float": 0, "string": ""} },      defaults for keyed events
//     "animations": { "walk": {
//        "duration": 1,                             default: the latest key
//        "bones": { "body": { "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, ...],
//                             "rotate":    [{"time": 0, "angle": 0}, ...],
//                             "scale":     [{"time": 0, "x": 1, "y": 1}, ...] } },
//        "slots": { "body": { "attachment": [{"time": 0, "name": "body2"}],     null name hides the slot
//                             "color": [{"time": 0, "color": "#FF000080"}] } },
//        "events": [{"time": 0.25, "name": "step", "int": 1, "float": 0.5, "string": "left"}] } } }
//   Bone keys are relative to the setup pose: translate adds, rotate adds, scale multiplies. Keys blend
//   linearly to the next key unless marked "curve": "stepped"; rotations take the way the numbers say
//   (0 -> 270 turns 270 degrees). Before its first key a timeline shows the setup pose.
//   Unknown bones, slots or events in an animation are logged and skipped; a broken bone tree (unknown
//   or later parent, duplicate names) fails the load.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/store/Result.h"

namespace engine {

class Sprite;

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    std::string attachmentName;  // shown in the setup pose; empty for none
    Color color = Color::White();
};

struct AttachmentData {
    std::string name;
    std::string sprite;  // see SpriteReference
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = -1, height = -1;  // < 0: the sprite's own size
    // The sprite found when the rig was loaded (PinSprites); empty: looked up by `sprite` when drawn.
    Ref<Sprite> pinned{};
};

// A skin: attachments keyed by (slot index, attachment name). A skin built at run time starts empty (a
// SkinData with only its name) and takes parts of others with CopyAttachmentsFrom.
struct SkinData {
    std::string name;
    std::map<std::pair<int, std::string>, AttachmentData, std::less<>> attachments;  // (slot, attachment name)
    const AttachmentData* Find(int slot, std::string_view attachmentName) const;
    // Copies every attachment of other, replacing one held under the same (slot, name).
    void CopyAttachmentsFrom(const SkinData& other);
};

// An event as keyed in an animation, and as handed to TrackEntry::event handlers.
struct SkeletonEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct BoneKey {
    float time = 0;
    float x = 0;  // rotate: the angle
    float y = 0;
    bool stepped = false;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> translate, rotate, scale;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: no attachment
};

struct ColorKey {
    float time = 0;
    Color color = Color::White();
    bool stepped = false;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct SkeletonClip {
    std::string name;
    float duration = -1;  // < 0: the latest key or event (filled in when added to a SkeletonData)
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<SkeletonEvent> events;  // sorted by time

    const BoneTimeline* FindBone(int bone) const;
    const SlotTimeline* FindSlot(int slot) const;
};

class SkeletonData : public Object {
public:
    SkeletonData();
    explicit SkeletonData(std::string name);

    static Result<std::unique_ptr<SkeletonData>> FromFile(const std::filesystem::path& file);
    static Result<std::unique_ptr<SkeletonData>> FromJson(const nlohmann::json& document, std::string name);

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<SkinData>& skins() const { return skins_; }
    // A deque: playing tracks point at their animations, and adding more must not move them.
    const std::deque<SkeletonClip>& animations() const { return animations_; }
    const std::map<std::string, SkeletonEvent, std::less<>>& events() const { return events_; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* defaultSkin() const { return FindSkin("default"); }
    // Looks up every attachment's sprite now and keeps it: a rig loaded from a content bundle names the
    // bundle's own pictures, which can only be found while the bundle loads. Returns how many were found.
    int PinSprites();
    const SkeletonClip* FindAnimation(std::string_view name) const;

    // ---- building in code ----
    // Returns the bone's index; parent "" (or an unknown name, logged) makes a root.
    int AddBone(BoneData bone, std::string_view parent = {});
    int AddSlot(SlotData slot, std::string_view bone);
    void AddAttachment(std::string_view skin, std::string_view slot, AttachmentData attachment);
    void AddAnimation(SkeletonClip animation);
    void AddEvent(SkeletonEvent event);

private:
    SkinData& SkinNamed(std::string_view name);

    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<SkinData> skins_;
    std::deque<SkeletonClip> animations_;
    std::map<std::string, SkeletonEvent, std::less<>> events_;
};

}  // namespace engine
