/*
 * Expands small template texts through CPageTemplateEngine and compares the written pages with
 * results worked out by hand. The fixture loads a small XML template into a CThemeTemplateManager,
 * which gives the engine the movie size and file names, while PageTemplateSettings brings the
 * texts and the temporary folder. A test writes its template text into a scratch folder, lets
 * Generate write the page there and reads that page back. Changes to the manager's root stay in
 * force for engines built later in the same test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/XmlReader.h"
#include "support/TestPaths.h"
#include "theme/pages/PageTemplateEngine.h"
#include "theme/model/ThemeTemplateManager.h"

namespace {

// Binary mode keeps the bytes exactly as the engine wrote them. A file that cannot be opened reads
// as an empty string, so tests that care whether a page exists ask std::filesystem::exists
// instead.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is closed at the end of the statement, so the text is on disk before the
// engine opens it. An existing file is replaced, which lets one test reuse page.htt for many
// cases.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A template root with the fields the pages read.
std::string TemplateXml(int webAlbum)
{
    // Only web_album varies. The background test finds "</category>" and item_count="2" in this
    // text and edits them, so both must stay spelled this way and occur once.
    return "<flash_template_parameters_profile display_name=\"T\" xml_name=\"settings\" "
           "item_category=\"0\" item_style=\"3\" web_album=\"" +
           std::to_string(webAlbum) +
           "\" folder=\"tiny\" swf_file=\"tiny.swf\" xml_config_file=\"slides.xml\" "
           "swf_path_base=\"template\\preset\\demo\\tiny\" group_all_count=\"1\">"
           "<fixed_parameters fixed_file_count=\"0\" htt_file=\"index.htt\" html_file=\"index.html\" "
           "output_res_folder=\"res\"/>"
           "<group id=\"0\" display_name=\"G\" xml_name=\"g\" item_category=\"0\" item_style=\"3\" "
           "category_count=\"1\">"
           "<category id=\"0\" display_name=\"C\" xml_name=\"c\" item_category=\"0\" item_style=\"3\" item_count=\"2\">"
           "<item id=\"0\" display_name=\"W\" xml_name=\"width\" item_category=\"9000\" item_style=\"7\" "
           "value=\"640\"/>"
           "<item id=\"1\" display_name=\"H\" xml_name=\"height\" item_category=\"9001\" item_style=\"7\" "
           "value=\"480\"/>"
           "</category></group></flash_template_parameters_profile>";
}

// GoogleTest builds a new fixture object for each test, so the manager starts unloaded and changes
// to its root do not reach the next test.
class PageTemplate : public ::testing::Test {
protected:
    // A fatal failure inside Load stops the test body from running when it happens here, in SetUp.
    void SetUp() override { Load(0); }

    // Can be called again to replace the loaded template, as the web album test does. It returns
    // void because the ASSERT macros leave through a bare return. The width check confirms that
    // the XML really reached the manager's root.
    void Load(int webAlbum)
    {
        CXmlReader reader;
        ASSERT_EQ(reader.LoadFromString(TemplateXml(webAlbum)), 1);
        manager.GetRoot().LoadTemplate(reader, std::string());
        ASSERT_EQ(manager.GetRoot().GetMovieWidth(), 640);
    }

    // album_title and with_player keep their defaults. A test that needs them changes its own copy
    // before building an engine from it.
    PageTemplateSettings Settings() const
    {
        PageTemplateSettings settings;
        settings.copyright = "(c) Quenmark";
        settings.creator_site = "https://creator.example";
        settings.sponsor_site = "https://sponsor.example";
        settings.temp_folder = folder + "tmp/";
        return settings;
    }

    // Expands text as the page at outputName in the output folder and returns the page.
    std::string Page(const std::string& text, const std::string& outputName = "myalbum.html")
    {
        // A new engine for each call keeps conditions left open by one text from affecting the
        // next. Tests that need that carry-over, or other settings, build their own engine.
        CPageTemplateEngine engine(manager, Settings());
        WriteText(folder + "page.htt", text);
        // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that gives back
        // a string.
        EXPECT_TRUE(engine.Generate(folder + "page.htt", folder + outputName, 0));
        return ReadText(folder + outputName);
    }

    // File names are appended without a separator, so the path has to end in one for the files to
    // land inside the folder.
    std::string folder = MakeScratchFolder("pages");
    CThemeTemplateManager manager;
};

} // namespace

// Fractions survive until the end and only the final value is cut toward zero: 640/3 shows 213,
// yet 640/3*3 is 640 again. A cast cuts earlier, so (int)(640/3)*3 is 213*3 = 639. It binds to the
// operand right after it: (int)7/2*2 casts the 7 alone and gives 7, while (int)(7/2)*2 gives 6.
TEST_F(PageTemplate, ExpressionsWorkedOutByHand)
{
    CPageTemplateEngine engine(manager, Settings());
    engine.SetVariable("MovieWidth", "640");
    engine.SetVariable("WebWidth", "100%");
    // Large results wrap to a signed 32-bit number: 4294967295 becomes -1 and 5000000000 becomes
    // 5000000000 - 4294967296 = 705032704. Division by zero, a leading minus, unbalanced
    // parentheses and text such as "100%" yield 0, not an error. A second decimal point ends the
    // number, so 1.2.3*10 is 1.2*10 = 12.
    const std::pair<const char*, const char*> cases[] = {
        {"<%=MovieWidth/3;%>", "213"},
        {"<%=(int)(MovieWidth/3)*3;%>", "639"},
        {"<%=MovieWidth/3*3;%>", "640"},
        {"<%=7/2*2;%>", "7"},
        {"<%=(int)7/2*2;%>", "7"},
        {"<%=(int)(7/2)*2;%>", "6"},
        {"<%= int 7 / 2 ;%>", "3"},
        {"<%=(float)7/2;%>", "3"},
        {"<%=1+2*3;%>", "7"},
        {"<%=(1+2)*3;%>", "9"},
        {"<%=10-4-3;%>", "3"},
        {"<%=100/10/5;%>", "2"},
        {"<%=1-3;%>", "-2"},
        {"<%=0-7/2;%>", "-3"},
        {"<%=2.5*2;%>", "5"},
        {"<%=1.2.3*10;%>", "12"},
        {"<%=((2));%>", "2"},
        {"<%=4294967295;%>", "-1"},
        {"<%=5000000000;%>", "705032704"},
        {"<%=18446744073709551616*2+7;%>", "0"},
        {"<%=7/0;%>", "0"},
        {"<%=0/0;%>", "0"},
        {"<%=(int)(7/0);%>", "0"},
        {"<%=WebWidth/3;%>", "0"},
        {"<%=-5;%>", "0"},
        {"<%=(1+2;%>", "0"},
        {"<%=1+2);%>", "0"},
        {"<%=;%>", "0"},
        {"<%=1e5;%>", "0"},
        {"<%=3 4;%>", "0"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(engine.EvaluateExpression(expression), expected) << expression;
}

// These texts run through Generate, where variables carry a $, unlike the bare names given to
// EvaluateExpression. An unknown variable stays in the page as written but counts as false in a
// condition.
TEST_F(PageTemplate, ConstructsExpand)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // An alternative follows its closed condition as a sibling and depends on that condition's
    // result. Inside a dropped block nothing is written, not even the alternative of a false inner
    // condition. $CreatorSite has to be matched before $Creator, or the page would show
    // "QuorbisSite". A code block leaves one space behind, even when the text ends before its
    // closing mark. The single byte E9 comes out as the UTF-8 pair C3 A9.
    const Case cases[] = {
        {"expression in a quoted attribute", "<td width=\"<%=$MovieWidth/3;%>\">", "<td width=\"213\">"},
        {"expressions in body text", "<%=(int)($MovieWidth/3)*3;%> <%=$MovieWidth/3*3;%> <%=7/2*2;%>", "639 640 7"},
        {"the same expression twice in a tag", "<a x=\"<%=1+1;%>\" y=\"<%=1+1;%>\" z=\"<%=2*3;%>\">",
         "<a x=\"2\" y=\"2\" z=\"6\">"},
        {"expression without its end", "<a x=\"<%=1+1\">", "<a x=\"<%=1+1\">"},
        {"condition kept", "<ca:if \"$AlbumTitle\">A</ca:if><ca:else>B</ca:else>", "A"},
        {"unknown variable", "$Nope and <ca:if \"$Nope\">x</ca:if><ca:else>y</ca:else>", "$Nope and y"},
        {"nested in a dropped block", "<ca:if \"$Nope\">1<ca:if \"$Creator\">2</ca:if><ca:else>3</ca:else>4</ca:if>5",
         "5"},
        {"alternative of a dropped block dropped too",
         "<ca:if \"$Nope\"><ca:if \"$Nope\">1</ca:if><ca:else>2</ca:else></ca:if><ca:else>3</ca:else>", "3"},
        {"stray closing tags", "</ca:if></ca:else>a<ca:bogus>b", "ab"},
        {"code block", "a<% anything > at all %>b", "a b"},
        {"comment keeps its variables", "<!-- $Encoding <b> -->", "<!-- UTF-8 <b> -->"},
        {"longer names first", "$CreatorSite|$Creator|$Copyright", "https://creator.example|Quorbis|(c) Quenmark"},
        {"page variables",
         "$AlbumTitle $MovieWidth $MovieHeight $MainSWF $ResourcePath $StylePath [$Kez_Footer$PROGRAM_LOG]",
         "myalbum 640 480 tiny.swf?xml_path=slides.xml res res/styles.css []"},
        {"quoted '>' inside a tag", "<a title=\"x>y $Creator\">z", "<a title=\"x>y Quorbis\">z"},
        {"'<' inside parentheses of text", "f(a<b) $Creator", "f(a<b) Quorbis"},
        {"open constructs at the end", "a <b c=\"$Creator", "a <b c=\"Quorbis"},
        {"open comment at the end", "x<!-- $Encoding", "x<!-- UTF-8"},
        {"open code block at the end", "x<% y", "x "},
        {"open parenthesis at the end", "x($Creator <b>", "x(Quorbis <b>"},
        {"lone '<' at the end", "x<", "x<"},
        {"Latin-1 template text", "caf\xE9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Page(c.text), c.expected) << c.name;
}

TEST_F(PageTemplate, AlbumTitleComesFromTheOutputName)
{
    // Only the last extension is removed, so "my.album.htm" keeps its first dot and ".html" leaves
    // nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"myalbum.html", "[myalbum]"}, {"my.album.htm", "[my.album]"}, {"plain", "[plain]"}, {".html", "[]"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Page("[$AlbumTitle]", name), expected) << name;
    // A known variable with an empty value is false too, so the alternative is shown.
    EXPECT_EQ(Page("<ca:if \"$AlbumTitle\">A</ca:if><ca:else>B</ca:else>", ".html"), "B");
}

TEST_F(PageTemplate, WebAlbumSizesArePercentages)
{
    // Loads over the template SetUp has read. The items still say 640 by 480, as the check in Load
    // confirms; only web_album differs.
    Load(1);
    // The variables now hold "100%", which is no number for an expression, so dividing it by 2
    // gives 0.
    EXPECT_EQ(Page("$MovieWidth x $MovieHeight <a w=\"<%=$MovieWidth/2;%>\">"), "100% x 100% <a w=\"0\">");
}

TEST_F(PageTemplate, AuxiliaryPassesShareTheEngine)
{
    // The mode 1 pass below writes into this folder.
    std::filesystem::create_directory(folder + "tmp");
    manager.GetRoot().SetOutputSwfName("tiny.swf");
    CPageTemplateEngine engine(manager, Settings());
    // The first pass leaves a condition open and closes a false one last.
    WriteText(folder + "aux.htt", "<ca:if \"$Nope\">hidden<ca:if \"$Creator\">");
    // Both conditions stay open when the text ends. The outer one is false, so the page is empty
    // although $Creator is set.
    ASSERT_TRUE(engine.Generate(folder + "aux.htt", folder + "aux.html", 0));
    EXPECT_EQ(ReadText(folder + "aux.html"), "");

    // The open conditions carry over in the engine. The first closing tag ends the inner one, the
    // second ends the false outer one, and so the alternative is shown.
    WriteText(folder + "aux2.htt", "</ca:if></ca:if><ca:else>shown</ca:else>");
    ASSERT_TRUE(engine.Generate(folder + "aux2.htt", folder + "aux2.html", 0));
    EXPECT_EQ(ReadText(folder + "aux2.html"), "shown");

    // Mode 1 goes to the temporary folder and names the Base64 copy of the movie.
    WriteText(folder + "main.htt", "$MainSWF");
    // "tiny" becomes "dGlueQ==" and the extension is added after the encoding. The output path
    // passed in is not the file that gets written.
    ASSERT_TRUE(engine.Generate(folder + "main.htt", folder + "aux.html", 1));
    EXPECT_EQ(ReadText(folder + "tmp/fs_aux.html"), "dGlueQ==.swf?xml_path=slides.xml");
    // Still empty from the first pass, which shows that mode 1 left this page alone.
    EXPECT_EQ(ReadText(folder + "aux.html"), "");
}

// The result tells whether the template was found and the page could be opened, not whether a page
// was written: a folder in place of the template gives true without any output.
TEST_F(PageTemplate, MissingTemplateOrUnwritablePageFails)
{
    CPageTemplateEngine engine(manager, Settings());
    EXPECT_FALSE(engine.Generate(folder + "missing.htt", folder + "out.html", 0));
    EXPECT_FALSE(std::filesystem::exists(folder + "out.html"));
    WriteText(folder + "page.htt", "x");
    // The parent folders do not exist, so the page cannot be created.
    EXPECT_FALSE(engine.Generate(folder + "page.htt", folder + "no/such/out.html", 0));
    // A template path that is a folder: nothing to read, so no page, but the file was there.
    std::filesystem::create_directory(folder + "folder.htt");
    EXPECT_TRUE(engine.Generate(folder + "folder.htt", folder + "out.html", 0));
    EXPECT_FALSE(std::filesystem::exists(folder + "out.html"));
}

TEST_F(PageTemplate, PageIsValidUtf8)
{
    // E9 and E8 are single Latin-1 bytes and would be invalid UTF-8 if copied through. The
    // announced charset therefore fits only when they are converted.
    Page("<html><head><meta charset=\"$Encoding\"></head><body>\xE9\xE8 $Copyright</body></html>", "p.html");
    // Converting from UTF-8 to UTF-8 changes nothing in valid text, but iconv exits with an error
    // on a malformed sequence. That makes its exit code a validity check.
    EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-8 '" + folder + "p.html' >/dev/null").c_str()), 0);
    EXPECT_EQ(ReadText(folder + "p.html"),
              "<html><head><meta charset=\"UTF-8\"></head><body>\xC3\xA9\xC3\xA8 (c) Quenmark</body></html>");
}

TEST_F(PageTemplate, NamesAndTextsStaySafeInThePage)
{
    // Names with characters that mean something in an address still name their files.
    manager.GetRoot().SetOutputSwfName("Trip #2 to Rome? \xC3\x85sa 100%.swf");
    manager.GetRoot().SetXmlConfigFile("my slides+1.xml");
    // The question mark in the movie's name turns into a dash; the other special characters are
    // percent-encoded byte by byte, so a space is %20 and the two-byte letter is %C3%85. The one
    // bare question mark left starts the query.
    EXPECT_EQ(Page("<object data=\"$MainSWF\">"),
              "<object data=\"Trip%20%232%20to%20Rome-%20%C3%85sa%20100%25.swf?xml_path=my%20slides%2B1.xml\">");

    // The album's title and the settings' texts are text in the page, never markup.
    PageTemplateSettings settings = Settings();
    // A title in the settings wins over the one taken from the output name, here "titled". Quotes
    // are escaped as well, because the same value also stands inside an attribute that they would
    // end.
    settings.album_title = "Rock & <b>Roll</b> \"live\"";
    settings.copyright = "(c) <Q> & co";
    CPageTemplateEngine engine(manager, settings);
    WriteText(folder + "page.htt", "<title>$AlbumTitle</title><h1 title=\"$AlbumTitle\">$Copyright</h1>");
    ASSERT_TRUE(engine.Generate(folder + "page.htt", folder + "titled.html", 0));
    EXPECT_EQ(ReadText(folder + "titled.html"),
              "<title>Rock &amp; &lt;b&gt;Roll&lt;/b&gt; &quot;live&quot;</title>"
              "<h1 title=\"Rock &amp; &lt;b&gt;Roll&lt;/b&gt; &quot;live&quot;\">(c) &lt;Q&gt; &amp; co</h1>");
}

TEST_F(PageTemplate, PagesLoadThePlayerButTheArchiveVariantDoesNot)
{
    std::filesystem::create_directory(folder + "tmp");
    PageTemplateSettings settings = Settings();
    settings.with_player = true;
    CPageTemplateEngine engine(manager, settings);
    // The upper-case HEAD checks that the closing tag is found whatever its case and is kept as
    // written, with the loader placed just before it.
    WriteText(folder + "page.htt", "<html><HEAD><title>t</title></HEAD><body><embed src=\"$MainSWF\"></body></html>");
    ASSERT_TRUE(engine.Generate(folder + "page.htt", folder + "player.html", 0));
    const std::string page = ReadText(folder + "player.html");
    const std::size_t loader = page.find("<script src=\"ruffle/ruffle.js\"></script>\n</HEAD>");
    EXPECT_NE(loader, std::string::npos) << page;
    EXPECT_LT(page.find("<title>t</title>"), page.find("<script>")) << page;
    EXPECT_NE(page.find("<embed src=\"tiny.swf?xml_path=slides.xml\">"), std::string::npos) << page;
    // The same engine and settings are used again, so only the mode decides that the loader is
    // left out.
    ASSERT_TRUE(engine.Generate(folder + "page.htt", folder + "player.html", 1));
    EXPECT_EQ(ReadText(folder + "tmp/fs_aux.html").find("ruffle"), std::string::npos);
}

TEST_F(PageTemplate, PageBackgroundComesFromTheTemplatesBackgroundItem)
{
    const std::string picture = folder + "sea view.png";
    // The picture has to exist, since a missing one gives no background. Its content need not be a
    // real image.
    WriteText(picture, "png");
    // Eight hex digits lose the leading two, and short values are padded on the left, so "abc"
    // becomes 000abc. A picture is addressed by its bare name below the resource folder "res", not
    // by the path in the item.
    const std::pair<std::string, std::string> cases[] = {
        {"14202a", "#14202a"},        {"ff14202a", "#14202a"},
        {"abc", "#000abc"},           {picture, "url(\"res/sea%20view.png\") center / cover fixed"},
        {folder + "missing.png", ""}, {"", ""},
        {"not a colour", ""},
    };
    for (const auto& [value, expected] : cases) {
        std::string xml = TemplateXml(0);
        const std::string item = "<item id=\"2\" display_name=\"B\" xml_name=\"pageBackground\" item_category=\"70\" "
                                 "item_style=\"7\" value=\"" +
                                 value + "\"/>";
        // The new item goes in as the category's last child, after ids 0 and 1.
        xml.replace(xml.find("</category>"), 0, item);
        // 14 is the length of item_count="2" with its quotes. The announced count has to follow
        // the item just added.
        xml.replace(xml.find("item_count=\"2\""), 14, "item_count=\"3\"");
        CXmlReader reader;
        ASSERT_EQ(reader.LoadFromString(xml), 1);
        manager.GetRoot().LoadTemplate(reader, std::string());
        // Without a usable background the variable is empty, so the page is "[]" and the condition
        // is false; "14202a" gives "[#14202a]set".
        EXPECT_EQ(Page("[$PageBackground]<ca:if \"$PageBackground\">set</ca:if>"),
                  "[" + expected + "]" + (expected.empty() ? "" : "set"))
            << value;
    }
}
