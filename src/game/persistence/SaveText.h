#pragma once
// What the save's text holds that the parsed value no longer shows: numbers too large for any
// double (the parser refuses them), and keys given twice (the parser keeps the last one).

#include <string>
#include <vector>

namespace wx {

/// The text with each number too large for a double (1e400, a 400-digit integer) written as
/// 1e308 of the same sign, beyond every field's range, so it is held to the nearer end like any
/// other. The numbers as they stood go to `replaced`. Strings and text that is not JSON are left
/// as they are.
std::string WithHugeNumbersHeld(const std::string& text, std::vector<std::string>* replaced);

/// Keys that stand more than once in the outermost object of a JSON text, each named once.
std::vector<std::string> RepeatedTopLevelKeys(const std::string& text);

}  // namespace wx
