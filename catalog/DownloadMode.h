#pragma once
// tolvy::Utils::DownloadMode: whether the background download client continues a partly written file
// (Resumable, with a byte-range request) or always fetches the whole file (NonResumable).
namespace tolvy::Utils {

enum class DownloadMode { Resumable = 0, NonResumable = 1 };

}  // namespace tolvy::Utils
