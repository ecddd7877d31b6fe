#pragma once
// Every persistent key of the game in one place, so no key text is spelled twice in the code: the keys of the key-value
// store (GameStore), the entries kept directly in the preference store, and the board save file names.
// Keys that carry a number or a name are a prefix and that number's decimal digits (or the name), with no separator.
#include <string>
#include <string_view>

namespace sky::Keys {

// Key-value store, integers.
inline constexpr const char* Coin = "Coin";
inline constexpr const char* countAxePick = "countAxePick";
inline constexpr const char* countReplaceFigure = "countReplaceFigure";
inline constexpr const char* TabShop = "TabShop";
inline constexpr const char* SelectedSetsId = "SelectedSetsId";
inline constexpr const char* SelectedMusic = "SelectedMusic";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* MaxRecords = "MaxRecords";
inline constexpr const char* MaxRecords7X7 = "MaxRecords7X7";
inline constexpr const char* countLogIn = "countLogIn";

// Key-value store, booleans (the integers 1 and 0).
inline constexpr const char* SoundMute = "SoundMute";
inline constexpr const char* MusicMute = "MusicMute";
inline constexpr const char* isTutorial = "isTutorial";
inline constexpr const char* ClearSave = "ClearSave_v_1.0.0.26";  // presence tested: the one-time save clearing ran
inline constexpr const char* RateGame = "RateGame";                // presence tested: the rating prompt was answered

// Key-value store, texts.
inline constexpr const char* Languages = "Languages";
inline constexpr const char* NickName = "NickName";

// Entries kept directly in the preference store.
inline constexpr const char* SaveData = "SaveData";
inline constexpr const char* LastRewardTime = "LastRewardTime";
inline constexpr const char* LastReward = "LastReward";
inline constexpr const char* DebugTime = "DebugTime";

// Material set owned (bool): "Buy16".
inline std::string Buy(int setId) { return "Buy" + std::to_string(setId); }
// Music track owned (bool): "BuyMusic18".
inline std::string BuyMusic(int trackId) { return "BuyMusic" + std::to_string(trackId); }
// Level unlocked (bool): "OpenLevelID_2".
inline std::string OpenLevelId(int levelId) { return "OpenLevelID_" + std::to_string(levelId); }
// Landmark built (bool): landmark 3 of level 1 is "OpenBuildID_3LevelID_1".
inline std::string OpenBuildId(int landmark, int levelId) {
  return "OpenBuildID_" + std::to_string(landmark) + "LevelID_" + std::to_string(levelId);
}
// Best building time of a landmark (text), from its localization key.
inline std::string BestTime(std::string_view nameKey) { return std::string(nameKey) + "BestTime"; }
// Best height in metres reached in a scene (int): "BestScore_RatingGame".
inline std::string BestScore(std::string_view sceneName) { return "BestScore_" + std::string(sceneName); }
// Announcement of a new figure group acknowledged (bool, presence tested): "NewFigure3".
inline std::string NewFigure(int groupId) { return "NewFigure" + std::to_string(groupId); }

// The board save file of a scene, in the persistent data folder: "RatingGame.json".
inline std::string BoardSaveFile(std::string_view sceneName) { return std::string(sceneName) + ".json"; }

// The values their owners write on a first run when the key is absent (the numbers the code itself names).
namespace FirstRun {
inline constexpr int Coin = 10;
inline constexpr int countAxePick = 10;
inline constexpr int countReplaceFigure = 5;
inline constexpr int SelectedSetsId = 1;
inline constexpr int OwnedSets[] = {1, 16, 17};
inline constexpr int OwnedMusicTracks[] = {16, 18};
inline constexpr int CurrentLevel = 1;  // written together with OpenLevelId(1) = true
}  // namespace FirstRun

}  // namespace sky::Keys
