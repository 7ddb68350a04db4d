/*
 * Turns a rig's JSON into a SkeletonData and answers lookups by name on it. FromFile parses the
 * document and FromJson reads it section by section, each section resolving names against those
 * already stored: bones, slots, skins, events, then animations. The Add methods do the storing and
 * give bones and slots their indexes, which timelines, attachments and the live skeleton use in
 * place of names. Faulty bones fail the load, whereas a bad entry in the later sections is dropped
 * or defaulted.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/anim/AnimJson.h"
#include "platform/anim/SpriteReference.h"
#include "platform/render/Sprite.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Puts keys in ascending time. The sort is stable, so keys that share a time keep the order they
// had in the file.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Reads the last element instead of searching, so the keys must already be sorted by time. An
// empty list counts as time 0.
template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// A key without a "curve" member, or with one that matches none of the three words, is not
// stepped.
bool IsStepped(const json& key) {
    const json* curve = AnimJson::Member(key, "curve");
    return curve && AnimJson::EnumIndex(*curve, {"stepped", "constant", "step"}) >= 0;
}

// Reads one bone channel into sorted keys. The fallback is the channel's neutral value, 0 for
// translate and rotate and 1 for scale, so a scale key with just x 2 becomes (2, 1). A null second
// name marks a channel with one value, and y is then 0.
std::vector<BoneKey> ReadBoneKeys(const json& keys, const char* first, const char* second, float fallback) {
    std::vector<BoneKey> out;
    if (!keys.is_array()) return out;
    for (const json& k : keys) {
        if (!k.is_object()) continue;
        BoneKey key;
        key.time = AnimJson::Number(k, "time", 0.0f);
        key.x = AnimJson::Number(k, first, fallback);
        key.y = second ? AnimJson::Number(k, second, fallback) : 0.0f;
        key.stepped = IsStepped(k);
        out.push_back(key);
    }
    SortKeys(out);
    return out;
}

// The latest key or event in the clip. With a last translate key at 0.8 and an event at 1.2 the
// result is 1.2. Bone and slot keys must be sorted, as only their last one is looked at; events
// may be in any order. A clip without keys or events lasts 0.
float ClipDuration(const SkeletonClip& clip) {
    float latest = 0.0f;
    for (const BoneTimeline& b : clip.bones)
        latest = std::max({latest, LastTime(b.translate), LastTime(b.rotate), LastTime(b.scale)});
    for (const SlotTimeline& s : clip.slots) latest = std::max({latest, LastTime(s.attachment), LastTime(s.color)});
    for (const SkeletonEvent& e : clip.events) latest = std::max(latest, e.time);
    return latest;
}

// Adds the attachments of one skin, given as an object of slots that each map attachment names to
// settings. Slots must have been read before, since an unknown slot name is skipped with a
// warning. Positions and sizes are lengths and take the rig's scale; rotation and scale factors do
// not.
void ReadAttachments(SkeletonData& data, const std::string& skinName, const json& slots, float scale) {
    if (!slots.is_object()) {
        Debug::LogWarning(
            fmt::format("SkeletonData '{}': skin '{}' must map slots to attachments; skipped", data.name(), skinName));
        return;
    }
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
        if (data.FindSlot(slot.key()) < 0) {
            Debug::LogWarning(fmt::format("SkeletonData '{}': skin '{}' names unknown slot '{}'; skipped", data.name(),
                                          skinName, slot.key()));
            continue;
        }
        if (!slot->is_object()) continue;
        for (auto a = slot->begin(); a != slot->end(); ++a) {
            AttachmentData attachment;
            attachment.name = a.key();
            // The sprite name comes from "sprite", else from "path", else from the attachment's
            // own name.
            attachment.sprite = AnimJson::String(*a, "sprite", AnimJson::String(*a, "path", a.key()));
            attachment.x = AnimJson::Number(*a, "x", 0.0f) * scale;
            attachment.y = AnimJson::Number(*a, "y", 0.0f) * scale;
            attachment.rotation = AnimJson::Number(*a, "rotation", 0.0f);
            attachment.scaleX = AnimJson::Number(*a, "scaleX", 1.0f);
            attachment.scaleY = AnimJson::Number(*a, "scaleY", 1.0f);
            const float width = AnimJson::Number(*a, "width", -1.0f), height = AnimJson::Number(*a, "height", -1.0f);
            // -1 marks a size that was not given, so it must stay out of the scaling. At scale 0.5
            // a width of 40 becomes 20, while a missing one stays -1 instead of turning into -0.5.
            attachment.width = width >= 0 ? width * scale : -1.0f;
            attachment.height = height >= 0 ? height * scale : -1.0f;
            data.AddAttachment(skinName, slot.key(), std::move(attachment));
        }
    }
}

// Builds one clip, resolving bone and slot names to indexes and taking event defaults from the
// data, so all three must be in place before it runs. A timeline for an unknown bone or slot is
// dropped with a warning and the rest of the clip is kept.
SkeletonClip ReadAnimation(const SkeletonData& data, const std::string& name, const json& a, float scale) {
    SkeletonClip clip;
    clip.name = name;
    if (const json* bones = AnimJson::Member(a, "bones"); bones && bones->is_object()) {
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            const int bone = data.FindBone(b.key());
            if (bone < 0) {
                Debug::LogWarning(fmt::format("SkeletonData '{}': animation '{}' keys unknown bone '{}'; skipped",
                                              data.name(), name, b.key()));
                continue;
            }
            BoneTimeline timeline;
            timeline.bone = bone;
            if (const json* keys = AnimJson::Member(*b, "translate")) {
                timeline.translate = ReadBoneKeys(*keys, "x", "y", 0.0f);
                // Offsets are lengths, so they take the same scale as the bones' own x and y.
                // Angles and scale factors below are left as read.
                for (BoneKey& k : timeline.translate) {
                    k.x *= scale;
                    k.y *= scale;
                }
            }
            if (const json* keys = AnimJson::Member(*b, "rotate"))
                timeline.rotate = ReadBoneKeys(*keys, "angle", nullptr, 0.0f);
            if (const json* keys = AnimJson::Member(*b, "scale")) timeline.scale = ReadBoneKeys(*keys, "x", "y", 1.0f);
            clip.bones.push_back(std::move(timeline));
        }
    }
    if (const json* slots = AnimJson::Member(a, "slots"); slots && slots->is_object()) {
        for (auto s = slots->begin(); s != slots->end(); ++s) {
            const int slot = data.FindSlot(s.key());
            if (slot < 0) {
                Debug::LogWarning(fmt::format("SkeletonData '{}': animation '{}' keys unknown slot '{}'; skipped",
                                              data.name(), name, s.key()));
                continue;
            }
            SlotTimeline timeline;
            timeline.slot = slot;
            if (const json* keys = AnimJson::Member(*s, "attachment"); keys && keys->is_array())
                for (const json& k : *keys) {
                    AttachmentKey key;
                    key.time = AnimJson::Number(k, "time", 0.0f);
                    key.name = AnimJson::String(k, "name");
                    timeline.attachment.push_back(std::move(key));
                }
            if (const json* keys = AnimJson::Member(*s, "color"); keys && keys->is_array())
                for (const json& k : *keys) {
                    ColorKey key;
                    key.time = AnimJson::Number(k, "time", 0.0f);
                    const json* c = AnimJson::Member(k, "color");
                    if (!c || !AnimJson::ReadColor(*c, key.color)) {
                        // Just this key is dropped; the other colour keys of the slot still count.
                        Debug::LogWarning(
                            fmt::format("SkeletonData '{}': animation '{}' slot '{}' has a bad colour key; skipped",
                                        data.name(), name, s.key()));
                        continue;
                    }
                    key.stepped = IsStepped(k);
                    timeline.color.push_back(key);
                }
            // These lists were gathered in file order, unlike bone keys, which ReadBoneKeys has
            // already sorted.
            SortKeys(timeline.attachment);
            SortKeys(timeline.color);
            clip.slots.push_back(std::move(timeline));
        }
    }
    if (const json* events = AnimJson::Member(a, "events"); events && events->is_array()) {
        for (const json& e : *events) {
            SkeletonEvent event;
            event.name = AnimJson::String(e, "name");
            auto known = data.events().find(event.name);
            if (event.name.empty()) {
                Debug::LogWarning(fmt::format("SkeletonData '{}': animation '{}' has an event without a name; skipped",
                                              data.name(), name));
                continue;
            }
            // A declared event supplies the defaults and the key overrides what it names. If
            // "step" is declared with int 3 and the key sets just float 0.5, the clip gets int 3
            // and float 0.5. An undeclared event is still accepted. The copy must come before the
            // reads below, or it would overwrite them.
            if (known != data.events().end()) event = known->second;
            event.time = AnimJson::Number(e, "time", 0.0f);
            event.intValue = AnimJson::Integer(e, "int", event.intValue);
            event.floatValue = AnimJson::Number(e, "float", event.floatValue);
            event.stringValue = AnimJson::String(e, "string", event.stringValue);
            clip.events.push_back(std::move(event));
        }
        SortKeys(clip.events);
    }
    // A missing duration is left at -1, which tells AddAnimation to work it out from the keys.
    clip.duration = AnimJson::Number(a, "duration", -1.0f);
    return clip;
}

}  // namespace

// The key is slot index plus name, so two slots can each have an attachment of the same name. The
// pointer leads into this skin's own map and is valid only while that entry exists.
const AttachmentData* SkinData::Find(int slot, std::string_view attachmentName) const {
    auto it = attachments.find(std::pair<int, std::string>(slot, std::string(attachmentName)));
    return it == attachments.end() ? nullptr : &it->second;
}

// Where both skins have the same slot and name, the entry from other wins; the remaining entries
// here are kept.
void SkinData::CopyAttachmentsFrom(const SkinData& other) {
    for (const auto& [key, attachment] : other.attachments) attachments.insert_or_assign(key, attachment);
}

// nullptr means the clip does not key this bone.
const BoneTimeline* SkeletonClip::FindBone(int bone) const {
    for (const BoneTimeline& t : bones)
        if (t.bone == bone) return &t;
    return nullptr;
}

const SlotTimeline* SkeletonClip::FindSlot(int slot) const {
    for (const SlotTimeline& t : slots)
        if (t.slot == slot) return &t;
    return nullptr;
}

SkeletonData::SkeletonData() : Object("SkeletonData") {}
SkeletonData::SkeletonData(std::string name) : Object(std::move(name)) {}

// The document's "name" takes precedence over the file name.
Result<std::unique_ptr<SkeletonData>> SkeletonData::FromFile(const std::filesystem::path& file) {
    auto document = AnimJson::ParseFile(file);
    if (!document.ok()) return Error(document.error());
    std::string name = file.filename().string();
    // Cut at the first dot, as the extension has two parts: "Hero.rig.json" gives "Hero", where
    // removing just the last part would leave "Hero.rig".
    if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    return FromJson(*document, AnimJson::String(*document, "name", name));
}

// Returns an error if the document is no object or its bones are unusable, since slots and
// timelines depend on them. The partly filled data is then freed with its unique_ptr. The order of
// the sections below matters, because each looks up names stored by earlier ones.
Result<std::unique_ptr<SkeletonData>> SkeletonData::FromJson(const json& document, std::string name) {
    if (!document.is_object()) return Error("a rig must be a JSON object");
    auto data = std::make_unique<SkeletonData>(std::move(name));
    const float scale = AnimJson::Number(document, "scale", 1.0f);

    const json* bones = AnimJson::Member(document, "bones");
    if (!bones || !bones->is_array() || bones->empty()) return Error("a rig needs a non-empty list of \"bones\"");
    for (const json& b : *bones) {
        BoneData bone;
        bone.name = AnimJson::String(b, "name");
        // The number of bones stored so far is the zero-based position of this one, which locates
        // it in the file without a name.
        if (bone.name.empty()) return Error(fmt::format("bone {} has no name", data->bones_.size()));
        if (data->FindBone(bone.name) >= 0) return Error(fmt::format("two bones are named '{}'", bone.name));
        const std::string parent = AnimJson::String(b, "parent");
        // Demanding that parents come first gives each child a higher index than its parent. The
        // Skeleton constructor relies on this, as it links a parent only when that bone is already
        // built. It also rules out cycles.
        if (!parent.empty() && data->FindBone(parent) < 0)
            return Error(fmt::format("bone '{}' names parent '{}', which is not listed before it", bone.name, parent));
        // Together with the check above this leaves exactly one root at index 0: a first bone that
        // names a parent fails there, and a later one without a parent fails here.
        if (parent.empty() && !data->bones_.empty())
            return Error(fmt::format("bone '{}' has no parent; only the first bone may be the root", bone.name));
        bone.x = AnimJson::Number(b, "x", 0.0f) * scale;
        bone.y = AnimJson::Number(b, "y", 0.0f) * scale;
        bone.rotation = AnimJson::Number(b, "rotation", 0.0f);
        bone.scaleX = AnimJson::Number(b, "scaleX", 1.0f);
        bone.scaleY = AnimJson::Number(b, "scaleY", 1.0f);
        data->AddBone(std::move(bone), parent);
    }

    if (const json* slots = AnimJson::Member(document, "slots"); slots && slots->is_array()) {
        for (const json& s : *slots) {
            SlotData slot;
            slot.name = AnimJson::String(s, "name");
            const std::string bone = AnimJson::String(s, "bone");
            // Checking the bone here matters because AddSlot would otherwise put the slot on bone
            // 0 without a word.
            if (slot.name.empty() || data->FindBone(bone) < 0 || data->FindSlot(slot.name) >= 0) {
                Debug::LogWarning(
                    fmt::format("SkeletonData '{}': slot {} needs a unique name and a known bone; skipped",
                                data->name(), s.dump()));
                continue;
            }
            slot.attachmentName = AnimJson::String(s, "attachment");
            // A bad colour costs a warning but not the slot, which is still added.
            if (const json* c = AnimJson::Member(s, "color"); c && !AnimJson::ReadColor(*c, slot.color))
                Debug::LogWarning(fmt::format("SkeletonData '{}': slot '{}' has a bad colour {}; using white",
                                              data->name(), slot.name, c->dump()));
            data->AddSlot(std::move(slot), bone);
        }
    }

    // Two layouts are accepted: an object that maps skin names to slots, or a list of objects with
    // "name" and "attachments". Both end in ReadAttachments, and a skin listed twice is merged
    // into one.
    if (const json* skins = AnimJson::Member(document, "skins")) {
        if (skins->is_object()) {
            for (auto skin = skins->begin(); skin != skins->end(); ++skin)
                ReadAttachments(*data, skin.key(), *skin, scale);
        } else if (skins->is_array()) {
            for (const json& skin : *skins) {
                const std::string skinName = AnimJson::String(skin, "name");
                const json* attachments = AnimJson::Member(skin, "attachments");
                if (skinName.empty() || !attachments) {
                    Debug::LogWarning(
                        fmt::format("SkeletonData '{}': a skin needs a name and attachments; skipped", data->name()));
                    continue;
                }
                ReadAttachments(*data, skinName, *attachments, scale);
            }
        }
    }

    // Declared events have to be stored before the animations are read, because ReadAnimation
    // copies their values as defaults.
    if (const json* events = AnimJson::Member(document, "events"); events && events->is_object()) {
        for (auto e = events->begin(); e != events->end(); ++e) {
            SkeletonEvent event;
            event.name = e.key();
            event.intValue = AnimJson::Integer(*e, "int", 0);
            event.floatValue = AnimJson::Number(*e, "float", 0.0f);
            event.stringValue = AnimJson::String(*e, "string");
            data->AddEvent(std::move(event));
        }
    }

    if (const json* animations = AnimJson::Member(document, "animations"); animations && animations->is_object())
        for (auto a = animations->begin(); a != animations->end(); ++a)
            data->AddAnimation(ReadAnimation(*data, a.key(), *a, scale));
    return data;
}

// The index equals the bone's place in bones_, as AddBone sets it, so callers can use it directly
// on a skeleton's bone list. Unknown names give -1.
int SkeletonData::FindBone(std::string_view name) const {
    for (const BoneData& b : bones_)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (const SlotData& s : slots_)
        if (s.name == name) return s.index;
    return -1;
}

// Resolves the sprite of each attachment in all skins and holds the result in the attachment. The
// return value counts attachments, not distinct sprites: two that share one found sprite add 2.
// Those without a sprite name are passed over.
int SkeletonData::PinSprites() {
    int found = 0;
    for (SkinData& skin : skins_) {
        for (auto& [key, attachment] : skin.attachments) {
            if (attachment.sprite.empty()) continue;
            attachment.pinned = Ref<Sprite>(SpriteReference::Resolve(attachment.sprite));
            if (attachment.pinned) ++found;
        }
    }
    return found;
}

// nullptr for an unknown name, which Skeleton::SetSkin turns into a refusal.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinData& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonClip& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Appends the bone and returns its index; whatever index and parent the caller had set are
// overwritten. The parent is looked up before the bone is stored, so it must have been added
// earlier and a bone cannot find itself. The third bone added gets index 2.
int SkeletonData::AddBone(BoneData bone, std::string_view parent) {
    bone.index = static_cast<int>(bones_.size());
    bone.parent = parent.empty() ? -1 : FindBone(parent);
    if (!parent.empty() && bone.parent < 0)
        Debug::LogWarning(fmt::format("SkeletonData '{}': bone '{}' has unknown parent '{}'; made a root", name(),
                                      bone.name, parent));
    bones_.push_back(std::move(bone));
    return bones_.back().index;
}

int SkeletonData::AddSlot(SlotData slot, std::string_view bone) {
    slot.index = static_cast<int>(slots_.size());
    // An unknown bone gives -1, which the max turns into 0, the first bone. The stored index is
    // thus not negative when Skeleton uses it to pick a bone.
    slot.bone = std::max(0, FindBone(bone));
    slots_.push_back(std::move(slot));
    return slots_.back().index;
}

// Finds the skin or creates an empty one, so a skin comes into being with its first attachment.
SkinData& SkeletonData::SkinNamed(std::string_view skinName) {
    for (SkinData& s : skins_)
        if (s.name == skinName) return s;
    SkinData& s = skins_.emplace_back();
    s.name = std::string(skinName);
    return s;
}

void SkeletonData::AddAttachment(std::string_view skin, std::string_view slot, AttachmentData attachment) {
    const int index = FindSlot(slot);
    if (index < 0) {
        Debug::LogWarning(fmt::format("SkeletonData '{}': attachment '{}' for unknown slot '{}' skipped", name(),
                                      attachment.name, slot));
        return;
    }
    // The name is copied out first because the attachment itself is moved into the map below. A
    // second attachment with the same slot and name replaces the first.
    std::string key = attachment.name;
    SkinNamed(skin).attachments[{index, std::move(key)}] = std::move(attachment);
}

// Stores a clip, replacing one of the same name in its place in the list. Only a negative duration
// is computed; 0 is kept as given. Events are sorted here, but bone and slot keys must arrive in
// time order, since ClipDuration reads the last one of each list.
void SkeletonData::AddAnimation(SkeletonClip animation) {
    if (animation.duration < 0) animation.duration = ClipDuration(animation);
    SortKeys(animation.events);
    for (SkeletonClip& a : animations_)
        if (a.name == animation.name) {
            a = std::move(animation);
            return;
        }
    animations_.push_back(std::move(animation));
}

// A later event with the same name replaces the earlier one. The key is copied beforehand, since
// the event is moved from.
void SkeletonData::AddEvent(SkeletonEvent event) {
    std::string key = event.name;
    events_[std::move(key)] = std::move(event);
}

}  // namespace engine
