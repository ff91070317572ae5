#pragma once
// A JSON form for the enums of the data files: written as their integer, and
// read so that an integer out of range is clamped to the nearest end rather
// than dropped. The clamp still counts as a mismatch (the read's warning says
// "clamped"), but the field keeps the clamped value:
//
//   template <> struct Engine::Json::ValueTraits<ControlMode> : ClampedEnumJson<ControlMode, 0, 3> {};
//   "controlMode":7  ->  FloatingJoystick (3), warning "controlMode: 7 is out of range 0..3, clamped to 3"
//   "controlMode":"3" -> kept as it was, warning "expected an enum integer, got a string"
#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "engine/io/Json.h"

namespace Shell {

template <typename E, std::int64_t Min, std::int64_t Max>
struct ClampedEnumJson {
    static void Write(const E& value, Engine::Json::Value& out) { out = static_cast<std::int64_t>(value); }

    static bool Read(const Engine::Json::Value& in, E& value, std::string& error) {
        if (!in.is_number_integer()) {
            error = "expected an enum integer, got " + Engine::Json::Detail::KindOf(in);
            return false;
        }
        std::int64_t clamped = 0;
        std::string raw;
        if (in.is_number_unsigned()) {
            const std::uint64_t u = in.get<std::uint64_t>();
            clamped = u > static_cast<std::uint64_t>(Max) ? Max : static_cast<std::int64_t>(u);
            raw = Engine::ToText(u);
        } else {
            const std::int64_t s = in.get<std::int64_t>();
            clamped = s < Min ? Min : (s > Max ? Max : s);
            raw = Engine::ToText(s);
        }
        if (clamped < Min) clamped = Min;
        value = static_cast<E>(clamped);
        if (raw != Engine::ToText(clamped)) {
            error = Engine::Format("{0} is out of range {1}..{2}, clamped to {3}", raw, Min, Max, clamped);
            return false;  // a mismatch for the log; the clamped value stays
        }
        return true;
    }
};

}  // namespace Shell
