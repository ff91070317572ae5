// The XML reader on hostile bytes: parse, then walk every element the way the
// workbook reader does, reading names, attributes and text.
#include <vector>

#include "engine/io/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto r = Engine::XmlDocument::Parse(std::span<const std::uint8_t>(data, size));
    if (!r.ok) return 0;
    std::vector<Engine::XmlNode> stack{r.document->Root()};
    std::size_t visited = 0;
    while (!stack.empty() && visited < 100000) {
        const Engine::XmlNode node = stack.back();
        stack.pop_back();
        ++visited;
        (void)node.Name();
        (void)node.Attribute("ss:Index");
        if (visited < 1000) (void)node.InnerText();
        (void)node.Child("Cell");
        for (const auto& child : node.Children()) stack.push_back(child);
    }
    return 0;
}
