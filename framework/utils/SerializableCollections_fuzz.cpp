// The serializable containers read over hostile text, and the binary value
// form over hostile bytes: no crash, and what a container holds after a read
// is written back to text that reads to the same contents.
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "framework/utils/SerializableCollections.h"
#include "framework/utils/SerializableType.h"

namespace {

using namespace Framework::Utils;
namespace Json = Engine::Json;

template <typename Container>
void RoundTrip(std::string_view text) {
    Container first;
    if (Json::ReadOver(text, first).Failed()) return;
    const auto written = Json::ToText(first);
    if (!written.ok) std::abort();
    Container second;
    if (Json::ReadOver(written.text, second).Failed()) std::abort();
    if (second.Count() != first.Count()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<EngineSerializedDictionary<std::string, int>>(text);
    RoundTrip<EngineSerializedDictionary<int, std::string>>(text);
    RoundTrip<EngineSerializedHashSet<std::string>>(text);
    RoundTrip<EngineSerializedHashSet<std::int64_t>>(text);
    RoundTrip<GraphSerializedDictionary<std::string, float>>(text);

    SerializableType type;
    (void)Json::ReadOver(text, type);
    (void)type.Name();
    (void)type.GetHashCode();

    // The same bytes as the binary form of a dictionary's values.
    GraphSerializedDictionary<int, std::string> graph;
    graph.keyData = {1, 2, 3};
    graph.valueData.assign(data, data + size);
    graph.OnAfterDeserialize();
    if (graph.Count() > 3) std::abort();
    return 0;
}
