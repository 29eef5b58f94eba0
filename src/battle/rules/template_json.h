#pragma once
// A small, strict JSON reader for the fight template lines. The template file
// is read once at start-up and holds thousands of lines, so the document keeps
// its nodes in one reusable array and points into the line instead of copying
// strings (only strings with escapes are decoded into storage of their own).
// A `Doc` must outlive the `Value`s taken from it and the line it parsed.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tpl_json {

enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

class Doc;

class Value {
 public:
  Value() = default;
  bool valid() const { return doc_ != nullptr; }
  Kind kind() const;
  bool isObject() const { return valid() && kind() == Kind::Object; }
  bool isArray() const { return valid() && kind() == Kind::Array; }
  bool isString() const { return valid() && kind() == Kind::String; }
  // A number without fraction or exponent that fits in 32 signed bits.
  bool isInt32() const;
  int32_t asInt32() const;
  std::string_view str() const;
  // Elements of an array or members of an object.
  uint32_t size() const;
  // The member of that name (the last one when it repeats), or an invalid value.
  Value find(std::string_view key) const;

  class Iterator {
   public:
    Iterator(const Doc* doc, uint32_t node) : doc_(doc), node_(node) {}
    Value operator*() const { return Value(doc_, node_); }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return node_ != other.node_; }

   private:
    const Doc* doc_;
    uint32_t node_;
  };
  // Elements of an array (empty for anything else).
  Iterator begin() const;
  Iterator end() const;

 private:
  friend class Doc;
  Value(const Doc* doc, uint32_t node) : doc_(doc), node_(node) {}
  const Doc* doc_ = nullptr;
  uint32_t node_ = 0;
};

class Doc {
 public:
  // Parses one JSON text; false with `error` set when it is not valid JSON.
  bool Parse(std::string_view text, std::string* error);
  Value root() const { return nodes_.empty() ? Value() : Value(this, 0); }
  // Room for the nodes of a text of that many bytes, so a run of lines grows
  // the node array once instead of at each longer line.
  void ReserveFor(size_t textBytes) { nodes_.reserve(textBytes / 4 + 16); }

 private:
  friend class Value;
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Node {
    Kind kind = Kind::Null;
    bool intFits = false;
    bool repeats = false;    // an object with a member name given twice
    uint32_t next = kNone;   // next sibling
    uint32_t first = kNone;  // first child
    uint32_t count = 0;
    std::string_view key;    // member name when inside an object
    std::string_view text;   // string value
    int64_t number = 0;
  };

  class Parser;
  std::vector<Node> nodes_;
  std::deque<std::string> decoded_;  // strings that had escapes
};

}  // namespace tpl_json
