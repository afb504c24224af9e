// pelmora_artgen SOURCE_RES OUT_RES: draws the sprite sheets, the tile set and the sounds into
// OUT_RES, taking the ids of furniture, dishes, props and looks from the catalogues in SOURCE_RES.

#include "Art.h"

#include "engine/PropertyList.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

namespace art {

std::optional<Catalogue> readCatalogue(const std::string& resDir) {
    Catalogue cat;
    bool readable = true;
    std::set<int> furnitureSeen, ingredients, props, heads, bodies;
    for (const char* lang : {"zh", "en"}) {
        auto load = [&](const char* file) {
            // Absolute, so the property-list loader reads this very file, not a resource of that name.
            const std::string path = std::filesystem::absolute(resDir + "/" + lang + "/" + file).string();
            if (!std::filesystem::exists(path)) return pel::PlistValue{};
            auto result = pel::PropertyList::load(path);
            if (!result) {
                std::fprintf(stderr, "artgen: %s\n", result.error.c_str());
                readable = false;
            }
            return result.value;
        };
        // Each list is kept in a variable: a loop over a part of a temporary would read freed memory.
        const pel::PlistValue furniture = load("staticitem.plist"), shicai = load("shicai.plist"),
                              daoju = load("daoju.plist"), rencai = load("rencai.plist");
        for (const auto& item : furniture.asArray()) {
            int resId = item["resId"].asInt();
            if (resId > 0 && furnitureSeen.insert(resId).second) cat.furniture.push_back({resId, item["type"].asInt()});
        }
        for (const auto& item : shicai.asArray())
            if (item["id"].asInt() > 0) ingredients.insert(item["id"].asInt());
        for (const auto& item : daoju.asArray())
            if (item["id"].asInt() > 0) props.insert(item["id"].asInt());
        for (const auto& item : rencai.asArray()) {
            if (item["head"].asInt() > 0) heads.insert(item["head"].asInt());
            if (item["body"].asInt() > 0) bodies.insert(item["body"].asInt());
        }
    }
    cat.ingredients.assign(ingredients.begin(), ingredients.end());
    cat.props.assign(props.begin(), props.end());
    cat.heads.assign(heads.begin(), heads.end());
    cat.bodies.assign(bodies.begin(), bodies.end());
    if (!readable) return std::nullopt;
    return cat;
}

} // namespace art

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelmora_artgen SOURCE_RES_DIR OUTPUT_RES_DIR\n");
        return 2;
    }
    const std::string out = argv[2];
    std::error_code ec;
    for (const char* sub : {"", "/zh", "/en", "/web"}) std::filesystem::create_directories(out + sub, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // A broken catalogue stops the build: art drawn without its pieces would only fail later, in the game.
    const std::optional<art::Catalogue> catalogue = art::readCatalogue(argv[1]);
    if (!catalogue) return 1;

    art::Sheet roles, scene, ui;
    art::drawCharacters(roles, *catalogue);
    art::drawSceneObjects(scene, *catalogue);
    art::drawInterface(ui, *catalogue);
    const bool ok = roles.write(out, "roles") && scene.write(out, "sceneobj") && ui.write(out, "UI") &&
                    art::writeTiles(out) && art::writeSounds(out);
    return ok ? 0 : 1;
}
