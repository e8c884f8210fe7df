/*
 * Connects the storyboard to the other panes by looking them up by name at each call, so no
 * pointer to a pane is kept that could outlive it. Queries return an empty result and commands do
 * nothing when the pane is not found.
 */
#include "photos/ui/step/PhotoPaneLinks.h"

#include "photos/ui/step/PhotoMessages.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/shell/UIRegistry.h"

#include <wx/window.h>

#include "photos/ui/explorer/ExplorerPane.h"
#include "photos/ui/step/DialogTransitionEffect.h"

std::vector<ExplorerItemData> GetExplorerSelection()
{
    // The cast gives null both for a missing window and for one of another type, so one test
    // covers both.
    if (auto* list = dynamic_cast<CExplorerFileListCtrl*>(LookupUIWindow("ExplorerFileListCtrl")))
        return list->GetSelectedItems();
    return {};
}

std::string GetExplorerFolder()
{
    if (auto* pane = dynamic_cast<CExplorerBar*>(LookupUIWindow("CExplorerBar")))
        return pane->GetSelectedFolder();
    return {};
}

void ShowTransitionPane()
{
    if (wxWindow* step = LookupUIWindow("CDialogStepPhoto")) {
        ViMessageEvent event(WM_PHOTO_PANE_SELECTED, 1, 0);
        event.SetEventObject(step);
        // ProcessEvent runs the handlers before it returns, so the pane switch is handled by the
        // time the caller goes on.
        step->GetEventHandler()->ProcessEvent(event);
    }
}

void ShowPhotoTransition(const _PHOTO_LIST_NODE& photo)
{
    if (auto* page = dynamic_cast<CDialogTransitionEffect*>(LookupUIWindow("CDialogTransitionEffect")))
        page->SelectPhotoTransition(&photo);
}
