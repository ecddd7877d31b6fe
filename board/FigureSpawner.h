#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/FigureBuilder.h"
#include "board/FigureForSpawn.h"
#include "board/RatingGameRecorder.h"
#include "board/core/FigureDeal.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace sky {

// Deals the three offered figures into the spawn slots and deals anew once all three are laid; in the tutorial it
// deals one scripted figure at a time into the middle slot.
class FigureSpawner : public Component {
 public:
  static inline Ref<FigureSpawner> Instance;

  std::vector<Ref<GameObject>> parentFigure;  // the spawn slots, in order
  std::vector<FigureForSpawn> figure;         // the pool
  std::vector<Ref<GameObject>> Spawnfigures;  // offered and not yet laid
  Ref<GameObject> PanelEndTutorial;
  Ref<Text> TutorialText;
  int currentMission = 0;
  Template figureForTutorial;
  int countPlantTutorial = 0;
  Ref<GameObject> TextTutorial_1;
  Template figureTwoForTutorial;
  int countPlantTutorialTwo = 0;
  Ref<GameObject> TextTutorial_2;
  Template figureThreeForTutorial;
  int countPlantTutorialThree = 0;
  Ref<GameObject> TextTutorial_3;

  // How figures made from figure kinds of data/ look in this scene (the runner's offers).
  FigureLook figureLook;
  // The board's scripted cubes of tutorial steps 1 and 3, run when the step's figure is dealt.
  std::function<void()> Tutorial_1;
  std::function<void()> Tutorial_3;

  // A laid figure was taken from its slot (the moment of the drop sound); the scene connects the sound.
  Event<> figureLaid;

  static constexpr float kTutorialDealDelay = 0.5f;
  static constexpr float kSlotScale = 0.5f;

  void Awake() override;
  void Start() override;

  // Deals, by the acceptance rule outside the tutorial or the next scripted figure in it; with isDetectLose the
  // board's lose test follows the deal.
  void Spawn(bool isDetectLose);
  // A figure has been laid: it is offered no more; after the third of a deal, the next deal.
  void Plant(GameObject* gm);
  void InvokeSpawn() { Spawn(false); }
  // Takes away every offered figure and deals three new ones.
  void RemoveFigure();
  void EndTutorial();
  // Replaces the offered figures by these, slot by slot, as a new deal.
  void Offer(const std::vector<Template>& figures);

  int plantedSinceDeal() const { return plantCount; }

  // The board's own deal: every deal of a game comes from this stream, seeded once per game from the engine's
  // generator (itself seeded by --seed), so a rating game follows from its seed and its moves.
  std::uint64_t dealSeed() const { return dealSeed_; }
  // A rating game's moves as they happen, kept beside its save (see RatingGameRecorder).
  const RatingGameRecorder& recorder() const { return recorder_; }
  void Record(const core::GameEvent& event) { recorder_.Add(event); }
  void WriteRecord() const {
    if (recorder_.recording()) recorder_.Write();
  }

 private:
  void DealFromPool();
  void DealTutorial();
  GameObject* DealInto(std::size_t slot, const Template& figureTemplate);
  void ShowOnlyTutorialText(const Ref<GameObject>& shown);
  bool TakeOneTutorialFigure();

  void BeginRecord();
  void RecordLay(GameObject& laid);

  int plantCount = 0;
  std::uint64_t dealSeed_ = 0;
  core::DealStream dealStream_;
  RatingGameRecorder recorder_;
};

}  // namespace sky
