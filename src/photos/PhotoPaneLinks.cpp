/*
 * Finds the other panes by name in the window registry and passes requests on to them. If a pane
 * is not registered, the getters return empty values and the show functions do nothing.
 */
#include "photos/PhotoPaneLinks.h"

#include "photos/PhotoMessages.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/UIRegistry.h"

#include <wx/window.h>

#if __has_include("photos/ExplorerPane.h")
#include "photos/ExplorerPane.h"
#define VI_HAS_EXPLORER_PANE 1
#endif
#if __has_include("photos/DialogTransitionEffect.h")
#include "photos/DialogTransitionEffect.h"
#define VI_HAS_TRANSITION_PAGE 1
#endif

std::vector<ExplorerItemData> GetExplorerSelection()
{
#ifdef VI_HAS_EXPLORER_PANE
    // A dynamic_cast of a null pointer gives null, so this one test covers both a missing window
    // and one of another type.
    if (auto* list = dynamic_cast<CExplorerFileListCtrl*>(LookupUIWindow("ExplorerFileListCtrl")))
        return list->GetSelectedItems();
#endif
    return {};
}

std::string GetExplorerFolder()
{
#ifdef VI_HAS_EXPLORER_PANE
    if (auto* pane = dynamic_cast<CExplorerBar*>(LookupUIWindow("CExplorerBar")))
        return pane->GetSelectedFolder();
#endif
    return {};
}

void ShowTransitionPane()
{
    if (wxWindow* step = LookupUIWindow("CDialogStepPhoto")) {
        ViMessageEvent event(WM_PHOTO_PANE_SELECTED, 1, 0);
        event.SetEventObject(step);
        // ProcessEvent runs the handler before it returns, so the photo step has dealt with the
        // request when the caller goes on.
        step->GetEventHandler()->ProcessEvent(event);
    }
}

void ShowPhotoTransition(const _PHOTO_LIST_NODE& photo)
{
#ifdef VI_HAS_TRANSITION_PAGE
    if (auto* page = dynamic_cast<CDialogTransitionEffect*>(LookupUIWindow("CDialogTransitionEffect")))
        page->SelectPhotoTransition(&photo);
#else
    (void)photo;
#endif
}
