/*
 * Exercises how photos and folders picked in the explorer list enter the storyboard, either
 * dropped at a screen point or added as the current selection. Each test starts with four photos
 * on the board and a private explorer list registered under the name the application looks up, so
 * the editor takes its files from that list. The results are read back from the shared application
 * data and the editor's card list. Because that data and the window registry outlive a test, setup
 * starts a new project and teardown puts the earlier list back.
 */
#include "PhotosTestEnvironment.h"

#include "app/core/AppData.h"
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/explorer/ExplorerPane.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/shell/UIRegistry.h"

#include <gtest/gtest.h>
#include <vips/vips8>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The black image lends only its size: new_from_image spreads the three values over it as three
// bands. The cast to bytes and the sRGB tag make it an ordinary colour photo for the JPEG writer.
void WriteJpeg(const std::string& path)
{
    vips::VImage::black(40, 30)
        .new_from_image({200, 100, 20})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.c_str());
}

// The storyboard with photos a, b, c, d and an explorer file list showing a folder with x.jpg,
// y.jpg and the subfolder "more" (holding m1.jpg, m2.png and notes.txt).
class ExplorerDropTest : public testing::Test {
protected:
    void SetUp() override
    {
        GetAppData()->NewProject();
        m_editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor"));
        ASSERT_NE(m_editor, nullptr);
        m_editor->ReloadPhotoList();
        // Names are appended straight to the returned path, so it has to end with a separator.
        const std::string board = MakeScratchFolder("board");
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            WriteJpeg(board + name);
        m_editor->AddPhotosFromFolder(board);
        m_folder = MakeScratchFolder("explorer");
        WriteJpeg(m_folder + "x.jpg");
        WriteJpeg(m_folder + "y.jpg");
        std::filesystem::create_directories(m_folder + "more");
        WriteJpeg(m_folder + "more/m1.jpg");
        // jpegsave writes JPEG data whatever the extension, so this .png file holds a JPEG.
        WriteJpeg(m_folder + "more/m2.png");
        std::ofstream(m_folder + "more/notes.txt") << "x";

        // Looked up before the new list takes over the name, since afterwards the registry would
        // return the new one.
        m_previousList = LookupUIWindow("ExplorerFileListCtrl");
        m_explorer = new CExplorerFileListCtrl(photostest::MainWindow(), 1175, wxPoint(0, 0), wxSize(300, 200));
        m_explorer->Init();
        m_explorer->FillFromFolder(m_folder);
        RegisterUIWindow("ExplorerFileListCtrl", m_explorer);
        // Filling the board counts as a change, so the flag is cleared last; a set flag in a test
        // then comes from the drop.
        GetAppData()->SetModified(0);
        m_editor->GetList()->SetClientSize(800, 400);
    }

    void TearDown() override
    {
        m_explorer->Destroy();
        photostest::Pump(50);
        if (m_previousList)
            RegisterUIWindow("ExplorerFileListCtrl", m_previousList);
    }

    // Sets the state of every row, so an earlier selection is replaced and not extended. Paths
    // must equal the stored ones exactly; the size check fails for a path the list does not show.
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

    // Each title is followed by a space, so expected strings end with one.
    std::string Names()
    {
        std::string names;
        for (const auto& node : GetAppData()->GetImageObj()->GetProjectPtrList())
            names += node->title + " ";
        return names;
    }

    // DropExplorerFiles takes screen coordinates, hence the conversion. The offset puts the point
    // inside the card and away from its edge.
    wxPoint OnCard(int index)
    {
        const wxRect r = m_editor->GetList()->GetItemRect(index);
        return m_editor->GetList()->ClientToScreen(r.GetTopLeft() + wxPoint(100, 60));
    }

    FakeUIServices m_ui;
    CDlgEditor* m_editor = nullptr;
    CExplorerFileListCtrl* m_explorer = nullptr;
    wxWindow* m_previousList = nullptr;
    std::string m_folder;
};

TEST_F(ExplorerDropTest, FilesDroppedOnACardGoBeforeItInOrderAndSelected)
{
    SelectInExplorer({m_folder + "x.jpg", m_folder + "y.jpg"});
    m_editor->DropExplorerFiles(OnCard(2));
    EXPECT_EQ(Names(), "a b x y c d ");
    // Card 2 was c, so x and y take places 2 and 3 and c moves on to 4.
    EXPECT_EQ(m_editor->GetList()->GetSelectedItems(), (std::vector<int>{2, 3}));
    EXPECT_EQ(m_editor->GetList()->GetItemText(2), "x");
    EXPECT_TRUE(GetAppData()->IsModified());
}

TEST_F(ExplorerDropTest, FolderDropAddsItsImagesWithoutAskingAtTheEnd)
{
    // Each photo keeps its own EXIF block, read off the GUI thread while the folder goes in.
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original -n -Orientation=6 '" + m_folder + "more/m1.jpg'").c_str()),
              0);
    CAppData* data = GetAppData();
    // The settings are shared with later tests, so the old value is kept and put back right after
    // the drop, ahead of the checks.
    const int autoLoad = data->m_settings.bAutoLoadExif;
    data->m_settings.bAutoLoadExif = 1;
    SelectInExplorer({m_folder + "more"});
    m_editor->DropExplorerFiles(m_editor->GetList()->ClientToScreen(wxPoint(790, 390)));
    data->m_settings.bAutoLoadExif = autoLoad;
    EXPECT_EQ(Names(), "a b c d m1 m2 ");
    EXPECT_EQ(m_editor->GetList()->GetSelectedItems(), (std::vector<int>{4, 5}));
    EXPECT_TRUE(m_ui.CallsOf("MessageBox").empty());
    std::vector<int> rotations;
    for (const auto& node : data->GetImageObj()->GetProjectPtrList())
        rotations.push_back(node->rotate_angle);
    // Orientation 6 means the picture needs a quarter turn clockwise, so m1 at place 4 gets 90; m2
    // has no such tag and stays at 0.
    EXPECT_EQ(rotations, (std::vector<int>{0, 0, 0, 0, 90, 0}));
}

TEST_F(ExplorerDropTest, AddingTheSelectionAsksBeforeTakingAFolder)
{
    SelectInExplorer({m_folder + "more", m_folder + "y.jpg"});
    m_ui.messageBoxAnswers = {7}; // No
    m_editor->AddExplorerSelection();
    EXPECT_EQ(Names(), "a b c d y ");
    // Two items were selected but one question came: the folder is asked about, the single file is
    // not. Answering No skips just the folder, so y is still added.
    ASSERT_EQ(m_ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_NE(m_ui.CallsOf("MessageBox")[0].text.find(m_folder + "more"), std::string::npos);
    m_ui.messageBoxAnswers = {6}; // Yes
    SelectInExplorer({m_folder + "more"});
    m_editor->AddExplorerSelection();
    EXPECT_EQ(Names(), "a b c d y m1 m2 ");
}

} // namespace
