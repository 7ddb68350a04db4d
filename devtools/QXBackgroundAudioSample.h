#pragma once
// QXBackgroundAudioSample: a developer scene's panel over the audio-book background-audio bridge
// (QXBackgroundAudio): scene buttons call its methods by name, and every bridge callback and answer is
// written into an on-screen log (logsText, one line after a line break each, also logged).
//
// - First frame: follows the bridge's OnBufferUpdated ("Buffer updated to  <percent>"), OnErrorThrown
//   ("Error thrown = <error>"), OnSeekComplete ("Seek Complete"), OnComplete ("Complete") and
//   OnPlayerReady ("Player Ready"), and makes sure persistantPathFileName is in the app data folder,
//   copying it from the shipped streaming assets when missing (written atomically; a name that is not a
//   plain file name is refused with one log line). Destroying the panel stops following the five.
// - PlayRemote, PlayStreamingAssetsFile and PlayPersistentFile log their source ("Play from Remote url= ",
//   "Play from Streaming Assets path= ", "Play from Persistent path= ") and start nothing.
// - SetVolume, Resume, Pause and Reset call the bridge; GetDuration, GetCurrentPosition and CheckIfPlaying
//   log its answers ("duration= ", "currentPosition= ", "IsPlaying= True|False"); SeekTo reads seekToField
//   as whole seconds (anything else is refused with a line) and seeks to that x 1000 ms; Destroy and
//   Initialize end and make the bridge ("destroyed, initalize again", "initialized").
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class QXBackgroundAudioSample : public engine::ScriptBehaviour {
public:
    QXBackgroundAudioSample();

    std::string persistantPathFileName;
    std::string streamingAssetsFileName;
    std::string remoteURL;
    engine::Ref<engine::Text> logsText;
    engine::Ref<engine::InputField> seekToField;

    void PlayRemote();
    void PlayStreamingAssetsFile();
    void PlayPersistentFile();
    void SetVolume(float value);
    void Resume();
    void Pause();
    void Reset();
    void GetDuration();
    void GetCurrentPosition();
    void CheckIfPlaying();
    void SeekTo();
    void DestroyBridge();  // "Destroy" in scene call lists
    void Initialize();

    void Log(const std::string& line);
    // Copies persistantPathFileName from the streaming assets when the data folder lacks it.
    void EnsurePersistentFile();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;
};
