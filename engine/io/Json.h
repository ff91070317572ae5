#pragma once
// Records as JSON. A record lists its fields once, in declaration order:
//
//   struct SkinData {
//       int skinId = 0;
//       int numWatchedAds = 0;
//       SA_JSON_FIELDS(SkinData, skinId, numWatchedAds)
//   };
//
// and then Json::ToText(record) gives {"skinId":0,"numWatchedAds":0}, and
// Json::ReadOver(text, record) fills it back. Keys are the field names as
// written; a key of another name is given by writing the list by hand:
//
//   SA_JSON_RECORD(SkinData)
//   template <class Self, class V> static void JsonFields(Self& self, V& v) {
//       v("skin_id", self.skinId);
//   }
//
// The macros leave the class in `public:`; put them last or follow them with
// an access specifier.
//
// Field kinds: bool, signed and unsigned integers up to 64 bits, float,
// std::string, enums (as their integer), records, std::vector, std::optional
// (none is null), polymorphic pointers (std::unique_ptr / std::shared_ptr to a
// registered type, written with "$type" first), and Vector2/3/4, Quaternion,
// Rect, Color, Color32. Maps are not a kind: records mirror them into lists in
// OnBeforeSerialize and rebuild them in OnAfterDeserialize.
//
// Reading never throws past the caller and never half-applies a broken text:
// a syntax error, a top level that is not an object or a text over the cap
// fails with nothing applied. A value of the wrong kind keeps the field's
// value and reports its path ("bodyParts[3]"); unknown keys are ignored.
#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Errors.h"
#include "engine/core/Geometry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"

namespace Engine::Json {

// Numbers are kept as float, the engine's number type, so that a float field
// is written in the shortest text that reads back the same (0.1f -> 0.1).
using Value = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                   std::uint64_t, float>;

inline constexpr std::size_t DefaultCap = 64u * 1024u * 1024u;
// Records nest no deeper than this, so a self-referring record type cannot be
// driven into a stack overflow by hostile text.
inline constexpr int MaxDepth = 200;
// Every parse stops at this many nested arrays and objects, before any deeper
// value is built: copying, dumping and comparing recurse once per level. Well
// above MaxDepth, since a record list costs two levels per record.
inline constexpr std::size_t MaxParseDepth = 512;

enum class Style : std::uint8_t {
    Compact,   // {"a":1,"b":[1,2]}
    Indented,  // four spaces per level
};

template <typename J>
struct BasicParseResult {
    bool ok = false;
    J value;
    std::string error;
    std::size_t offset = 0;  // byte offset of the syntax error
};
using ParseResult = BasicParseResult<Value>;

// Invalid UTF-8 in the text is replaced with U+FFFD first, so a damaged name
// does not cost the rest of a file. Text nested deeper than MaxParseDepth, or
// larger than `cap`, fails like a syntax error. Linear in the number of keys
// of an object (n log n), which keep their order.
ParseResult Parse(std::string_view text, std::size_t cap = DefaultCap);
// The same parse, with the same limits, into nlohmann's plain json (double
// numbers, keys sorted), for the formats that read doubles (curves, atlases).
BasicParseResult<nlohmann::json> ParseWide(std::string_view text, std::size_t cap = DefaultCap);
// Raw UTF-8 out; only quote, backslash and control characters are escaped;
// invalid UTF-8 in a string becomes U+FFFD; non-finite floats become null.
std::string Dump(const Value& value, Style style = Style::Compact);
// The start of the compact text, at most `limit` bytes and "..." when cut,
// built without writing the rest: for a log line about a bad value.
std::string DumpPrefix(const Value& value, std::size_t limit = 80);

struct WriteResult {
    bool ok = false;
    std::string text;
    std::string error;  // the failure's full description
};

enum class ReadOutcome : std::uint8_t { Ok, OkWithMismatches, Failed };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Ok;
    std::vector<std::string> mismatches;  // "path: what was wrong"
    std::string error;                    // on Failed
    std::size_t offset = 0;               // on a syntax error

    bool Failed() const { return outcome == ReadOutcome::Failed; }
    bool Ok() const { return outcome == ReadOutcome::Ok; }
    // One line: the error, or the mismatches joined with "; ".
    std::string Describe() const;
};

// Optional per-enum check of read values:
//   template <> struct Engine::Json::EnumTraits<FoodType> {
//       static bool IsValid(std::int64_t v) { return v == 0 || v == 1 || ...; }
//   };
template <typename E>
struct EnumTraits {};

// Field lists for types that cannot carry a JsonFields member.
template <typename T>
struct Fields {};

// A field kind of another module with a JSON form of its own (curves,
// gradients): specialise with
//   static void Write(const T& value, Value& out);
//   static bool Read(const Value& in, T& value, std::string& error);  // false: value kept
template <typename T>
struct ValueTraits {};

namespace Detail {

template <typename T>
concept HasTraitFields = requires { Fields<T>::Names; };

template <typename T>
concept IsRecord = requires { typename T::SaJsonRecord; } || HasTraitFields<T>;

template <typename T>
concept HasValueTraits = requires(const T& c, T& t, const Value& in, Value& out, std::string& e) {
    ValueTraits<T>::Write(c, out);
    { ValueTraits<T>::Read(in, t, e) } -> std::same_as<bool>;
};

template <typename T>
concept HasBeforeSerialize = requires(T& t) { t.OnBeforeSerialize(); };
template <typename T>
concept HasAfterDeserialize = requires(T& t) { t.OnAfterDeserialize(); };
template <typename E>
concept HasEnumCheck = requires(std::int64_t v) {
    { EnumTraits<E>::IsValid(v) } -> std::convertible_to<bool>;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct PointerOf {
    static constexpr bool value = false;
};
template <typename T>
struct PointerOf<std::unique_ptr<T>> {
    static constexpr bool value = true;
    using Element = T;
};
template <typename T>
struct PointerOf<std::shared_ptr<T>> {
    static constexpr bool value = true;
    using Element = T;
};

template <typename T>
constexpr bool IsPlainInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

template <typename>
constexpr bool AlwaysFalse = false;

// --- writing ---------------------------------------------------------------

template <typename T>
void WriteValue(T& field, Value& out);

struct WriteVisitor {
    Value* out;
    template <typename F>
    void operator()(const char* key, F& field) {
        Value v;
        WriteValue(field, v);
        (*out)[key] = std::move(v);
    }
};

template <typename R>
void VisitRecord(R& record, auto& visitor) {
    using Plain = std::remove_const_t<R>;
    if constexpr (HasTraitFields<Plain>) {
        Fields<Plain>::Visit(record, visitor);
    } else {
        Plain::JsonFields(record, visitor);
    }
}

template <typename R>
void WriteRecordFields(R& record, Value& out) {
    using Plain = std::remove_const_t<R>;
    if constexpr (HasBeforeSerialize<Plain>) {
        if constexpr (std::is_const_v<R>) {
            static_assert(requires(const Plain& p) { p.OnBeforeSerialize(); },
                          "a record with OnBeforeSerialize must be written through a non-const reference");
        }
        record.OnBeforeSerialize();
    }
    if (!out.is_object()) out = Value::object();
    WriteVisitor visitor{&out};
    VisitRecord(record, visitor);
}

// --- polymorphic values ----------------------------------------------------

class Reader;
enum class Applied : std::uint8_t { Yes, No };

struct PolymorphicEntry {
    const TypeInfo* type = nullptr;
    std::unique_ptr<Typed> (*create)() = nullptr;
    void (*write)(Typed& object, Value& out) = nullptr;
    void (*read)(const Value& in, Typed& object, Reader& reader) = nullptr;
};

void RegisterPolymorphic(const PolymorphicEntry& entry);
const PolymorphicEntry* FindPolymorphic(const TypeInfo& type);

template <typename T>
void WritePolymorphic(Typed& object, Value& out);
template <typename T>
void ReadPolymorphic(const Value& in, Typed& object, Reader& reader);

template <typename T>
struct PolymorphicRegistrar {
    PolymorphicRegistrar() {
        static_assert(std::is_base_of_v<Typed, T>, "polymorphic records need SA_TYPE");
        static_assert(std::is_default_constructible_v<T>, "polymorphic records need a default constructor");
        RegisterPolymorphic({&T::StaticType(), []() -> std::unique_ptr<Typed> { return std::make_unique<T>(); },
                             &WritePolymorphic<T>, &ReadPolymorphic<T>});
    }
};

template <typename P>
const Typed* AsTyped(const P* p) {
    if constexpr (std::is_base_of_v<Typed, P>) return p;
    else return dynamic_cast<const Typed*>(p);
}

template <typename P>
void WritePointer(P& pointer, Value& out) {
    if (!pointer) {
        out = nullptr;
        return;
    }
    const Typed* typed = AsTyped(pointer.get());
    if (typed == nullptr) throw InvalidOperationError("JSON: a polymorphic value is not a registered type");
    const PolymorphicEntry* entry = FindPolymorphic(typed->GetType());
    if (entry == nullptr) {
        throw InvalidOperationError("JSON: type " + typed->GetType().FullName() + " is not registered for JSON");
    }
    entry->write(const_cast<Typed&>(*typed), out);
}

template <typename T>
void WriteValue(T& field, Value& out) {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        out = field;
    } else if constexpr (IsPlainInteger<U> && std::is_signed_v<U>) {
        out = static_cast<std::int64_t>(field);
    } else if constexpr (IsPlainInteger<U>) {
        out = static_cast<std::uint64_t>(field);
    } else if constexpr (std::is_same_v<U, float>) {
        out = field;
    } else if constexpr (std::is_same_v<U, double> || std::is_same_v<U, long double>) {
        static_assert(AlwaysFalse<U>, "JSON numbers are single precision: use float");
    } else if constexpr (std::is_same_v<U, std::string>) {
        out = field;
    } else if constexpr (std::is_enum_v<U>) {
        using I = std::underlying_type_t<U>;
        if constexpr (std::is_signed_v<I>) out = static_cast<std::int64_t>(field);
        else out = static_cast<std::uint64_t>(field);
    } else if constexpr (IsVector<U>::value) {
        out = Value::array();
        for (auto&& element : field) {
            Value v;
            if constexpr (std::is_same_v<typename U::value_type, bool>) {
                bool b = element;
                WriteValue(b, v);
            } else {
                WriteValue(element, v);
            }
            out.push_back(std::move(v));
        }
    } else if constexpr (IsOptional<U>::value) {
        if (field.has_value()) WriteValue(*field, out);
        else out = nullptr;
    } else if constexpr (PointerOf<U>::value) {
        WritePointer(field, out);
    } else if constexpr (HasValueTraits<U>) {
        ValueTraits<U>::Write(field, out);
    } else if constexpr (IsRecord<U>) {
        if constexpr (!HasTraitFields<U>) {
            static_assert(std::is_same_v<typename U::SaJsonRecord, U>,
                          "a record derived from another record needs its own field list");
        }
        WriteRecordFields(field, out);
    } else {
        static_assert(AlwaysFalse<U>, "not a JSON field kind: add SA_JSON_FIELDS to the type");
    }
}

template <typename T>
void WritePolymorphic(Typed& object, Value& out) {
    out = Value::object();
    out["$type"] = T::StaticType().FullName();
    WriteRecordFields(dynamic_cast<T&>(object), out);
}

// --- reading ---------------------------------------------------------------

class Reader {
public:
    std::vector<std::string> mismatches;

    void Mismatch(std::string_view what);
    void PushKey(std::string_view key);
    void PushIndex(std::size_t index);
    void Pop();
    // False (with a mismatch) when records nest deeper than MaxDepth.
    bool Enter();
    void Leave() { --_depth; }

private:
    std::string _path;
    std::vector<std::size_t> _marks;
    int _depth = 0;
};

std::string KindOf(const Value& v);

template <typename T>
Applied ReadValue(const Value& in, T& field, Reader& reader);

struct ReadVisitor {
    const Value* in;
    Reader* reader;
    template <typename F>
    void operator()(const char* key, F& field) {
        const auto it = in->find(key);
        if (it == in->end()) return;  // missing keys keep their value
        reader->PushKey(key);
        ReadValue(*it, field, *reader);
        reader->Pop();
    }
};

template <typename R>
Applied ReadRecordFields(const Value& in, R& record, Reader& reader) {
    if (!in.is_object()) {
        reader.Mismatch("expected an object, got " + KindOf(in));
        return Applied::No;
    }
    if (!reader.Enter()) return Applied::No;
    ReadVisitor visitor{&in, &reader};
    VisitRecord(record, visitor);
    reader.Leave();
    if constexpr (HasAfterDeserialize<R>) record.OnAfterDeserialize();
    return Applied::Yes;
}

template <typename I>
Applied ReadInteger(const Value& in, I& field, Reader& reader, const char* kind) {
    using L = std::numeric_limits<I>;
    bool fits = false;
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        fits = u <= static_cast<std::uint64_t>(L::max());
        if (fits) field = static_cast<I>(u);
    } else if (in.is_number_integer()) {
        const auto s = in.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            fits = s >= static_cast<std::int64_t>(L::min()) && s <= static_cast<std::int64_t>(L::max());
        } else {
            fits = s >= 0 && static_cast<std::uint64_t>(s) <= static_cast<std::uint64_t>(L::max());
        }
        if (fits) field = static_cast<I>(s);
    }
    if (!fits) {
        reader.Mismatch(std::string("expected ") + kind + ", got " + KindOf(in));
        return Applied::No;
    }
    return Applied::Yes;
}

template <typename I>
constexpr const char* IntegerKind() {
    if constexpr (std::is_signed_v<I>) {
        if constexpr (sizeof(I) == 1) return "int8";
        else if constexpr (sizeof(I) == 2) return "int16";
        else if constexpr (sizeof(I) == 4) return "int32";
        else return "int64";
    } else {
        if constexpr (sizeof(I) == 1) return "uint8";
        else if constexpr (sizeof(I) == 2) return "uint16";
        else if constexpr (sizeof(I) == 4) return "uint32";
        else return "uint64";
    }
}

template <typename P>
Applied ReadPointer(const Value& in, P& pointer, Reader& reader) {
    using Element = typename PointerOf<P>::Element;
    if (in.is_null()) {
        pointer.reset();
        return Applied::Yes;
    }
    if (!in.is_object()) {
        reader.Mismatch("expected an object or null, got " + KindOf(in));
        return Applied::No;
    }
    const auto tag = in.find("$type");
    if (tag == in.end() || !tag->is_string()) {
        reader.Mismatch("missing \"$type\"");
        pointer.reset();
        return Applied::No;
    }
    const std::string& name = tag->template get_ref<const std::string&>();
    const TypeInfo* type = TypeInfo::Find(name);
    const PolymorphicEntry* entry = type != nullptr ? FindPolymorphic(*type) : nullptr;
    if (entry == nullptr || !IsSubclass(*type, Element::StaticType())) {
        reader.Mismatch("unknown type \"" + name + "\" for " + Element::StaticType().FullName());
        pointer.reset();
        return Applied::No;
    }
    // Same type already there: read over it, as for any record.
    if (pointer) {
        const Typed* current = AsTyped(pointer.get());
        if (current != nullptr && current->GetType() == *type) {
            entry->read(in, const_cast<Typed&>(*current), reader);
            return Applied::Yes;
        }
    }
    std::unique_ptr<Typed> created = entry->create();
    entry->read(in, *created, reader);
    auto* element = dynamic_cast<Element*>(created.get());
    if (element == nullptr) {
        reader.Mismatch("type \"" + name + "\" is not a " + Element::StaticType().FullName());
        pointer.reset();
        return Applied::No;
    }
    created.release();
    pointer.reset(element);
    return Applied::Yes;
}

template <typename T>
Applied ReadValue(const Value& in, T& field, Reader& reader) {
    using U = T;
    // A type's own JSON form wins over its kind's (an enum that clamps).
    if constexpr (HasValueTraits<U>) {
        std::string error;
        if (!ValueTraits<U>::Read(in, field, error)) {
            reader.Mismatch(error);
            return Applied::No;
        }
        return Applied::Yes;
    } else if constexpr (std::is_same_v<U, bool>) {
        if (!in.is_boolean()) {
            reader.Mismatch("expected true or false, got " + KindOf(in));
            return Applied::No;
        }
        field = in.template get<bool>();
        return Applied::Yes;
    } else if constexpr (IsPlainInteger<U>) {
        return ReadInteger(in, field, reader, IntegerKind<U>());
    } else if constexpr (std::is_same_v<U, float>) {
        if (!in.is_number()) {
            reader.Mismatch("expected a number, got " + KindOf(in));
            return Applied::No;
        }
        float f = 0.0f;
        if (in.is_number_float()) f = in.template get<float>();
        else if (in.is_number_unsigned()) f = static_cast<float>(in.template get<std::uint64_t>());
        else f = static_cast<float>(in.template get<std::int64_t>());
        field = f;
        return Applied::Yes;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (!in.is_string()) {
            reader.Mismatch("expected a string, got " + KindOf(in));
            return Applied::No;
        }
        field = in.template get_ref<const std::string&>();
        return Applied::Yes;
    } else if constexpr (std::is_enum_v<U>) {
        using I = std::underlying_type_t<U>;
        I raw{};
        if (ReadInteger(in, raw, reader, "an enum integer") == Applied::No) return Applied::No;
        if constexpr (HasEnumCheck<U>) {
            if (!EnumTraits<U>::IsValid(static_cast<std::int64_t>(raw))) {
                reader.Mismatch("enum value out of range, got " + KindOf(in));
                return Applied::No;
            }
        }
        field = static_cast<U>(raw);
        return Applied::Yes;
    } else if constexpr (IsVector<U>::value) {
        using E = typename U::value_type;
        if (!in.is_array()) {
            reader.Mismatch("expected an array, got " + KindOf(in));
            return Applied::No;
        }
        // Replaced whole, elements from their defaults; one element of the
        // wrong kind keeps the old list.
        U fresh;
        fresh.reserve(in.size());
        bool bad = false;
        for (std::size_t i = 0; i < in.size(); ++i) {
            E element{};
            reader.PushIndex(i);
            if (ReadValue(in[i], element, reader) == Applied::No) bad = true;
            reader.Pop();
            fresh.push_back(std::move(element));
        }
        if (bad) return Applied::No;
        field = std::move(fresh);
        return Applied::Yes;
    } else if constexpr (IsOptional<U>::value) {
        if (in.is_null()) {
            field.reset();
            return Applied::Yes;
        }
        const bool wasEmpty = !field.has_value();
        if (wasEmpty) field.emplace();
        const Applied applied = ReadValue(in, *field, reader);
        if (applied == Applied::No && wasEmpty) field.reset();
        return applied;
    } else if constexpr (PointerOf<U>::value) {
        return ReadPointer(in, field, reader);
    } else if constexpr (HasValueTraits<U>) {
        std::string error;
        if (!ValueTraits<U>::Read(in, field, error)) {
            reader.Mismatch(error);
            return Applied::No;
        }
        return Applied::Yes;
    } else if constexpr (IsRecord<U>) {
        if constexpr (!HasTraitFields<U>) {
            static_assert(std::is_same_v<typename U::SaJsonRecord, U>,
                          "a record derived from another record needs its own field list");
        }
        return ReadRecordFields(in, field, reader);
    } else {
        static_assert(AlwaysFalse<U>, "not a JSON field kind: add SA_JSON_FIELDS to the type");
    }
}

template <typename T>
void ReadPolymorphic(const Value& in, Typed& object, Reader& reader) {
    ReadRecordFields(in, dynamic_cast<T&>(object), reader);
}

ReadResult Finish(Reader& reader);
ReadResult Failure(std::string error, std::size_t offset = 0);
std::string DescribeException(const std::exception& e);

}  // namespace Detail

// The record as a JSON value. Throws when a callback throws or a polymorphic
// value has an unregistered type.
template <typename T>
Value ToValue(T& record) {
    Value out = Value::object();
    Detail::WriteRecordFields(record, out);
    return out;
}

// The record as text. Never throws: a failing callback comes back as an error.
template <typename T>
WriteResult ToText(T& record, Style style = Style::Compact) {
    try {
        return {true, Dump(ToValue(record), style), {}};
    } catch (const std::exception& e) {
        return {false, {}, Detail::DescribeException(e)};
    }
}

// Reads the value over the record: present keys replace, missing ones keep.
template <typename T>
ReadResult ReadOverValue(const Value& value, T& record) {
    if (!value.is_object()) return Detail::Failure("The top level is not an object");
    Detail::Reader reader;
    try {
        Detail::ReadRecordFields(value, record, reader);
    } catch (const std::exception& e) {
        return Detail::Failure(Detail::DescribeException(e));
    }
    return Detail::Finish(reader);
}

template <typename T>
ReadResult ReadOver(std::string_view text, T& record, std::size_t cap = DefaultCap) {
    ParseResult parsed = Parse(text, cap);
    if (!parsed.ok) return Detail::Failure(std::move(parsed.error), parsed.offset);
    return ReadOverValue(parsed.value, record);
}

// Reads into a record with its constructor defaults; on Failed the record is
// left as it was.
template <typename T>
ReadResult ReadNew(std::string_view text, T& record, std::size_t cap = DefaultCap) {
    ParseResult parsed = Parse(text, cap);
    if (!parsed.ok) return Detail::Failure(std::move(parsed.error), parsed.offset);
    if (!parsed.value.is_object()) return Detail::Failure("The top level is not an object");
    T fresh{};
    ReadResult r = ReadOverValue(parsed.value, fresh);
    if (!r.Failed()) record = std::move(fresh);
    return r;
}

}  // namespace Engine::Json

// --- field-list macros -------------------------------------------------------

#define SA_JSON_PARENS_ ()
#define SA_JSON_EXPAND_(...) SA_JSON_EXPAND4_(SA_JSON_EXPAND4_(SA_JSON_EXPAND4_(SA_JSON_EXPAND4_(__VA_ARGS__))))
#define SA_JSON_EXPAND4_(...) SA_JSON_EXPAND3_(SA_JSON_EXPAND3_(SA_JSON_EXPAND3_(SA_JSON_EXPAND3_(__VA_ARGS__))))
#define SA_JSON_EXPAND3_(...) SA_JSON_EXPAND2_(SA_JSON_EXPAND2_(SA_JSON_EXPAND2_(SA_JSON_EXPAND2_(__VA_ARGS__))))
#define SA_JSON_EXPAND2_(...) SA_JSON_EXPAND1_(SA_JSON_EXPAND1_(SA_JSON_EXPAND1_(SA_JSON_EXPAND1_(__VA_ARGS__))))
#define SA_JSON_EXPAND1_(...) __VA_ARGS__
#define SA_JSON_FOR_EACH_(macro, ...) __VA_OPT__(SA_JSON_EXPAND_(SA_JSON_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define SA_JSON_FOR_EACH_HELPER_(macro, a1, ...) \
    macro(a1) __VA_OPT__(SA_JSON_FOR_EACH_AGAIN_ SA_JSON_PARENS_(macro, __VA_ARGS__))
#define SA_JSON_FOR_EACH_AGAIN_() SA_JSON_FOR_EACH_HELPER_
#define SA_JSON_FIELD_(name) saVisitor_(#name, saSelf_.name);

// Marks a record whose JsonFields is written by hand.
#define SA_JSON_RECORD(SaType_) \
public:                         \
    using SaJsonRecord = SaType_;

// Inside a record: SA_JSON_FIELDS(Type, field, field, ...), keys = field names.
#define SA_JSON_FIELDS(SaType_, ...)                                          \
public:                                                                       \
    using SaJsonRecord = SaType_;                                             \
    template <class SaSelf_, class SaVisitor_>                                \
    static void JsonFields(SaSelf_& saSelf_, SaVisitor_& saVisitor_) {       \
        (void)saSelf_;                                                        \
        (void)saVisitor_;                                                     \
        SA_JSON_FOR_EACH_(SA_JSON_FIELD_, __VA_ARGS__)                        \
    }

// The same for a record whose base record's fields come first.
#define SA_JSON_FIELDS_WITH_BASE(SaType_, SaBase_, ...)                       \
public:                                                                       \
    using SaJsonRecord = SaType_;                                             \
    template <class SaSelf_, class SaVisitor_>                                \
    static void JsonFields(SaSelf_& saSelf_, SaVisitor_& saVisitor_) {       \
        SaBase_::JsonFields(saSelf_, saVisitor_);                             \
        SA_JSON_FOR_EACH_(SA_JSON_FIELD_, __VA_ARGS__)                        \
    }

#define SA_JSON_CONCAT2_(a, b) a##b
#define SA_JSON_CONCAT_(a, b) SA_JSON_CONCAT2_(a, b)
// At namespace scope in the type's .cpp: lets pointers to a base keep this
// derived type through "$type" (the type's TypeInfo full name).
#define SA_JSON_POLYMORPHIC(SaType_)                                                         \
    static const ::Engine::Json::Detail::PolymorphicRegistrar<SaType_> SA_JSON_CONCAT_( \
        saJsonPolymorphic_, __COUNTER__) {}

// --- engine value types ------------------------------------------------------

namespace Engine::Json {

#define SA_JSON_VALUE_FIELDS_(SaType_, ...)                                   \
    template <>                                                               \
    struct Fields<SaType_> {                                                  \
        static constexpr bool Names = true;                                   \
        template <class SaSelf_, class SaVisitor_>                            \
        static void Visit(SaSelf_& saSelf_, SaVisitor_& saVisitor_) {         \
            SA_JSON_FOR_EACH_(SA_JSON_FIELD_, __VA_ARGS__)                    \
        }                                                                     \
    };

SA_JSON_VALUE_FIELDS_(::Engine::Vector2, x, y)
SA_JSON_VALUE_FIELDS_(::Engine::Vector3, x, y, z)
SA_JSON_VALUE_FIELDS_(::Engine::Vector4, x, y, z, w)
SA_JSON_VALUE_FIELDS_(::Engine::Quaternion, x, y, z, w)
SA_JSON_VALUE_FIELDS_(::Engine::Rect, x, y, width, height)
SA_JSON_VALUE_FIELDS_(::Engine::Color, r, g, b, a)
SA_JSON_VALUE_FIELDS_(::Engine::Color32, r, g, b, a)

}  // namespace Engine::Json
