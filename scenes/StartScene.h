#pragma once

namespace sky {

class Scene;

// The first scene: the studio's title over a small stack of cubes, shown while the game gets ready;
// after three seconds it moves on to the main menu.
void BuildStartScene(Scene& scene);

}  // namespace sky
