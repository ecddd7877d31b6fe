#pragma once

namespace sky {

// Registers the builder of every scene of the game with the scene manager.
void RegisterGameScenes();
// Makes the objects that live for the whole run and survive every scene load.
void CreateCrossSceneObjects();

}  // namespace sky
