#pragma once
// The XML look-ups the workbook reader makes; names match literally.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Xml.h"

namespace Framework::Localization {

class XmlUtils {
public:
    // Direct child elements named exactly childType, in document order.
    static std::vector<Engine::XmlNode> GetChildNodes(const Engine::XmlNode& parentNode, std::string_view childType);
    static std::string GetAttribute(const Engine::XmlNode& node, std::string_view attributeName,
                                    std::string_view defaultValue);
    static bool GetAttribute(const Engine::XmlNode& node, std::string_view attributeName, std::string& value);
};

}  // namespace Framework::Localization
