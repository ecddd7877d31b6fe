/*
 * Looks a clip up by name or id, has its samples made, encodes them as WAV and writes the file,
 * with failures going to err and a one-line summary to out.
 */
#include "app/SoundExport.h"

#include <ostream>

#include "art/sound/GameSounds.h"
#include "platform/audio/WavFile.h"
#include "platform/files/Files.h"

namespace sky {

int ExportSound(const std::string& nameOrTrackId, const std::string& wavPath, std::ostream& out, std::ostream& err) {
  const AudioClip clip = GameSounds::Find(nameOrTrackId);
  if (!clip) {
    err << "skyloft: no sound '" << nameOrTrackId << "': effects are named by the keys of \"effects\" in "
        << Files::StreamingAssetPath("content/sounds.json") << ", music tracks by their \"id\" in "
        << Files::StreamingAssetPath("content/music.json") << '\n';
    return 2;
  }
  const auto pcm = clip.pcm();
  // This test comes before pcm is dereferenced below, so a clip whose rendering reported an error
  // ends here and no file is written.
  if (!clip.renderError().empty()) {
    err << "skyloft: sound '" << clip.name() << "' cannot be made: " << clip.renderError() << '\n';
    return 1;
  }
  if (!Files::WriteAllTextAtomic(wavPath, EncodeWav(*pcm))) return 1;  // the file layer logged why
  out << wavPath << ": " << clip.name() << ", " << pcm->seconds() << " s, " << pcm->channels << " channels, "
      << pcm->sampleRate << " Hz\n";
  return 0;
}

}  // namespace sky
