#pragma once

// Told by the template manager just before it frees what windows may be showing: its template
// classes with their templates, or the items of the loaded template. A listener drops every
// pointer it holds into them there; it learns what replaced them from the manager's later
// WM_THEME_TEMPLATE_LOADED or from whoever made the change.
class ThemeModelListener {
public:
    virtual ~ThemeModelListener() = default;
    virtual void OnClassesReleasing() {}
    virtual void OnTemplateReleasing() {}
};
