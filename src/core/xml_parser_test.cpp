#include "core/xml_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The document's root; a missing root fails the test but leaves an empty node to read.
std::shared_ptr<XMLNode> ParseXml(std::string_view text) {
  auto root = XMLParser().Parse(text);
  if (root) return root;
  ADD_FAILURE() << "no root for " << text;
  return std::make_shared<XMLNode>();
}

TEST(XmlParserTest, ElementWithAttributesAndText) {
  for (std::string doc : {"<a x='1' y='2'>hi</a>", "<a x=\"1' y='2\">hi</a>"}) {
    auto root = ParseXml(doc);
    auto list = root->GetNodeList("a");
    ASSERT_NE(list, nullptr) << doc;
    ASSERT_EQ(list->Count(), 1) << doc;
    auto a = root->GetNode("a>0");
    ASSERT_NE(a, nullptr) << doc;
    EXPECT_EQ(a->GetValue("_name"), "a");
    EXPECT_EQ(a->GetValue("@x"), "1") << doc;
    EXPECT_EQ(a->GetValue("@y"), "2") << doc;
    EXPECT_EQ(a->GetValue("_text"), "hi");
    EXPECT_EQ(root->GetValue("_text"), "");
    EXPECT_FALSE(root->Has("_name"));
  }
}

TEST(XmlParserTest, TextKeepsWhiteSpaceAndNesting) {
  auto root = ParseXml("<a>\n  <b>t</b>\n</a>");
  EXPECT_EQ(root->GetValue("a>0>_text"), "\n  \n");
  EXPECT_EQ(root->GetValue("a>0>b>0>_text"), "t");
  auto doc = ParseXml("<?xml version='1.0'?>\n<servers tag='s'><serverlist open='1' addr='a:1'/>"
                      "<serverlist open='0' addr='b:2'/></servers>");
  EXPECT_EQ(doc->GetValue("_text"), "\n");
  EXPECT_EQ(doc->GetValue("servers>0>@tag"), "s");
  auto servers = doc->GetNodeList("servers>0>serverlist");
  ASSERT_NE(servers, nullptr);
  ASSERT_EQ(servers->Count(), 2);
  ASSERT_NE((*servers)[1], nullptr);
  EXPECT_EQ((*servers)[1]->GetValue("@addr"), "b:2");
  // Pop walks the list backwards and empties it.
  for (const char* addr : {"b:2", "a:1"}) {
    auto last = servers->Pop();
    ASSERT_NE(last, nullptr) << addr;
    EXPECT_EQ(last->GetValue("@addr"), addr);
  }
  EXPECT_EQ(servers->Pop(), nullptr);
  EXPECT_EQ(servers->Count(), 0);
}

TEST(XmlParserTest, AttributeForms) {
  struct Case {
    const char* name;
    const char* doc;
    const char* path;
    std::optional<std::string> text;  // nullopt: not a text
    bool is_true;
  } cases[] = {
      {"bare attribute of a self-closing tag", "<a><b z /></a>", "a>0>b>0>@z", std::nullopt, true},
      {"empty quoted value", "<a><b z=''/></a>", "a>0>b>0>@z", "", false},
      {"unquoted value is not collected", "<a x=1 y='2'></a>", "a>0>@x", "", false},
      {"quoted after unquoted", "<a x=1 y='2'></a>", "a>0>@y", "2", false},
      {"spaces around equals", "<a x = '1'></a>", "a>0>@x", "", false},
      {"quote starts a name", "<a x = '1'></a>", "a>0>@'1'", "", false},
      {"entities are kept", "<a t='&lt;'></a>", "a>0>@t", "&lt;", false},
  };
  for (const auto& c : cases) {
    auto root = ParseXml(c.doc);
    XMLValue v = root->GetObject(c.path);
    if (c.is_true) {
      ASSERT_TRUE(std::holds_alternative<bool>(v)) << c.name;
      EXPECT_TRUE(std::get<bool>(v)) << c.name;
      EXPECT_EQ(root->GetValue(c.path), "") << c.name;
      EXPECT_FALSE(root->HasValue(c.path)) << c.name;
    } else {
      ASSERT_TRUE(root->HasValue(c.path)) << c.name;
      EXPECT_EQ(root->GetValue(c.path), *c.text) << c.name;
    }
  }
}

TEST(XmlParserTest, InstructionsCommentsAndCharacterData) {
  EXPECT_NE(ParseXml("<?xml version='1.0'?><r></r>")->GetNode("r>0"), nullptr);
  auto commented = ParseXml("<!-- c --><r></r><!--><x/>-->");
  EXPECT_NE(commented->GetNode("r>0"), nullptr);
  EXPECT_NE(commented->GetNodeList("r"), nullptr);
  // "<!-->" is already a whole comment, so what follows it is read.
  EXPECT_NE(commented->GetNodeList("x/"), nullptr);
  EXPECT_EQ(ParseXml("<r><![CDATA[<b>&amp;]]></r>")->GetValue("r>0>_text"), "<b>&amp;");
}

TEST(XmlParserTest, SlashBeforeCloseOpensAnElement) {
  auto root = ParseXml("<r><a/><b/></r>");
  auto a = root->GetNode("r>0>a/>0");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->GetNode("b/>0"), nullptr);
}

TEST(XmlParserTest, ByteOrderMarkIsSkipped) {
  auto root = ParseXml("\xEF\xBB\xBF<r a='1'>x</r>");
  EXPECT_EQ(root->GetValue("_text"), "");
  EXPECT_EQ(root->GetValue("r>0>@a"), "1");
}

TEST(XmlParserTest, MalformedDocumentsNeverFail) {
  struct Case {
    const char* name;
    const char* doc;
    const char* path;
    const char* expected;
  } cases[] = {
      {"unmatched closing tag, then an element", "</x><a>t</a>", "a>0>_text", "t"},
      {"extra closing tags inside", "<a></a></a></b><c v='2'/>", "c>0>@v", "2"},
      {"element named _text", "<r><_text>t</_text><n>1</n></r>", "r>0>n>0>_text", "1"},
      {"element named like an attribute", "<r v='1'><@v>x</@v></r>", "r>0>@v", "1"},
      {"unterminated tag", "<a x='1", "_text", ""},
      {"unterminated comment", "<a>t<!-- never", "a>0>_text", ""},
      {"stray text", "text only", "_text", ""},
  };
  for (const auto& c : cases) {
    auto root = ParseXml(c.doc);
    ASSERT_NE(root, nullptr) << c.name;
    EXPECT_EQ(root->GetValue(c.path), c.expected) << c.name;
  }
}

TEST(XmlParserTest, DeeplyNestedDocumentsAreReadAndFreed) {
  constexpr int kDepth = 100000;
  std::string doc;
  for (int i = 0; i < kDepth; ++i) doc += "<a>";
  doc += "x";
  auto root = ParseXml(doc);
  std::string path = "a>0";
  for (int i = 1; i < 3; ++i) path += ">a>0";
  EXPECT_NE(root->GetNode(path), nullptr);
  // A node held elsewhere stays whole when the document goes.
  auto inner = root->GetNode(path);
  ASSERT_NE(inner, nullptr);
  root.reset();
  EXPECT_NE(inner->GetNode("a>0>a>0"), nullptr);
  inner.reset();
}

TEST(XmlParserTest, PathLookupEdges) {
  auto root = ParseXml("<a k='v'><b>1</b></a>");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(root->GetObject("missing")));
  EXPECT_EQ(root->GetNode("a>5"), nullptr);
  EXPECT_EQ(root->GetNode("a>x"), nullptr);
  EXPECT_EQ(root->GetNode("a>-1"), nullptr);
  // A text ends the walk even with steps left.
  EXPECT_EQ(root->GetValue("a>0>@k>more"), "v");
  EXPECT_EQ(root->GetNode("a"), nullptr);      // a list, not a node
  EXPECT_EQ(root->GetNodeList("a>0"), nullptr);  // a node, not a list
}

}  // namespace
