/*
 * Reads the top level of a JSON object into a flat member list, keeping strings and integers and
 * noting just the type of other values. The parser calls the handler for each token, and depth_
 * tells whether a value belongs to the top level. Problems are collected beside the members
 * instead of being thrown, so a caller can get both.
 */
#include "platform/json/FlatObjectReader.h"

#include <limits>
#include <unordered_set>

#include "platform/json/Json.h"

namespace sky::Json {
namespace {

// SAX handler that records the top level object's members as they complete, so a syntax error keeps what came before.
class FlatObjectSax : public nlohmann::json_sax<Value> {
 public:
  explicit FlatObjectSax(FlatObject& out) : out_(out) {}

  bool null() override { return Other("null"); }
  bool boolean(bool) override { return Other("boolean"); }
  bool number_integer(number_integer_t value) override { return Scalar(std::int64_t{value}); }
  bool number_unsigned(number_unsigned_t value) override {
    // Members hold signed 64-bit integers, and a larger value would turn negative in the cast
    // below.
    if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return Other("number out of range");
    return Scalar(static_cast<std::int64_t>(value));
  }
  bool number_float(number_float_t, const string_t&) override { return Other("non-integer number"); }
  bool string(string_t& value) override { return Scalar(std::move(value)); }
  bool binary(binary_t&) override { return Other("binary"); }

  bool start_object(std::size_t) override { return OpenContainer("object"); }
  bool start_array(std::size_t) override { return OpenContainer("array"); }
  bool end_object() override { return CloseContainer(); }
  bool end_array() override { return CloseContainer(); }

  bool key(string_t& key) override {
    if (depth_ != 1) return true;
    // In {"a":1,"a":2} the second insert fails, so 2 is skipped and a stays 1. The flag lasts
    // until the next top level key, so it covers a whole container too.
    skipValue_ = !seenKeys_.insert(key).second;
    if (skipValue_) out_.problems.push_back("key \"" + key + "\" appears twice; the first value is kept");
    key_ = std::move(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    if (!suppressParseError_) out_.problems.push_back(error.what());
    return false;
  }

  void SuppressParseError() { suppressParseError_ = true; }

 private:
  bool Scalar(std::variant<std::string, std::int64_t, OtherValue> value) {
    // Returning false stops the parser, so a bare value yields just this problem.
    if (depth_ == 0) return TopLevelNotObject();
    if (depth_ == 1 && !skipValue_) out_.members.push_back({key_, std::move(value)});
    return true;
  }

  bool Other(const char* typeName) { return Scalar(OtherValue{typeName}); }

  bool OpenContainer(const char* typeName) {
    if (depth_ == 0 && std::string_view(typeName) != "object") return TopLevelNotObject();
    // Set at depth 1 only, so nested containers leave it alone. In {"a":[1,{"b":2}]} the depth
    // climbs to 3, and a is recorded as "array" when it falls back to 1.
    if (depth_ == 1) containerType_ = typeName;  // recorded once complete, like any other value
    ++depth_;
    return true;
  }

  bool CloseContainer() {
    if (--depth_ == 1) return Scalar(OtherValue{containerType_});
    return true;
  }

  bool TopLevelNotObject() {
    out_.problems.push_back("the text is not a JSON object");
    return false;
  }

  FlatObject& out_;
  int depth_ = 0;
  std::string key_;
  std::string containerType_;
  bool skipValue_ = false;
  bool suppressParseError_ = false;
  std::unordered_set<std::string> seenKeys_;
};

}  // namespace

FlatObject ReadFlatObject(std::string_view text, int maxDepth) {
  FlatObject out;
  FlatObjectSax sax(out);
  // Checked before parsing. The text is cut at the offset found, and members completed before it
  // are kept.
  if (auto offset = FindNestingBeyond(text, maxDepth)) {
    out.problems.push_back("nesting deeper than " + std::to_string(maxDepth) + " levels at offset " + std::to_string(*offset));
    text = text.substr(0, *offset);
    sax.SuppressParseError();  // the cut itself ends the text early; that is not a second problem
  }
  // The last argument makes text after the object an error: {"a":1} x keeps a and adds a problem.
  Value::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true);
  return out;
}

std::string SummarizeProblems(const std::vector<std::string>& problems) {
  if (problems.empty()) return "no problems";
  std::string summary = problems.front();
  // Three problems give the first one and "(and 2 more problems)".
  if (problems.size() > 1) summary += " (and " + std::to_string(problems.size() - 1) + " more problems)";
  return summary;
}

}  // namespace sky::Json
