#include "minigames/WordFunData.h"

#include "minigames/RecordingsStore.h"

namespace QX::WordFun {

std::vector<std::string> WordFunData::Words() const {
    std::vector<std::string> words;
    words.reserve(data.size());
    for (const WordFunItem& item : data) words.push_back(item.englishWord);
    return words;
}

bool WordFunData::HasVoiceRecordings() const { return RecordingsStore::AnyExists(Words()); }

void WordFunData::DeleteVoiceRecordings() const { RecordingsStore::DeleteAll(Words()); }

}  // namespace QX::WordFun
