#pragma once
// A value bound into a save statement: a number or a text.

#include <string>
#include <variant>

using UTSaveValue = std::variant<long long, std::string>;
