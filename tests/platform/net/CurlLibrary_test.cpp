#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/net/CurlLibrary.h"
#include "support/CommandOutput.h"
#include "support/ModuleChecks.h"
#include "support/TestPaths.h"

namespace {

TEST(CurlLibrary, MissingOrForeignModuleIsRefusedWithAReason)
{
    ExpectMissingOrForeignModuleRefused(OpenCurlModule, kCurlModuleFile);
}

// The module beside the program opens, and its table is whole.
TEST(CurlLibrary, ModuleBesideTheProgramLoads)
{
    const CurlModuleApi* curl = LoadedCurl();
    ASSERT_NE(curl, nullptr);
    EXPECT_EQ(curl, LoadedCurl());
    CURL* handle = curl->easyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(curl->easySetopt(handle, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    curl->easyCleanup(handle);
    EXPECT_STREQ(curl->easyStrerror(CURLE_COULDNT_CONNECT), "Couldn't connect to server");
}

// libcurl and its TLS, Kerberos and LDAP libraries load with the module, not with the program.
TEST(CurlLibrary, ProgramDoesNotLinkTheNetworkLibrary)
{
    ExpectLibrariesOnlyInModule(kCurlModuleFile, {"libcurl"});
}

} // namespace
