#include "scenes/TutorialHand.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenes/RatingGameLayout.h"
#include "scenes/RatingGameWorld.h"

namespace sky {
namespace {

struct Block {
  const char* name;
  Vector3 position;
  Vector3 scale;
  bool sleeve;
};

// The hand in its own units: the fingertip at the origin, the palm above it, the sleeve on top.
constexpr Block kHandBlocks[] = {
    {"Finger", {0, 0.36f, 0}, {0.24f, 0.72f, 0.24f}, false},
    {"Palm", {0.16f, 0.98f, 0}, {0.62f, 0.56f, 0.32f}, false},
    {"Knuckles", {0.24f, 0.7f, -0.04f}, {0.42f, 0.22f, 0.3f}, false},
    {"Thumb", {-0.2f, 0.9f, -0.08f}, {0.18f, 0.38f, 0.2f}, false},
    {"Sleeve", {0.16f, 1.38f, 0}, {0.7f, 0.28f, 0.38f}, true},
};

GameObject* AddBlock(Transform& parent, const char* name, const char* mesh, const std::shared_ptr<Material>& look) {
  GameObject* block = NewObject(name, &parent);
  block->AddComponent<MeshFilter>(Mesh::Find(mesh));
  block->AddComponent<MeshRenderer>(look);
  return block;
}

// The hand's size against a cell: large enough to stand out over a nearly full board.
constexpr float kHandScale = 2.4f;

}  // namespace

void TutorialHand::Start() {
  if (transform().childCount() < 2) return;
  Transform& hand = *transform().GetChild(0);
  Tweens::LocalMoveY(hand, hand.localPosition().y + bobHeight, bobSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  Transform& ring = *transform().GetChild(1);
  Tweens::Scale(ring, ring.localScale() * 1.18f, bobSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

Template TutorialHandTemplate(const WorldLayout& world) {
  const auto skin = SceneMaterial("TutorialHandSkin", world.tutorialHandColour);
  const auto sleeve = SceneMaterial("TutorialHandSleeve", world.tutorialSleeveColour);
  const auto ring = SceneMaterial("TutorialHandRing", world.tutorialRingColour, true);
  const float height = world.HeightBlock;
  return [skin, sleeve, ring, height] {
    GameObject* root = NewObject("TutorialHand");
    // The board lays the hand at the middle of a cube's height; the fingertip hovers just above the cubes' tops.
    GameObject* hand = NewObject("Hand", &root->transform());
    hand->transform().SetLocalPosition({0, height * 0.5f + 0.4f, 0});
    hand->transform().SetLocalEulerAngles({18, 0, -16});
    hand->transform().SetLocalScale(Vector3(kHandScale));
    for (const Block& b : kHandBlocks) {
      GameObject* block = AddBlock(hand->transform(), b.name, "Cube", b.sleeve ? sleeve : skin);
      block->transform().SetLocalPosition(b.position);
      block->transform().SetLocalScale(b.scale);
    }
    GameObject* target = AddBlock(root->transform(), "TargetRing", "Marker", ring);
    target->transform().SetLocalPosition({0, -height * 0.5f + 0.05f, 0});
    target->transform().SetLocalScale({1.1f, 1, 1.1f});
    root->AddComponent<TutorialHand>();
    return root;
  };
}

}  // namespace sky
