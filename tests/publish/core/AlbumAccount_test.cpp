/*
 * Checks where album account details end up: the id in the settings file, the password in a secret
 * store. Before each test the fixture points the settings at a scratch folder and installs an
 * in-memory store, so the tests can read both places directly; afterwards it undoes both. A last
 * test checks how the service addresses follow a setting.
 */
#include "platform/settings/RegistryStore.h"
#include "publish/core/AlbumAccount.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

class MemorySecretStore : public SecretStore {
public:
    bool Lookup(const std::string& account, std::string& password) override
    {
        const auto found = secrets.find(account);
        if (found == secrets.end())
            return false;
        password = found->second;
        return true;
    }
    bool Store(const std::string& account, const std::string& password) override
    {
        // Only writing depends on available; Lookup keeps answering from the map.
        if (!available)
            return false;
        secrets[account] = password;
        return true;
    }
    std::map<std::string, std::string> secrets;
    bool available = true;
};

struct AccountFixture : ::testing::Test {
    void SetUp() override
    {
        // An unset variable and an empty one must stay apart for TearDown, hence hadOld. The value
        // is copied because setenv may invalidate the pointer.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved = old ? old : "";
        hadOld = old != nullptr;
        setenv("XDG_CONFIG_HOME",
               MakeScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str(), 1);
        SetSecretStore(&store);
    }
    void TearDown() override
    {
        // The store is a member and dies with the fixture, so it is unregistered first.
        SetSecretStore(nullptr);
        if (hadOld)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    std::string SettingsText()
    {
        std::ifstream file(CRegistryStore::GetSettingsFilePath());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    MemorySecretStore store;
    std::string saved;
    bool hadOld = false;
};

} // namespace

TEST_F(AccountFixture, PasswordGoesToTheSecretStoreOnly)
{
    // Non-empty start values show that reading clears both when nothing is stored.
    std::string id = "x", password = "y";
    ReadAlbumAccount(id, password);
    EXPECT_EQ(id, "");
    EXPECT_EQ(password, "");

    ASSERT_TRUE(WriteAlbumAccount("anna", "p4ss-word"));
    ReadAlbumAccount(id, password);
    EXPECT_EQ(id, "anna");
    EXPECT_EQ(password, "p4ss-word");
    EXPECT_EQ(store.secrets["anna"], "p4ss-word");
    EXPECT_NE(SettingsText().find("anna"), std::string::npos);
    EXPECT_EQ(SettingsText().find("p4ss-word"), std::string::npos);
}

TEST_F(AccountFixture, OldPlainPasswordIsReadOnceThenRemoved)
{
    ASSERT_TRUE(SetRegistryString("Moravel_ID", "bob"));
    ASSERT_TRUE(SetRegistryString("Moravel_password", "old-plain"));
    std::string id, password;
    ReadAlbumAccount(id, password);
    EXPECT_EQ(password, "old-plain");

    // Writing removes the plain text from the settings, so the second read has to come from the
    // store.
    ASSERT_TRUE(WriteAlbumAccount(id, password));
    EXPECT_EQ(SettingsText().find("old-plain"), std::string::npos);
    ReadAlbumAccount(id, password);
    EXPECT_EQ(password, "old-plain");
}

TEST_F(AccountFixture, UnavailableSecretStoreNeverFallsBackToTheSettingsFile)
{
    store.available = false;
    // The id is saved even though the write as a whole reports failure.
    EXPECT_FALSE(WriteAlbumAccount("carl", "hidden"));
    EXPECT_EQ(SettingsText().find("hidden"), std::string::npos);
    std::string id, password;
    ReadAlbumAccount(id, password);
    EXPECT_EQ(id, "carl");
    EXPECT_EQ(password, "");
}

TEST_F(AccountFixture, ServiceAddressIsASetting)
{
    EXPECT_EQ(GetAlbumServiceUrl(), "https://www.tessaly.com");
    EXPECT_EQ(GetAlbumRegistrationUrl(), "https://www.tessaly.com/member/reg.php?maker=yes");
    ASSERT_TRUE(SetRegistryString("Moravel_Server", "https://albums.test:8443/base"));
    // Only host and port are taken from the setting; its path "/base" is replaced by the
    // registration path.
    EXPECT_EQ(GetAlbumRegistrationUrl(), "https://albums.test:8443/member/reg.php?maker=yes");
}
