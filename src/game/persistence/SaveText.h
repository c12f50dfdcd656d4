#pragma once
// What the save's text holds that the parsed value no longer shows: keys given twice (the parser
// keeps the last one). Numbers too large for any double are held by WithHugeNumbersHeld
// (engine/data/JsonText.h).

#include <string>
#include <vector>

namespace wx {

/// Keys that stand more than once in the outermost object of a JSON text, each named once.
std::vector<std::string> RepeatedTopLevelKeys(const std::string& text);

}  // namespace wx
