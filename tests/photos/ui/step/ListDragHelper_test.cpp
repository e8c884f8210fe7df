/*
 * Drives the list drag helper through whole drags without a real mouse: BeginDrag with a
 * configuration and a set of target lists, DragMove with points in the owner panel's coordinates,
 * then Drop. The tests watch the item highlight on the lists, the helper's dragging state and the
 * panel's mouse capture, all of which have to be gone after a drop, whether it succeeds or not.
 * Two real lists in a shown frame supply the geometry that the hit tests need.
 */
#include "PhotosTestEnvironment.h"

#include "photos/ui/step/ListDragHelper.h"
#include "ui/controls/CardGridCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// A shown frame with two lists side by side, the frame's panel owning the drag.
class DragFixture : public testing::Test {
protected:
    // The lists span 0 to 330 and 350 to 680 across, so they do not overlap and a point belongs to
    // one list at most. Events are pumped after Show so that the frame is up before positions are
    // converted.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "drag", wxPoint(20, 20), wxSize(700, 300));
        m_owner = new wxPanel(m_frame);
        m_source = new CCardGridCtrl(m_owner, 1, wxPoint(0, 0), wxSize(330, 280));
        m_other = new CCardGridCtrl(m_owner, 2, wxPoint(350, 0), wxSize(330, 280));
        for (int i = 0; i < 4; ++i) {
            m_source->AppendItem("s");
            m_other->AppendItem("o");
        }
        m_frame->Show();
        photostest::Pump(150);
        m_helper = std::make_unique<CListDragHelper>(m_owner);
    }
    void TearDown() override
    {
        // The helper was built on the owner panel, which goes away with the frame, so it has to go
        // first.
        m_helper.reset();
        m_frame->Destroy();
        photostest::Pump(50);
    }

    // Returns a configuration that is complete enough to start a drag; a test then takes away the
    // one part it is about.
    ListDragConfig Config(int sourceHighlights)
    {
        ListDragConfig config;
        config.enabled = 1;
        config.source = m_source;
        config.sourceHighlights = sourceHighlights;
        config.picture = [](const ListDragConfig&, wxPoint& topLeft) {
            topLeft = wxPoint(0, 0);
            return wxBitmap(40, 40, 24);
        };
        return config;
    }

    // The centre of item index of a list, in the owner's coordinates.
    wxPoint Centre(CCardGridCtrl* list, int index)
    {
        // An item at (10, 20) sized 100 by 60 gives (60, 50) in the list, which then goes through
        // screen coordinates to reach the panel's.
        const wxRect r = list->GetItemRect(index);
        return m_owner->ScreenToClient(list->ClientToScreen(r.GetTopLeft() + wxPoint(r.width / 2, r.height / 2)));
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_owner = nullptr;
    CCardGridCtrl* m_source = nullptr;
    CCardGridCtrl* m_other = nullptr;
    std::unique_ptr<CListDragHelper> m_helper;
};

TEST_F(DragFixture, NothingStartsWithoutSelectionPictureOrEnabling)
{
    EXPECT_EQ(m_helper->BeginDrag(Config(1), wxPoint(5, 5), {m_source}), 0);
    // Item 0 stays selected from here on, so the next two refusals can only come from the enabled
    // flag and the absent picture.
    m_source->SelectItem(0);
    ListDragConfig disabled = Config(1);
    disabled.enabled = 0;
    EXPECT_EQ(m_helper->BeginDrag(disabled, wxPoint(5, 5), {m_source}), 0);
    ListDragConfig noPicture = Config(1);
    noPicture.picture = nullptr;
    EXPECT_EQ(m_helper->BeginDrag(noPicture, wxPoint(5, 5), {m_source}), 0);
    EXPECT_FALSE(m_helper->IsDragging());
    EXPECT_FALSE(m_owner->HasCapture());
}

TEST_F(DragFixture, DropOnATargetNamesBothListsAndClearsHighlights)
{
    m_source->SelectItem(0);
    ASSERT_EQ(m_helper->BeginDrag(Config(1), wxPoint(5, 5), {m_source, m_other}), 1);
    EXPECT_TRUE(m_helper->IsDragging());
    const wxPoint overOther = Centre(m_other, 2);
    m_helper->DragMove(false, overOther.x, overOther.y);
    EXPECT_EQ(m_other->GetDropHighlight(), 2);
    // Moving to empty space of the same list clears the highlight.
    const wxPoint empty = m_owner->ScreenToClient(m_other->ClientToScreen(wxPoint(320, 270)));
    m_helper->DragMove(false, empty.x, empty.y);
    EXPECT_EQ(m_other->GetDropHighlight(), -1);
    // The highlight is set again so that Drop has one to clear.
    m_helper->DragMove(false, overOther.x, overOther.y);
    wxWindow* source = nullptr;
    wxWindow* target = nullptr;
    EXPECT_TRUE(m_helper->Drop(false, overOther.x, overOther.y, &source, &target));
    EXPECT_EQ(source, m_source);
    EXPECT_EQ(target, m_other);
    EXPECT_EQ(m_other->GetDropHighlight(), -1);
    EXPECT_FALSE(m_helper->IsDragging());
    EXPECT_FALSE(m_owner->HasCapture());
}

TEST_F(DragFixture, SourceListHighlightsOnlyWhenAllowed)
{
    const wxPoint overSource = Centre(m_source, 3);
    // The second pass also shows that a finished drop leaves the helper ready for another drag.
    for (int allowed : {0, 1}) {
        m_source->SelectItem(0);
        ASSERT_EQ(m_helper->BeginDrag(Config(allowed), wxPoint(5, 5), {m_source}), 1);
        m_helper->DragMove(false, overSource.x, overSource.y);
        EXPECT_EQ(m_source->GetDropHighlight(), allowed ? 3 : -1) << allowed;
        // The drop succeeds even when highlighting is off, because the list is still a target.
        // Null is accepted for both result pointers.
        EXPECT_TRUE(m_helper->Drop(false, overSource.x, overSource.y, nullptr, nullptr));
    }
}

TEST_F(DragFixture, DropOutsideEveryTargetFailsAndLeavesNoHighlight)
{
    m_source->SelectItem(1);
    // Only the source is handed over as a target, so the other list has to be ignored although it
    // lies under the pointer.
    ASSERT_EQ(m_helper->BeginDrag(Config(1), wxPoint(5, 5), {m_source}), 1);
    const wxPoint overOther = Centre(m_other, 1);
    m_helper->DragMove(false, overOther.x, overOther.y);
    EXPECT_EQ(m_other->GetDropHighlight(), -1); // not a target
    const wxPoint overSource = Centre(m_source, 2);
    m_helper->DragMove(false, overSource.x, overSource.y);
    EXPECT_EQ(m_source->GetDropHighlight(), 2);
    wxWindow* target = nullptr;
    // No move precedes this drop, so item 2 of the source is still highlighted and the failing
    // Drop has to clear it by itself.
    EXPECT_FALSE(m_helper->Drop(false, overOther.x, overOther.y, nullptr, &target));
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(m_source->GetDropHighlight(), -1);
    EXPECT_EQ(m_other->GetDropHighlight(), -1);
    EXPECT_EQ(m_helper->GetHighlightedItem(), -1);
}

} // namespace
