// Photos of a share nobody mounted, added from the explorer: the storyboard gets local copies
// that keep the photos' names; a copy that breaks off is told and adds nothing.
#include "PhotosTestEnvironment.h"

#include "../../explorer/FakeShareBrowser.h"
#include "app/core/AppData.h"
#include "photos/explorer/NetworkPhotoCopy.h"
#include "photos/ui/explorer/ExplorerPane.h"
#include "photos/ui/step/DlgEditor.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/UIRegistry.h"

#include <gtest/gtest.h>
#include <vips/vips8>

#include <wx/dcmemory.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The size is a parameter because these photos are also drawn on a card, where enough coloured
// pixels must be found.
void WriteJpeg(const std::string& path, int width, int height)
{
    vips::VImage::black(width, height)
        .new_from_image({200, 100, 20})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.c_str());
}

// Opened in binary mode so the comparison covers the exact bytes. A file that cannot be opened
// yields an empty string.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The explorer list shows the share's top folder: x.jpg and the folder Trip (t1.jpg, t2.jpg).
class NetworkPhotosTest : public testing::Test {
protected:
    void SetUp() override
    {
        GetAppData()->NewProject();
        m_editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor"));
        ASSERT_NE(m_editor, nullptr);
        m_editor->ReloadPhotoList();
        m_share = std::make_shared<FakeShare>(MakeScratchFolder("storyboard_share"));
        WriteJpeg(m_share->root + "x.jpg", 400, 300);
        fs::create_directories(m_share->root + "Trip");
        WriteJpeg(m_share->root + "Trip/t1.jpg", 400, 300);
        WriteJpeg(m_share->root + "Trip/t2.jpg", 400, 300);
        m_network = std::make_unique<FakeNetworkScope>(m_share);
        m_copies = GetNetworkPhotoFolder();
        ASSERT_FALSE(m_copies.empty());
        // Copies from an earlier test or run would show up in the folder listings the tests
        // compare, so the server's folder is emptied first. Its name is the lower-case form of the
        // host NAS.
        fs::remove_all(m_copies + "nas");

        m_previousList = LookupUIWindow("ExplorerFileListCtrl");
        m_explorer = new CExplorerFileListCtrl(photostest::MainWindow(), 1175, wxPoint(0, 0), wxSize(300, 200));
        m_explorer->Init();
        m_explorer->FillFromFolder("smb://NAS/photos");
        RegisterUIWindow("ExplorerFileListCtrl", m_explorer);
        // Read after the explorer is filled, so a later difference can only come from adding
        // photos.
        m_lastFolder = GetAppData()->GetLastFolder();
    }

    void TearDown() override
    {
        m_explorer->Destroy();
        photostest::Pump(50);
        if (m_previousList)
            RegisterUIWindow("ExplorerFileListCtrl", m_previousList);
        // The network is taken down last, once the explorer list that was filled through it is
        // gone.
        m_network.reset();
    }

    // Rows are matched by their full smb address, and every row is set or cleared, so a second
    // call replaces the first selection. A failed size check ends this helper but not the calling
    // test.
    void SelectInExplorer(std::initializer_list<std::string> paths)
    {
        for (long i = 0; i < m_explorer->GetItemCount(); ++i) {
            const ExplorerItemData* data = m_explorer->GetExplorerItemData(i);
            bool wanted = false;
            for (const std::string& path : paths)
                wanted = wanted || (data && data->path == path);
            m_explorer->SetItemState(i, wanted ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
        ASSERT_EQ(m_explorer->GetSelectedItems().size(), paths.size());
    }

    // The pointers are borrowed: the project list owns the nodes, so they are good only while the
    // photos stay in the project.
    std::vector<_PHOTO_LIST_NODE*> Photos() const
    {
        std::vector<_PHOTO_LIST_NODE*> photos;
        for (const auto& node : GetAppData()->GetImageObj()->GetProjectPtrList())
            photos.push_back(node.get());
        return photos;
    }

    // Gives the titles in project order, each with a space after it, so the result shows order and
    // repeats at once.
    std::string Titles() const
    {
        std::string titles;
        for (const _PHOTO_LIST_NODE* photo : Photos())
            titles += photo->title + " ";
        return titles;
    }

    // How many pixels of a storyboard card have the photos' colour.
    int PhotoPixelsOnCard(int index)
    {
        // The card is drawn off screen into a bitmap of the cell's size, so the result does not
        // depend on what covers the window.
        wxBitmap card(CDlgEditor::kCellWidth, CDlgEditor::kCardHeight);
        {
            // The inner block ends the device context before the bitmap is converted; until then
            // the bitmap is still selected into it and drawing may not have reached it.
            wxMemoryDC dc(card);
            m_editor->RenderItemImage(dc, index, wxRect(0, 0, CDlgEditor::kCellWidth, CDlgEditor::kCardHeight), 0);
        }
        const wxImage image = card.ConvertToImage();
        // Each comparison adds 0 or 1. With a tolerance of 20 around (200, 100, 20), a pixel of
        // (195, 104, 31) counts and one of (220, 100, 20) does not, which leaves room for JPEG and
        // scaling losses.
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += std::abs(image.GetRed(x, y) - 200) < 20 && std::abs(image.GetGreen(x, y) - 100) < 20 &&
                         std::abs(image.GetBlue(x, y) - 20) < 20;
        return count;
    }

    FakeUIServices m_ui;
    CDlgEditor* m_editor = nullptr;
    CExplorerFileListCtrl* m_explorer = nullptr;
    wxWindow* m_previousList = nullptr;
    std::shared_ptr<FakeShare> m_share;
    std::unique_ptr<FakeNetworkScope> m_network;
    std::string m_copies;
    std::string m_lastFolder;
};

TEST_F(NetworkPhotosTest, PhotosOfAShareJoinAsLocalCopiesThatKeepTheirNames)
{
    SelectInExplorer({"smb://NAS/photos/x.jpg"});
    m_editor->AddExplorerSelection();
    ASSERT_EQ(Photos().size(), 1u);
    const std::string copy = m_copies + "nas/photos/x.jpg";
    EXPECT_EQ(Photos()[0]->path, copy);
    // Equal bytes mean the file was copied as it is and not decoded and saved again.
    EXPECT_EQ(Bytes(copy), Bytes(m_share->root + "x.jpg"));
    EXPECT_EQ(Photos()[0]->title, "x");
    EXPECT_EQ(m_editor->GetList()->GetItemText(0), "x");
    EXPECT_EQ(GetAppData()->GetTitle(), "photos") << "the album is named after the share's folder";
    EXPECT_EQ(GetAppData()->GetLastFolder(), m_lastFolder) << "a network folder is not where the next start begins";
    EXPECT_TRUE(m_ui.CallsOf("MessageBox").empty());

    // The card shows the photo, read from the copy.
    ASSERT_TRUE(photostest::PumpUntil([&] { return GetThumbnailCache()->Lookup(copy, 0, 0) != nullptr; }));
    // The card is rendered just once here, so the wait for the thumbnail has to come first or the
    // drawing could find no picture yet.
    EXPECT_GT(PhotoPixelsOnCard(0), 1000);

    // A folder of the share dropped on the storyboard brings its photos; adding x again makes
    // a second card from the same copy, not a second copy.
    SelectInExplorer({"smb://NAS/photos/Trip", "smb://NAS/photos/x.jpg"});
    // The point lies past the last card, so the photos go to the end: Trip's two first, then x.
    m_editor->DropExplorerFiles(m_editor->GetList()->ClientToScreen(wxPoint(790, 390)));
    EXPECT_EQ(Titles(), "x t1 t2 x ");
    EXPECT_EQ(Photos()[1]->path, m_copies + "nas/photos/Trip/t1.jpg");
    EXPECT_EQ(Photos()[3]->path, copy);
    // A second copy of x under another name would appear here as a third entry.
    EXPECT_EQ(FilesIn(m_copies + "nas/photos"), (std::vector<std::string>{"Trip", "x.jpg"}));
    EXPECT_EQ(FilesIn(m_copies + "nas/photos/Trip"), (std::vector<std::string>{"t1.jpg", "t2.jpg"}));
    EXPECT_TRUE(m_ui.CallsOf("MessageBox").empty());

    // The whole folder the explorer shows, as "Add folder" takes it.
    m_editor->AddPhotosFromFolder("smb://NAS/photos/Trip");
    // Photos already on the board are not filtered out: t1 and t2 come in again as new cards.
    EXPECT_EQ(Titles(), "x t1 t2 x t1 t2 ");
}

TEST_F(NetworkPhotosTest, ACopyThatBreaksOffIsToldAndAddsNothing)
{
    // The failure stays set for the rest of the test, so x.jpg breaks off in the second half as
    // well.
    m_share->FailReading("smb://NAS/photos/x.jpg");
    SelectInExplorer({"smb://NAS/photos/x.jpg"});
    m_editor->AddExplorerSelection();
    EXPECT_TRUE(Photos().empty());
    ASSERT_EQ(m_ui.CallsOf("MessageBox").size(), 1u);
    const std::string text = m_ui.CallsOf("MessageBox")[0].text;
    // The message pairs the address with the system's text for a reset connection. Taking that
    // text from strerror keeps the check valid in any language.
    EXPECT_NE(text.find("smb://NAS/photos/x.jpg: " + std::string(std::strerror(ECONNRESET))), std::string::npos)
        << text;
    EXPECT_TRUE(FilesIn(m_copies + "nas/photos").empty()) << "nothing half-copied is left";

    // Dropped with a folder that copies well: the folder's photos come, the broken one is told.
    SelectInExplorer({"smb://NAS/photos/Trip", "smb://NAS/photos/x.jpg"});
    m_editor->DropExplorerFiles(m_editor->GetList()->ClientToScreen(wxPoint(790, 390)));
    EXPECT_EQ(Titles(), "t1 t2 ");
    // The call log keeps growing through the test, so the second failure is entry 1 and the count
    // is 2.
    ASSERT_EQ(m_ui.CallsOf("MessageBox").size(), 2u);
    EXPECT_NE(m_ui.CallsOf("MessageBox")[1].text.find("smb://NAS/photos/x.jpg"), std::string::npos);
    // Trip was created by the good copies; the broken x.jpg again leaves no file beside it.
    EXPECT_EQ(FilesIn(m_copies + "nas/photos"), std::vector<std::string>{"Trip"});
}

} // namespace
