#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/sound/EffectRecipe.h"
#include "art/sound/SoundDataError.h"

namespace sky {

// Reads the effects of data/content/sounds.json: { "effects": { "<Name>": { "level": LU, "reverb": .., "echo": ..,
// "echoSeconds": .., "echoFeedback": .., "notes": [ { "instrument": "marimba", "pitch": "C5" (or "pitches": [..]
// with "step" seconds between them), "at": s, "length": s, "velocity": .., "glide": semitones, "pan": .. } ] } } }.
// Throws SoundDataError naming the effect and field on anything it cannot use.
std::vector<EffectRecipe> LoadEffectRecipes(std::string_view jsonText);

// nullptr when there is no effect of that name.
const EffectRecipe* FindEffect(const std::vector<EffectRecipe>& recipes, std::string_view name);

// Names of kGameEffectNames that `recipes` lacks (empty when the game has every sound it plays).
std::vector<std::string> MissingGameEffects(const std::vector<EffectRecipe>& recipes);

}  // namespace sky
