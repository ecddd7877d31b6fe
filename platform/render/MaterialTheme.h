#pragma once
#include <functional>
#include <memory>

namespace sky {

class Material;

// The game's current look for materials known by a number: the game installs the source (its equipped set), and the
// objects drawn with a numbered material ask for it. With no source, or none for a number, nothing is chosen and an
// object keeps the material it was made with. The source belongs to the current engine.
namespace MaterialTheme {

using Source = std::function<std::shared_ptr<Material>(int id)>;

void SetSource(Source source);
std::shared_ptr<Material> Find(int id);

}  // namespace MaterialTheme

}  // namespace sky
