/*
 * Shows a loaded theme template as tabs of editable properties and writes edits back into the
 * template's items. Rebuild walks the item tree, turning groups into tabs, while MakeProperty
 * picks a property from an item's category and value type. An edit arrives as a grid event, is
 * turned into text, converted for the item's category and stored. Properties hold raw item
 * pointers, so m_known records the items they were made for, and the lists are emptied before the
 * template frees its items. The colour and two duration properties are also copied to and from the
 * project.
 */
#include "theme/ui/ThemeTemplateManagerUIWnd.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/wx/WxMessageTarget.h"
#include "theme/ui/BackgroundProp.h"
#include "theme/ui/DoubleProp.h"
#include "theme/ui/FileSelectorProp.h"
#include "theme/ui/PasswordProp.h"
#include "theme/ui/SliderProp.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/model/ThemeTemplateItemFileSelector.h"
#include "theme/model/ThemeTemplateItem_Group.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplatePropWnd.h"
#include "theme/ui/ZortColorProp.h"
#include "ui/flash/ShockwaveFlash.h"
#include "ui/shell/ShellRequests.h"
#include "ui/shell/ZortVisualManager.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

namespace {

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

bool IsSpinCategory(unsigned c)
{
    return c == 12 || (c >= 9000 && c <= 9007) || (c >= 9012 && c <= 9017);
}

// The kit's plain value property for an item: its value's own type decides the editor.
wxPGProperty* MakePlainProperty(const wxString& name, const CThemeTemplateItem& item)
{
    const TemplateValue& value = item.GetValue();
    const bool typing = (item.GetStyle() & 4) != 0;
    const auto& list = item.GetValueList();
    if (const bool* flag = std::get_if<bool>(&value))
        return new wxBoolProperty(name, wxPG_LABEL, *flag);
    const wxString text = Text(item.GetValueText());
    if (!list.empty()) {
        // Repeated options are dropped, so each text has one position: A, B, A becomes A, B.
        wxArrayString labels;
        for (const std::string& entry : list)
            if (labels.Index(Text(entry)) == wxNOT_FOUND)
                labels.Add(Text(entry));
        if (typing)
            return new wxEditEnumProperty(name, wxPG_LABEL, labels, wxArrayInt(), text);
        // Chosen from the options only; the current value stays one of them.
        if (labels.Index(text) == wxNOT_FOUND)
            labels.Insert(text, 0);
        // A value missing from the options was put in front: with options A and B and the value C
        // the list is C, A, B and position 0 is selected.
        auto* choice = new wxEnumProperty(name, wxPG_LABEL, labels);
        choice->SetChoiceSelection(labels.Index(text));
        return choice;
    }
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value))
        return new wxIntProperty(name, wxPG_LABEL, *number);
    return new wxStringProperty(name, wxPG_LABEL, text);
}

// The text of a property's value as template values are written.
std::string TemplateTextOf(wxPGProperty* property)
{
    // A choice from the list holds the option's position, a typed one its text: either way the
    // template keeps the option's text.
    if (auto* choice = dynamic_cast<wxEnumProperty*>(property))
        return choice->GetValueAsString().ToStdString(wxConvUTF8);
    const wxVariant value = property->GetValue();
    const wxString type = value.GetType();
    if (type == "bool")
        return value.GetBool() ? "true" : "false";
    if (type == "long")
        return std::to_string(value.GetLong());
    if (type == "double")
        return FormatFixed6(value.GetDouble());
    if (dynamic_cast<CZortColorProp*>(property))
        return "0x" + value.GetString().ToStdString();
    return value.GetString().ToStdString(wxConvUTF8);
}

// An item named Speed in category 12 gives Speed, a line break and 12. OnPropertyChanged compares
// this with the key stored when the property was made.
std::string ItemKey(const CThemeTemplateItem& item)
{
    return item.GetDisplayName() + '\n' + std::to_string(item.GetCategory());
}

// Compares addresses only and never reads through item, so it can be asked about a pointer whose
// object has already been freed.
bool ContainsItem(const CThemeTemplateItem* node, const CThemeTemplateItem* item)
{
    if (node == item)
        return true;
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (ContainsItem(node->GetChild(i), item))
            return true;
    return false;
}

// The tab window's colours: the active tab and a band of two pixels round the page in the
// face colour, the tabs' edges in the visual style's edge colour, a line in the face colour's
// partner under the tabs, black texts. The native notebook draws everything else.
void StyleTabs(wxNotebook* tabs)
{
    // The tab window's dark edge and the face of the tabs not chosen come from the program's
    // look; the chosen tab and its page keep the editor's own colours.
    static GtkCssProvider* provider = [] {
        // The initialiser runs once, for the first editor made: the colours are read at that
        // moment, and later editors share the same provider.
        const CZortVisualManager& look = CZortVisualManager::Get();
        const auto css = [](const wxColour& colour) { return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string(); };
        const std::string rules = "#vi-template-tabs > header { border-bottom: 1px solid rgb(255,0,0); }"
                                  "#vi-template-tabs > header tab { border: 1px solid " +
                                  css(CZortVisualManager::GetTabEdgeColor()) +
                                  "; color: rgb(0,0,0); background-color: " + css(look.GetBarLight()) +
                                  "; background-image: none; }"
                                  "#vi-template-tabs > header tab:checked { background-color: rgb(255,255,0);"
                                  " background-image: none; }"
                                  "#vi-template-tabs > stack { background-color: rgb(255,255,0);"
                                  " padding: 2px; }";
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, rules.c_str(), -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return provider;
    }();
    (void)provider;
    // The provider serves the whole screen, so this name is what limits the rules to the editor's
    // tabs; it must match the selectors above.
    gtk_widget_set_name(tabs->GetHandle(), "vi-template-tabs");
}

long ReadLong(wxPGProperty* property, long fallback)
{
    if (!property)
        return fallback;
    std::int32_t number = 0;
    return VariantToLong(TemplateValue(TemplateTextOf(property)), number, 10) ? number : fallback;
}

} // namespace

CThemeTemplateManagerUIWnd::CThemeTemplateManagerUIWnd(wxWindow* parent, int id, CThemeTemplateManager* manager)
    : wxNotebook(parent, id, wxDefaultPosition, parent->GetClientSize(), wxNB_TOP), m_manager(manager)
{
    // Grid edits reach this window by travelling up from the grids through their panels, so
    // CThemeTemplatePropWnd has to keep skipping that event.
    Bind(wxEVT_PG_CHANGED, &CThemeTemplateManagerUIWnd::OnGridChanged, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CThemeTemplateManagerUIWnd::OnPageChanged, this);
    Bind(wxEVT_VI_MESSAGE, &CThemeTemplateManagerUIWnd::OnViMessage, this);
    // The manager is kept as a plain pointer and used again in the destructor, so it must outlive
    // this window. Registering is what brings OnTemplateReleasing, which drops the properties
    // before their items go.
    m_manager->AddListener(this);
    StyleTabs(this);
}

CThemeTemplateManagerUIWnd::~CThemeTemplateManagerUIWnd()
{
    m_manager->RemoveListener(this);
}

void CThemeTemplateManagerUIWnd::ShowOrMoveSwfPreview(const wxRect& screenRect, const std::string& path)
{
    // The preview sits in the page that shows the property, over the description's square.
    wxWindow* host = GetCurrentPage() ? GetCurrentPage() : this;
    const wxRect rect(host->ScreenToClient(screenRect.GetTopLeft()), screenRect.GetSize());
    // The same movie in the same page is only moved, so it plays on instead of starting again.
    // Another page or path needs a new control.
    if (m_swfPreview && m_swfPreview->GetParent() == host && m_swfPath == path) {
        if (m_swfPreview->GetRect() != rect)
            m_swfPreview->SetSize(rect);
        m_swfPreview->Raise();
        return;
    }
    HideSwfPreview();
    m_swfPreview = new CShockwaveFlash(host, wxID_ANY, rect.GetPosition(), rect.GetSize());
    m_swfPreview->SetWMode("opaque");
    m_swfPreview->SetScaleMode(CShockwaveFlash::SCALE_SHOW_ALL);
    m_swfPreview->SetMenu(false);
    m_swfPreview->SetMovie(path);
    m_swfPath = path;
    m_swfPreview->Raise();
    m_swfPreview->Show();
    m_swfPreview->Play();
}

void CThemeTemplateManagerUIWnd::HideSwfPreview()
{
    // Without a preview there is nothing to do, so repeated calls are harmless. Resetting the
    // pointer and path makes the next ShowOrMoveSwfPreview build a new control.
    if (!m_swfPreview)
        return;
    m_swfPreview->Hide();
    m_swfPreview->Destroy();
    m_swfPreview = nullptr;
    m_swfPath.clear();
    Refresh(false);
}

wxPGProperty* CThemeTemplateManagerUIWnd::MakeProperty(CThemeTemplateItem* item)
{
    // The style bit 1 decides whether the item appears at all. Null tells the caller to add
    // nothing, and for a group it drops the whole branch below.
    if (!item || !(item->GetStyle() & 1))
        return nullptr;
    const unsigned category = item->GetCategory();
    const wxString name = Text(TranslateWord(item->GetDisplayName()));
    const wxString desc = Text(item->GetDesc());

    if (item->GetChildCount() > 0) {
        wxPGProperty* group = (category == 1001 || category == 1002)
                                  ? static_cast<wxPGProperty*>(new wxStringProperty(name, wxPG_LABEL, "<composed>"))
                                  : new wxPropertyCategory(name, wxPG_LABEL);
        group->SetClientData(item);
        for (int i = 0; i < item->GetChildCount(); ++i)
            if (wxPGProperty* child = MakeProperty(item->GetChild(i)))
                group->AppendChild(child);
        return group;
    }

    // Only items without children are recorded, so OnPropertyChanged ignores a group even when its
    // children are all hidden and it has none in the grid.
    m_known[item] = ItemKey(*item);
    wxPGProperty* property = nullptr;
    bool custom = true;
    if (IsSpinCategory(category)) {
        std::int32_t low = 0, high = 1000, value = 0;
        item->GetMinLong(low, 10);
        item->GetMaxLong(high, 10);
        if (high < low)
            std::swap(low, high);
        item->GetValueLong(value, 10);
        property = new wxIntProperty(name, wxPG_LABEL, value);
        property->SetEditor(wxPGEditor_SpinCtrl);
        property->SetAttribute(wxPG_ATTR_MIN, static_cast<long>(low));
        property->SetAttribute(wxPG_ATTR_MAX, static_cast<long>(high));
        custom = false;
    } else if (category == 13 || category == 32) {
        // A stored double is used as it is. Other types go through their text, where atof reads
        // the leading number and gives 0 when there is none.
        const double* number = std::get_if<double>(&item->GetValue());
        property = new CDoubleProp(name, number ? *number : std::atof(item->GetValueText().c_str()), desc, item);
    } else if (category == 20) {
        std::int32_t low = 0, high = 1000, value = 0;
        item->GetMinLong(low, 10);
        item->GetMaxLong(high, 10);
        item->GetValueLong(value, 10);
        auto* slider = new CSliderProp(name, value, desc, item);
        // SetRange orders the bounds itself, so the swap of the spin case is not needed here.
        slider->SetRange(low, high);
        property = slider;
    } else if (category == 40 || category == 9011) {
        std::uint32_t colour = 0xFFFFFF;
        if (!item->GetValueULong(colour, 10))
            colour = 0xFFFFFF;
        property = new CZortColorProp(name, colour, desc, item);
        if (category == 9011)
            m_colorProp = static_cast<CZortColorProp*>(property);
    } else if (category == 50 || category == 52 || category == 53) {
        auto* file = dynamic_cast<CThemeTemplateItemFileSelector*>(item);
        if (!file)
            return nullptr;
        property = new CFileSelectorProp(name, Text(item->GetValueText()), Text(file->GetDefExt()),
                                         Text(file->GetTypeFilter()), desc, item);
    } else if (category == 51) {
        property = new CFileSelectorProp(name, Text(item->GetValueText()), item, desc);
    } else if (category == 60) {
        property = new CPasswordProp(name, Text(item->GetValueText()), desc, item);
    } else if (category == 70) {
        property = new CBackgroundProp(name, Text(item->GetValueText()), "buttons.bmp", desc, item);
    } else {
        property = MakePlainProperty(name, *item);
        custom = false;
    }
    // Kept for SyncFromProject and SyncToProject, which reach these two properties and the colour
    // of category 9011 directly. If several items share a category, the last one made is used.
    if (category == 9012)
        m_transitionProp = property;
    else if (category == 9013)
        m_showProp = property;

    property->SetClientData(item);
    property->SetHelpString(desc);
    const bool isBool = std::holds_alternative<bool>(item->GetValue());
    const bool hasChoices = !custom && !item->GetValueList().empty();
    // The style bit 4 allows typing. Without it the property is read-only, except for bools and
    // plain option lists, where choosing is still possible. A text item with style 3 (1 + 2) is
    // thus shown and enabled but cannot be edited; with style 1 it is disabled as well.
    if (!(item->GetStyle() & 4) && !isBool && !hasChoices)
        property->ChangeFlag(wxPG_PROP_READONLY, true);
    if (!(item->GetStyle() & 2))
        property->Enable(false);
    return property;
}

void CThemeTemplateManagerUIWnd::ClearLists()
{
    // RemovePage takes a page out without deleting its window, which is what lets Rebuild reuse
    // the lists.
    while (GetPageCount() > 0)
        RemovePage(0);
    // These pointers have to go together with the grids' contents, because clearing a grid deletes
    // its properties.
    m_colorProp = nullptr;
    m_transitionProp = nullptr;
    m_showProp = nullptr;
    m_known.clear();
    for (CThemeTemplatePropWnd* list : m_lists) {
        list->Clear();
        list->Hide();
    }
    HideSwfPreview();
}

void CThemeTemplateManagerUIWnd::OnTemplateReleasing()
{
    // The properties point at the items about to be freed; the next Rebuild shows the new ones.
    ClearLists();
}

void CThemeTemplateManagerUIWnd::Rebuild()
{
    CThemeTemplateItem_Root& root = m_manager->GetRoot();
    const int groups = root.GetGroupCount();
    // Lists are only added here: going from five groups to three leaves two lists empty and hidden
    // for later use. List i belongs to group i and has the window id i + 1.
    while (static_cast<int>(m_lists.size()) < groups)
        m_lists.push_back(new CThemeTemplatePropWnd(this, static_cast<int>(m_lists.size()) + 1));
    // Comes after the new lists are made, since it also hides them until their turn below.
    ClearLists();
    for (int i = 0; i < groups; ++i) {
        CThemeTemplateItem* group = root.GetGroup(i);
        wxPropertyGrid* grid = m_lists[i]->GetGrid();
        grid->Freeze();
        for (int c = 0; c < group->GetChildCount(); ++c) {
            CThemeTemplateItem* category = group->GetChild(c);
            auto* section = new wxPropertyCategory(Text(TranslateWord(category->GetDisplayName())), wxPG_LABEL);
            section->SetClientData(category);
            grid->Append(section);
            for (int k = 0; k < category->GetChildCount(); ++k)
                if (wxPGProperty* property = MakeProperty(category->GetChild(k)))
                    grid->AppendIn(section, property);
        }
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            if (auto* password = dynamic_cast<CPasswordProp*>(*it))
                password->MaskInGrid();
        grid->Thaw();
        m_lists[i]->Show();
        // Pages are added in list order, so a tab's number is also its index in m_lists;
        // EndEditActiveList and OnActiveTabChanged rely on that.
        AddPage(m_lists[i], Text(TranslateWord(group->GetDisplayName())), i == 0);
    }
}

void CThemeTemplateManagerUIWnd::OnPropertyChanged(wxPGProperty* property)
{
    if (!property)
        return;
    // A property with children stands for a group, so its children are stored one by one. An enum
    // property is treated as a single value in any case.
    if (property->GetChildCount() > 0 && !dynamic_cast<wxEnumProperty*>(property)) {
        for (unsigned i = 0; i < property->GetChildCount(); ++i)
            OnPropertyChanged(property->Item(i));
        return;
    }
    auto* item = static_cast<CThemeTemplateItem*>(property->GetClientData());
    if (!item || property->IsCategory())
        return;
    // A template loaded since the last rebuild has freed the items these properties knew.
    // (A new item may reuse a freed item's address, so its name and category must agree too.)
    const auto known = m_known.find(item);
    // The order of the tests matters: the first two look only at the address, and ItemKey reads
    // the item only once it is known to be in the current tree.
    if (known == m_known.end() || !ContainsItem(&m_manager->GetRoot(), item) || known->second != ItemKey(*item))
        return;
    TemplateValue value = item->GetValue();
    // Text that does not convert leaves the item as it was.
    if (TextToVariant(TemplateTextOf(property), item->GetCategory(), value))
        item->SetValue(value);
}

void CThemeTemplateManagerUIWnd::OnGridChanged(wxPropertyGridEvent& event)
{
    wxPGProperty* property = event.GetProperty();
    // A sub-property of a composed group reports itself; the group's text follows.
    OnPropertyChanged(property);
    if (property && property->GetParent() && !property->GetParent()->IsCategory() && !property->GetParent()->IsRoot())
        OnPropertyChanged(property->GetParent());
}

void CThemeTemplateManagerUIWnd::EndEditActiveList()
{
    const int tab = GetSelection();
    if (tab != wxNOT_FOUND && tab < static_cast<int>(m_lists.size()) && GetPage(tab) == m_lists[tab])
        m_lists[tab]->EndEdit();
}

void CThemeTemplateManagerUIWnd::OnActiveTabChanged(int tab)
{
    if (tab >= 0 && tab < static_cast<int>(m_lists.size()))
        m_lists[tab]->EndEdit();
}

void CThemeTemplateManagerUIWnd::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // Notebook events travel up to parent windows, so one from a notebook nested inside a page
    // would arrive here too.
    if (event.GetEventObject() != this)
        return;
    // The tab being left is the one that may hold an unfinished edit. With no earlier tab the
    // number is -1, which OnActiveTabChanged rejects.
    OnActiveTabChanged(event.GetOldSelection());
}

void CThemeTemplateManagerUIWnd::SyncFromProject()
{
    CAppData* data = GetAppData();
    if (m_colorProp)
        m_colorProp->SetColour(data->GetBackgroundColor());
    int transition = 0, show = 0;
    data->GetDurations(transition, show);
    // Setting a value from code sends no change event, so the loop below has to store the values
    // in the items itself. Properties the template lacks are null, and OnPropertyChanged skips
    // them.
    if (m_transitionProp)
        m_transitionProp->SetValue(static_cast<long>(transition));
    if (m_showProp)
        m_showProp->SetValue(static_cast<long>(show));
    // Into the template as well, so a rebuilt editor and the built album keep the project's values.
    for (wxPGProperty* property : {static_cast<wxPGProperty*>(m_colorProp), m_transitionProp, m_showProp})
        OnPropertyChanged(property);
}

void CThemeTemplateManagerUIWnd::SyncToProject()
{
    CAppData* data = GetAppData();
    if (m_colorProp)
        data->SetBackgroundColor(m_colorProp->GetColour());
    // When the template has no such property, or its text is not a number, the project gets a
    // duration of 2.
    data->SetDurations(static_cast<int>(ReadLong(m_transitionProp, 2)), static_cast<int>(ReadLong(m_showProp, 2)));
}

void CThemeTemplateManagerUIWnd::OnViMessage(ViMessageEvent& event)
{
    // Hiding the step (wParam 0) and the shell's end-edit message both commit the open edit and
    // stop here. Showing the step and other messages are passed on.
    if ((event.GetMessage() == WM_THEME_STEP_SHOW && event.GetWParam() == 0) || event.GetMessage() == WM_SHELL_END_EDIT)
        EndEditActiveList();
    else
        event.Skip();
}
