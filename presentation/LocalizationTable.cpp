#include "presentation/LocalizationTable.h"

#include <algorithm>
#include <cctype>

#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One member of an entry ("key" or "value"): only the first whose name matches counts, and it counts only as text.
struct EntryMember {
  bool seen = false;
  bool isText = false;
  std::string text;
};

// Walks the text as a stream of JSON events, so that no object of the file is ever searched by key while it grows:
// the whole read is linear in the text's length. Depth 1 is the top object, 2 the "items" object, 3 one entry.
class LanguageFileSax : public nlohmann::json_sax<Json::Value> {
 public:
  LanguageFileSax(Loaded<LocalizationTable>& out, const std::string& file) : out_(out), file_(file) {}

  bool null() override { return Scalar(false, {}); }
  bool boolean(bool value) override { return Scalar(true, value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Scalar(true, std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(true, std::to_string(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Scalar(true, Json::Value(value).dump()); }
  bool string(string_t& value) override { return Scalar(true, std::move(value)); }
  bool binary(binary_t&) override { return Scalar(false, {}); }

  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    if (depth_ == 1 && !itemsSeen_ && SameIgnoringCase(name, "items")) {
      itemsSeen_ = true;
      nextIsItems_ = true;
    } else if (depth_ == 2 && inItems_) {
      ++position_;
      entryName_ = std::move(name);
      key_ = EntryMember{};
      value_ = EntryMember{};
    } else if (depth_ == 3 && inItems_) {
      member_ = SameIgnoringCase(name, "key") ? &key_ : SameIgnoringCase(name, "value") ? &value_ : nullptr;
      if (member_ && member_->seen) member_ = nullptr;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    out_.Problem(file_, "", error.what());
    return false;
  }

  // Called once the text has been walked: a text with no usable "items" object is a problem of its own.
  void Finish(bool walkedWhole) {
    if (walkedWhole && !itemsWereObject_) out_.Problem(file_, "", "no \"items\" object");
  }

 private:
  bool Scalar(bool isText, std::string text) {
    if (depth_ == 1 && nextIsItems_) nextIsItems_ = false;  // "items" that is not an object
    if (depth_ == 2 && inItems_) return BadEntry();
    if (depth_ == 3 && inItems_ && member_) {
      *member_ = {true, isText, std::move(text)};
      member_ = nullptr;
    }
    return true;
  }

  bool Open(bool isObject) {
    if (depth_ == 1 && nextIsItems_) {
      nextIsItems_ = false;
      inItems_ = isObject;
      itemsWereObject_ = isObject;
    } else if (depth_ == 2 && inItems_ && !isObject) {
      return BadEntry();
    } else if (depth_ == 3 && inItems_ && member_) {
      member_->seen = true;  // a container is not text: the entry is bad once it closes
      member_ = nullptr;
    }
    ++depth_;
    return true;
  }

  bool Close() {
    --depth_;
    if (depth_ == 1 && inItems_) inItems_ = false;
    if (depth_ == 2 && inItems_) return AddEntry();
    return true;
  }

  bool AddEntry() {
    if (!key_.isText || !value_.isText) return BadEntry();
    if (out_.value.contains(key_.text)) {
      out_.Problem(file_, EntryLabel(false), "repeats the key \"" + key_.text + "\"");
      return false;
    }
    out_.value.emplace(std::move(key_.text), std::move(value_.text));
    return true;
  }

  bool BadEntry() {
    out_.Problem(file_, EntryLabel(true), "has no text key and value");
    return false;
  }

  std::string EntryLabel(bool withName) const {
    return "entry " + std::to_string(position_) + (withName ? " (\"" + entryName_ + "\")" : "");
  }

  Loaded<LocalizationTable>& out_;
  const std::string& file_;
  int depth_ = 0;
  bool itemsSeen_ = false, nextIsItems_ = false, inItems_ = false, itemsWereObject_ = false;
  int position_ = 0;
  std::string entryName_;
  EntryMember key_, value_;
  EntryMember* member_ = nullptr;
};

}  // namespace

Loaded<LocalizationTable> ReadLocalizationText(std::string_view text, const std::string& file) {
  Loaded<LocalizationTable> out;
  text = text::WithoutUtf8Bom(text);
  if (auto offset = Json::FindNestingBeyond(text)) {
    out.Problem(file, "", "nesting deeper than " + std::to_string(Json::kMaxNestingDepth) + " levels at offset " +
                              std::to_string(*offset));
    return out;
  }
  LanguageFileSax sax(out, file);
  const bool walkedWhole = Json::Value::sax_parse(text.begin(), text.end(), &sax);
  sax.Finish(walkedWhole);
  return out;
}

}  // namespace sky
