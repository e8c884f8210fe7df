// Shows the shared controls in one window for a look (and a screenshot) under a display.
// Closes itself after the number of seconds given as its argument (default 4).
#include "platform/core/Messages.h"
#include "ui/controls/CardGridCtrl.h"
#include "ui/controls/ColorPickerButton.h"
#include "ui/controls/GradientCaption.h"
#include "ui/controls/HyperlinkStatic.h"
#include "ui/controls/IconButton.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/controls/OptionCategoryListBox.h"
#include "ui/controls/PhotoEditDialog.h"
#include "ui/controls/SizerBar.h"
#include "ui/controls/TextProgressCtrl.h"
#include "ui/controls/ThemeListBox.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/controls/TransitionListCtrl.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdlib>

namespace {

// Makes a checkerboard of 8-pixel squares in the given colour and the same colour at 80 percent.
// The square at (0, 0) is plain and the one starting at (8, 0) is darker, so a channel of 200
// becomes 160 there.
wxBitmap Swatch(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; y += 1)
            if ((x / 8 + y / 8) % 2)
                image.SetRGB(x, y, r * 0.8, g * 0.8, b * 0.8);
    return wxBitmap(image);
}

// The photo step's page: top pane, splitter, storyboard.
class StepPage : public wxPanel, public LayoutMessageHandler {
public:
    // Creates the pane, splitter bar and storyboard before the first layout pass, so that pass
    // already finds all the child windows. The panel's id 296 is also the key for its layout map.
    explicit StepPage(wxWindow* parent)
        : wxPanel(parent, 296, wxPoint(10, 70), wxSize(560, 460)), m_layout(MakePageLayoutMap(296))
    {
        SetBackgroundColour(wxColour(226, 234, 244));
        auto* top = new wxPanel(this, 301);
        top->SetBackgroundColour(wxColour(247, 250, 251));
        auto* transitions = new CTransitionListCtrl(top, 1190, wxPoint(4, 4), wxSize(540, 150));
        const char* names[] = {"Random", "Wipe from left to right", "Mosaic", "Vertical window blind", "Fade"};
        for (int i = 0; i < 5; ++i) {
            // At i = 4 the red channel reaches 220 and blue falls to 80, so the five colours stay
            // within a byte.
            transitions->SetImage(i, Swatch(96, 72, 60 + 40 * i, 120, 200 - 30 * i));
            transitions->AppendItem(names[i], i);
        }
        transitions->SelectItem(1);
        m_bar = new CSizerBar;
        m_bar->Create(this, &m_layout, 1177);
        auto* storyboard = new CTimelineListCtrl(this, 300);
        (void)storyboard;
        CWindowLayoutHost::LayoutPage(m_layout, this);
        // The direct call above does the first layout; this handler repeats it whenever the page
        // changes size.
        Bind(wxEVT_SIZE, [this](wxSizeEvent&) { CWindowLayoutHost::LayoutPage(m_layout, this); });
    }

    // Answers the layout code's questions about this page. It returns 1 for a notification it has
    // dealt with and 0 for any other.
    long OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) override
    {
        // The top pane's window has id 301, and it is the only one given a height here; queries
        // for other ids fall through to 0.
        if (notify.code == LAYOUT_SIZE_QUERY && notify.id == 301) {
            notify.sizeInfo.desiredHeight = m_pane;
            return 1;
        }
        if (notify.code == LAYOUT_SPLITTER_MOVED) {
            CWindowLayoutHost host(this);
            // wParam names the rectangle to move by the dragged distance. MoveRect works on the
            // layout's rectangles first, and ApplyPositions then passes the result on to the
            // windows through the host.
            m_layout.MoveRect(static_cast<std::uint32_t>(wParam), notify.move.dx, notify.move.dy, host);
            m_layout.ApplyPositions(host);
            return 1;
        }
        return 0;
    }

private:
    CLayoutManager m_layout;
    CSizerBar* m_bar = nullptr;
    // Height reported for the top pane when the layout asks for it.
    int m_pane = 170;
};

// Builds the window in OnInit, then lets the normal event loop run until the timer closes the
// frame. The first argument is the number of seconds, and an optional second one is the path of a
// photo to open in the editing dialog.
class GalleryApp : public wxApp {
public:
    bool OnInit() override
    {
        // Registers the image formats up front, which wxImage needs before it can load files such
        // as JPEGs.
        wxInitAllImageHandlers();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(0, 0), wxSize(1000, 700));
        auto* root = new wxPanel(frame);
        root->SetBackgroundColour(wxColour(226, 234, 244));

        auto* strip = new CImageButtonStrip(root, 1197, wxPoint(10, 10), wxSize(529, 47));
        const ImageButtonRecord steps[] = {
            {1, 0, 0, 0, 178, 47, 0}, {1, 1, 178, 0, 170, 47, 0}, {1, 3, 346, 0, 178, 47, 0}};
        const unsigned ids[4] = {325, 327, 322, 326};
        strip->SetButtons(3, steps, ids);
        strip->DisableButton(0, 1);

        new StepPage(root);

        auto* caption = new CGradientCaption(root, 1215, wxPoint(590, 10), wxSize(380, 28));
        caption->SetCaptionText("General Options");
        auto* categories = new COptionCategoryListBox(root, 1190, wxPoint(590, 50), wxSize(104, 200));
        // The image list is created before the items are added. The numbers passed with them are
        // 0, 2 and 3, so they don't follow the row positions.
        categories->CreateImageList();
        categories->AddItem("General", 0);
        categories->AddItem("Background Music", 2);
        categories->AddItem("Image Options", 3);
        categories->SetSelection(0);

        new wxStaticText(root, wxID_ANY, "Background colour:", wxPoint(710, 58));
        auto* colour = new CColorPickerButton(root, 1085, wxPoint(840, 52), wxSize(70, 24));
        colour->SetColor(0x00C08040);
        auto* progress = new CTextProgressCtrl(root, 1001, wxPoint(710, 90), wxSize(260, 22));
        progress->SetPos(50);
        auto* saving = new CTextProgressCtrl(root, 1002, wxPoint(710, 120), wxSize(260, 22));
        // Unlike the bar above, this one has its own text as well as a position, so both ways of
        // showing progress can be seen.
        saving->SetPos(80);
        saving->SetText("Saving movie...");
        new CHyperlinkStatic(root, 1200, "https://example.org/help", wxPoint(710, 156), wxSize(260, 20));
        new CIconButton(root, 1230, "&Import", wxPoint(710, 186), wxSize(100, 28));

        auto* themes = new CThemeListBox(root, 1098, wxPoint(710, 230), wxSize(200, 300));
        themes->SetItemSize(160, 176);
        // Four entries alternate between two names, with red rising from 80 to 200, so entries of
        // the same name can still be told apart.
        for (int i = 0; i < 4; ++i)
            themes->AddTheme(i % 2 ? "Blue Sky" : "Paper", Swatch(160, 120, 80 + 40 * i, 150, 200).ConvertToImage());
        themes->SetSelection(1);

        frame->Show();
        // atoi gives 0 for text that isn't a number. The seconds come first, so a photo can't be
        // given without them.
        const int seconds = argc > 1 ? std::atoi(argv[1].utf8_str()) : 4;
        if (argc > 2) {
            // With a photo: the editing dialog over the gallery, with a few edits made.
            const std::string photo = argv[2].utf8_string();
            // Runs later, from the event loop, after OnInit has returned. The path and frame
            // pointer are therefore captured by value, as references to these locals would no
            // longer be valid.
            CallAfter([frame, photo] {
                _PHOTO_LIST_NODE node;
                node.path = photo;
                auto* dialog = new CPhotoEditDialog(frame, node);
                dialog->SetBrightness(15);
                // The crop is given as fractions, not pixels, so the same values suit a photo of
                // any size.
                dialog->SetCropFractions(0.1, 0.15, 0.8, 0.9);
                dialog->Show();
            });
        }
        // Close(true) tells the frame that closing can't be vetoed. Once the last top-level window
        // is gone, wxWidgets ends the event loop by default.
        m_timer.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(true); });
        m_timer.StartOnce(seconds * 1000);
        return true;
    }

private:
    // A member, because a timer local to OnInit would be destroyed, and so stopped, before it
    // could fire.
    wxTimer m_timer;
};

} // namespace

// Supplies the program's entry point, which creates the GalleryApp object and calls its OnInit.
wxIMPLEMENT_APP(GalleryApp);
