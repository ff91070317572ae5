#pragma once
// Builds a JSON value from nlohmann's SAX events (text or binary forms) for
// every reader of outside bytes:
//
//  - nesting deeper than `maxDepth` arrays and objects stops the parse at the
//    opening bracket, so no deep value is ever built: copying, dumping and
//    comparing a value recurse once per level, and hostile text could run
//    them out of stack;
//  - an object's members are gathered first and placed once at its end, so an
//    insertion-ordered object costs n log n in its keys rather than a linear
//    lookup per key, and no member is copied while the object grows.
//
// A key given twice keeps its first place and its last value, as nlohmann's
// own reader does:  {"a":1,"b":2,"a":3}  ->  {"a":3,"b":2}
//
//   JsonDom<Value> dom(root, MaxParseDepth);
//   const bool ok = Value::sax_parse(text.begin(), text.end(), &dom);
//   if (!ok) -> dom.TooDeep(), or dom.Error() / dom.ErrorByte() / dom.IsSyntaxError()
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Json {

template <class J>
class JsonDom {
public:
    using String = typename J::string_t;
    using Member = std::pair<String, J>;

    JsonDom(J& root, std::size_t maxDepth) : _root(root), _maxDepth(maxDepth) {}

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool v) { return Put(J(v)); }
    bool number_integer(typename J::number_integer_t v) { return Put(J(v)); }
    bool number_unsigned(typename J::number_unsigned_t v) { return Put(J(v)); }
    bool number_float(typename J::number_float_t v, const String& /*text*/) { return Put(J(v)); }
    bool string(String& v) { return Put(J(std::move(v))); }
    bool binary(typename J::binary_t& v) { return Put(J(std::move(v))); }

    bool start_object(std::size_t /*count: outside data, never trusted*/) { return Open(true); }
    bool key(String& k) {
        _stack.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame frame = std::move(_stack.back());
        _stack.pop_back();
        J object = J::object();
        Place(object.template get_ref<typename J::object_t&>(), frame.members);
        return Put(std::move(object));
    }
    bool start_array(std::size_t /*count*/) { return Open(false); }
    bool end_array() {
        J array = std::move(_stack.back().array);
        _stack.pop_back();
        return Put(std::move(array));
    }

    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& ex) {
        _error = ex.what();
        if constexpr (std::is_same_v<Exception, nlohmann::detail::parse_error>) {
            _syntax = true;
            _byte = ex.byte;
        }
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    // nlohmann's text of the failure, with its own id and position prefix.
    const std::string& Error() const { return _error; }
    // A syntax error (rather than, say, a number out of range), at ErrorByte (1-based).
    bool IsSyntaxError() const { return _syntax; }
    std::size_t ErrorByte() const { return _byte; }

private:
    struct Frame {
        bool isObject = false;
        J array;
        std::vector<Member> members;
        String key;
    };

    bool Open(bool isObject) {
        if (_stack.size() >= _maxDepth) {
            _tooDeep = true;
            return false;
        }
        Frame& frame = _stack.emplace_back();
        frame.isObject = isObject;
        if (!isObject) frame.array = J::array();
        return true;
    }

    bool Put(J&& v) {
        if (_stack.empty()) {
            _root = std::move(v);
            return true;
        }
        Frame& top = _stack.back();
        if (top.isObject) top.members.emplace_back(std::move(top.key), std::move(v));
        else top.array.push_back(std::move(v));
        return true;
    }

    template <class Object>
    static void Place(Object& object, std::vector<Member>& members) {
        if constexpr (requires { object.emplace_back(std::move(members.back().first), std::move(members.back().second)); }) {
            // Insertion-ordered storage: drop repeated keys first, then append.
            std::vector<bool> dropped = RepeatedKeys(members);
            object.reserve(members.size());
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (!dropped.empty() && dropped[i]) continue;
                object.emplace_back(std::move(members[i].first), std::move(members[i].second));
            }
        } else {
            for (Member& m : members) object.insert_or_assign(std::move(m.first), std::move(m.second));
        }
    }

    // Marks every later occurrence of a key, after moving the last value of
    // that key into its first occurrence; empty when no key repeats.
    static std::vector<bool> RepeatedKeys(std::vector<Member>& members) {
        std::vector<bool> dropped;
        const std::size_t n = members.size();
        if (n < 2) return dropped;
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
        for (std::size_t i = 0; i < n;) {
            std::size_t end = i + 1;
            while (end < n && members[order[end]].first == members[order[i]].first) ++end;
            if (end - i > 1) {
                if (dropped.empty()) dropped.assign(n, false);
                members[order[i]].second = std::move(members[order[end - 1]].second);
                for (std::size_t k = i + 1; k < end; ++k) dropped[order[k]] = true;
            }
            i = end;
        }
        return dropped;
    }

    J& _root;
    std::size_t _maxDepth;
    std::vector<Frame> _stack;
    bool _tooDeep = false;
    bool _syntax = false;
    std::size_t _byte = 0;
    std::string _error;
};

}  // namespace Engine::Json
