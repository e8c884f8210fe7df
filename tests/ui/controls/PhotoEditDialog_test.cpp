/*
 * Tests the photo editing dialog, first by itself and then through the call that shows it modally
 * for one photo of a list. The first test works on a copied record and reads the rendered preview
 * after each change. The second confirms or cancels the modal dialog from a queued callback, then
 * checks the stored record, the message posted to the frame and the size of the photo saved with
 * its edit.
 */
#include "WxTestEnvironment.h"
#include "platform/imaging/ImageObj.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/TestPaths.h"
#include "ui/controls/PhotoEditDialog.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <vector>

namespace {

// A 200 x 100 photo: red left half, blue right half.
std::string MakePhoto()
{
    // JPEG changes colours slightly, so the tests compare against thresholds and not exact values.
    // The save uses EXPECT because ASSERT cannot be used in a function that returns a value.
    const std::string path = MakeScratchFolder("photoedit") + "wide.jpg";
    wxImage image(200, 100);
    image.SetRGB(wxRect(0, 0, 100, 100), 220, 20, 20);
    image.SetRGB(wxRect(100, 0, 100, 100), 20, 20, 220);
    EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG));
    return path;
}

PhotoNodePtr Node(const std::string& path)
{
    auto node = std::make_unique<_PHOTO_LIST_NODE>();
    node->path = path;
    return node;
}

// ShowProcessDialog creates the dialog itself, so a callback has to look for it among the
// top-level windows. Gives null when no editor is running modally.
CPhotoEditDialog* OpenEditor()
{
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* d = dynamic_cast<CPhotoEditDialog*>(w); d && d->IsModal())
            return d;
    }
    return nullptr;
}

TEST(PhotoEditDialog, TurnsAndTonesTheRenderedPreview)
{
    TestFrame frame;
    // Copies the record, as the node made here is freed at the end of the statement.
    _PHOTO_LIST_NODE photo = *Node(MakePhoto());
    CPhotoEditDialog dialog(frame.get(), photo);
    wxImage preview = dialog.GetPreviewImage();
    ASSERT_TRUE(preview.IsOk());
    EXPECT_GT(preview.GetWidth(), preview.GetHeight());
    EXPECT_GT(preview.GetRed(5, preview.GetHeight() / 2), 150);

    // A quarter turn clockwise puts the red half on top.
    ASSERT_TRUE(dialog.SetCropFractions(0.1, 0.1, 0.5, 0.5));
    dialog.TurnQuarter(1);
    EXPECT_EQ(dialog.GetEditData().rotation, 90.0);
    EXPECT_EQ(dialog.GetEditData().crop_right, 1.0); // a new turn drops the crop
    preview = dialog.GetPreviewImage();
    EXPECT_LT(preview.GetWidth(), preview.GetHeight());
    EXPECT_GT(preview.GetRed(preview.GetWidth() / 2, 5), 150);
    EXPECT_GT(preview.GetBlue(preview.GetWidth() / 2, preview.GetHeight() - 5), 150);

    dialog.SetStraighten(-10);
    // The quarter turns and the fine angle are kept apart and added: 90 - 10 = 80. Two turns back
    // lead from 90 through 0 to 270, and 270 - 10 = 260.
    EXPECT_EQ(dialog.GetEditData().rotation, 80.0);
    dialog.TurnQuarter(-1);
    dialog.TurnQuarter(-1);
    EXPECT_EQ(dialog.GetEditData().rotation, 260.0); // three quarters and -10 degrees

    const int before = dialog.GetPreviewImage().GetRed(dialog.GetPreviewImage().GetWidth() / 2, 40);
    dialog.SetBrightness(60);
    const int after = dialog.GetPreviewImage().GetRed(dialog.GetPreviewImage().GetWidth() / 2, 40);
    EXPECT_GT(after, before);

    // The arguments are left, top, right and bottom. A left edge of 0.6 beyond the right edge of
    // 0.4 is refused, and the crop stays as it was.
    EXPECT_FALSE(dialog.SetCropFractions(0.6, 0.2, 0.4, 0.9));
    EXPECT_EQ(dialog.GetEditData().crop_left, 0.0);
    dialog.ResetAll();
    EXPECT_TRUE(dialog.GetEditData().IsIdentity());
}

TEST(PhotoEditDialog, ConfirmedChangesReachTheRecordAndTheStoryboard)
{
    TestFrame frame;
    std::vector<std::uintptr_t> edited;
    frame->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& e) {
        if (e.GetMessage() == WM_PHOTO_EDITED)
            edited.push_back(e.GetWParam());
    });
    CImageObj images;
    const std::string path = MakePhoto();
    images.AddTail(Node(path));
    images.AddTail(Node(path));

    // Queued before the call below, which blocks until the dialog closes; the dialog's own event
    // loop runs the callback. A failing ASSERT leaves the callback only, not the test.
    wxTheApp->CallAfter([] {
        CPhotoEditDialog* dialog = OpenEditor();
        ASSERT_NE(dialog, nullptr);
        dialog->SetBrightness(25);
        dialog->SetCropFractions(0.25, 0.0, 0.75, 1.0);
        dialog->EndModal(wxID_OK);
    });
    // The result is 1 for a stored change, 0 when nothing changed and -1 for an index outside the
    // list, as with 5 below.
    EXPECT_EQ(ShowProcessDialog(images, 1, frame.get(), WM_PHOTO_EDITED), 1);
    _PHOTO_LIST_NODE* node = nullptr;
    ASSERT_GE(images.GetNodeData(1, node), 0);
    EXPECT_EQ(node->edit.brightness, 25);
    EXPECT_EQ(node->edit.crop_left, 0.25);

    // Cancelled, or confirmed without a change: the record stays and nothing is posted.
    wxTheApp->CallAfter([] {
        CPhotoEditDialog* dialog = OpenEditor();
        ASSERT_NE(dialog, nullptr);
        dialog->SetBrightness(-80);
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(ShowProcessDialog(images, 1, frame.get(), WM_PHOTO_EDITED), 0);
    wxTheApp->CallAfter([] { OpenEditor()->EndModal(wxID_OK); });
    EXPECT_EQ(ShowProcessDialog(images, 1, frame.get(), WM_PHOTO_EDITED), 0);
    EXPECT_EQ(node->edit.brightness, 25);
    EXPECT_EQ(ShowProcessDialog(images, 5, frame.get(), WM_PHOTO_EDITED), -1);

    PumpEvents();
    // Four calls, one message: the cancelled, the unchanged and the out-of-range call post
    // nothing.
    EXPECT_EQ(edited, (std::vector<std::uintptr_t>{1}));

    // The published photo carries the edit: cropped to the middle half, brighter.
    const std::string out = MakeScratchFolder("photoedit-out") + "out.jpg";
    // The crop from 0.25 to 0.75 leaves 100 of the 200 columns at full height, so the result fills
    // the 100 x 100 limit in both directions.
    ASSERT_GE(images.SaveNodeToFile(out, 1, 100, 100, 90, 1, kScaleKeepAspect, 0), 0);
    wxImage rendered(wxString::FromUTF8(out));
    ASSERT_TRUE(rendered.IsOk());
    EXPECT_EQ(rendered.GetWidth(), 100);
    EXPECT_EQ(rendered.GetHeight(), 100);
}

} // namespace
