#pragma once
// Readable names for parameterised tests that stay the same from run to run: the case as its
// PrintTo prints it, each run of characters other than letters and digits made one underscore
// ("minjie 50" -> "minjie_50").

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace pel::test {

struct PrintedName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string name;
        for (unsigned char c : ::testing::PrintToString(info.param)) {
            if (std::isalnum(c)) name += static_cast<char>(c);
            else if (!name.empty() && name.back() != '_') name += '_';
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        return name;
    }
};

} // namespace pel::test
