#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/net/CurlLibrary.h"
#include "support/CommandOutput.h"
#include "support/TestPaths.h"

namespace {

// A module file that is missing, or a library that is not the module, is refused with a reason
// instead of crashing the program.
TEST(CurlLibrary, MissingOrForeignModuleIsRefusedWithAReason)
{
    const std::string missing = MakeScratchFolder("curl_module") + kCurlModuleFile;
    for (const std::string& path : {missing, std::string("libz.so.1")}) {
        std::string error;
        EXPECT_EQ(OpenCurlModule(path, &error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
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
    const std::string program = BinaryPath("bin/vuvedizarazide");
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built";
    const std::string programLibraries = CommandOutput("ldd '" + program + "'");
    ASSERT_NE(programLibraries.find("libc.so"), std::string::npos) << programLibraries;
    EXPECT_EQ(programLibraries.find("libcurl"), std::string::npos) << programLibraries;
    const std::string moduleLibraries = CommandOutput("ldd '" + BinaryPath(std::string("bin/") + kCurlModuleFile) + "'");
    EXPECT_NE(moduleLibraries.find("libcurl"), std::string::npos) << moduleLibraries;
}

} // namespace
