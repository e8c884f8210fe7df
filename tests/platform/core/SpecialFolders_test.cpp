/*
 * Checks that folders follow the environment, end in a slash and, for the application's own
 * settings folder, exist after the call.
 */
#include "platform/core/SpecialFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(SpecialFolders, FollowXdgVariablesAndIgnoreRelativeOnes)
{
    const std::string base = ::testing::TempDir() + "xdg_test/";
    setenv("XDG_CONFIG_HOME", (base + "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    setenv("HOME", (base + "home").c_str(), 1);
    EXPECT_EQ(GetConfigHome(), base + "config/");
    // The relative cache path is ignored, so the result falls back to .cache under HOME.
    EXPECT_EQ(GetCacheHome(), base + "home/.cache/");
    const std::string app = GetAppConfigFolder();
    EXPECT_EQ(app, base + "config/Quenmark/VuvedIzarazide/");
    EXPECT_TRUE(std::filesystem::is_directory(app));
    setenv("VUVEDIZARAZIDE_DATA", "/opt/data", 1);
    EXPECT_EQ(GetDataFolder(), "/opt/data/");
    unsetenv("XDG_CACHE_HOME");
}
