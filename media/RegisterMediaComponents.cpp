/*
 * Ties the names of the media components to their C++ types, so that they can be looked up by
 * name. It has to run before anything asks the registry for one of these names. The strings are
 * independent of the C++ identifiers, so renaming a class does not require changing its string.
 */
#include "media/RegisterMediaComponents.h"

#include "media/AudioControllerClass.h"
#include "media/AudioList.h"
#include "media/AudioPlayer.h"
#include "media/AudioLoaderScene.h"
#include "media/AudioSceneController.h"
#include "media/AudioStreamUpdate.h"
#include "media/BackgroundAudioManager.h"
#include "media/MediaPlayer_Handle.h"
#include "media/ShowAudioPanel.h"
#include "media/StreamVideo.h"
#include "media/QXBackgroundAudio.h"
#include "media/VideoDownloader.h"
#include "media/VideoLoaderScene.h"
#include "media/audioListPrefab.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMediaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AudioControllerClass>("AudioControllerClass");
    ComponentRegistry::Register<AudioList>("AudioList");
    ComponentRegistry::Register<AudioLoaderScene>("AudioLoaderScene");
    // Zorla::MediaPlayer is abstract and cannot be registered itself; its button method is
    // therefore registered for this concrete type. The static flag below makes that happen once,
    // even if this function is called again.
    ComponentRegistry::Register<AudioPlayer>("AudioPlayer");
    // The story media player's play/pause button is wired to it by name in the scene.
    static const bool playerMethods =
        engine::MethodRegistry::Register<AudioPlayer>("OnPlayButtonClick", &Zorla::MediaPlayer::OnPlayButtonClick);
    (void)playerMethods;
    // The registered name leaves out the C++ namespace.
    ComponentRegistry::Register<BackgroundAudio::BackgroundAudioManager>("BackgroundAudioManager");
    ComponentRegistry::Register<MediaPlayer_Handle>("MediaPlayer_Handle");
    ComponentRegistry::Register<AudioSceneController>("AudioSceneController");
    ComponentRegistry::Register<AudioStreamUpdate>("AudioStreamUpdate");
    // This type registers its callable method in its own constructor, so nothing more is needed
    // here.
    ComponentRegistry::Register<ShowAudioPanel>("ShowAudioPanel");
    ComponentRegistry::Register<StreamVideo>("StreamVideo");
    ComponentRegistry::Register<QXBackgroundAudio>("QXBackgroundAudio");
    ComponentRegistry::Register<VideoDownloader>("VideoDownloader");
    ComponentRegistry::Register<VideoLoaderScene>("VideoLoaderScene");
    ComponentRegistry::Register<audioListPrefab>("audioListPrefab");
}
