#include "core/xml_parser.h"

#include "core/textutil/cs_number.h"

int XMLNodeList::Push(std::shared_ptr<XMLNode> item) {
  items_.push_back(std::move(item));
  return Count();
}

std::shared_ptr<XMLNode> XMLNodeList::Pop() {
  if (items_.empty()) return nullptr;
  auto last = std::move(items_.back());
  items_.pop_back();
  return last;
}

XMLNode::~XMLNode() {
  std::vector<std::shared_ptr<XMLNode>> pending;
  auto unlink = [&pending](std::unordered_map<std::string, XMLValue>& values) {
    for (auto& entry : values) {
      XMLValue& v = entry.second;
      if (auto* node = std::get_if<std::shared_ptr<XMLNode>>(&v)) {
        pending.push_back(std::move(*node));
      } else if (auto* list = std::get_if<std::shared_ptr<XMLNodeList>>(&v); list && *list && list->use_count() == 1) {
        for (auto& item : (*list)->items_) pending.push_back(std::move(item));
        (*list)->items_.clear();
      }
    }
    values.clear();
  };
  unlink(values_);
  while (!pending.empty()) {
    std::shared_ptr<XMLNode> node = std::move(pending.back());
    pending.pop_back();
    // A node held elsewhere too keeps its children; its last owner frees them.
    if (node && node.use_count() == 1) unlink(node->values_);
  }
}

void XMLNode::AppendText(const std::string& key, std::string_view more) {
  XMLValue& value = values_[key];
  if (auto* text = std::get_if<std::string>(&value)) {
    text->append(more);
  } else {
    value = std::string(more);
  }
}

XMLValue XMLNode::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? XMLValue{} : it->second;
}

XMLValue XMLNode::GetObject(std::string_view path) const {
  const XMLNode* current = this;
  std::shared_ptr<XMLNode> current_holder;  // keeps a node found along the path alive
  std::shared_ptr<XMLNodeList> list;
  size_t start = 0;
  while (true) {
    size_t end = path.find('>', start);
    std::string_view step = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (list) {
      auto index = textutil::TryParseInt32(step);
      if (!index || *index < 0 || *index >= list->Count()) return {};
      current_holder = (*list)[*index];
      current = current_holder.get();
      list.reset();
      if (!current) return {};
    } else {
      XMLValue v = current->Get(std::string(step));
      if (auto* l = std::get_if<std::shared_ptr<XMLNodeList>>(&v)) {
        list = *l;
      } else {
        return v;  // a text, true or nothing ends the walk, even with steps left
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (list) return list;
  if (current == this) {
    // The path named no step that moved; this node has no owner to hand out.
    return {};
  }
  return current_holder;
}

std::shared_ptr<XMLNode> XMLNode::GetNode(std::string_view path) const {
  XMLValue v = GetObject(path);
  auto* n = std::get_if<std::shared_ptr<XMLNode>>(&v);
  return n ? *n : nullptr;
}

std::shared_ptr<XMLNodeList> XMLNode::GetNodeList(std::string_view path) const {
  XMLValue v = GetObject(path);
  auto* l = std::get_if<std::shared_ptr<XMLNodeList>>(&v);
  return l ? *l : nullptr;
}

std::string XMLNode::GetValue(std::string_view path) const {
  XMLValue v = GetObject(path);
  auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

bool XMLNode::HasValue(std::string_view path) const {
  XMLValue v = GetObject(path);
  return std::holds_alternative<std::string>(v);
}

namespace {

void AppendText(XMLNode& node, const std::string& text) {
  if (!text.empty()) node.AppendText("_text", text);
}

}  // namespace

std::shared_ptr<XMLNode> XMLParser::Parse(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);

  auto root = std::make_shared<XMLNode>();
  root->Set("_text", std::string());
  std::shared_ptr<XMLNode> current = root;
  XMLNodeList parents;

  std::string tag_name, attr_name, attr_value, text;
  bool in_pi = false, in_comment = false, in_cdata = false, in_tag = false;
  bool reading_name = false, reading_attr_name = false, reading_attr_value = false, quoted = false;

  const size_t n = content.size();
  auto at = [&](size_t i) -> char { return i < n ? content[i] : '~'; };

  auto store_attr = [&](XMLValue value) {
    current->Set("@" + attr_name, std::move(value));
    attr_name.clear();
    attr_value.clear();
  };
  // Closing an element goes back to its parent; with none open the closing
  // tag has nothing to close and is ignored.
  auto close_element = [&] {
    if (parents.Count() > 0) current = parents.Pop();
  };

  for (size_t i = 0; i < n; ++i) {
    const char c = content[i];
    const char next = at(i + 1);
    const char next2 = at(i + 2);
    const char prev = i > 0 ? content[i - 1] : '~';

    if (in_pi) {
      if (c == '?' && next == '>') {
        in_pi = false;
        ++i;
      }
      continue;
    }
    if (!quoted && c == '<' && next == '?') {
      in_pi = true;
      continue;
    }
    if (in_comment) {
      if (prev == '-' && c == '-' && next == '>') {
        in_comment = false;
        ++i;
      }
      continue;
    }
    if (!quoted && c == '<' && next == '!') {
      if (i + 9 < n && content.substr(i, 9) == "<![CDATA[") {
        in_cdata = true;
        i += 8;
      } else {
        in_comment = true;
      }
      continue;
    }
    if (in_cdata) {
      if (c == ']' && next == ']' && next2 == '>') {
        in_cdata = false;
        i += 2;
      } else {
        text += c;
      }
      continue;
    }
    if (in_tag && reading_name) {
      bool ended = false;
      if (c == ' ') {
        reading_name = false;
        ended = true;
      } else if (c == '>') {
        reading_name = false;
        in_tag = false;
        ended = true;
      }
      if (ended && !tag_name.empty()) {
        AppendText(*current, text);
        text.clear();
        if (tag_name.front() == '/') {
          tag_name.clear();
          close_element();
        } else {
          auto node = std::make_shared<XMLNode>();
          node->Set("_text", std::string());
          node->Set("_name", tag_name);
          XMLValue existing = current->Get(tag_name);
          if (std::holds_alternative<std::monostate>(existing)) {
            existing = std::make_shared<XMLNodeList>();
            current->Set(tag_name, existing);
          }
          // A name that collides with a text entry ("_text", "@x") is not attached.
          if (auto* list = std::get_if<std::shared_ptr<XMLNodeList>>(&existing)) (*list)->Push(node);
          parents.Push(current);
          current = node;
          tag_name.clear();
        }
      } else {
        tag_name += c;  // after "<", a space or ">" joins the name
      }
      continue;
    }
    if (in_tag) {
      if (!quoted && c == '/' && next == '>') {
        if (!attr_name.empty()) {
          if (attr_value.empty()) {
            store_attr(true);
          } else {
            store_attr(attr_value);
          }
        }
        in_tag = false;
        reading_attr_name = reading_attr_value = false;
        close_element();
        attr_name.clear();
        attr_value.clear();
        ++i;
        continue;
      }
      if (!quoted && c == '>') {
        if (!attr_name.empty()) store_attr(attr_value);
        in_tag = false;
        reading_attr_name = reading_attr_value = false;
        attr_name.clear();
        attr_value.clear();
        continue;
      }
      if (reading_attr_name) {
        if (c == ' ' || c == '=') {
          reading_attr_name = false;
          reading_attr_value = true;
        } else {
          attr_name += c;
        }
        continue;
      }
      if (reading_attr_value) {
        if (c == '"' || c == '\'') {
          if (quoted) {
            store_attr(attr_value);
            reading_attr_value = false;
            quoted = false;
          } else {
            quoted = true;
          }
        } else if (quoted) {
          attr_value += c;
        } else if (c == ' ') {
          store_attr(attr_value);
          reading_attr_value = false;
        }
        continue;
      }
      if (c != ' ') {
        reading_attr_name = true;
        attr_name.assign(1, c);
        attr_value.clear();
        quoted = false;
      }
      continue;
    }
    if (c == '<') {
      in_tag = true;
      reading_name = true;
      continue;
    }
    text += c;
  }
  return root;
}
