/*
 * Wraps the child and attribute look-ups of Engine::XmlNode, with one attribute form that falls
 * back to a default and one that reports absence.
 */
#include "states/localization/XmlUtils.h"

namespace Framework::Localization {

std::vector<Engine::XmlNode> XmlUtils::GetChildNodes(const Engine::XmlNode& parentNode, std::string_view childType) {
    return parentNode.Children(childType);
}

std::string XmlUtils::GetAttribute(const Engine::XmlNode& node, std::string_view attributeName,
                                   std::string_view defaultValue) {
    std::optional<std::string> v = node.Attribute(attributeName);
    return v ? std::move(*v) : std::string(defaultValue);
}

// value keeps its old content when the attribute is missing; an attribute that is present but
// empty returns true.
bool XmlUtils::GetAttribute(const Engine::XmlNode& node, std::string_view attributeName, std::string& value) {
    std::optional<std::string> v = node.Attribute(attributeName);
    if (!v) return false;
    value = std::move(*v);
    return true;
}

}  // namespace Framework::Localization
