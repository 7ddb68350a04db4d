#pragma once
// BackgroundAudioMessages: the texts that pass between the story-media background-audio bridge and the
// native background-audio plugin, in one place: the track and error messages the plugin sends back, and
// the argument texts the bridge hands to the plugin.
//
// - A track message is "<index>;<url>": split at the first ";" only (the URL may hold more), the index a
//   decimal integer. Anything else (no ";", an index that is not a whole decimal number) gives none.
// - An error message is a JSON object {"url": text, "index": text or number, "error": text}; text that is
//   not such an object gives none.
// - JsonArray writes "[ " elements ", " " ]", each element a JSON string with the seven two-character
//   escapes (\\ \" \b \f \n \r \t) and every other character unchanged; an empty list gives "[  ]".
// - Quoted writes a plain value as the plugin's JSON text value: true → "\"true\"", 1500 → "\"1500\"".
// Pure functions, any thread.
#include <optional>
#include <string>
#include <vector>

namespace BackgroundAudio {

class BackgroundAudioMessages {
public:
    struct Track {
        int index = 0;
        std::string url;
    };
    struct Failure {
        std::string url;
        int index = 0;
        std::string error;
    };

    static std::optional<Track> ParseTrack(const std::string& text);
    static std::optional<Failure> ParseError(const std::string& text);

    static std::string JsonString(const std::string& value);
    static std::string JsonArray(const std::vector<std::string>& values);
    static std::string Quoted(bool value);
    static std::string Quoted(int value);

    // A whole decimal integer (an optional sign, then digits only); none otherwise.
    static std::optional<int> ParseIndex(const std::string& text);
};

}  // namespace BackgroundAudio
