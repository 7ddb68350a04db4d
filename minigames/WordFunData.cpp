/*
 * Lists the fields of a word-fun book for a visitor and answers questions about the child's
 * recordings of its words. The recording calls share one route: Words() gathers the English words,
 * and RecordingsStore does the lookup or deletion for that list.
 */
#include "minigames/WordFunData.h"

#include "minigames/RecordingsStore.h"
#include "platform/anim/SkeletonData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

namespace QX::WordFun {

void WordFunItem::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("englishWord", englishWord);
    engine::SpriteRefAccess::Visit(visitor, "arabicSprite", arabicSprite);
    visitor.Field("arabicClip", arabicClip);
    visitor.Field("englishClip", englishClip);
    visitor.Field("feedbackClip", feedbackClip);
    visitor.Field("yPosInc", yPosInc);
    visitor.Field("spineObj", spineObj);
    visitor.Field("idleAnim", idleAnim);
    visitor.Field("tapAnims", tapAnims);
    visitor.Field("spineButtonPos", spineButtonPos);
    visitor.Field("spineButtonSize", spineButtonSize);
}

void WordFunData::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("defaultSpinePos", defaultSpinePos);
    visitor.Field("spineDefaultScale", spineDefaultScale);
    visitor.Field("englishWordDefaultScale", englishWordDefaultScale);
    visitor.Field("arabicWordDefaultScale", arabicWordDefaultScale);
    visitor.Field("englishVolume", englishVolume);
    visitor.Field("arabicVolume", arabicVolume);
    visitor.Field("interactiveVolume", interactiveVolume);
    visitor.Field("data", data);
}

// Copies the words in page order, keeping empty and repeated ones. The result is a snapshot, so
// later edits to data don't reach it.
std::vector<std::string> WordFunData::Words() const {
    std::vector<std::string> words;
    words.reserve(data.size());
    for (const WordFunItem& item : data) words.push_back(item.englishWord);
    return words;
}

// Recordings are found by the English word, so changing a word's spelling in the data cuts it off
// from recordings made under the old one. A book without words passes an empty list.
bool WordFunData::HasVoiceRecordings() const { return RecordingsStore::AnyExists(Words()); }

void WordFunData::DeleteVoiceRecordings() const { RecordingsStore::DeleteAll(Words()); }

}  // namespace QX::WordFun
