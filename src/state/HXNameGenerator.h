#pragma once
// Random Chinese names for customers: a surname and a given name, each drawn from its list with
// the shared random generator.

#include <string>
#include <vector>

class HXNameGenerator {
public:
    static std::string create();

    static const std::vector<std::string>& surnames();   // 407 single, then 30 double
    static const std::vector<std::string>& givenNames(); // 377 classic pieces, then four more
};
