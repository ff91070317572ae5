/*
 * Exercises the XML reader through its public calls: literal name lookup, text gathering, UTF-16
 * input, error offsets, the size cap and very deep nesting. Each test parses text built in memory,
 * so none needs a file. Nodes are used only while the parse result that owns their document is in
 * scope.
 */
#include "engine/io/Xml.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Holds one case for each rule checked below: a DOCTYPE with an entity that must not be expanded,
// the same element name with and without a prefix, character references, CDATA, nested markup and
// a whitespace-only cell.
constexpr std::string_view Workbook = R"(<?xml version="1.0"?>
<!DOCTYPE x [ <!ENTITY boom "kaboom"> ]>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
  <ss:Worksheet ss:Name="Texts">
    <Table>
      <Row>
        <Cell><Data ss:Type="String">key</Data></Cell>
        <Cell ss:Index="3"><Data>Line one&#10;line &amp; two</Data></Cell>
      </Row>
      <Row>
        <Cell><ss:Data><B>Bold</B> and <![CDATA[<raw>]]> &boom;</ss:Data></Cell>
        <Cell>   </Cell>
      </Row>
    </Table>
  </ss:Worksheet>
  <Worksheet/>
</Workbook>)";

TEST(Xml, ReadsAWorkbookByLiteralNames) {
    auto r = XmlDocument::Parse(Workbook);
    ASSERT_TRUE(r.ok) << r.error;
    const XmlNode root = r.document->Root();
    EXPECT_EQ(root.Name(), "Workbook");

    // Prefixes are part of the name: no namespace matching.
    const XmlNode sheet = root.Child("ss:Worksheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet.Attribute("ss:Name"), "Texts");
    EXPECT_EQ(sheet.Attribute("Name"), std::nullopt);
    EXPECT_EQ(root.Children("Worksheet").size(), 1u);
    // The line breaks between the two sheets are not counted, since only elements are listed.
    EXPECT_EQ(root.Children().size(), 2u);

    const auto rows = sheet.Child("Table").Children("Row");
    ASSERT_EQ(rows.size(), 2u);
    const auto cells = rows[0].Children("Cell");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].InnerText(), "key");
    EXPECT_EQ(cells[1].Attribute("ss:Index"), "3");
    EXPECT_EQ(cells[1].InnerText(), "Line one\nline & two");
    EXPECT_EQ(rows[0].NextSibling("Row").Children("Cell").size(), 2u);

    // Text of every descendant, CDATA kept, an undeclared entity left as written.
    const auto second = rows[1].Children("Cell");
    // The pieces come from the nested B element, plain text and CDATA, joined in document order.
    // The spaces around "and" survive because that text is not whitespace only.
    EXPECT_EQ(second[0].InnerText(), "Bold and <raw> &boom;");
    EXPECT_EQ(second[1].InnerText(), "");  // whitespace only

    // Missing nodes answer with nothing rather than failing.
    const XmlNode none = root.Child("Nope").Child("Deeper");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.InnerText(), "");
    EXPECT_TRUE(none.Children().empty());
    EXPECT_EQ(none.Attribute("x"), std::nullopt);
}

TEST(Xml, Utf16ByByteOrderMark) {
    const std::u16string text = u"<a b=\"\u00e9\">\u20ac</a>";
    std::string le("\xFF\xFE", 2);
    std::string be("\xFE\xFF", 2);
    // Each unit is written low byte first for LE and high byte first for BE: U+20AC becomes AC 20
    // and 20 AC. Both must decode to the same UTF-8 bytes, E2 82 AC.
    for (char16_t c : text) {
        le.push_back(static_cast<char>(c & 0xFF));
        le.push_back(static_cast<char>(c >> 8));
        be.push_back(static_cast<char>(c >> 8));
        be.push_back(static_cast<char>(c & 0xFF));
    }
    for (const auto& bytes : {le, be}) {
        auto r = XmlDocument::Parse(bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.document->Root().Attribute("b"), "\xC3\xA9");
        EXPECT_EQ(r.document->Root().InnerText(), "\xE2\x82\xAC");
    }
}

TEST(Xml, ErrorsCarryTheirOffset) {
    struct Case {
        std::string_view text;
        std::size_t offset;
    };
    // In the first case offset 8 is the "a" of "</a>", where the name fails to match the open "b".
    // Text with no element at all is reported at its end, 9.
    const Case cases[] = {
        {"<a><b></a>", 8},
        {"<a>", 2},
        {"", 0},
        {"just text", 9},
    };
    for (const auto& c : cases) {
        auto r = XmlDocument::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.offset, c.offset) << c.text << ": " << r.error;
        EXPECT_TRUE(r.error.ends_with("at offset " + std::to_string(c.offset))) << r.error;
        EXPECT_EQ(r.document, nullptr);
    }
    // The text is 7 bytes, one over the cap, so it fails although it is well formed.
    auto big = XmlDocument::Parse(std::string_view("<a></a>"), 6);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error, "Document is larger than 6 bytes");
}

TEST(Xml, DeepNestingDoesNotExhaustTheStack) {
    std::string deep;
    // Gives about 1.4 million bytes, far below the default cap, but 200000 levels: a recursive
    // walk would need a stack frame for each one.
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    deep += "x";
    for (int i = 0; i < 200000; ++i) deep += "</a>";
    auto r = XmlDocument::Parse(deep);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.document->Root().InnerText(), "x");
}

}  // namespace
}  // namespace Engine
