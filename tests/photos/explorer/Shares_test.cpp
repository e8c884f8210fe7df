/*
 * Checks how shares are found and browsed without a working SMB server. Configuration text is
 * parsed directly, then read from scratch files together with a folder of user shares, and the
 * resulting list is asked about single paths. The browser is given addresses it must refuse or
 * cannot reach, and its results are checked to be empty. The share list answers from what it last
 * read, so a change on disk needs Enumerate before it shows.
 */
#include "photos/explorer/NetworkBrowser.h"
#include "photos/explorer/SmbClientLibrary.h"
#include "photos/explorer/ShareList.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

TEST(ShareList, ReadsSharesFromTheConfiguration)
{
    const std::string text = "# comment\n"
                             "[global]\n"
                             "   workgroup = WORKGROUP\n"
                             "   path = /srv/global\n"
                             "[Photos]\n"
                             "   path = /srv/photos/\n"
                             "   read only = yes\n"
                             "[off]\n"
                             "   path = /srv/off\n"
                             "   available = no\n"
                             "[homes]\n"
                             "   browseable = no\n"
                             "[printers]\n"
                             "   path = /var/spool/samba\n"
                             "   printable = yes\n"
                             "[long]\n"
                             "   path = /srv/\\\n"
                             "long\n"
                             "[relative]\n"
                             "   path = srv/rel\n"
                             "[user]\n"
                             "   path = /srv/%U\n"
                             "; path = /srv/commented\n";
    const auto shares = CNetShareList::ParseConfig(text, "/home/ann", "ann");
    std::vector<std::string> paths;
    for (const auto& share : shares)
        paths.push_back(share.path);
    // In file order: the trailing '/' of /srv/photos/ is dropped, [homes] takes the home folder
    // passed in, the line ending in a backslash joins the next to give /srv/long, and %U becomes
    // the user name, so /srv/%U gives /srv/ann. [global], the unavailable share and the relative
    // path yield nothing, and the ';' line does not replace the path before it.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/srv/photos", "/home/ann", "/var/spool/samba", "/srv/long", "/srv/ann"}));
    EXPECT_FALSE(shares[0].printer);
    EXPECT_TRUE(shares[2].printer);
}

TEST(ShareList, MarksSharedFoldersFromConfigAndUserShares)
{
    const std::string folder = MakeScratchFolder("shares");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // list reads it.
    std::ofstream(folder + "smb.conf") << "[pics]\npath = /data/pics\n";
    mkdir((folder + "usershares").c_str(), 0755);
    std::ofstream(folder + "usershares/holiday") << "#VERSION 2\npath=/home/ann/Holiday\ncomment=\n"
                                                    "usershare_acl=S-1-1-0:R\nguest_ok=n\n";
    std::ofstream(folder + "usershares/broken") << "#VERSION 2\ncomment=no path\n";

    CNetShareList list(folder + "smb.conf", folder + "usershares");
    EXPECT_TRUE(list.IsShared("/data/pics"));
    EXPECT_TRUE(list.IsShared("/data/pics/"));
    EXPECT_TRUE(list.IsShared("/home/ann/Holiday"));
    EXPECT_FALSE(list.IsShared("/home/ann/holiday")); // paths are case-sensitive here
    // The shared folder itself matches, but not its parent.
    EXPECT_FALSE(list.IsShared("/data"));
    EXPECT_FALSE(list.IsShared(""));
    // These are [pics] and holiday; the user share without a path is not counted.
    EXPECT_EQ(list.GetShares().size(), 2u);

    // A share added later is seen after Enumerate; a missing configuration gives no shares.
    std::ofstream(folder + "smb.conf", std::ios::app) << "[more]\npath = /data/more\n";
    EXPECT_FALSE(list.IsShared("/data/more"));
    list.Enumerate();
    EXPECT_TRUE(list.IsShared("/data/more"));
    CNetShareList none(folder + "missing.conf", folder + "missing");
    EXPECT_TRUE(none.GetShares().empty());
    EXPECT_FALSE(none.IsShared("/data/pics"));
}

TEST(NetworkBrowser, RefusesOtherAddressesAndReportsFailures)
{
    // The library is opened on first use; every function the browser calls must be found in it.
    ASSERT_NE(SmbClientLibrary::Get(), nullptr);
    CNetworkBrowser browser(1000);
    // Starts with one entry, so an empty vector afterwards shows that the refused call cleared it.
    std::vector<NetworkResource> entries{NetworkResource{}};
    EXPECT_FALSE(browser.Enumerate("/etc", entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(browser.Enumerate("http://127.0.0.1/", entries));
    EXPECT_FALSE(browser.Enumerate("", entries));
    // Nothing listens for SMB on this address; the attempt fails instead of hanging.
    EXPECT_FALSE(browser.Enumerate("smb://127.0.0.1:1/share", entries));
    EXPECT_TRUE(entries.empty());
    // The same for a share's files and their contents.
    entries = {NetworkResource{}};
    EXPECT_FALSE(browser.ListFolder("/etc", entries));
    EXPECT_FALSE(browser.ListFolder("smb://127.0.0.1:1/share/a", entries));
    EXPECT_TRUE(entries.empty());
    int pieces = 0;
    // Returns true for each piece, so a count that stays 0 shows that the failed reads delivered
    // no data.
    const auto count = [&pieces](const void*, std::size_t) { return ++pieces > 0; };
    EXPECT_FALSE(browser.ReadFile("/etc/hostname", count));
    EXPECT_FALSE(browser.ReadFile("smb://127.0.0.1:1/share/a.jpg", count));
    EXPECT_NE(browser.GetLastError(), 0);
    EXPECT_EQ(pieces, 0);
    // A share name that climbs with '..' and an empty server name both give an empty result.
    EXPECT_EQ(CNetworkBrowser::FindMountedShare("srv", "a/../b"), "");
    EXPECT_EQ(CNetworkBrowser::FindMountedShare("", "x"), "");
}
