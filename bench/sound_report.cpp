// Renders every effect and music track of data/content and prints one line each: integrated loudness full band and
// through the phone-speaker model, the loudest 400 ms and 3 s through the phone, the peak and the DC offset.
// `sound_report` prints all; `sound_report NAME..` only the clips named (effect names, or track ids as "Music7");
// `sound_report --wav FILE..` measures 16-bit PCM WAV files instead (clips exported by `skyloft --render-sound`).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/EffectRenderer.h"
#include "art/sound/Loudness.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "art/sound/MusicRenderer.h"

namespace {

std::string ReadContent(const std::string& fileName) {
  std::ifstream in(std::string(SKYLOFT_DATA_DIR) + "/content/" + fileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The samples of a 16-bit PCM WAV file, walking its chunks; false when it is not one.
bool ReadWav(const std::string& path, sky::PcmBuffer& pcm) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  bool format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = LittleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return false;
    if (id == "fmt " && size >= 16) {
      if (LittleEndian(bytes, body, 2) != 1 || LittleEndian(bytes, body + 14, 2) != 16) return false;
      pcm.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
      pcm.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
      format = true;
    } else if (id == "data" && format) {
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(LittleEndian(bytes, body + 2 * i, 2));
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

void PrintRow(const std::string& name, const sky::PcmBuffer& pcm) {
  const sky::Loudness full = sky::MeasureLoudness(pcm, sky::Listener::FullBand);
  const sky::Loudness phone = sky::MeasureLoudness(pcm, sky::Listener::PhoneSpeaker);
  std::printf("%-14s %8.1f %8.1f %8.1f %8.1f %7.1f %7.1f\n", name.c_str(), full.integrated, phone.integrated,
              phone.loudestMomentary, phone.loudestShortTerm, sky::PeakDbfs(pcm), sky::DcOffsetDbfs(pcm));
  std::fflush(stdout);
}

int MeasureWavFiles(int count, char** paths) {
  std::printf("%-14s %8s %8s %8s %8s %7s %7s\n", "file", "LUFS", "phone", "ph.400ms", "ph.3s", "peak", "DC");
  int status = 0;
  for (int i = 0; i < count; ++i) {
    sky::PcmBuffer pcm;
    if (ReadWav(paths[i], pcm)) {
      PrintRow(paths[i], pcm);
    } else {
      std::fprintf(stderr, "sound_report: %s is no 16-bit PCM WAV file\n", paths[i]);
      status = 1;
    }
  }
  return status;
}

template <class T>
T ValueOrReport(sky::Loaded<T> loaded) {
  for (const sky::DataProblem& problem : loaded.problems) std::fprintf(stderr, "sound_report: %s\n", problem.Text().c_str());
  return std::move(loaded.value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--wav") return MeasureWavFiles(argc - 2, argv + 2);
  const std::set<std::string> wanted(argv + 1, argv + argc);
  auto asked = [&](const std::string& name) { return wanted.empty() || wanted.count(name) > 0; };
  std::printf("%-14s %8s %8s %8s %8s %7s %7s\n", "clip", "LUFS", "phone", "ph.400ms", "ph.3s", "peak", "DC");
  try {
    for (const sky::EffectRecipe& recipe : ValueOrReport(sky::LoadEffectRecipes(ReadContent("sounds.json")))) {
      if (asked(recipe.name)) PrintRow(recipe.name, sky::RenderEffect(recipe));
    }
    for (const sky::MusicTrack& track : ValueOrReport(sky::LoadMusicCatalogue(ReadContent("music.json")))) {
      const std::string name = "Music" + std::to_string(track.id);
      if (asked(name)) PrintRow(name, sky::RenderTrack(track));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_report: %s\n", e.what());
    return 1;
  }
  return 0;
}
