#pragma once
// Every game effect and music track, rendered once per test binary: a whole catalogue takes seconds to make (more
// under the sanitizers), so tests that only read the samples share these.
#include <map>
#include <string>
#include <vector>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/EffectRenderer.h"
#include "art/sound/MusicRenderer.h"
#include "tests/art/SoundTestSupport.h"

namespace sky::sound_test {

inline const std::vector<EffectRecipe>& GameRecipes() {
  static const std::vector<EffectRecipe> recipes = LoadEffectRecipes(ReadContent("sounds.json"));
  return recipes;
}

inline const PcmBuffer& RenderedEffect(const EffectRecipe& recipe) {
  static std::map<std::string, PcmBuffer> rendered;
  auto it = rendered.find(recipe.name);
  if (it == rendered.end()) it = rendered.emplace(recipe.name, RenderEffect(recipe)).first;
  return it->second;
}

inline const PcmBuffer& RenderedTrack(const MusicTrack& track) {
  static std::map<int, PcmBuffer> rendered;
  auto it = rendered.find(track.id);
  if (it == rendered.end()) it = rendered.emplace(track.id, RenderTrack(track)).first;
  return it->second;
}

}  // namespace sky::sound_test
