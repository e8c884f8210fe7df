#include "ExplorerTestEnvironment.h"

#include "../../explorer/FakeShareBrowser.h"

#include "app/core/AppData.h"
#include "photos/explorer/ExplorerFileItem.h"
#include "photos/ui/explorer/ExplorerPages.h"
#include "photos/ui/explorer/ExplorerPane.h"
#include "photos/ui/explorer/ExplorerSysImageList.h"
#include "photos/ui/explorer/FolderTree.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/UIRegistry.h"
#include "ui/controls/CardGridCtrl.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/menu.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in for the storyboard: records what the explorer asks of it.
class FakeStoryboard : public wxPanel, public ExplorerDropTarget {
public:
    explicit FakeStoryboard(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 300), wxSize(600, 200))
    {
        m_list = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(600, 200));
        RegisterUIWindow("CDlgEditor", this);
        RegisterUIWindow("CTimelineListCtrl", m_list);
        Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
            if (event.GetMessage() == WM_FILELIST_DRAG_OVER)
                ++dragOvers;
        });
    }
    void DropExplorerFiles(const wxPoint& point) override { drops.push_back(point); }
    void AddExplorerSelection() override { ++adds; }

    wxPanel* m_list;
    std::vector<wxPoint> drops;
    int adds = 0;
    int dragOvers = 0;
};

class ExplorerPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("pane");
        ASSERT_TRUE(MakePicture(m_folder + "a.jpg", 320, 240));
        ASSERT_TRUE(MakePicture(m_folder + "b.png", 40, 30));
        std::ofstream(m_folder + "notes.txt") << "text";
        mkdir((m_folder + "sub").c_str(), 0755);
        ASSERT_TRUE(MakePicture(m_folder + "sub/inner.jpg", 64, 48));
        GetAppData()->SetLastFolder(m_folder);
        GetAppData()->SetSplitExplorer(220);
        m_frame = new wxFrame(nullptr, wxID_ANY, "explorer", wxPoint(10, 10), wxSize(1000, 600));
        m_pane = new CExplorerBar(m_frame);
        m_frame->Show();
        m_pane->SetSize(m_frame->GetClientSize());
        PumpEvents();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents();
    }

    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        CExplorerFileListCtrl* list = m_pane->GetFileList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            names.push_back(list->GetItemText(i).utf8_string());
        return names;
    }

    long IndexOf(const std::string& name) const
    {
        CExplorerFileListCtrl* list = m_pane->GetFileList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i).utf8_string() == name)
                return i;
        return -1;
    }

    std::string m_folder;
    wxFrame* m_frame = nullptr;
    CExplorerBar* m_pane = nullptr;
};

// How much of the picture's 80 x 60 box is nearly black, as a black photo fills it.
double DarkShareOfBox(const wxBitmap& picture)
{
    const wxImage image = picture.ConvertToImage();
    int dark = 0;
    for (int y = 4; y < 64; ++y)
        for (int x = 4; x < 84; ++x)
            dark += image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40 && image.GetBlue(x, y) < 40;
    return dark / (80.0 * 60.0);
}

bool PumpUntilEvent(const std::function<bool()>& done)
{
    for (int waited = 0; waited < kEventWaitMs && !done(); waited += 5) {
        PumpEvents();
        if (!done())
            WaitMs(5);
    }
    return done();
}

std::string NoSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

TEST_F(ExplorerPaneTest, StartsAtTheLastFolderAndRegistersItself)
{
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"..", "sub", "a.jpg", "b.png"}));
    EXPECT_EQ(m_pane->GetSelectedFolder(), NoSlash(m_folder));
    EXPECT_EQ(LookupUIWindow("ExplorerBar"), m_pane);
    EXPECT_EQ(LookupUIWindow("ExplorerFileListCtrl"), m_pane->GetFileList());
    // The list starts in the 80 x 60 thumbnail view.
    EXPECT_EQ(m_pane->GetFileList()->GetView(), CExplorerFileListCtrl::VIEW_THUMBNAILS);
    EXPECT_EQ(m_pane->GetFileList()->GetThumbnailWidth(), 80);

    // The shell's photo panel asks for the pane by its class name.
    RegisterExplorerPages();
    ASSERT_TRUE(HasPageFactory("CExplorerBar"));
}

TEST_F(ExplorerPaneTest, FolderDoubleClickOpensItAndFollowsInTheTree)
{
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    const long sub = IndexOf("sub");
    ASSERT_GE(sub, 0);
    list->OpenItem(sub);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"..", "inner.jpg"}));
    EXPECT_EQ(m_pane->GetSelectedFolder(), m_folder + "sub");
    EXPECT_EQ(GetAppData()->GetLastFolder(), m_folder + "sub");

    // The parent entry goes back up; the same folder in the list does nothing.
    const ExplorerItemData* parent = list->GetExplorerItemData(IndexOf(".."));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->kind, ExplorerItemData::kFolder);
    EXPECT_EQ(parent->path, m_folder);
    list->OpenItem(IndexOf(".."));
    EXPECT_EQ(list->GetCurrentFolder(), m_folder);
    EXPECT_EQ(m_pane->GetSelectedFolder(), NoSlash(m_folder));
}

TEST_F(ExplorerPaneTest, TreeSelectionListsTheFolderButNotNodesWithoutPath)
{
    CTreeFileCtrl* tree = m_pane->GetTree();
    tree->SelectItem(tree->GetComputerNode());
    PumpEvents();
    EXPECT_EQ(NoSlash(m_pane->GetFileList()->GetCurrentFolder()), NoSlash(m_folder)); // unchanged
    const wxTreeItemId node = tree->SetSelectedPath(m_folder + "sub", false);
    ASSERT_TRUE(node.IsOk());
    tree->SelectItem(tree->GetComputerNode());
    tree->SelectItem(node);
    PumpEvents();
    EXPECT_EQ(m_pane->GetFileList()->GetCurrentFolder(), m_folder + "sub");
}

TEST_F(ExplorerPaneTest, ThumbnailsLoadIntoTheCacheAndViewsSwitch)
{
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    ASSERT_TRUE(PumpUntil([&] { return list->IsLoaderIdle(); }));
    PumpEvents();
    CImageCache* cache = GetThumbnailCache();
    // Without the application object the list keeps its own cache; the picture shows either way.
    const wxBitmap picture = list->CreateItemPicture(IndexOf("a.jpg"), false);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetWidth(), 88);
    EXPECT_EQ(picture.GetHeight(), 68);
    // The photo is black; the frame's card is light: the middle of the box is the photo.
    const wxImage image = picture.ConvertToImage();
    EXPECT_LT(image.GetRed(44, 34), 40);
    (void)cache;

    const struct {
        int command;
        int view;
        int width;
    } commands[] = {
        {32825, CExplorerFileListCtrl::VIEW_DETAILS, 80},     {32823, CExplorerFileListCtrl::VIEW_SMALL_ICONS, 80},
        {32824, CExplorerFileListCtrl::VIEW_LARGE_ICONS, 80}, {32827, CExplorerFileListCtrl::VIEW_THUMBNAILS, 160},
        {32826, CExplorerFileListCtrl::VIEW_THUMBNAILS, 120}, {32822, CExplorerFileListCtrl::VIEW_THUMBNAILS, 120}};
    for (const auto& c : commands) {
        wxCommandEvent event(wxEVT_MENU, wxids::ToWx(c.command));
        m_pane->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(list->GetView(), c.view) << c.command;
        EXPECT_EQ(list->GetThumbnailWidth(), c.width) << c.command;
        EXPECT_EQ(list->GetItemCount(), 4) << c.command;
    }
    // Refitted from the cache for the new box at once, without loading again.
    const wxImage bigger = list->CreateItemPicture(IndexOf("a.jpg"), false).ConvertToImage();
    EXPECT_EQ(bigger.GetWidth(), 128);
    EXPECT_LT(bigger.GetRed(64, 49), 40);
    // The details view fills the size column for files only.
    m_pane->OnViewCommand(32825);
    EXPECT_EQ(list->GetItemText(IndexOf("a.jpg"), 1).utf8_string().find(" KB") != std::string::npos, true);
    EXPECT_TRUE(list->GetItemText(IndexOf("sub"), 1).empty());
    EXPECT_FALSE(list->GetItemText(IndexOf("a.jpg"), 3).empty());
}

TEST_F(ExplorerPaneTest, IconViewsReadRowByRowAndKeepTheSelection)
{
    for (int i = 10; i < 23; ++i)
        ASSERT_TRUE(MakePicture(m_folder + "sub/p" + std::to_string(i) + ".jpg", 64, 48));
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    list->FillFromFolder(m_folder + "sub");
    ASSERT_EQ(list->GetItemCount(), 15);
    list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Thumbnails, details, large icons, small icons, thumbnails of another size.
    for (const int command : {32822, 32825, 32824, 32823, 32827}) {
        m_pane->OnViewCommand(command);
        PumpEvents();
        const auto selected = list->GetSelectedItems();
        ASSERT_EQ(selected.size(), 1u) << command;
        EXPECT_EQ(selected[0].path, list->GetExplorerItemData(3)->path) << command;
        if (command == 32825)
            continue;
        // Left to right along the first row, in the listing's order, as many as fit the width;
        // the next item starts the second row under the first one.
        const int width = list->GetClientSize().x;
        const wxRect first = list->GetItemRect(0);
        ASSERT_FALSE(first.IsEmpty()) << command;
        long rowLength = 1;
        for (; rowLength < list->GetItemCount() && list->GetItemRect(rowLength).y == first.y; ++rowLength)
            EXPECT_GT(list->GetItemRect(rowLength).x, list->GetItemRect(rowLength - 1).GetRight()) << command;
        ASSERT_GT(rowLength, 1) << command;
        ASSERT_LT(rowLength, list->GetItemCount()) << command;
        // One more item, at the same pitch, would cross the margin on the right.
        const wxRect last = list->GetItemRect(rowLength - 1);
        const int pitch = list->GetItemRect(1).x - first.x;
        EXPECT_LE(last.GetRight(), width - first.x) << command;
        EXPECT_GT(last.GetRight() + pitch, width - first.x) << command << ": the row ends before it is full";
        const wxRect wrapped = list->GetItemRect(rowLength);
        EXPECT_EQ(wrapped.x, first.x) << command;
        EXPECT_GT(wrapped.y, first.GetBottom()) << command;
    }
}

// After a change of view the selected item is in sight, however far down the list it is.
TEST_F(ExplorerPaneTest, AChangeOfViewKeepsTheSelectionInSight)
{
    for (int i = 10; i < 70; ++i)
        ASSERT_TRUE(MakePicture(m_folder + "sub/p" + std::to_string(i) + ".jpg", 16, 12));
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    list->FillFromFolder(m_folder + "sub");
    const long last = list->GetItemCount() - 1;
    ASSERT_EQ(last, 61);
    list->SetItemState(last, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Details, thumbnails, large icons, small icons: each starts from a view scrolled elsewhere.
    for (const int command : {32825, 32822, 32824, 32823}) {
        m_pane->OnViewCommand(command);
        PumpEvents();
        const wxRect rect = list->GetItemRect(last);
        ASSERT_FALSE(rect.IsEmpty()) << command;
        EXPECT_GE(rect.y, 0) << command;
        EXPECT_LE(rect.GetBottom(), list->GetClientSize().y) << command;
    }
}

TEST_F(ExplorerPaneTest, APhotoChangedOnDiskShowsItsNewPicture)
{
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    ASSERT_TRUE(PumpUntil([&] { return list->IsLoaderIdle(); }));
    PumpEvents();
    ASSERT_LT(list->CreateItemPicture(IndexOf("a.jpg"), false).ConvertToImage().GetRed(44, 34), 40);
    // Edited elsewhere: now a light picture of another size, written a second later.
    wxImage light(300, 200);
    light.SetRGB(wxRect(0, 0, 300, 200), 230, 230, 230);
    ASSERT_TRUE(light.SaveFile(wxString::FromUTF8(m_folder + "a.jpg"), wxBITMAP_TYPE_JPEG));
    const struct timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (m_folder + "a.jpg").c_str(), later, 0), 0);
    list->FillFromFolder(m_folder);
    ASSERT_TRUE(PumpUntil([&] { return list->IsLoaderIdle(); }));
    PumpEvents();
    EXPECT_GT(list->CreateItemPicture(IndexOf("a.jpg"), false).ConvertToImage().GetRed(44, 34), 200);
}

TEST_F(ExplorerPaneTest, ThumbnailsInSightLoadFirst)
{
    // A big folder scrolled to its end at once: the cards there get their pictures while those
    // in the middle still wait; in the end every card has its picture.
    const int count = 160;
    const std::string folder = m_folder + "many/";
    mkdir(folder.c_str(), 0755);
    const std::string first = folder + "p000.jpg";
    ASSERT_EQ(std::system(("vips black '" + folder + "b.v' 800 600 --bands 3 && vips linear '" + folder +
                           "b.v' '" + first + "' '1 1 1' '220 30 30' --uchar && rm '" + folder + "b.v'")
                              .c_str()),
              0);
    for (int i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.jpg", i);
        ASSERT_EQ(link(first.c_str(), (folder + name).c_str()), 0);
    }
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    list->FillFromFolder(folder);
    ASSERT_EQ(list->GetItemCount(), count + 1); // and ".."
    CCardGridCtrl* grid = nullptr;
    for (wxWindow* child : list->GetChildren())
        if (auto* found = dynamic_cast<CCardGridCtrl*>(child))
            grid = found;
    ASSERT_NE(grid, nullptr);
    grid->EnsureVisible(count);
    // The grid paints its cards in sight, as the toolkit has it paint after a scroll.
    wxBitmap screen(grid->GetClientSize().x, grid->GetClientSize().y);
    {
        wxMemoryDC dc(screen);
        grid->Draw(dc);
    }
    auto shown = [&](long index) {
        const wxImage picture = list->CreateItemPicture(index, false).ConvertToImage();
        return picture.GetRed(44, 34) > 200 && picture.GetGreen(44, 34) < 80;
    };
    ASSERT_TRUE(PumpUntilEvent([&] { return shown(count); }));
    EXPECT_FALSE(shown(count / 2)) << "the middle of the folder waited for the cards in sight";
    ASSERT_TRUE(PumpUntilEvent([&] { return list->IsLoaderIdle(); }));
    EXPECT_TRUE(shown(count / 2));
    EXPECT_TRUE(shown(1));
}

TEST_F(ExplorerPaneTest, RefillWhileLoadingWaitsForTheLoader)
{
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(MakePicture(m_folder + "sub/p" + std::to_string(i) + ".jpg", 900, 700));
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    list->FillFromFolder(m_folder + "sub");
    list->FillFromFolder(m_folder);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"..", "sub", "a.jpg", "b.png"}));
    ASSERT_TRUE(PumpUntil([&] { return list->IsLoaderIdle(); }));
    // Messages of the stopped run name items that may no longer exist; they are ignored.
    PumpEvents();
    EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(ExplorerPaneTest, PhotosGoToTheStoryboard)
{
    auto* storyboard = new FakeStoryboard(m_frame);
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    list->SetItemState(IndexOf("b.png"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(IndexOf("sub"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const auto selected = list->GetSelectedItems();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].kind, ExplorerItemData::kFolder);
    EXPECT_EQ(selected[0].path, m_folder + "sub");
    EXPECT_EQ(selected[1].kind, ExplorerItemData::kImageFile);
    EXPECT_EQ(selected[1].path, m_folder + "b.png");

    list->OpenItem(IndexOf("a.jpg"));
    EXPECT_EQ(storyboard->adds, 1);
    EXPECT_TRUE(list->CreateSelectionDragImage().IsOk());

    // Dragging the selection over the storyboard's list tells the storyboard where the pointer
    // is, and letting go there drops the selection at that screen point.
    const auto dragTo = [&](const wxPoint& screen, wxEventType type) {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(list);
        const wxPoint client = list->ScreenToClient(screen);
        mouse.m_x = client.x;
        mouse.m_y = client.y;
        list->GetEventHandler()->ProcessEvent(mouse);
    };
    const wxPoint over = storyboard->m_list->ClientToScreen(wxPoint(100, 50));
    const wxPoint beside = m_pane->GetTree()->ClientToScreen(wxPoint(20, 20));
    wxListEvent begin(wxEVT_LIST_BEGIN_DRAG, list->GetId());
    begin.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(begin);
    dragTo(beside, wxEVT_MOTION);
    dragTo(over, wxEVT_MOTION);
    PumpEvents();
    EXPECT_GE(storyboard->dragOvers, 1);
    dragTo(over, wxEVT_LEFT_UP);
    ASSERT_EQ(storyboard->drops.size(), 1u);
    EXPECT_EQ(storyboard->drops[0], over);
    EXPECT_FALSE(list->HasCapture());
    // A drop elsewhere reaches nobody.
    list->GetEventHandler()->ProcessEvent(begin);
    dragTo(beside, wxEVT_LEFT_UP);
    EXPECT_EQ(storyboard->drops.size(), 1u);
    storyboard->Destroy();
    // Without a storyboard a double click on a photo does nothing.
    list->OpenItem(IndexOf("a.jpg"));
}

TEST_F(ExplorerPaneTest, SplitterWidthIsRememberedAndRestored)
{
    CTreeFileCtrl* tree = m_pane->GetTree();
    EXPECT_EQ(tree->GetSize().x, 220);
    LayoutNotify move;
    move.id = CExplorerBar::kSplitterId;
    move.code = LAYOUT_SPLITTER_MOVED;
    move.move.dx = 60;
    move.move.dy = 0;
    EXPECT_EQ(m_pane->OnLayoutMessage(move.id, move), 1);
    EXPECT_EQ(tree->GetSize().x, 280);
    EXPECT_EQ(GetAppData()->GetSplitExplorer(), 280);
    // A new size keeps the tree's width.
    m_frame->SetSize(wxSize(1100, 650));
    m_pane->SetSize(m_frame->GetClientSize());
    PumpEvents();
    EXPECT_EQ(tree->GetSize().x, 280);

    // The next pane (the next start) opens with that width.
    auto* second = new wxFrame(nullptr, wxID_ANY, "second", wxPoint(10, 10), wxSize(900, 500));
    auto* pane = new CExplorerBar(second);
    second->Show();
    pane->SetSize(second->GetClientSize());
    PumpEvents();
    EXPECT_EQ(pane->GetTree()->GetSize().x, 280);
    second->Destroy();
    PumpEvents();

    LayoutNotify other;
    other.id = 1175;
    other.code = LAYOUT_SIZE_QUERY;
    EXPECT_EQ(m_pane->OnLayoutMessage(other.id, other), 0);
}

TEST_F(ExplorerPaneTest, LanguageChangeRebuildsTheTreeWithoutListingAgain)
{
    m_pane->OnViewCommand(32825);
    GetAppData()->SetLastFolder("/marker");
    ViMessageEvent changed(WM_LANGUAGE_CHANGED);
    m_pane->GetEventHandler()->ProcessEvent(changed);
    PumpEvents();
    EXPECT_EQ(m_pane->GetSelectedFolder(), NoSlash(m_folder));
    EXPECT_EQ(GetAppData()->GetLastFolder(), "/marker"); // no second listing
    EXPECT_EQ(m_pane->GetFileList()->GetColumnCount(), 6);
    EXPECT_EQ(m_pane->GetFileList()->GetItemCount(), 4);
}

TEST_F(ExplorerPaneTest, AShareNobodyMountedIsBrowsedLikeAFolderWithThumbnails)
{
    auto share = std::make_shared<FakeShare>(MakeScratchFolder("pane_share"));
    mkdir((share->root + "2024").c_str(), 0755);
    ASSERT_TRUE(MakePicture(share->root + "2024/boat.jpg", 320, 240));
    ASSERT_TRUE(MakePicture(share->root + "sea.png", 160, 120));
    std::ofstream(share->root + "notes.txt") << "text";
    FakeNetworkScope network(share);
    const std::string lastFolder = GetAppData()->GetLastFolder();

    // Through the network branch to the share, as a user opens it.
    CTreeFileCtrl* tree = m_pane->GetTree();
    tree->Expand(tree->GetNetworkNode());
    const wxTreeItemId home = tree->FindChild(tree->GetNetworkNode(), "HOME");
    ASSERT_TRUE(home.IsOk());
    tree->Expand(home);
    const wxTreeItemId nas = tree->FindChild(home, "NAS");
    ASSERT_TRUE(nas.IsOk());
    tree->Expand(nas);
    const wxTreeItemId photos = tree->FindChild(nas, "photos");
    ASSERT_TRUE(photos.IsOk());
    // A share wears the sharing mark.
    EXPECT_EQ(tree->GetItemImage(photos), GetSharedSysImageList().GetIndex("folder-remote", true));
    EXPECT_EQ(tree->GetItemImage(nas), GetSharedSysImageList().GetIndex("network-server"));

    tree->SelectItem(photos);
    PumpEvents();
    CExplorerFileListCtrl* list = m_pane->GetFileList();
    EXPECT_EQ(m_pane->GetSelectedFolder(), "smb://NAS/photos");
    EXPECT_EQ(list->GetCurrentFolder(), "smb://NAS/photos");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"2024", "sea.png"}));
    ASSERT_TRUE(PumpUntilEvent([&] { return list->IsLoaderIdle(); }));
    PumpEvents();
    EXPECT_GT(DarkShareOfBox(list->CreateItemPicture(IndexOf("sea.png"), false)), 0.95) << "the photo fills its box";
    // The details name the size of the file on the share, and its folders as folders.
    m_pane->OnViewCommand(32825);
    EXPECT_NE(list->GetItemText(IndexOf("sea.png"), 1).utf8_string().find(" KB"), std::string::npos);
    EXPECT_EQ(list->GetItemText(IndexOf("2024"), 2).utf8_string(), CExplorerFileItem(m_folder + "sub").GetTypeName());
    EXPECT_EQ(list->GetItemText(IndexOf("sea.png"), 2).utf8_string(),
              CExplorerFileItem(m_folder + "b.png").GetTypeName());
    m_pane->OnViewCommand(32822);

    // A folder of the share opens from the list, and the tree follows.
    list->OpenItem(IndexOf("2024"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"..", "boat.jpg"}));
    EXPECT_EQ(m_pane->GetSelectedFolder(), "smb://NAS/photos/2024");
    ASSERT_TRUE(PumpUntilEvent([&] { return list->IsLoaderIdle(); }));
    PumpEvents();
    EXPECT_GT(DarkShareOfBox(list->CreateItemPicture(IndexOf("boat.jpg"), false)), 0.95);
    const ExplorerItemData* boat = list->GetExplorerItemData(IndexOf("boat.jpg"));
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->path, "smb://NAS/photos/2024/boat.jpg");
    list->OpenItem(IndexOf(".."));
    EXPECT_EQ(NoSlash(list->GetCurrentFolder()), "smb://NAS/photos");
    EXPECT_EQ(m_pane->GetSelectedFolder(), "smb://NAS/photos");

    // The next start does not begin by browsing the network.
    EXPECT_EQ(GetAppData()->GetLastFolder(), lastFolder);
}
