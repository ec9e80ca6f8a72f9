// Probe: a test component that writes every engine hook it gets into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

/// Shared so that hooks run while the engine shuts down still have somewhere to write.
using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal MakeJournal() { return std::make_shared<std::vector<std::string>>(); }

class Probe : public engine::Component {
 public:
  Probe(Journal j, std::string tag) : journal(std::move(j)), tag(std::move(tag)) {}

  void OnCreated() override { Write("OnCreated"); }
  void OnStart() override { Write("OnStart"); }
  void OnFrame() override { Write("OnFrame"); }
  void OnActivated() override { Write("OnActivated"); }
  void OnDeactivated() override { Write("OnDeactivated"); }
  void OnDestroyed() override { Write("OnDestroyed"); }

  Journal journal;
  std::string tag;

 private:
  void Write(const char* hook) { journal->push_back(tag + "." + hook); }
};

/// The journal's lines, emptying it.
inline std::vector<std::string> Take(const Journal& j) {
  std::vector<std::string> out = std::move(*j);
  j->clear();
  return out;
}
