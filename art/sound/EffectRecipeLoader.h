#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/sound/EffectRecipe.h"
#include "art/sound/SoundDataError.h"
#include "platform/files/Loaded.h"

namespace sky {

// Reads the effects of data/content/sounds.json: { "effects": { "<Name>": { "level": LU, "reverb": .., "echo": ..,
// "echoSeconds": .., "echoFeedback": .., "notes": [ { "instrument": "marimba", "pitch": "C5" (or "pitches": [..]
// with "step" seconds between them), "at": s, "length": s, "velocity": .., "glide": semitones, "pan": .. } ] } } }.
// An effect it cannot use is left out and reported as a problem naming the effect and field; the others load.
// Never throws.
Loaded<std::vector<EffectRecipe>> LoadEffectRecipes(std::string_view jsonText);

// nullptr when there is no effect of that name.
const EffectRecipe* FindEffect(const std::vector<EffectRecipe>& recipes, std::string_view name);

// Names of kGameEffectNames that `recipes` lacks (empty when the game has every sound it plays).
std::vector<std::string> MissingGameEffects(const std::vector<EffectRecipe>& recipes);

// The data check of content/sounds.json: every effect reads, and every effect the game plays is there.
std::vector<DataProblem> CheckSoundData(const std::string& assetsFolder);

}  // namespace sky
