/*
 * Builds the game's sound catalogue from two JSON assets on first use and answers lookups by
 * effect name or track id. Loading only reads recipes and tracks; each clip carries a callback
 * that renders its samples later. All lookups go through Get, which fills one shared catalogue,
 * and Reload empties it so that the next lookup reads the files again.
 */
#include "art/sound/GameSounds.h"

#include <charconv>
#include <map>
#include <memory>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/EffectRenderer.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "art/sound/MusicRenderer.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

struct Catalogue {
  std::map<std::string, AudioClip> effects;
  std::vector<MusicEntry> music;
};

// A file that cannot be fetched is logged and becomes an empty text, which both loaders take as
// nothing to load.
std::string ReadAsset(const char* file) {
  const std::string path = Files::StreamingAssetPath(file);
  auto text = Files::Fetch(path);
  if (!text) Debug::LogError("Sound data missing: " + path);
  return text.value_or("");
}

void LoadEffects(Catalogue& c) {
  const std::string text = ReadAsset("content/sounds.json");
  if (text.empty()) return;
  Loaded<std::vector<EffectRecipe>> recipes = LoadEffectRecipes(text);
  for (const DataProblem& problem : recipes.problems) Debug::LogError("Sound effect not loaded: " + problem.Text());
  for (EffectRecipe& recipe : recipes.value) {
    // The callback may run long after the local list is gone, so it shares ownership of the
    // recipe. The name is read through `shared` because `recipe` has been moved from.
    auto shared = std::make_shared<const EffectRecipe>(std::move(recipe));
    c.effects[shared->name] = AudioClip(shared->name, [shared] { return RenderEffect(*shared); });
  }
}

void LoadMusic(Catalogue& c) {
  const std::string text = ReadAsset("content/music.json");
  if (text.empty()) return;
  Loaded<std::vector<MusicTrack>> tracks = LoadMusicCatalogue(text);
  for (const DataProblem& problem : tracks.problems) Debug::LogError("Music not loaded: " + problem.Text());
  for (MusicTrack& track : tracks.value) {
    auto shared = std::make_shared<const MusicTrack>(std::move(track));
    Color32 color{shared->color[0], shared->color[1], shared->color[2], shared->color[3]};
    // Clip names must differ per track: the sound manager keeps a track going when asked for it again by name.
    auto render = [shared](std::stop_token stop) { return RenderTrack(*shared, std::move(stop)); };
    // The loop's length is worked out from the track's data and handed over here, so it is known
    // without rendering.
    AudioClip clip("Music" + std::to_string(shared->id), render, static_cast<float>(shared->LoopSeconds()));
    c.music.push_back({shared->id, shared->name, color, std::move(clip)});
  }
}

// One function-local static gives Get and Reload the same pointer, created at the first call.
std::unique_ptr<Catalogue>& LoadedCatalogue() {
  static std::unique_ptr<Catalogue> catalogue;
  return catalogue;
}

const Catalogue& Get() {
  auto& c = LoadedCatalogue();
  if (!c) {
    // The catalogue is stored before anything is loaded, so missing or damaged data leaves it
    // empty but present: lookups do not try the files again until Reload.
    c = std::make_unique<Catalogue>();
    LoadEffects(*c);
    LoadMusic(*c);
  }
  return *c;
}

}  // namespace

AudioClip GameSounds::Effect(const std::string& name) {
  const auto& effects = Get().effects;
  auto it = effects.find(name);
  return it == effects.end() ? AudioClip() : it->second;
}

const std::vector<MusicEntry>& GameSounds::Music() { return Get().music; }

// If two tracks share an id, the first in catalogue order is found. The pointer is valid until
// Reload.
const MusicEntry* GameSounds::FindMusic(int id) {
  for (const MusicEntry& m : Get().music)
    if (m.id == id) return &m;
  return nullptr;
}

std::vector<std::string> GameSounds::EffectNames() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Get().effects) names.push_back(name);
  return names;
}

AudioClip GameSounds::Find(const std::string& nameOrTrackId) {
  // Effects come first, so an effect named \"16\" would hide track 16.
  if (AudioClip effect = Effect(nameOrTrackId)) return effect;
  int id = 0;
  const char* end = nameOrTrackId.data() + nameOrTrackId.size();
  auto [at, ec] = std::from_chars(nameOrTrackId.data(), end, id);
  // The number must take up the whole text: \"16\" is accepted, while \"16a\" stops early and an
  // empty text is an error in from_chars.
  if (ec != std::errc() || at != end) return AudioClip();
  const MusicEntry* track = FindMusic(id);
  return track ? track->clip : AudioClip();
}

// Destroys the catalogue, so the list from Music and pointers from FindMusic must not be used
// afterwards.
void GameSounds::Reload() { LoadedCatalogue().reset(); }

}  // namespace sky
