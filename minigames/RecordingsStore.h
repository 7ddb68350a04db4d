#pragma once
// QX::WordFun::RecordingsStore: where a word-fun book keeps the child's own recording of each word.
//
// - Layout: <PersistentDataPath>/"WordFun"/<profile folder>/<book scene>_<word>.wav, one 16-bit PCM file
//   per word and profile name. Two profiles with the same name share recordings; without a current
//   profile (empty name) the files sit directly in "WordFun".
// - Every name that reaches the file system (the profile's typed name, the book scene's name, the word)
//   goes through SafeName: a name made only of safe characters is used as it is (recordings saved under
//   it stay where they are); every unsafe byte ("/", "\", control characters, reserved characters and
//   "%" itself) is percent-encoded, and a name that is "." or ".." has its dots encoded, so every name
//   maps to exactly one file or folder inside "WordFun" and two different names never share one.
// - The book scene is the first loaded scene that is not "SynopsisScene" (empty when there is none).
// - Save writes through WavFile::Write (temporary file, then rename), so a crash leaves the old recording
//   or the new one, never a broken file; a new recording of a word replaces the old one.
// - CutSpokenWord cuts [start, end) out of the looping capture clip; when the capture wrapped between
//   the two (end < start) it joins the tail of the clip to its head, never longer than the clip.
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

namespace engine {
class AudioClip;
}

namespace QX::WordFun {

class RecordingsStore {
public:
    static constexpr std::string_view kFolderName = "WordFun";
    static constexpr std::string_view kSynopsisSceneName = "SynopsisScene";

    static std::string SafeName(std::string_view name);

    // The book scene's name as loaded (not made safe).
    static std::string BookSceneName();
    // "WordFun/<profile>/<scene>_<word>", every part made safe, without the extension.
    static std::string RelativePath(std::string_view word);
    static std::string RelativePath(std::string_view profileName, std::string_view sceneName, std::string_view word);
    // The absolute file, ".wav" appended.
    static std::filesystem::path FilePath(std::string_view word);
    static std::filesystem::path ProfileFolder();

    // "WordFun", and the current profile's folder when the profile has a name.
    static void CheckAndCreateFolders();

    static bool Exists(std::string_view word);
    static engine::Status Save(std::string_view word, const engine::AudioClip& clip);
    // The recording as a clip owned by Assets; an error when there is none or it cannot be read.
    static engine::Result<engine::AudioClip*> Load(std::string_view word);
    // Deletes the word's file when it exists; folders stay. False when a file was there and stayed.
    static bool Delete(std::string_view word);

    static bool AnyExists(const std::vector<std::string>& words);
    static void DeleteAll(const std::vector<std::string>& words);

    static engine::Result<engine::AudioClip*> CutSpokenWord(const engine::AudioClip& capture, int startSample,
                                                            int endSample);
};

}  // namespace QX::WordFun
