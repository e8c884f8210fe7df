/*
 * Routes wxWidgets assertions into GoogleTest: the handler records a non-fatal failure with the
 * condition and its place, and the asserting code then carries on.
 */
#include "WxAssert.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

void FailTestsOnWxAssert()
{
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        ADD_FAILURE() << "wx assertion " << condition.utf8_string() << " in " << function.utf8_string() << " ("
                      << file.utf8_string() << ":" << line << ") " << message.utf8_string();
    });
}
