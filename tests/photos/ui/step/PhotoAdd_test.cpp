#include "PhotosTestEnvironment.h"

#include "app/core/AppData.h"
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/step/PhotoAddProgress.h"
#include "platform/imaging/ImageObj.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/shell/UIRegistry.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <vips/vips8>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <cstdio>

using photostest::Pump;
using photostest::PumpUntil;

namespace {

void WriteJpeg(const std::string& path)
{
    vips::VImage::black(64, 48)
        .new_from_image({200, 120, 40})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.c_str());
}

bool HasProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog && dialog->GetTitle() == "Adding Photos" && !dialog->IsBeingDeleted())
            return true;
    return false;
}

wxPoint CentreOnScreen(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

class PhotoAddTest : public testing::Test {
protected:
    void SetUp() override
    {
        GetAppData()->NewProject();
        m_editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor"));
        ASSERT_NE(m_editor, nullptr);
        m_editor->ReloadPhotoList();
        m_list = m_editor->GetList();
        m_list->SetClientSize(800, 400);
        m_folder = MakeScratchFolder("Harbour");
        Pump(100);
    }
    void TearDown() override { CPhotoAddProgress::SetTimings(1000, 30); }

    void MakePhotos(int count)
    {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "p%03d.jpg", i);
            WriteJpeg(m_folder + name);
        }
    }

    static int PhotoCount() { return static_cast<int>(GetAppData()->GetImageObj()->GetProjectPtrList().size()); }

    FakeUIServices m_ui;
    CDlgEditor* m_editor = nullptr;
    CTimelineListCtrl* m_list = nullptr;
    std::string m_folder;
};

// What the user does while a long add runs, step by step, each as soon as the add has got far
// enough: a click on the storyboard's first card, then a click on Cancel.
class UserDuringAdd : public wxTimer {
public:
    explicit UserDuringAdd(CTimelineListCtrl* list) : m_list(list) { Start(5); }
    void Notify() override
    {
        CPhotoAddProgress* running = CPhotoAddProgress::GetRunning();
        if (!running)
            return;
        const int count = m_list->GetItemCount();
        if (running->GetWindow() && running->GetWindow()->IsShown())
            windowShown = true;
        if (step == 0 && windowShown && count >= 3) {
            // The storyboard fills as the photos come in.
            cardsSeenDuringAdd = count;
            grabbed = gtk_grab_get_current() != nullptr;
            wxRect card = m_list->GetItemRect(0);
            const wxPoint at = m_list->ClientToScreen(wxPoint(card.x + card.width / 2, card.y + 20));
            wxUIActionSimulator user;
            user.MouseMove(at);
            user.MouseClick();
            step = 1;
        } else if (step == 1 && count >= 8) {
            auto* cancel = dynamic_cast<wxButton*>(running->GetWindow()->FindWindow(wxID_CANCEL));
            if (!cancel)
                return;
            wxUIActionSimulator user;
            user.MouseMove(CentreOnScreen(cancel));
            user.MouseClick();
            cancelClickedAt = count;
            step = 2;
        }
    }

    CTimelineListCtrl* m_list;
    int step = 0;
    bool windowShown = false;
    bool grabbed = false;
    int cardsSeenDuringAdd = 0;
    int cancelClickedAt = -1;
};

} // namespace

TEST_F(PhotoAddTest, ALongAddKeepsAnsweringShowsItsProgressAndCancelKeepsWhatIsIn)
{
    const int total = 60;
    MakePhotos(total);
    // The window shows at once and events are handled after every photo, so the test's user acts
    // while the add is under way whatever the machine's speed.
    CPhotoAddProgress::SetTimings(0, 0);
    UserDuringAdd user(m_list);
    m_editor->AddPhotosFromFolder(m_folder);
    user.Stop();

    EXPECT_TRUE(user.windowShown) << "the progress window came up";
    EXPECT_TRUE(user.grabbed) << "the other windows took no input meanwhile";
    EXPECT_GE(user.cardsSeenDuringAdd, 3);
    ASSERT_EQ(user.step, 2) << "the user got to the Cancel button while the add ran";
    const int added = PhotoCount();
    EXPECT_GE(added, user.cancelClickedAt) << "the photos added so far stay";
    EXPECT_LT(added, total) << "Cancel stopped the add";
    // Every photo in is whole: on the storyboard and in the album, with its file.
    ASSERT_EQ(m_list->GetItemCount(), added);
    for (int i = 0; i < added; ++i) {
        const _PHOTO_LIST_NODE* record = m_editor->RecordAt(i);
        ASSERT_NE(record, nullptr) << i;
        struct stat info {};
        EXPECT_EQ(stat(record->path.c_str(), &info), 0) << record->path;
    }
    // The click on a card during the add went nowhere: it was not kept to act later.
    Pump(200);
    EXPECT_EQ(m_editor->GetSelectedPhotoCount(), 0);
    EXPECT_EQ(gtk_grab_get_current(), nullptr) << "the windows take input again";
    EXPECT_EQ(CPhotoAddProgress::GetRunning(), nullptr);
    EXPECT_TRUE(PumpUntil([] { return !HasProgressWindow(); }));

    // The same folder again, to its end: the photos already in stay, the whole folder follows.
    CPhotoAddProgress::SetTimings(0, 0);
    m_editor->AddPhotosFromFolder(m_folder);
    EXPECT_EQ(PhotoCount(), added + total);
    EXPECT_EQ(m_list->GetItemCount(), added + total);
}

TEST_F(PhotoAddTest, AShortAddShowsNoProgressWindow)
{
    MakePhotos(3);
    m_editor->AddPhotosFromFolder(m_folder);
    EXPECT_EQ(PhotoCount(), 3);
    EXPECT_FALSE(HasProgressWindow());
    EXPECT_EQ(gtk_grab_get_current(), nullptr);
}
