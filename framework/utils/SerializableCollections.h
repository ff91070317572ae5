#pragma once
// Dictionaries and sets that the record JSON can store. Record JSON keeps
// lists, not maps, so each container mirrors itself into lists just before it
// is written (OnBeforeSerialize) and rebuilds itself from them right after
// the lists were read (OnAfterDeserialize). The lists appear as "keyData" and
// "valueData" in every stored form, e.g. an achieved-challenge set is
//   {"valueData":["eat-100","kill-5"]}
// Between a load and the next save the container is the live copy and the
// lists are stale; code never edits the lists itself.
//
// Rebuilding tolerates damaged lists: with lists of different lengths the
// surplus is ignored, a repeated key keeps its later value, a repeated
// element is added once. None of it is reported.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SlotOrderedMap.h"
#include "engine/core/SlotOrderedSet.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace Framework::Utils {

namespace Detail {

template <typename Map, typename K, typename V>
void MirrorMap(Map& map, std::vector<K>& keys, std::vector<V>& values) {
    keys.clear();
    values.clear();
    keys.reserve(map.Count());
    values.reserve(map.Count());
    for (const auto& entry : map) {
        keys.push_back(entry.first);
        values.push_back(entry.second);
    }
}

template <typename Map, typename K, typename V>
void RebuildMap(Map& map, const std::vector<K>& keys, const std::vector<V>& values) {
    map.Clear();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) map.Set(keys[i], values[i]);
}

// The self-describing binary form of GraphSerializedDictionary's values:
// CBOR (RFC 8949) of the JSON array of the values.
Engine::Bytes ToBinaryValues(const Engine::Json::Value& array);
// False with a reason when the bytes are not CBOR, nest too deeply or do not
// hold an array; an empty input is not an error and gives an empty array.
bool FromBinaryValues(const Engine::Bytes& bytes, Engine::Json::Value& array, std::string& error);

}  // namespace Detail

template <typename TKey, typename TValue>
class EngineSerializedDictionary : public Engine::SlotOrderedMap<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    void OnBeforeSerialize() { Detail::MirrorMap(*this, keyData, valueData); }
    void OnAfterDeserialize() { Detail::RebuildMap(*this, keyData, valueData); }

    SA_JSON_RECORD(EngineSerializedDictionary)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("keyData", self.keyData);
        v("valueData", self.valueData);
    }
};

// Values are held by pointer and stored with their own derived type
// ("$type"), so a map to an abstract base comes back with its subclasses.
// TValue must be registered for polymorphic JSON (SA_TYPE, SA_JSON_POLYMORPHIC).
template <typename TKey, typename TValue>
class EngineSerializeReferenceDictionary : public Engine::SlotOrderedMap<TKey, std::shared_ptr<TValue>> {
public:
    std::vector<TKey> keyData;
    std::vector<std::shared_ptr<TValue>> valueData;

    void OnBeforeSerialize() { Detail::MirrorMap(*this, keyData, valueData); }
    void OnAfterDeserialize() { Detail::RebuildMap(*this, keyData, valueData); }

    SA_JSON_RECORD(EngineSerializeReferenceDictionary)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("keyData", self.keyData);
        v("valueData", self.valueData);
    }
};

template <typename T>
class EngineSerializedHashSet : public Engine::SlotOrderedSet<T> {
public:
    std::vector<T> valueData;

    void OnBeforeSerialize() {
        valueData.clear();
        valueData.reserve(this->Count());
        for (const T& element : *this) valueData.push_back(element);
    }
    // What was added before a failure stays in the set.
    void OnAfterDeserialize() {
        try {
            this->Clear();
            for (const T& element : valueData) this->Add(element);
        } catch (const std::exception& e) {
            Engine::Log::Error("Runtime error in the EngineSerializedHashSet.OnAfterDeserialize method " +
                               Engine::FullDescription(e));
        }
    }

    SA_JSON_RECORD(EngineSerializedHashSet)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("valueData", self.valueData);
    }
};

// Values go through a binary form (CBOR of their JSON) instead of a list.
// Nothing in the game makes one; the binary form of the editor's own value
// serializer that older data used is not read.
template <typename TKey, typename TValue>
class GraphSerializedDictionary : public Engine::SlotOrderedMap<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    Engine::Bytes valueData;

    void OnBeforeSerialize() {
        keyData.clear();
        std::vector<TValue> values;
        for (const auto& entry : *this) {
            keyData.push_back(entry.first);
            values.push_back(entry.second);
        }
        Engine::Json::Value array;
        Engine::Json::Detail::WriteValue(values, array);
        valueData = Detail::ToBinaryValues(array);
    }

    // A failure is logged with its own text; entries set before it stay.
    void OnAfterDeserialize() {
        this->Clear();
        try {
            Engine::Json::Value array;
            std::string error;
            if (!Detail::FromBinaryValues(valueData, array, error)) {
                Engine::Log::Error(error);
                return;
            }
            if (array.empty()) return;
            std::vector<TValue> values;
            Engine::Json::Detail::Reader reader;
            if (Engine::Json::Detail::ReadValue(array, values, reader) == Engine::Json::Detail::Applied::No) {
                Engine::Log::Error(Engine::Json::Detail::Finish(reader).Describe());
                return;
            }
            for (std::size_t i = 0; i < keyData.size() && i < values.size(); ++i) this->Set(keyData[i], values[i]);
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::FullDescription(e));
        }
    }

    SA_JSON_RECORD(GraphSerializedDictionary)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("keyData", self.keyData);
        v("valueData", self.valueData);
    }
};

}  // namespace Framework::Utils
