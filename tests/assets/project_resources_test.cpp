// The project's own manifest and the tree the `resources` target generated from it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/manifest/ProjectManifest.h"

namespace {

std::string resource(const std::string& path) { return std::string(LQT_RESOURCE_ROOT) + "/" + path; }

TEST(ProjectResources, TheManifestReads) {
    EXPECT_NO_THROW(assets::projectManifest());
    EXPECT_FALSE(assets::projectManifest().entries().empty());
}

TEST(ProjectResources, EveryPictureIsGeneratedAtHalfItsDesignSize) {
    for (const assets::Entry& entry : assets::projectManifest().entries()) {
        if (!entry.hasSize()) continue;
        SDL_Surface* picture = IMG_Load(resource(entry.path).c_str());
        ASSERT_NE(picture, nullptr) << entry.origin << ": " << entry.path << ": " << IMG_GetError();
        EXPECT_EQ(picture->w * 2, entry.width) << entry.origin;
        EXPECT_EQ(picture->h * 2, entry.height) << entry.origin;
        EXPECT_EQ(assets::designSize(entry.path), (assets::DesignSize{picture->w * 2, picture->h * 2}));
        SDL_FreeSurface(picture);
    }
}

TEST(ProjectResources, EverySoundAndCopyIsInTheTree) {
    for (const assets::Entry& entry : assets::projectManifest().entries()) {
        if (entry.kind == assets::Kind::Picture) continue;
        EXPECT_TRUE(std::filesystem::is_regular_file(resource(entry.path))) << entry.origin << ": " << entry.path;
    }
}

TEST(ProjectResources, AskingForAnUnlistedPictureFailsLoudly) {
    EXPECT_THROW(assets::designSize("no/such picture.png"), std::out_of_range);
    EXPECT_THROW(assets::designSize("demo/click.mp3"), std::out_of_range);  // a sound has no size
}

} // namespace
