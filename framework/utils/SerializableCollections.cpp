/*
 * Turns a JSON array into CBOR bytes and back, reporting unreadable input through a false return
 * and a reason.
 */
#include "framework/utils/SerializableCollections.h"

#include "engine/core/Format.h"
#include "engine/io/JsonDom.h"

namespace Framework::Utils::Detail {
namespace {

using Engine::Json::Value;

// nlohmann's binary reader recurses once per nesting level; stopping the
// events at a fixed depth keeps hostile bytes from exhausting the stack.
constexpr std::size_t MaxBinaryDepth = 200;

}  // namespace

Engine::Bytes ToBinaryValues(const Value& array) { return Value::to_cbor(array); }

bool FromBinaryValues(const Engine::Bytes& bytes, Value& array, std::string& error) {
    // Emptied before anything can fail, so a false return leaves an empty array and not the
    // caller's old contents.
    array = Value::array();
    if (bytes.empty()) return true;
    Value root;
    // Events build a separate root, which keeps a half-read value out of the caller's array.
    Engine::Json::JsonDom<Value> sax(root, MaxBinaryDepth);
    bool ok = false;
    try {
        // The final true makes parsing strict: bytes left over after the first complete value are
        // an error.
        ok = Value::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::json::input_format_t::cbor, true);
    } catch (const std::exception& e) {
        error = Engine::Format("The binary values cannot be read: {0}", e.what());
        return false;
    }
    if (!ok) {
        if (sax.TooDeep()) error = Engine::Format("The binary values nest deeper than {0} levels", MaxBinaryDepth);
        else error = "The binary values cannot be read: " + (sax.Error().empty() ? std::string("not CBOR") : sax.Error());
        return false;
    }
    if (!root.is_array()) {
        error = "The binary values are not a list";
        return false;
    }
    array = std::move(root);
    return true;
}

}  // namespace Framework::Utils::Detail
