#pragma once
// The ranged and toggle values as record-JSON fields of settings assets, under
// their serialized field names: {"singleValue":false,"_firstValue":0.25,"_secondValue":0.6}.
#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"

namespace Engine::Json {

SA_JSON_VALUE_FIELDS_(::Framework::RangedFloat, singleValue, _firstValue, _secondValue)
SA_JSON_VALUE_FIELDS_(::Framework::RangedInt, singleValue, minValue, maxValue)

}  // namespace Engine::Json
