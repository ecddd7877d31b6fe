#pragma once

namespace sky {

class Scene;

// The main menu "Main": the world map's globe of the shown country with its built landmarks, the country's name and
// count, and the menu's buttons and panels.
void BuildMainMenu(Scene& scene);

}  // namespace sky
