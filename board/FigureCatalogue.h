#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kFigureCatalogueFile = "content/figures.json";

// A cube's place inside its figure, in cells: column along world x, row along world z.
struct FigureCell {
  int x = 0;
  int z = 0;
  bool operator==(const FigureCell&) const = default;
};

// One cube of a figure template.
struct FigureCubeTemplate {
  FigureCell positionForDetectedLose;
  int IdMaterial = 0;  // the cube's material within the equipped material set
  bool operator==(const FigureCubeTemplate&) const = default;
};

// The drag limits of a figure: while held, its x stays within -x .. x and its z at most z (on a 9 by 9 board; the
// 7 by 7 board takes one cell off each).
struct FigureDragLimits {
  float x = 4.0f;
  float y = 0.0f;
  float z = -0.5f;
  bool operator==(const FigureDragLimits&) const = default;
};

// One kind of figure: what a figure template is made of.
struct FigureKind {
  std::string kind;
  std::vector<FigureCubeTemplate> Cubes;  // in the order of the template's children
  FigureDragLimits offset;
  bool operator==(const FigureKind&) const = default;
};

// One entry of a pool: a figure kind (an index into the catalogue's kinds) and its chance of being accepted when
// drawn.
struct FigurePoolEntry {
  std::size_t kind = 0;
  float Range = 0.0f;
  bool operator==(const FigurePoolEntry&) const = default;
};

// A group of figure kinds that joins a pool from a given building on, announced once.
struct FigureGroup {
  int idFigure = 0;
  int LevelActivate = 0;
  bool isStart = false;
  std::vector<FigurePoolEntry> prefabFigure;
  bool operator==(const FigureGroup&) const = default;
};

// The figures a board scene deals from.
struct FigurePool {
  std::string name;
  int countBlock = 9;
  std::vector<FigurePoolEntry> figure;
  std::vector<FigureGroup> newFigureGroups;
  bool operator==(const FigurePool&) const = default;
};

// Everything of data/content/figures.json:
// { "figures": [ { "kind": "L90", "offset": [x, y, z],
//                  "Cubes": [ { "positionForDetectedLose": [column, row], "IdMaterial": n }, .. ] }, .. ],
//   "pools": [ { "name": "RatingGame", "countBlock": 9 | 7,
//                "figure": [ { "kind": "L90", "Range": 0 .. 1 }, .. ],
//                "newFigured": [ { "idFigure": n, "LevelActivate": building, "isStart": false,
//                                  "prefabFigure": [ { "kind": .., "Range": .. }, .. ] }, .. ] }, .. ] }.
struct FigureCatalogue {
  std::vector<FigureKind> kinds;
  std::vector<FigurePool> pools;

  const FigureKind* FindKind(std::string_view kind) const;  // nullptr when there is no such kind
  const FigurePool* FindPool(std::string_view name) const;
  bool operator==(const FigureCatalogue&) const = default;
};

// Reads the catalogue. A damaged figure, pool, pool entry or group is left out with one problem naming it in `file`;
// the rest is read. Never throws, never logs.
Loaded<FigureCatalogue> ReadFigureCatalogue(std::string_view text, const std::string& file = kFigureCatalogueFile);

// What makes a read catalogue unfit to play with: no pools, or a pool whose figures cannot make a whole deal (fewer
// entries with Range above 0 than the three slots).
std::vector<DataProblem> CheckFigureCatalogue(const FigureCatalogue& catalogue,
                                              const std::string& file = kFigureCatalogueFile);

// The data check of content/figures.json: every entry reads and every pool can deal.
std::vector<DataProblem> CheckFigureData(const std::string& assetsFolder);

// The catalogue of the streaming-assets folder, read once per call; every problem is logged as a warning.
FigureCatalogue LoadFigureCatalogue();

}  // namespace sky
