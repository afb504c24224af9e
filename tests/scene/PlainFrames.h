#pragma once
// Plain frames for every picture the restaurant map shows (heads, bodies in every act, furniture,
// walls and marks), so that headless runs size and hit their characters and pieces as with the
// real sheets: put straight into the frame cache, or written as a sprite sheet for the executable.
// Shared by the scene's tests and the day benchmark.

#include "engine/SpriteFrameCache.h"

#include <fstream>
#include <string>
#include <vector>

namespace pel::test {

struct PlainFrame {
    std::string name;
    int width, height;
};

inline std::vector<PlainFrame> restaurantFrames() {
    std::vector<PlainFrame> frames;
    for (int head = 101; head <= 330; ++head)
        for (const char* view : {"B", "T", "X"}) frames.push_back({"head" + std::to_string(head) + view + ".png", 50, 50});
    for (int body : {101, 301, 501, 502, 701, 702})
        for (const char* act : {"Stop", "Moving", "Eating", "Delivering", "Cooking", "Sitting", "Pay"})
            for (const char* view : {"B", "T"}) frames.push_back({"body" + std::to_string(body) + act + view + "1.png", 50, 90});
    for (int kind = 11; kind <= 17; ++kind)
        for (int n = 1; n <= 9; ++n)
            for (const char* view : {"", "T"}) frames.push_back({std::to_string(kind * 1000 + n) + view + ".png", 100, 90});
    for (int mark = 1; mark <= 12; ++mark)
        for (int kind : {20000, 30000}) frames.push_back({std::to_string(kind + mark) + ".png", 64, 64}); // dishes, raw and cooked
    return frames;
}

inline void addPlainFrame(const std::string& name, float width, float height) {
    SpriteFrame frame;
    frame.name = name;
    frame.texture = "test.png";
    frame.rect = {0, 0, width, height};
    frame.sourceSize = {width, height};
    SpriteFrameCache::get().addSpriteFrame(frame);
}

inline void addRestaurantFrames() {
    for (const PlainFrame& f : restaurantFrames())
        addPlainFrame(f.name, static_cast<float>(f.width), static_cast<float>(f.height));
}

// The same frames as a sheet file of the simplest format.
inline void writeRestaurantSheet(const std::string& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (const PlainFrame& f : restaurantFrames())
        out << "<key>" << f.name << "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
            << "<key>width</key><integer>" << f.width << "</integer><key>height</key><integer>" << f.height
            << "</integer></dict>\n";
    out << "</dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>\n";
}

} // namespace pel::test
