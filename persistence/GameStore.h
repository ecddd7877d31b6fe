#pragma once
#include <string>

#include "persistence/StoreCodec.h"

namespace sky {

// The game's store of small persistent values (settings, counters, coins, unlocks, purchases, best times): three
// separate maps for texts, integers and floats, kept together as one JSON text in the preference entry "SaveData".
// Booleans are the integers 1 and 0. Every setter rewrites the whole entry; the preference store decides when the entry
// reaches the disk. The maps belong to the current engine. Main thread only.
class GameStore {
 public:
  GameStore() = delete;

  // Runs once at app start, before the first scene: loads the stored maps.
  static void Init();
  // Replaces the maps by the decoding of "SaveData", first writing the empty store when the entry is missing.
  // Damaged text never stops the game: every entry that parses is kept, one warning is logged, the damaged text is
  // saved next to the preference file as "SaveData.damaged-<time>", and the repaired store is written back.
  static void LoadData();
  // Writes the maps into the preference entry "SaveData".
  static void SaveData();

  // True when the key is in the strings, the integers or the floats map.
  static bool HasKey(const std::string& key);

  // A key holding "|" or "&" or bytes that are not UTF-8 is refused with an error line, as is a text that is not UTF-8;
  // a text loses its "|" and "&" with a warning line. What is stored always reads back the same at the next start.
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void SetBool(const std::string& key, bool value);

  // Missing keys read as 0, 0, the empty text and false; GetBool is true only for the integer 1.
  static int GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static std::string GetString(const std::string& key);
  static bool GetBool(const std::string& key);

  // For the scenario dump and tests: the maps in their stored order, and the exact text of the "SaveData" entry.
  static const StoreMaps& maps();
  static std::string StoredText();
};

}  // namespace sky
