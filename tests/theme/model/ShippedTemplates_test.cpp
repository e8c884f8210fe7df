/*
 * Puts each preset listed in the source tree's data through the template manager and checks what
 * comes out. Loading fills the manager's root, which the later steps read: writing the preset back
 * and comparing it with the shipped file, finding its files, generating the two HTML pages and
 * writing the parameter document. The class and item are made current before the main page
 * template's path is asked for. Output goes to a scratch folder, and the item categories met on
 * the way are gathered in one set that is checked against a fixed list at the end.
 */
#include "TemplateWorld.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/pages/PageTemplateEngine.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Visits the item and then its children, depth first; the set folds repeated categories into one.
void CollectCategories(const CThemeTemplateItem* item, std::set<unsigned>& categories)
{
    categories.insert(item->GetCategory());
    for (int i = 0; i < item->GetChildCount(); ++i)
        CollectCategories(item->GetChild(i), categories);
}

// The shipped classes and presets, read from the source tree's data.
TEST(ShippedTemplates, EveryPresetLoadsRoundTripsAndHasItsFiles)
{
    TemplateWorld world; // a home of its own for the application data
    const std::string scratch = MakeScratchFolder("shipped");
    // Both variables are set before a manager is created, and the final 1 replaces values already
    // in the environment. XDG_DATA_HOME leads to the scratch folder, so the account's own data
    // folder stays out of the exact class counts below.
    setenv("VUVEDIZARAZIDE_DATA", SourcePath("res").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch + "user").c_str(), 1);
    FakeUIServices ui;

    std::set<unsigned> categories;
    // The template step lists every shipped class; no class is left to the other family.
    {
        CThemeTemplateManager manager;
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, true);
        EXPECT_EQ(manager.GetClassCount(), 0);
    }
    {
        CThemeTemplateManager manager;
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        ASSERT_EQ(manager.GetClassCount(), 2);
        for (int c = 0; c < manager.GetClassCount(); ++c) {
            CThemeTemplateClass* templateClass = manager.GetClass(c);
            // An empty class would skip the inner loop and so pass without a single check on its
            // presets.
            ASSERT_GE(templateClass->GetItemCount(), 1) << templateClass->GetDisplayName();
            for (int i = 0; i < templateClass->GetItemCount(); ++i) {
                CThemeTemplateClassItem* item = templateClass->GetItem(i);
                SCOPED_TRACE(item->GetFullPath());
                EXPECT_TRUE(XmlLintAccepts(item->GetFullPath()));
                ASSERT_EQ(manager.LoadTemplate(item), 1);
                const CThemeTemplateItem_Root& root = manager.GetRoot();
                EXPECT_FALSE(root.GetDisplayName().empty());
                EXPECT_EQ(root.GetSwfFile(), "slideshow.swf");

                // The shipped file is exactly what the writer makes of it.
                const std::string written = scratch + item->GetFileName();
                ASSERT_EQ(manager.SaveFullTemplate(written), 1);
                // Compared inside EXPECT_TRUE, so a mismatch does not print both files in full.
                EXPECT_TRUE(ReadFile(written) == ReadFile(item->GetFullPath()));

                EXPECT_TRUE(IsRegularFile(item->GetPreviewPath()));
                const TemplateThumbnail* thumbnail = item->GetThumbnail();
                ASSERT_NE(thumbnail, nullptr);
                EXPECT_EQ(thumbnail->width, 160);
                EXPECT_EQ(thumbnail->height, 120);
                // GetHttFilePath takes no argument, so the preset it answers for has to be chosen
                // through the manager first.
                manager.SetCurrentClass(templateClass);
                templateClass->SelectItem(item);
                EXPECT_TRUE(IsRegularFile(manager.GetHttFilePath()));
                EXPECT_TRUE(IsRegularFile(root.GetAuxHttPath()));
                for (int f = 0; f < root.GetFixedFileCount(); ++f)
                    EXPECT_TRUE(IsRegularFile(root.GetFixedFilePath(f))) << root.GetFixedFilePath(f);
                // The pages expand completely, naming the movie and its parameter file.
                PageTemplateSettings settings;
                settings.copyright = "(c) Test";
                settings.creator_site = "https://example.org/";
                settings.temp_folder = scratch;
                CPageTemplateEngine engine(manager, settings);
                ASSERT_TRUE(engine.Generate(manager.GetHttFilePath(), scratch + "album.html", -1));
                ASSERT_TRUE(engine.Generate(root.GetAuxHttPath(), scratch + root.GetAuxHtmlFile(), 0));
                for (const std::string& page : {scratch + "album.html", scratch + root.GetAuxHtmlFile()}) {
                    const std::string html = ReadFile(page);
                    EXPECT_NE(html.find("data=\"slideshow.swf?xml_path=slides.xml\""), std::string::npos) << html;
                    EXPECT_NE(html.find("<title>"), std::string::npos);
                    // Finding one of these means a template tag or variable was left unexpanded. A
                    // plain $ in the finished page fails as well, so preset texts and scripts must
                    // do without it.
                    for (const char* leftover : {"$", "<ca:", "</ca:", "<%", "%>"})
                        EXPECT_EQ(html.find(leftover), std::string::npos) << leftover << " in " << html;
                }
                const std::string main = ReadFile(scratch + "album.html");
                EXPECT_NE(main.find("<h1>album</h1>"), std::string::npos) << main;
                EXPECT_NE(main.find("(c) Test"), std::string::npos);
                // The movie width is looked for twice, here as an attribute and next in a sum: 600
                // would need 640px or 648px in the page.
                EXPECT_NE(main.find("width=\"" + std::to_string(root.GetMovieWidth()) + "\""), std::string::npos);
                // The page's width expression was worked out.
                EXPECT_TRUE(main.find(std::to_string(root.GetMovieWidth() + 40) + "px") != std::string::npos ||
                            main.find(std::to_string(root.GetMovieWidth() + 48) + "px") != std::string::npos);
                // The parameter structure is well-formed and takes the template's own files along.
                {
                    CXmlWriter writer;
                    writer.BeginDocument();
                    {
                        // The inner block destroys top before FlushToFile runs; no call here
                        // closes the slideshow element, so that is left to the end of its scope.
                        CXmlElement top(writer, 0, "slideshow", 0);
                        top.WriteStartTag();
                        // This folder receives the template's own files. It exists before
                        // WriteFlashParameters gets it, and its last part, res, is the prefix the
                        // logo reference carries below.
                        const std::string resources = scratch + "res";
                        ASSERT_TRUE(CreateDirectoryTree(resources));
                        manager.WriteFlashParameters(writer, 1, &resources);
                    }
                    ASSERT_EQ(writer.FlushToFile(scratch + "slides.xml"), 1);
                    EXPECT_TRUE(XmlLintAccepts(scratch + "slides.xml"));
                    if (root.GetFolder() == "harbour") {
                        EXPECT_NE(ReadFile(scratch + "slides.xml").find("logo=\"res/logo.png\""), std::string::npos);
                        EXPECT_TRUE(IsRegularFile(scratch + "res/logo.png"));
                    }
                }
                EXPECT_GT(root.GetSlideWidth(), 0);
                EXPECT_LE(root.GetSlideWidth(), root.GetMovieWidth());
                CollectCategories(&root, categories);
            }
        }
    }

    // Between them the presets use every kind of item there is.
    const unsigned expected[] = {0,    1,    2,    10,   11,   12,   13,   20,   30,   31,   32,   40,
                                 50,   51,   52,   53,   60,   70,   80,   1000, 1001, 1002, 5000, 5001,
                                 5003, 5004, 5005, 9000, 9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008,
                                 9009, 9010, 9011, 9012, 9013, 9014, 9015, 9016, 9017};
    // Works in one direction: each listed category must occur, while a category outside the list
    // is not reported.
    for (unsigned category : expected)
        EXPECT_TRUE(categories.count(category)) << "no item of category " << category;
    // A failed run keeps its written files for a look at them.
    if (!HasFailure())
        std::filesystem::remove_all(scratch);
}

} // namespace
