#include "framework/utils/SerializableCollections.h"

#include <nlohmann/detail/input/json_sax.hpp>

#include "engine/core/Format.h"

namespace Framework::Utils::Detail {
namespace {

using Engine::Json::Value;

// nlohmann's binary reader recurses once per nesting level; stopping the
// events at a fixed depth keeps hostile bytes from exhausting the stack.
constexpr std::size_t MaxBinaryDepth = 200;

class DepthLimitedDom {
public:
    explicit DepthLimitedDom(Value& root) : _dom(root, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(Value::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(Value::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(Value::number_float_t v, const Value::string_t& s) { return _dom.number_float(v, s); }
    bool string(Value::string_t& v) { return _dom.string(v); }
    bool binary(Value::binary_t& v) { return _dom.binary(v); }
    bool start_object(std::size_t n) { return Enter() && _dom.start_object(n); }
    bool key(Value::string_t& k) { return _dom.key(k); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && _dom.start_array(n); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        _error = ex.what();
        return _dom.parse_error(position, token, ex);
    }
    bool is_errored() const { return _dom.is_errored() || _tooDeep; }
    bool TooDeep() const { return _tooDeep; }
    const std::string& Error() const { return _error; }

private:
    bool Enter() {
        if (++_depth > MaxBinaryDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Value> _dom;
    std::size_t _depth = 0;
    bool _tooDeep = false;
    std::string _error;
};

}  // namespace

Engine::Bytes ToBinaryValues(const Value& array) { return Value::to_cbor(array); }

bool FromBinaryValues(const Engine::Bytes& bytes, Value& array, std::string& error) {
    array = Value::array();
    if (bytes.empty()) return true;
    Value root;
    DepthLimitedDom sax(root);
    bool ok = false;
    try {
        ok = Value::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::json::input_format_t::cbor, true);
    } catch (const std::exception& e) {
        error = Engine::Format("The binary values cannot be read: {0}", e.what());
        return false;
    }
    if (!ok || sax.is_errored()) {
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
