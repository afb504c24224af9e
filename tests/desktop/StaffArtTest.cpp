// Staff wear their job: every talent of the catalogue, and the house uniform of the staff the guide
// hires, has a body of its own job with a cap or hat on the head, so a player tells a waiter, a
// cashier, a chef and a handyman from each other and from the guests at a glance.

#include "engine/FileSystem.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"
#include "world/HXPeople.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

constexpr int kGuestBodies[] = {501, 502, 701, 702}; // what customers are drawn in
constexpr int kHouseUniform = 101;                  // the guide's hires, whatever their job

struct Colour {
    int r, g, b;
    float distance(const Colour& o) const { return std::hypot(float(r - o.r), float(g - o.g), float(b - o.b)); }
};

class StaffArtTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile("roles.plist")); }
    void TearDown() override {
        pel::SpriteFrameCache::get().removeAll();
        for (auto& [path, surface] : atlases) SDL_FreeSurface(surface);
    }

    // The jacket's colour: a point of the chest in a body's front view, standing.
    Colour chest(int body) {
        const pel::SpriteFrame* frame = pel::SpriteFrameCache::get().getSpriteFrame("body" + std::to_string(body) + "StopB1.png");
        EXPECT_TRUE(frame) << body;
        if (!frame) return {};
        SDL_Surface*& atlas = atlases[frame->texture];
        if (!atlas) {
            SDL_Surface* loaded = IMG_Load(pel::FileSystem::get().resolveForRead(frame->texture).c_str());
            if (loaded) atlas = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        EXPECT_TRUE(atlas) << frame->texture;
        if (!atlas) return {};
        const int x = static_cast<int>(frame->rect.origin.x) + 18, y = static_cast<int>(frame->rect.origin.y) + 20;
        const auto* p = static_cast<const uint8_t*>(atlas->pixels) + y * atlas->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    std::map<std::string, SDL_Surface*> atlases;
};

TEST_F(StaffArtTest, EveryJobWearsAUniformOfItsOwn) {
    std::map<int, std::set<int>> bodiesByJob{{1, {kHouseUniform}}};
    for (const char* lang : {"zh", "en"}) {
        auto talents = pel::PropertyList::load(pel::FileSystem::get().fullPathFor(std::string(lang) + "/rencai.plist"));
        ASSERT_TRUE(talents) << talents.error;
        for (const auto& talent : talents.value.asArray()) bodiesByJob[talent["type"].asInt()].insert(talent["body"].asInt());
    }
    ASSERT_EQ(bodiesByJob.size(), 4u);

    for (const auto& [job, bodies] : bodiesByJob)
        for (int body : bodies) {
            for (int guest : kGuestBodies) {
                EXPECT_NE(body, guest) << "job " << job << " is dressed as a guest";
                EXPECT_GT(chest(body).distance(chest(guest)), 48) << "job " << job << ", body " << body << " vs guest " << guest;
            }
            for (eDirection d : {eDirection::DownRight, eDirection::UpRight})
                EXPECT_TRUE(pel::SpriteFrameCache::get().getSpriteFrame(HXPeople::getCapFrame(body, d))) << body;
            // Another job's uniform looks different.
            for (const auto& [other, others] : bodiesByJob) {
                if (other == job) continue;
                for (int o : others) {
                    if (o == kHouseUniform || body == kHouseUniform) continue;
                    EXPECT_GT(chest(body).distance(chest(o)), 48) << body << " vs " << o;
                }
            }
        }
    // Guests wear no caps.
    for (int guest : kGuestBodies)
        EXPECT_FALSE(pel::SpriteFrameCache::get().getSpriteFrame(HXPeople::getCapFrame(guest, eDirection::DownRight))) << guest;
}

} // namespace
