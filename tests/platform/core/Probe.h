/*
 * Gives lifecycle tests a component that turns the calls it gets into text, so one journal can be
 * compared with the expected order across several objects.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sky::test {

// Records every lifecycle step it receives, tagged with its label, into a shared journal.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* step) { journal_.push_back(label_ + "." + step); }
  // Held by reference: the journal must outlive any probe that can still get a call, including
  // OnDisable and OnDestroy.
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace sky::test
