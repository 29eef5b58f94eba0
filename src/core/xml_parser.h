#pragma once
// A small, forgiving XML reader for server lists, notices and help pages:
// a document becomes a tree of nodes, each a map from keys to values:
//   "_text"  the element's text content (all text between its tags, kept as is)
//   "_name"  the tag name (absent on the root)
//   "@attr"  an attribute's value, or true for a bare attribute of a self-closing tag
//   "child"  the list of child elements with that tag name, in document order
// No entities, namespaces or validation. It never fails on bad input: an
// unmatched closing tag is ignored, and a child whose name collides with one
// of the node's own keys is read but not stored.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class XMLNode;

class XMLNodeList {
 public:
  int Push(std::shared_ptr<XMLNode> item);
  // Removes and returns the last item; null when empty.
  std::shared_ptr<XMLNode> Pop();
  int Count() const { return static_cast<int>(items_.size()); }
  const std::shared_ptr<XMLNode>& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  std::vector<std::shared_ptr<XMLNode>>::const_iterator begin() const { return items_.begin(); }
  std::vector<std::shared_ptr<XMLNode>>::const_iterator end() const { return items_.end(); }

 private:
  friend class XMLNode;
  std::vector<std::shared_ptr<XMLNode>> items_;
};

// A value found in a node: nothing, a text, true (bare attribute), a node or a list.
using XMLValue = std::variant<std::monostate, std::string, bool, std::shared_ptr<XMLNode>, std::shared_ptr<XMLNodeList>>;

class XMLNode {
 public:
  XMLNode() = default;
  XMLNode(const XMLNode&) = default;
  XMLNode& operator=(const XMLNode&) = default;
  // Frees the nodes only this one holds one at a time, so that a deeply nested
  // document does not take one nested call per level.
  ~XMLNode();

  // The raw entry under a key (nothing when absent).
  XMLValue Get(const std::string& key) const;
  void Set(const std::string& key, XMLValue value) { values_[key] = std::move(value); }
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  // Adds to the text under a key in place (an entry that is no text becomes `more`):
  // the text between many children grows without being copied each time.
  void AppendText(const std::string& key, std::string_view more);

  // Steps separated by ">": keys, and a decimal index after a list
  // ("servers>0>@tag"). A missing key, a bad or out-of-range index gives nothing.
  XMLValue GetObject(std::string_view path) const;
  std::shared_ptr<XMLNode> GetNode(std::string_view path) const;
  std::shared_ptr<XMLNodeList> GetNodeList(std::string_view path) const;
  // The text at the path; empty when it is not a text (for example a bare attribute).
  std::string GetValue(std::string_view path) const;
  bool HasValue(std::string_view path) const;

  // The text content and the tag name, for convenience.
  std::string text() const { return GetValue("_text"); }
  std::string name() const { return GetValue("_name"); }

 private:
  std::unordered_map<std::string, XMLValue> values_;
};

class XMLParser {
 public:
  // The root node of the document. A leading UTF-8 byte-order mark is skipped.
  std::shared_ptr<XMLNode> Parse(std::string_view content);
};
