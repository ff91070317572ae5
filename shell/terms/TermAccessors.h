#pragma once
// Writes the typed accessors of the term table: ScriptTerms, one string
// constant per term holding its name, and ScriptLocalization, one accessor
// per term returning its text in the current language. A term "Group/NAME"
// goes into the nested class Group of both. Identifiers are the names with
// every character that cannot stand in one replaced by "_":
//
//   "COMPLETED!"               ->  ScriptLocalization::COMPLETED_()
//   "HUD/LEADERBOARD_YOU"      ->  ScriptLocalization::HUD::LEADERBOARD_YOU()
//   "No Internet Connection"   ->  ScriptTerms::No_Internet_Connection
//
// The committed header (shell/terms/ScriptLocalization.h) is the output for
// content/terms/en.json; tools/term-accessors rewrites it.
#include <string>
#include <string_view>

#include "shell/terms/TermTable.h"

namespace Shell::TermAccessors {

// The identifier a term name or group gets.
std::string Identifier(std::string_view name);

// The header text; false with the reason when two terms would share an
// identifier in one class (or one would take its group's name).
bool Generate(const TermTable& table, std::string& header, std::string& error);

}  // namespace Shell::TermAccessors
