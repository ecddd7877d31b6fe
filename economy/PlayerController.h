#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Image;

// An owned track as the music player lists it.
struct AudioSetting {
  std::int32_t IdMusic = 0;
  Color32 colorMusic;
};

// The music player widget: steps through the owned tracks with its arrows, tints its disk with the current track's
// colour and shows the badge of the premium tracks. The list is built once per scene, when the scene starts.
class PlayerController : public Component {
 public:
  std::vector<AudioSetting> musicId;
  std::int32_t indexMusicActive = 0;
  Ref<Image> Disk;
  Ref<GameObject> Vip;

  void Start() override;

  void NextMusic();
  void PreviousMusic();

  static bool IsPremium(int idMusic) { return idMusic == 16 || idMusic == 18; }

 private:
  void Select(int index);
  void ShowTrack(const AudioSetting& track);
};

}  // namespace sky
