/*
 * Checks the helpers that prepare a publish run: completing output file names, listing files that
 * already exist, and escaping text for ActionScript strings. The name tests look at both the
 * changed name and the returned flag, which tells whether anything was changed. The listing test
 * works on real files in a scratch folder.
 */
#include "publish/core/ActionScriptText.h"
#include "publish/core/OutputNames.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(OutputNames, CompletesNamesAndExtensions)
{
    // The extension counts in either case, so "show.SWF" stays. Another ending is kept and added
    // to: "show.html" becomes "show.html.swf", and "x.swf." becomes "x.swf..swf" because it ends
    // in a dot.
    struct Case {
        const char* name;
        const char* expected;
        bool changed;
    } cases[] = {
        {"", "myalbum.swf", true},      {"show.SWF", "show.SWF", false},
        {"show", "show.swf", true},     {"show.html", "show.html.swf", true},
        {"x.swf.", "x.swf..swf", true},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(CompleteOutputName(name, ".swf", "myalbum.swf"), c.changed) << c.name;
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(OutputNames, FillsEveryMissingNameAndKeepsCompleteOnes)
{
    OutputNames names;
    EXPECT_TRUE(CompleteOutputNames(names, "/out/"));
    EXPECT_EQ(names.folder, "/out/");
    EXPECT_EQ(names.swf, "myalbum.swf");
    EXPECT_EQ(names.html, "myalbum.html");
    EXPECT_EQ(names.xml, "slides.xml");

    // Mixed-case extensions count as complete, and the folder already set is not a reason to
    // report a change.
    OutputNames complete{"/a/", "page.HTML", "m.swf", "s.Xml"};
    EXPECT_FALSE(CompleteOutputNames(complete, "/out/"));
    EXPECT_EQ(complete.html, "page.HTML");
    EXPECT_EQ(complete.xml, "s.Xml");
}

TEST(OutputNames, ListsExistingFilesSwfFirst)
{
    const std::string folder = MakeScratchFolder("publish_names");
    OutputNames names{folder, "page.html", "movie.swf", "slides.xml"};
    EXPECT_EQ(ListExistingOutputFiles(names), "");
    // The page is created before the movie, so the last check shows that the order is fixed and
    // not that of creation. Lines are joined by "\n" with none at the end.
    std::ofstream(folder + "page.html") << "x";
    EXPECT_EQ(ListExistingOutputFiles(names), folder + "page.html");
    std::ofstream(folder + "movie.swf") << "x";
    EXPECT_EQ(ListExistingOutputFiles(names), folder + "movie.swf\n" + folder + "page.html");
}

TEST(ActionScriptText, EscapesQuotesBackslashesAndLineEnds)
{
    EXPECT_EQ(EscapeActionScriptString(R"(say "hi")"), R"(say \"hi\")");
    EXPECT_EQ(EscapeActionScriptString(R"(C:\dir\)"), R"(C:\\dir\\)");
    // A trailing backslash used to swallow the closing quote of the compiled string.
    EXPECT_EQ(EscapeActionScriptString("x\\\"; getURL(\"y\"); //"), "x\\\\\\\"; getURL(\\\"y\\\"); //");
    EXPECT_EQ(EscapeActionScriptString("Grüße\nzwei\r\ndrei"), "Grüße\\nzwei\\r\\ndrei");
    // The length 3 is given because a plain literal would end at the zero byte. That byte is
    // dropped, not escaped.
    EXPECT_EQ(EscapeActionScriptString(std::string("a\0b", 3)), "ab");
}
