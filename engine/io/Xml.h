#pragma once
// Read-only XML (pugixml underneath). Names are literal: a child named
// "ss:Worksheet" is found by exactly that text, never by "Worksheet", since
// the workbooks we read are matched by prefix, not by namespace.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace Engine {

// A node of an XmlDocument; valid while its document lives. A default node
// (or one that was not found) is empty and answers every query with nothing.
class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return _node != nullptr; }

    std::string_view Name() const;
    // First child element with exactly this name.
    XmlNode Child(std::string_view name) const;
    // Child elements in document order, all or those with exactly this name.
    std::vector<XmlNode> Children() const;
    std::vector<XmlNode> Children(std::string_view name) const;
    // The next sibling element, with this name when given.
    XmlNode NextSibling() const;
    XmlNode NextSibling(std::string_view name) const;
    // Attribute value by exact name ("ss:Index"), entities decoded.
    std::optional<std::string> Attribute(std::string_view name) const;
    // All text and CDATA below this node, in document order, entities decoded
    // ("&#10;" is a line feed). Text that is only whitespace is not kept.
    std::string InnerText() const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* node) : _node(node) {}
    void* _node = nullptr;  // pugi::xml_node_struct*
};

inline constexpr std::size_t DefaultXmlCap = 64u * 1024u * 1024u;

class XmlDocument;

struct XmlParseResult {
    bool ok = false;
    std::string error;      // "<pugixml's description> at offset <n>"
    std::size_t offset = 0; // into the text as UTF-8
    std::unique_ptr<XmlDocument> document;
};

class XmlDocument {
public:
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // UTF-8, or UTF-16 when a byte-order mark says so; bad sequences become
    // U+FFFD. A DOCTYPE is skipped and never expanded. Larger than `cap` fails.
    static XmlParseResult Parse(std::span<const std::uint8_t> bytes, std::size_t cap = DefaultXmlCap);
    static XmlParseResult Parse(std::string_view text, std::size_t cap = DefaultXmlCap);

    // The document element (empty when there is none).
    XmlNode Root() const;

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> _doc;
};

}  // namespace Engine
