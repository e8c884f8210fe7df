/*
 * Runs the transition pane inside the live program. One environment starts the program for the
 * whole run; each test looks up the registered page and the photo list editor, starts a new
 * project and then acts through the page's methods or through wx events. Results are read back
 * from the project's photos, the page's controls, the recorded message boxes and the traces of the
 * preview's script. The page lives on from test to test, so a test sets the effect and durations
 * it relies on.
 */
#include "app/core/AppData.h"
#include "photos/ui/step/DialogTransitionEffect.h"
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/step/PhotoPages.h"
#include "support/ProgramTestRun.h"
#include "photos/transitions/TransitionNameTable.h"
#include "platform/core/Messages.h"
#include "platform/imaging/ImageObj.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/layout/LayoutNotify.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/PageFactory.h"
#include "ui/flash/ShockwaveFlash.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/controls/TransitionListCtrl.h"
#include "ui/shell/UIRegistry.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>
#include <vips/vips8>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

void Pump(int milliseconds = 30)
{
    programtest::Pump(milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return programtest::PumpUntil(done, timeoutMs);
}

// The program with its Photos step, the transition pane among its pages.
class ProgramEnvironment : public testing::Environment {
public:
    // The scratch folders and variables must be in place before StartProgram, so that the program
    // finds its settings and caches there from the start.
    void SetUp() override
    {
        const std::string home = MakeScratchFolder("transitions_home");
        for (const char* folder : {"config", "cache", "data", "documents"})
            std::filesystem::create_directories(home + folder);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "documents").c_str(), 1);
        // A loopback address keeps requests to the server on this machine.
        setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);
        RegisterPhotoPages();
        SetPageFactory("CDialogTransitionEffect",
                       [](wxWindow* parent) -> wxWindow* { return new CDialogTransitionEffect(parent); });
        ASSERT_TRUE(programtest::StartProgram("transitions_ui_tests"));
    }

    void TearDown() override { programtest::StopProgram(); }
};

// The initializer registers the environment before main runs; GoogleTest then owns and deletes the
// object.
[[maybe_unused]] const auto* g_environment = testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// black gives one band; the three-value constant makes that three bands of the same 64 by 48 size.
// The cast to bytes and the sRGB tag make it an ordinary colour image for the JPEG writer.
void WriteJpeg(const std::string& path)
{
    vips::VImage::black(64, 48)
        .new_from_image({200, 120, 40})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.c_str());
}

class TransitionPageTest : public testing::Test {
protected:
    // The windows outlive the test, so the list is reloaded to match the new, empty project;
    // otherwise the item count in AddPhotos could include earlier photos.
    void SetUp() override
    {
        m_page = dynamic_cast<CDialogTransitionEffect*>(LookupUIWindow("CDialogTransitionEffect"));
        ASSERT_NE(m_page, nullptr);
        m_editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor"));
        ASSERT_NE(m_editor, nullptr);
        GetAppData()->NewProject();
        m_editor->ReloadPhotoList();
    }

    void AddPhotos(int n)
    {
        const std::string folder = MakeScratchFolder("transition_photos");
        for (int i = 0; i < n; ++i)
            WriteJpeg(folder + std::string(1, char('a' + i)) + ".jpg");
        m_editor->AddPhotosFromFolder(folder);
        ASSERT_EQ(m_editor->GetList()->GetItemCount(), n);
        // Every photo gets the marker 5, 7, 9, which no test applies from the page, so an
        // untouched photo can be told from a changed one.
        for (_PHOTO_LIST_NODE* photo : Photos()) {
            photo->transition_effect = 5;
            photo->transition_duration = 7;
            photo->show_duration = 9;
        }
    }

    // These point at the project's own nodes, so writing through them changes the project. They
    // follow the project's order, and the tests use the same index for the list's items.
    std::vector<_PHOTO_LIST_NODE*> Photos()
    {
        std::vector<_PHOTO_LIST_NODE*> photos;
        for (const auto& node : GetAppData()->GetImageObj()->GetProjectPtrList())
            photos.push_back(&*node);
        return photos;
    }

    // (effect, transition seconds, show seconds) of every photo.
    std::vector<std::array<int, 3>> Transitions()
    {
        std::vector<std::array<int, 3>> all;
        for (_PHOTO_LIST_NODE* photo : Photos())
            all.push_back({photo->transition_effect, photo->transition_duration, photo->show_duration});
        return all;
    }

    void SelectPhotos(std::initializer_list<int> items)
    {
        m_editor->GetList()->ClearSelection();
        for (int i : items)
            m_editor->GetList()->SelectItem(i, true);
    }

    // Returns the traces as JSON text: "[]" while the script object does not exist yet, and an
    // empty string without a preview. Callers search for a name with its closing quote, so that 37
    // cannot match a longer number.
    std::string Traces()
    {
        std::string traces;
        if (CShockwaveFlash* flash = m_page->GetPreview())
            flash->RunScript("JSON.stringify(window.viPreview ? viPreview.traces : [])", &traces);
        return traces;
    }

    // New for each test, so the count of recorded message boxes starts at zero.
    FakeUIServices m_ui;
    CDialogTransitionEffect* m_page = nullptr;
    CDlgEditor* m_editor = nullptr;
};

TEST_F(TransitionPageTest, ShowsEveryEffectWithItsPictureAndTheDurations)
{
    EXPECT_EQ(LookupUIWindow("CTransitionListCtrl"), m_page->GetList());
    CTransitionListCtrl* list = m_page->GetList();
    ASSERT_EQ(list->GetItemCount(), TransitionNameTable::kCount);
    // The bracketed number is the row plus one, while effects are stored by row: row 52 reads
    // "[53]" and is stored as 52.
    EXPECT_EQ(list->GetItemText(0), "[01] Random");
    EXPECT_EQ(list->GetItemText(52), "[53] No Transition");
    EXPECT_EQ(list->GetItemText(67), "[68] 5 blocks expansion");
    ASSERT_EQ(m_page->GetItems().size(), size_t(TransitionNameTable::kCount));
    for (size_t i = 0; i < m_page->GetItems().size(); ++i) {
        EXPECT_TRUE(m_page->GetPicture(i).IsOk()) << m_page->GetItems()[i].name;
        EXPECT_EQ(m_page->GetPicture(i).GetSize(), wxSize(106, 80));
    }
    EXPECT_EQ(m_page->GetItems()[29].name, "Fade in");

    wxChoice* transition = m_page->GetTransitionCombo();
    wxChoice* show = m_page->GetShowCombo();
    ASSERT_EQ(transition->GetCount(), 11u);
    ASSERT_EQ(show->GetCount(), 16u);
    // An entry's index is its number of seconds, with 0 for the default, so the sixteen show
    // entries end at 15 seconds.
    EXPECT_EQ(transition->GetString(0), "Default");
    EXPECT_EQ(transition->GetString(1), "1 second");
    EXPECT_EQ(transition->GetString(3), "3 seconds");
    EXPECT_EQ(show->GetString(15), "15 seconds");
}

TEST_F(TransitionPageTest, ApplyToAllWithNoTransitionAndDefaultsResetsEveryPhoto)
{
    AddPhotos(3);
    // Cleared once the photos are in, so that the flag read below tells only of the applying.
    GetAppData()->SetModified(0);
    m_page->SelectEffect(TransitionNameTable::kNoTransition);
    m_page->SetDurations(0, 0);

    m_ui.messageBoxAnswers = {UIServices::IDNO};
    m_page->OnApplyToAll();
    EXPECT_EQ(Transitions(), (std::vector<std::array<int, 3>>(3, {5, 7, 9})));
    EXPECT_EQ(GetAppData()->IsModified(), 0) << "nothing was applied";
    ASSERT_EQ(m_ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_EQ(m_ui.CallsOf("MessageBox")[0].text, "Do you want to apply transition effect and duration to all photos?");

    m_ui.messageBoxAnswers = {UIServices::IDYES};
    m_page->OnApplyToAll();
    EXPECT_EQ(Transitions(), (std::vector<std::array<int, 3>>(3, {52, 0, 0})));
    EXPECT_EQ(GetAppData()->IsModified(), 1) << "transitions are part of the project";
}

TEST_F(TransitionPageTest, ApplyToSelectedStoresTheCombosAsSeconds)
{
    AddPhotos(3);
    SelectPhotos({});
    Pump();
    m_page->SelectEffect(37);
    m_page->SetDurations(3, 12);
    m_page->OnApplyToSelected();
    ASSERT_EQ(m_ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_EQ(m_ui.CallsOf("MessageBox")[0].text, "Please select the photos you want to apply transition effect.");
    EXPECT_EQ(Transitions(), (std::vector<std::array<int, 3>>(3, {5, 7, 9})));

    // Selecting one photo shows its own transition here first; the choice is made after.
    SelectPhotos({1});
    // The selection's events must be handled before the choice is made; handled later, they could
    // put the photo's own 5, 7, 9 over 37, 3, 12.
    Pump();
    m_page->SelectEffect(37);
    m_page->SetDurations(3, 12);
    // The list's double click applies as the button does.
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, m_page->GetList()->GetId());
    activate.SetEventObject(m_page->GetList());
    activate.m_itemIndex = 37;
    m_page->GetList()->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(Transitions(), (std::vector<std::array<int, 3>>{{5, 7, 9}, {37, 3, 12}, {5, 7, 9}}));
    // Still the one box from the attempt without a selection: applying to a selected photo asks
    // nothing.
    EXPECT_EQ(m_ui.CallsOf("MessageBox").size(), 1u);
}

TEST_F(TransitionPageTest, ThePhotoSelectedOnTheStoryboardIsShown)
{
    AddPhotos(2);
    _PHOTO_LIST_NODE* photo = Photos()[1];
    photo->transition_effect = 44;
    photo->transition_duration = 4;
    photo->show_duration = 15;
    m_page->SelectPhotoTransition(photo);
    EXPECT_EQ(m_page->GetSelectedEffect(), 44);
    EXPECT_EQ(m_page->GetTransitionSeconds(), 4);
    EXPECT_EQ(m_page->GetShowSeconds(), 15);
    EXPECT_EQ(m_page->GetPreview()->GetVariable("preview_mask_id"), "44");

    // A null photo leaves the shown choice as it was.
    m_page->SelectPhotoTransition(nullptr);
    EXPECT_EQ(m_page->GetSelectedEffect(), 44);

    // A duration no list entry stands for shows as none chosen and applies as the album's.
    photo->transition_duration = 30;
    m_page->SelectPhotoTransition(photo);
    // 30 lies past the eleven entries, so nothing is selected; the getter must turn that
    // wxNOT_FOUND into 0, not pass it on as a duration.
    EXPECT_EQ(m_page->GetTransitionCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(m_page->GetTransitionSeconds(), 0);
}

TEST_F(TransitionPageTest, ChangingTheLanguageKeepsTheChoices)
{
    m_page->SelectEffect(12);
    m_page->SetDurations(6, 11);
    ViMessageEvent changed(WM_LANGUAGE_CHANGED);
    m_page->GetEventHandler()->ProcessEvent(changed);
    // An unchanged count rules out new rows being added after the old ones.
    EXPECT_EQ(m_page->GetList()->GetItemCount(), TransitionNameTable::kCount);
    EXPECT_EQ(m_page->GetSelectedEffect(), 12);
    EXPECT_EQ(m_page->GetTransitionSeconds(), 6);
    EXPECT_EQ(m_page->GetShowSeconds(), 11);
    EXPECT_EQ(m_page->GetTransitionCombo()->GetCount(), 11u);
}

TEST_F(TransitionPageTest, TheListWidthComesFromTheSettingAndFollowsTheSplitter)
{
    LayoutNotify query;
    query.id = CDialogTransitionEffect::kListId;
    query.code = LAYOUT_SIZE_QUERY;
    // The page answers 1 for a layout message it handles and 0 for one it does not.
    EXPECT_EQ(m_page->OnLayoutMessage(query.id, query), 1);
    EXPECT_GT(query.sizeInfo.desiredWidth, 0);

    const int before = m_page->GetList()->GetSize().x;
    LayoutNotify move;
    move.id = CDialogTransitionEffect::kSplitterId;
    move.code = LAYOUT_SPLITTER_MOVED;
    move.move.dx = 40;
    move.move.dy = 0;
    EXPECT_EQ(m_page->OnLayoutMessage(move.id, move), 1);
    EXPECT_EQ(m_page->GetList()->GetSize().x, before + 40);
    // The setting holds the client width, not the outer width compared just above; the two differ
    // by the list's border and any scroll bar.
    EXPECT_EQ(int(GetAppData()->GetSplitTransition()), m_page->GetList()->GetClientSize().x);
    EXPECT_EQ(m_page->GetPreview()->GetRect(), m_page->GetPreviewRect());

    // The code is the same as in the first query, so the refusal rests on the id alone.
    LayoutNotify other;
    other.id = 1069;
    other.code = LAYOUT_SIZE_QUERY;
    EXPECT_EQ(m_page->OnLayoutMessage(other.id, other), 0);
}

TEST_F(TransitionPageTest, ThePreviewPlaysTheChosenEffect)
{
    CMarquillDialog* main = CSlideshowApp::Get()->GetMainDialog();
    ASSERT_NE(main, nullptr);
    main->ShowPhotoStep();
    // Hides the pane's siblings, so that it alone is visible in the panel while the preview plays.
    if (auto* top = LookupUIWindow("CPanelStep1Top"))
        for (wxWindow* child : top->GetChildren())
            child->Show(child == m_page);
    Pump(100);

    m_page->SelectEffect(37);
    ASSERT_NE(m_page->GetPreview(), nullptr);
    EXPECT_EQ(m_page->GetPreview()->GetMovie(), CDialogTransitionEffect::GetPreviewMoviePath());
    // The movie loads and plays while events are pumped, so the traces are polled, not read once.
    ASSERT_TRUE(PumpUntil([&] { return Traces().find("\"transition 37\"") != std::string::npos; }, kEventWaitMs))
        << Traces();
    EXPECT_NE(Traces().find("\"preview 37\""), std::string::npos) << Traces();

    // Random picks a real effect each time.
    m_page->SelectEffect(0);
    ASSERT_TRUE(PumpUntil([&] { return Traces().find("\"transition ") != std::string::npos; }, kEventWaitMs))
        << Traces();
    const std::string traces = Traces();
    // The 12 skips the opening quote, the ten letters of "transition" and the space; atoi then
    // stops at the closing quote, so "transition 23" gives 23.
    const int picked = std::atoi(traces.c_str() + traces.find("\"transition ") + 12);
    EXPECT_GE(picked, 1);
    EXPECT_LE(picked, 67);
    // The preview is asked for 0, Random's own number, while the transition trace carries the
    // effect that was picked.
    EXPECT_NE(traces.find("\"preview 0\""), std::string::npos) << traces;
}

} // namespace

namespace {

TEST_F(TransitionPageTest, WithoutItsDataThePaneIsEmptyAndAppliesNothing)
{
    AddPhotos(2);
    SelectPhotos({0});
    Pump();
    // Building a second pane changes what these two names look up, so the first pane's windows are
    // kept here and registered again at the end.
    CDialogTransitionEffect* shipped = m_page;
    wxWindow* shippedList = LookupUIWindow("CTransitionListCtrl");
    const std::string empty = MakeScratchFolder("transitions_no_data");
    const char* data = std::getenv("VUVEDIZARAZIDE_DATA");
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::string previous = data ? data : "";
    setenv("VUVEDIZARAZIDE_DATA", empty.c_str(), 1);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(900, 400));
    auto* bare = new CDialogTransitionEffect(frame);
    frame->Show();
    Pump(100);
    EXPECT_EQ(bare->GetList()->GetItemCount(), 0);
    EXPECT_EQ(bare->GetSelectedEffect(), -1);
    EXPECT_EQ(bare->GetTransitionCombo()->GetCount(), 11u);
    m_ui.messageBoxAnswers = {UIServices::IDYES};
    // Photo 0 is selected, but the chosen effect is -1, so this call changes nothing and shows no
    // box. The next one still asks its question and, though answered yes, changes nothing either.
    bare->OnApplyToSelected();
    bare->OnApplyToAll();
    EXPECT_EQ(Transitions(), (std::vector<std::array<int, 3>>(2, {5, 7, 9})));
    EXPECT_EQ(m_ui.CallsOf("MessageBox").size(), 1u) << "only the question of Apply to All";

    // Destroy only schedules the frame's deletion; the pump carries it out before the names are
    // registered again, so the dying windows cannot disturb the restored entries.
    frame->Destroy();
    Pump(100);
    setenv("VUVEDIZARAZIDE_DATA", previous.c_str(), 1);
    RegisterUIWindow("CDialogTransitionEffect", shipped);
    RegisterUIWindow("CTransitionListCtrl", shippedList);
}

} // namespace
