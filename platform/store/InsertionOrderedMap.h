#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sky {

// A map from text keys that enumerates its entries in the order their keys were first added; overwriting a value
// keeps its place. Lookups are hashed, so a store of a few hundred keys stays cheap to read and write.
template <typename V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  const V* Find(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const std::string& key) const { return index_.count(key) != 0; }

  // Overwrites the value in place, or appends a new entry.
  void Set(const std::string& key, V value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    Append(key, std::move(value));
  }

  // Adds a new entry; a key already present keeps its value and the call returns false.
  bool TryAdd(const std::string& key, V value) {
    if (Contains(key)) return false;
    Append(key, std::move(value));
    return true;
  }

  bool Erase(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [_, i] : index_)
      if (i > position) --i;
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  void Append(const std::string& key, V value) {
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace sky
