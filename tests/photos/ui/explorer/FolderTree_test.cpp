#include "ExplorerTestEnvironment.h"

#include "photos/ui/explorer/FolderTree.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("tree");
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
        m_frame->Destroy();
        PumpEvents();
    }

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

} // namespace

TEST_F(FolderTreeTest, SelectsAPathThroughTheDrivesAndListsVisibleFolders)
{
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
    m_tree->Collapse(node);
    mkdir((m_folder + "new").c_str(), 0755);
    m_tree->Expand(node);
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"A", "b", "new", "only-hidden"}));

    std::filesystem::remove_all(m_folder + "A");
    const wxTreeItemId a = m_tree->FindChild(node, "A");
    ASSERT_TRUE(a.IsOk());
    m_tree->SelectItem(a);
    PumpEvents();
    EXPECT_FALSE(m_tree->FindChild(node, "A").IsOk());
}

TEST_F(FolderTreeTest, HomeFoldersGoThroughTheirOwnNode)
{
    const char* home = getenv("HOME");
    ASSERT_NE(home, nullptr);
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
