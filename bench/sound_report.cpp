// Renders every effect and music track of data/content and prints one line each: integrated loudness full band and
// through the phone-speaker model, the loudest 400 ms and 3 s through the phone, the peak and the DC offset.
// `sound_report` prints all; `sound_report NAME..` only the clips named (effect names, or track ids as "Music7").
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

void PrintRow(const std::string& name, const sky::PcmBuffer& pcm) {
  const sky::Loudness full = sky::MeasureLoudness(pcm, sky::Listener::FullBand);
  const sky::Loudness phone = sky::MeasureLoudness(pcm, sky::Listener::PhoneSpeaker);
  std::printf("%-14s %8.1f %8.1f %8.1f %8.1f %7.1f %7.1f\n", name.c_str(), full.integrated, phone.integrated,
              phone.loudestMomentary, phone.loudestShortTerm, sky::PeakDbfs(pcm), sky::DcOffsetDbfs(pcm));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::set<std::string> wanted(argv + 1, argv + argc);
  auto asked = [&](const std::string& name) { return wanted.empty() || wanted.count(name) > 0; };
  std::printf("%-14s %8s %8s %8s %8s %7s %7s\n", "clip", "LUFS", "phone", "ph.400ms", "ph.3s", "peak", "DC");
  try {
    for (const sky::EffectRecipe& recipe : sky::LoadEffectRecipes(ReadContent("sounds.json"))) {
      if (asked(recipe.name)) PrintRow(recipe.name, sky::RenderEffect(recipe));
    }
    for (const sky::MusicTrack& track : sky::LoadMusicCatalogue(ReadContent("music.json"))) {
      const std::string name = "Music" + std::to_string(track.id);
      if (asked(name)) PrintRow(name, sky::RenderTrack(track));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_report: %s\n", e.what());
    return 1;
  }
  return 0;
}
