#pragma once
// Reading widget layouts out of a layout file's JSON. This header pulls in the JSON library: include it only from
// .cpp files.
#include <set>
#include <string>
#include <vector>

#include "platform/files/Loaded.h"
#include "platform/json/Json.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

// One widget and its children; a damaged member keeps its default and adds one problem naming `entry`.
WidgetLayout ReadWidgetLayout(const Json::Value& widget, const std::string& entry, std::vector<DataProblem>& problems,
                              const std::string& file);

// Every widget named, and no name twice among the widgets and the names already `seen`.
void CheckWidgetNames(const std::vector<WidgetLayout>& widgets, std::set<std::string>& seen,
                      std::vector<DataProblem>& problems, const std::string& file);

}  // namespace sky
