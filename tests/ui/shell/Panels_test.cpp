/*
 * Builds the shell's panels in a frame of their own and checks when their pages are made, where
 * they are placed and which one is visible. FakePages replaces the page factories with ones that
 * build 200 by 100 panels and counts what they make, so positions and counts can be worked out by
 * hand. A lookup in the window registry can itself make a page that is still due, while a peek
 * only reports what is there. Each test destroys its frame and pumps events before FakePages goes,
 * because the pages' handlers point back to it.
 */
#include "ShellTestEnvironment.h"

#include "app/core/AppData.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/PanelOutput.h"
#include "ui/shell/PanelPhotoInfo.h"
#include "ui/shell/PanelPublishTop.h"
#include "ui/shell/PanelStep1Top.h"
#include "ui/shell/PanelWorkspace.h"
#include "ui/shell/UIRegistry.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <map>

using namespace shelltest;

namespace {

// Installs fixed-size stand-in pages for the duration of a test and counts how often each is
// made and hidden; onMake lets a test give a page what the real one does when it is made.
class FakePages {
public:
    using OnMake = std::function<void(const std::string& name, wxWindow* page)>;
    explicit FakePages(std::initializer_list<const char*> names, OnMake onMake = nullptr)
        : m_onMake(std::move(onMake))
    {
        for (const char* name : names) {
            m_names.push_back(name);
            // The name is copied into a string because the factory runs later, when a panel asks
            // for its page. The factory also holds this, so it must not stay installed longer than
            // the object lives.
            SetPageFactory(name, [this, name = std::string(name)](wxWindow* parent) {
                ++made[name];
                auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
                page->Bind(wxEVT_SHOW, [this, name](wxShowEvent& event) {
                    // Show events come for both directions, and only hiding is counted. Skipping
                    // the event leaves the normal handling in place.
                    if (!event.IsShown())
                        ++hides[name];
                    event.Skip();
                });
                // Runs before the panel receives the page, so whatever the callback registers or
                // changes happens while the page is still being made.
                if (m_onMake)
                    m_onMake(name, page);
                return page;
            });
        }
    }
    ~FakePages()
    {
        for (const std::string& name : m_names)
            SetPageFactory(name, nullptr);
    }
    // Reading a missing name with [] adds it with a count of 0, which would upset a comparison of
    // the whole map; count() asks without adding.
    std::map<std::string, int> made;
    std::map<std::string, int> hides;

private:
    std::vector<std::string> m_names;
    OnMake m_onMake;
};

} // namespace

TEST(Panels, TopPanelSwitchesPanesWithoutHidingTheVisibleOne)
{
    FakePages pages({"CExplorerBar", "CDialogTransitionEffect", "CDialogPhotoProperties"});
    auto* frame = new wxFrame(MainWindow(), wxID_ANY, "panels", wxDefaultPosition, wxSize(640, 480));
    auto* top = new CPanelStep1Top(frame);
    frame->Show();
    // The positions and sizes checked below follow from this size: a 200 by 100 page centred in
    // 600 by 400 lies at (200, 150).
    top->SetSize(600, 400);
    Pump();

    EXPECT_EQ(LookupUIWindow("CPanelStep1Top"), top);
    ASSERT_NE(top->GetExplorer(), nullptr);
    EXPECT_EQ(LookupUIWindow("CExplorerBar"), top->GetExplorer());
    EXPECT_EQ(LookupUIWindow("CDialogTransitionEffect"), top->GetTransitionEffect());
    EXPECT_EQ(LookupUIWindow("CPanelPhotoInfo"), top->GetPhotoInfo());
    EXPECT_TRUE(top->GetExplorer()->IsShown());
    EXPECT_EQ(top->GetExplorer()->GetSize(), wxSize(600, 400)); // panes fill the panel

    top->ShowTransitionEffect();
    EXPECT_TRUE(top->GetTransitionEffect()->IsShown());
    EXPECT_FALSE(top->GetExplorer()->IsShown());
    // Only the change in the count matters, as the page may have been hidden before. A page hidden
    // and shown again at once would pass the IsShown check but raise this count.
    const int hidesBefore = pages.hides["CDialogTransitionEffect"];
    top->ShowTransitionEffect();
    EXPECT_EQ(pages.hides["CDialogTransitionEffect"], hidesBefore);
    EXPECT_TRUE(top->GetTransitionEffect()->IsShown());

    top->ShowPhotoInfo();
    EXPECT_TRUE(top->GetPhotoInfo()->IsShown());
    wxWindow* properties = top->GetPhotoInfo()->GetPage();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(LookupUIWindow("CDialogPhotoProperties"), properties);
    // Unlike the explorer, which is stretched over the panel, this page keeps its own size and is
    // centred in its pane.
    EXPECT_EQ(properties->GetPosition(), wxPoint((600 - 200) / 2, (400 - 100) / 2));

    // Destroying the panel takes its windows out of the registry.
    frame->Destroy();
    // The frame is deleted only once events run, so the lookups have to come after this.
    Pump();
    for (const char* name :
         {"CPanelStep1Top", "CExplorerBar", "CDialogTransitionEffect", "CPanelPhotoInfo", "CDialogPhotoProperties"})
        EXPECT_EQ(LookupUIWindow(name), nullptr) << name;
}

TEST(Panels, TopPanelMakesItsHiddenPanesPagesWhenFirstNeeded)
{
    FakePages pages({"CExplorerBar", "CDialogTransitionEffect", "CDialogPhotoProperties"},
                    [](const std::string& name, wxWindow* page) {
                        if (name == "CDialogTransitionEffect") {
                            // The list exists only inside the transition page, so finding it by
                            // name requires that page to be made first.
                            RegisterUIWindow("CTransitionListCtrl", new wxPanel(page));
                            GetAppData()->SetModified(1); // as pages storing their first choices do
                        }
                    });
    std::map<std::string, int>& made = pages.made;
    CAppData* data = GetAppData();
    // Starts from a clean flag, so that a change leaking out of the page's making would show.
    data->SetModified(0);
    auto* frame = new wxFrame(MainWindow(), wxID_ANY, "panels", wxDefaultPosition, wxSize(640, 480));
    auto* top = new CPanelStep1Top(frame);
    frame->Show();
    top->SetSize(600, 400);
    Pump();
    EXPECT_EQ(made, (std::map<std::string, int>{{"CExplorerBar", 1}}));
    // A peek is needed here, because a lookup would make the very page whose absence is being
    // checked.
    EXPECT_EQ(PeekUIWindow("CDialogTransitionEffect"), nullptr);

    // Looking for the transition list makes its page, once, hidden, and the project stays unchanged.
    ASSERT_NE(LookupUIWindow("CTransitionListCtrl"), nullptr);
    wxWindow* transition = LookupUIWindow("CDialogTransitionEffect");
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition, top->GetTransitionEffect());
    EXPECT_FALSE(transition->IsShown());
    // The callback set the flag to 1 while the page was made, so the panel must have put the
    // earlier value back.
    EXPECT_FALSE(data->IsModified());
    top->ShowTransitionEffect();
    EXPECT_TRUE(transition->IsShown());
    // A page made after the panel got its size still has to be fitted to it.
    EXPECT_EQ(transition->GetSize(), wxSize(600, 400));
    EXPECT_EQ(made["CDialogTransitionEffect"], 1);

    // Showing the photo information makes its page, centred on the pane.
    EXPECT_EQ(made.count("CDialogPhotoProperties"), 0u);
    top->ShowPhotoInfo();
    // Peeking shows that ShowPhotoInfo made the page, not this search for it.
    wxWindow* properties = PeekUIWindow("CDialogPhotoProperties");
    ASSERT_NE(properties, nullptr);
    // True only if the pane around the page is visible too, which IsShown alone would not tell.
    EXPECT_TRUE(properties->IsShownOnScreen());
    EXPECT_EQ(properties->GetPosition(), wxPoint((600 - 200) / 2, (400 - 100) / 2));
    EXPECT_EQ(made["CDialogPhotoProperties"], 1);

    // A panel gone before its pages were made leaves nothing to make them.
    auto* second = new CPanelStep1Top(frame);
    second->Destroy();
    Pump();
    // The first panel's page still answers to the name, and the second panel's short life has not
    // disturbed it.
    EXPECT_EQ(LookupUIWindow("CDialogTransitionEffect"), transition);
    frame->Destroy();
    Pump();
    EXPECT_EQ(LookupUIWindow("CDialogTransitionEffect"), nullptr);
    EXPECT_EQ(LookupUIWindow("CDialogPhotoProperties"), nullptr);
    // The lookups just above came after both panels were gone. Counts still at 1 show that they
    // found nothing left to make a page with.
    EXPECT_EQ(made["CDialogTransitionEffect"], 1);
    EXPECT_EQ(made["CDialogPhotoProperties"], 1);
    // One for each panel: the explorer is made with its panel, not on demand.
    EXPECT_EQ(made["CExplorerBar"], 2);
}

TEST(Panels, PublishPanelsPlaceTheirPages)
{
    FakePages pages({"CDlgPublish", "CDlgBurnDisc", "CDlgOutputOption"});
    auto* frame = new wxFrame(MainWindow(), wxID_ANY, "panels", wxDefaultPosition, wxSize(640, 480));
    auto* output = new CPanelOutput(frame);
    auto* publishTop = new CPanelPublishTop(frame);
    frame->Show();
    output->SetSize(0, 0, 500, 300);
    publishTop->SetSize(0, 300, 500, 120);
    Pump();

    EXPECT_EQ(LookupUIWindow("CPanelOutput"), output);
    EXPECT_EQ(LookupUIWindow("CDlgPublish"), output->GetPublishPage());
    EXPECT_EQ(LookupUIWindow("CDlgBurnDisc"), output->GetBurnPage());
    // Centring 200 in a width of 500 gives x = 150. The page sits near the top at y = 20, where
    // vertical centring in 300 would give 100.
    EXPECT_EQ(output->GetPublishPage()->GetPosition(), wxPoint(150, 20));
    EXPECT_EQ(output->GetBurnPage()->GetPosition(), wxPoint(150, 20));
    EXPECT_TRUE(output->GetPublishPage()->IsShown());
    // Both pages are made with the panel, and the burn page waits hidden until it is asked for.
    EXPECT_FALSE(output->GetBurnPage()->IsShown());
    output->ShowBurnPage();
    EXPECT_TRUE(output->GetBurnPage()->IsShown());
    EXPECT_FALSE(output->GetPublishPage()->IsShown());

    EXPECT_EQ(LookupUIWindow("CDlgOutputOption"), publishTop->GetPage());
    // Here the panel is 120 high, so y = 10 is also what centring a page of height 100 gives.
    EXPECT_EQ(publishTop->GetPage()->GetPosition(), wxPoint(150, 10));
    frame->Destroy();
    Pump();
    EXPECT_EQ(LookupUIWindow("CDlgOutputOption"), nullptr);
}

TEST(Panels, WorkspaceMakesTheOtherStepsPagesWhenFirstNeeded)
{
    FakePages pages({"CDialogStepPhoto", "CDialogStepPublish", "CDialogStepThemeContainer"},
                    [](const std::string& name, wxWindow* page) {
                        if (name == "CDialogStepPublish") {
                            // The probe name stands for any window that lives within a later page,
                            // and it leads back to the publish page itself.
                            RegisterUIWindow("LaterPageProbe", page);
                            GetAppData()->SetModified(1); // as pages storing their first choices do
                        }
                    });
    std::map<std::string, int>& made = pages.made;
    auto* frame = new wxFrame(MainWindow(), wxID_ANY, "workspace", wxDefaultPosition, wxSize(640, 480));
    CAppData* data = GetAppData();
    data->SetModified(0);

    auto* workspace = new CPanelWorkspace(frame);
    EXPECT_EQ(made, (std::map<std::string, int>{{"CDialogStepPhoto", 1}}));
    EXPECT_FALSE(workspace->HasLaterPages());
    // Looking for one of their windows makes them, once, and the project stays unchanged.
    wxWindow* probe = LookupUIWindow("LaterPageProbe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe, workspace->GetStepPage(CPanelWorkspace::kPublishStep));
    // One lookup makes both later pages, although the probe belongs only to the publish page.
    EXPECT_NE(workspace->GetStepPage(CPanelWorkspace::kThemeStep), nullptr);
    EXPECT_FALSE(data->IsModified());
    // An unknown name gives null, and the counts compared below show that this search made no page
    // a second time.
    EXPECT_EQ(LookupUIWindow("NoSuchWindow"), nullptr);
    workspace->ShowThemeStep();
    EXPECT_TRUE(workspace->GetStepPage(CPanelWorkspace::kThemeStep)->IsShown());
    EXPECT_EQ(made, (std::map<std::string, int>{
                        {"CDialogStepPhoto", 1}, {"CDialogStepPublish", 1}, {"CDialogStepThemeContainer", 1}}));

    // Showing a step makes them as well; a modified project stays modified.
    data->SetModified(1);
    auto* second = new CPanelWorkspace(frame);
    EXPECT_FALSE(second->HasLaterPages());
    // This workspace gets its later pages from a direct request to show a step, without a lookup.
    second->ShowPublishStep();
    EXPECT_TRUE(second->HasLaterPages());
    EXPECT_TRUE(second->GetStepPage(CPanelWorkspace::kPublishStep)->IsShown());
    EXPECT_FALSE(second->GetStepPage(CPanelWorkspace::kPhotoStep)->IsShown());
    EXPECT_EQ(made["CDialogStepPublish"], 2);
    // Together with the unmodified case above, this shows that the flag keeps its earlier value
    // and is not simply cleared after the pages are made.
    EXPECT_TRUE(data->IsModified());

    frame->Destroy();
    Pump();
    // Leaves the shared project unmodified, so that later tests do not meet a question about
    // saving it.
    data->SetModified(0);
    // The program's own workspace answers to its names again.
    CPanelWorkspace* own = MainWindow()->GetWorkspace();
    RegisterUIWindow("CPanelWorkspace", own);
    RegisterUIWindow("CDialogStepThemeContainer", own->GetStepPage(CPanelWorkspace::kThemeStep));
}
