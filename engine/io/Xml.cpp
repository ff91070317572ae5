/*
 * Wraps a pugixml tree in small node handles behind a size-capped parse. Input bytes are decoded
 * to UTF-8, loaded into a fresh document and handed over only on success; Root then gives the
 * first node, and the lookups step from there. A node holds just a raw pointer into the tree, so
 * the XmlDocument must outlive it and the view that Name returns. A lookup that misses returns an
 * empty node, and each query tests for that first, which is why calls can be chained.
 */
#include "engine/io/Xml.h"

#include <pugixml.hpp>

#include "engine/core/Format.h"
#include "engine/io/Utf8.h"

namespace Engine {
namespace {

// The pointer must be one that internal_object() returned: the cast from void* checks nothing. The
// handle is rebuilt for each call and copies no tree data.
pugi::xml_node ToPugi(void* node) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node)); }

bool NameIs(const pugi::xml_node& n, std::string_view name) { return std::string_view(n.name()) == name; }

}  // namespace

std::string_view XmlNode::Name() const { return _node ? std::string_view(ToPugi(_node).name()) : std::string_view(); }

XmlNode XmlNode::Child(std::string_view name) const {
    if (!_node) return {};
    for (pugi::xml_node c = ToPugi(_node).first_child(); c; c = c.next_sibling()) {
        // Text nodes sit in the same sibling list and have an empty name, so without the type test
        // Child("") could return one.
        if (c.type() == pugi::node_element && NameIs(c, name)) return XmlNode(c.internal_object());
    }
    return {};
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> out;
    if (!_node) return out;
    for (pugi::xml_node c = ToPugi(_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) out.push_back(XmlNode(c.internal_object()));
    }
    return out;
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!_node) return out;
    for (pugi::xml_node c = ToPugi(_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && NameIs(c, name)) out.push_back(XmlNode(c.internal_object()));
    }
    return out;
}

XmlNode XmlNode::NextSibling() const {
    if (!_node) return {};
    for (pugi::xml_node c = ToPugi(_node).next_sibling(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) return XmlNode(c.internal_object());
    }
    return {};
}

XmlNode XmlNode::NextSibling(std::string_view name) const {
    if (!_node) return {};
    // The search starts after this node, so a node never finds itself, and the last match yields
    // an empty node that ends a caller's loop.
    for (pugi::xml_node c = ToPugi(_node).next_sibling(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && NameIs(c, name)) return XmlNode(c.internal_object());
    }
    return {};
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!_node) return std::nullopt;
    for (pugi::xml_attribute a = ToPugi(_node).first_attribute(); a; a = a.next_attribute()) {
        // The value is copied, so it may outlive the document. An attribute written as b="" gives
        // an empty string, while a missing one gives nullopt.
        if (std::string_view(a.name()) == name) return std::string(a.value());
    }
    return std::nullopt;
}

std::string XmlNode::InnerText() const {
    std::string out;
    if (!_node) return out;
    // Iterative walk: outside documents may nest deeper than the stack allows.
    const pugi::xml_node start = ToPugi(_node);
    // Pre-order walk with no stack: go down, else sideways, else climb until a sibling is found.
    // For <a>x<b>y</b>z</a> it appends x, enters b, appends y, climbs to b, steps to z, climbs to
    // a and stops with "xyz".
    pugi::xml_node cur = start.first_child();
    while (cur) {
        if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) out.append(cur.value());
        if (cur.type() == pugi::node_element && cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != start && !cur.next_sibling()) cur = cur.parent();
        // Back at the start the subtree is done; one more step would read text that follows the
        // start node.
        if (cur == start) break;
        cur = cur.next_sibling();
    }
    return out;
}

XmlDocument::XmlDocument() : _doc(std::make_unique<pugi::xml_document>()) {}
// Defaulted here rather than in the header, because unique_ptr can delete an xml_document only
// where its type is complete.
XmlDocument::~XmlDocument() = default;

XmlParseResult XmlDocument::Parse(std::string_view text, std::size_t cap) {
    XmlParseResult r;
    // The cap counts input bytes before decoding, and exactly `cap` bytes still pass. Decoded text
    // can be longer: one bad byte becomes the three bytes of U+FFFD.
    if (text.size() > cap) {
        r.error = Format("Document is larger than {0} bytes", cap);
        return r;
    }
    // One decoder for every outside text: byte-order marks, UTF-16, bad bytes.
    const std::string utf8 = Utf8::DecodeText(text);
    // The constructor is private, so make_unique cannot call it. Every early return below frees
    // this document and leaves r.document null.
    std::unique_ptr<XmlDocument> doc(new XmlDocument());
    // pugixml's defaults: CDATA, entities, line ends; whitespace-only text is
    // dropped; a DOCTYPE is skipped (parse_doctype is off).
    const pugi::xml_parse_result parsed =
        doc->_doc->load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        r.offset = static_cast<std::size_t>(parsed.offset);
        r.error = Format("{0} at offset {1}", parsed.description(), r.offset);
        return r;
    }
    if (!doc->_doc->document_element()) {
        r.error = "No root element at offset 0";
        return r;
    }
    r.ok = true;
    r.document = std::move(doc);
    return r;
}

XmlParseResult XmlDocument::Parse(std::span<const std::uint8_t> bytes, std::size_t cap) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), cap);
}

XmlNode XmlDocument::Root() const { return XmlNode(_doc->document_element().internal_object()); }

}  // namespace Engine
