/*
 * Drives a CTreeFileCtrl in a real frame and checks which nodes it shows, once against scratch
 * folders on disk and once against a scripted network. The fixture builds new folders, a new frame
 * and a new tree for each test. A test then moves the tree with SetSelectedPath, Expand, Collapse
 * or SelectItem and reads the result back through ChildNames and FindChild. The network test first
 * hands the tree a fake browser, whose fixed table answers by address and whose log shows what the
 * tree asked for.
 */
#include "ExplorerTestEnvironment.h"

#include "photos/ui/explorer/FolderTree.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("tree");
        // Parents come before their children because mkdir makes one level at a time: "b" has to
        // exist before "b/inner".
        for (const char* name : {"A", "b", ".hidden", "b/inner", "only-hidden", "only-hidden/.x"})
            mkdir((m_folder + name).c_str(), 0755);
        m_frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(10, 10), wxSize(400, 500));
        m_tree = new CTreeFileCtrl(m_frame, 1173);
        m_tree->SetupImageList();
        m_frame->Show();
        PumpEvents();
    }
    void TearDown() override
    {
        // Destroying a frame is deferred by the toolkit, so events are pumped afterwards to let it
        // go, together with the tree it owns, before the next test starts.
        m_frame->Destroy();
        PumpEvents();
    }

    // Reads only the nodes the tree holds at that moment, in display order; it expands nothing, so
    // a folder not yet listed gives an empty result.
    std::vector<std::string> ChildNames(const wxTreeItemId& node) const
    {
        std::vector<std::string> names;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(node, cookie); c.IsOk(); c = m_tree->GetNextChild(node, cookie))
            names.push_back(m_tree->GetItemText(c).utf8_string());
        return names;
    }

    std::string m_folder;
    wxFrame* m_frame = nullptr;
    CTreeFileCtrl* m_tree = nullptr;
};

// A network of one workgroup: a server with two shares (one with folders) and a server whose
// shares cannot be reached. Records the addresses it was asked for.
class FakeNetworkBrowser : public CNetworkBrowser {
public:
    // The log is borrowed, not owned: the caller's vector has to stay alive for as long as
    // Enumerate can be called.
    explicit FakeNetworkBrowser(std::vector<std::string>* asked) : m_asked(asked) {}

    bool Enumerate(const std::string& url, std::vector<NetworkResource>& entries) override
    {
        // Logged before the lookup, so addresses that get no answer are recorded too.
        m_asked->push_back(url);
        using R = NetworkResource;
        const std::map<std::string, std::vector<NetworkResource>> network = {
            {"smb://", {{R::Domain, "HOME", "smb://HOME", ""}}},
            {"smb://HOME", {{R::Server, "NAS", "smb://NAS", "files"}, {R::Server, "OLDPC", "smb://OLDPC", ""}}},
            {"smb://NAS", {{R::Share, "photos", "smb://NAS/photos", ""}, {R::Share, "music", "smb://NAS/music", ""}}},
            {"smb://NAS/photos",
             {{R::Folder, "2023", "smb://NAS/photos/2023", ""}, {R::Folder, "2024", "smb://NAS/photos/2024", ""}}},
            {"smb://NAS/photos/2024", {{R::Folder, "trip", "smb://NAS/photos/2024/trip", ""}}},
        };
        const auto found = network.find(url);
        entries = found == network.end() ? std::vector<NetworkResource>() : found->second;
        return !entries.empty();
    }

private:
    std::vector<std::string>* m_asked;
};

} // namespace

TEST_F(FolderTreeTest, NetworkListsServersSharesAndTheFoldersOfUnmountedShares)
{
    std::vector<std::string> asked;
    m_tree->SetNetworkBrowser(std::make_unique<FakeNetworkBrowser>(&asked));
    const wxTreeItemId network = m_tree->GetNetworkNode();
    ASSERT_TRUE(network.IsOk());
    // No server is listed yet, so a network path cannot be found.
    EXPECT_FALSE(m_tree->SetSelectedPath("//NAS/photos", false).IsOk());
    EXPECT_FALSE(m_tree->FindServerParent(network).IsOk());
    EXPECT_EQ(ChildNames(network), std::vector<std::string>{"HOME"});

    const wxTreeItemId home = m_tree->FindChild(network, "HOME");
    m_tree->Expand(home);
    EXPECT_EQ(ChildNames(home), (std::vector<std::string>{"NAS", "OLDPC"}));
    EXPECT_EQ(m_tree->FindServerParent(network), home);
    EXPECT_EQ(m_tree->FindServerParent(home), home);

    // Through the servers, shares and folders of a share nobody mounted.
    const wxTreeItemId trip = m_tree->SetSelectedPath("//NAS/photos/2024/trip", false);
    // The path names no workgroup, yet the node is found below HOME, which had to be expanded
    // first.
    ASSERT_TRUE(trip.IsOk());
    EXPECT_EQ(m_tree->GetSelection(), trip);
    EXPECT_EQ(m_tree->GetItemText(trip), "trip");
    EXPECT_EQ(m_tree->GetItemText(m_tree->GetItemParent(trip)), "2024");
    const wxTreeItemId nas = m_tree->FindChild(home, "NAS");
    EXPECT_EQ(ChildNames(nas), (std::vector<std::string>{"photos", "music"}));
    const wxTreeItemId photos = m_tree->FindChild(nas, "photos");
    EXPECT_EQ(ChildNames(photos), (std::vector<std::string>{"2023", "2024"}));
    EXPECT_EQ(m_tree->SetSelectedPath("smb://NAS/photos/2023", false), m_tree->FindChild(photos, "2023"));
    EXPECT_FALSE(m_tree->SetSelectedPath("//NAS/photos/1999", false).IsOk());

    // A server whose shares cannot be reached keeps its button and stays empty when opened.
    const wxTreeItemId old = m_tree->FindChild(home, "OLDPC");
    EXPECT_TRUE(m_tree->ItemHasChildren(old));
    m_tree->Expand(old);
    EXPECT_TRUE(ChildNames(old).empty());
    // A folder without subfolders loses its button once opened.
    const wxTreeItemId empty = m_tree->FindChild(photos, "2023");
    m_tree->Expand(empty);
    EXPECT_FALSE(m_tree->ItemHasChildren(empty));
    // Shows that OLDPC is empty because it was asked and gave nothing, not because the query was
    // skipped.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "smb://OLDPC"), asked.end());
}

TEST_F(FolderTreeTest, SelectsAPathThroughTheDrivesAndListsVisibleFolders)
{
    // The scratch path ends in a slash, while the tree reports its selection without one.
    const std::string folder = m_folder.substr(0, m_folder.size() - 1);
    const wxTreeItemId node = m_tree->SetSelectedPath(m_folder, true);
    ASSERT_TRUE(node.IsOk());
    EXPECT_EQ(m_tree->GetSelectedPath(), folder);
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"A", "b", "only-hidden"}));
    // Expand buttons only where a visible subfolder exists.
    const wxTreeItemId b = m_tree->FindChild(node, "b");
    const wxTreeItemId onlyHidden = m_tree->FindChild(node, "only-hidden");
    ASSERT_TRUE(b.IsOk() && onlyHidden.IsOk());
    EXPECT_TRUE(m_tree->ItemHasChildren(b));
    EXPECT_FALSE(m_tree->ItemHasChildren(onlyHidden));
    EXPECT_FALSE(m_tree->SetSelectedPath(m_folder + "missing/deeper", true).IsOk());
    EXPECT_FALSE(m_tree->SetSelectedPath("", true).IsOk());
    // The path goes through the computer node (the file-system root is the first drive).
    EXPECT_EQ(m_tree->GetItemParent(m_tree->GetItemParent(node)).IsOk(), true);
    EXPECT_EQ(m_tree->GetItemPath(m_tree->GetComputerNode()), "");
    EXPECT_EQ(m_tree->GetItemPath(m_tree->GetNetworkNode()), "");
}

TEST_F(FolderTreeTest, CollapseAndExpandShowsNewFoldersAndGoneFoldersLeave)
{
    const wxTreeItemId node = m_tree->SetSelectedPath(m_folder, true);
    ASSERT_TRUE(node.IsOk());
    // Collapsed before the folder is made, so that the second expansion has to read the disk again
    // to show "new".
    m_tree->Collapse(node);
    mkdir((m_folder + "new").c_str(), 0755);
    m_tree->Expand(node);
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"A", "b", "new", "only-hidden"}));

    std::filesystem::remove_all(m_folder + "A");
    const wxTreeItemId a = m_tree->FindChild(node, "A");
    // The node outlives its folder: A is already gone from disk but stays in the tree until it is
    // selected.
    ASSERT_TRUE(a.IsOk());
    m_tree->SelectItem(a);
    PumpEvents();
    EXPECT_FALSE(m_tree->FindChild(node, "A").IsOk());
}

TEST_F(FolderTreeTest, HomeFoldersGoThroughTheirOwnNode)
{
    const char* home = getenv("HOME");
    ASSERT_NE(home, nullptr);
    // No separator is needed, since the test environment sets HOME to a scratch path ending in a
    // slash.
    const std::string inside = std::string(home) + "Trip";
    mkdir(inside.c_str(), 0755);
    m_tree->RefreshTree();
    const wxTreeItemId node = m_tree->SetSelectedPath(inside, false);
    ASSERT_TRUE(node.IsOk());
    // Desktop > Home > Trip: the home node, not the computer node, holds it.
    const wxTreeItemId parent = m_tree->GetItemParent(node);
    EXPECT_EQ(m_tree->GetItemParent(parent), m_tree->GetRootItem());
    EXPECT_NE(parent, m_tree->GetComputerNode());
}
