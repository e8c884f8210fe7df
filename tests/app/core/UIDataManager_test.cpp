/*
 * Checks a registry that maps window names to pointers, in one sequence where each step builds on
 * the entries left by the one before.
 */
#include "app/core/UIDataManager.h"

#include <gtest/gtest.h>

namespace {

TEST(UIDataManager, RegisterReplaceLookupUnregisterClear)
{
    CUIDataManager registry;
    // Only the addresses matter; the registry hands pointers back and the test never reads through
    // them.
    int first = 0, second = 0;
    EXPECT_EQ(registry.LookupWindow("CDlgPublish"), nullptr);
    registry.RegisterWindow("CDlgPublish", &first);
    registry.RegisterWindow("CExplorerBar", &first);
    EXPECT_EQ(registry.LookupWindow("CDlgPublish"), &first);
    EXPECT_EQ(registry.LookupWindow("cdlgpublish"), nullptr) << "names are case-sensitive";
    registry.RegisterWindow("CDlgPublish", &second);
    EXPECT_EQ(registry.LookupWindow("CDlgPublish"), &second);
    registry.UnregisterWindow("CDlgPublish");
    EXPECT_EQ(registry.LookupWindow("CDlgPublish"), nullptr);
    registry.RegisterWindow("CExplorerBar", nullptr);
    // CDlgPublish was removed above, so this was the last name left.
    EXPECT_EQ(registry.GetCount(), 0u) << "registering null removes the name";
    registry.RegisterWindow("A", &first);
    registry.Clear();
    EXPECT_EQ(registry.LookupWindow("A"), nullptr);
    // The global accessor returns the same registry on each call.
    EXPECT_EQ(GetUIDataManager(), GetUIDataManager());
}

} // namespace
