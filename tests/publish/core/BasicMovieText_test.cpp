/*
 * Checks that text typed by a user passes unchanged through the generated ActionScript. The
 * helpers turn a text into a variable assignment, the real compiler compiles it, and the bytes are
 * searched for the text as one string constant. A second test pins the exact form of the variables
 * and the values that stand in for unusable settings.
 */
#include "publish/core/BasicMovieText.h"
#include "swf/actionscript/ActionCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// True when the compiled actions hold text as one whole string constant.
bool HoldsString(const ActionCompileResult& result, const std::string& text)
{
    std::vector<std::uint8_t> needle(text.begin(), text.end());
    // The closing zero ties the match to the end of a constant, so a text that runs on is not
    // found.
    needle.push_back(0);
    return std::search(result.bytes.begin(), result.bytes.end(), needle.begin(), needle.end()) != result.bytes.end();
}

} // namespace

TEST(BasicMovieText, UserTextsCompileAsTheyWereTyped)
{
    // A backslash at the end would escape the closing quote, and the fourth text would end the
    // string and start a call of its own.
    const std::string texts[] = {
        R"(Trip "north")", R"(C:\photos\)", "ends with a backslash\\", R"(x\"; getURL("http://evil.example"); //)",
        "Grüße aus Köln",  "two\nlines",
    };
    for (const std::string& text : texts) {
        for (const char* name : {"_global.title", "_global.desc", "_global.url"}) {
            const std::string code = MakePhotoTextVariable(name, 3, text);
            const ActionCompileResult result = CompileActionScript(code);
            ASSERT_TRUE(result.ok) << code << ": " << result.error;
            EXPECT_TRUE(HoldsString(result, text)) << code;
            // Inside the whole text more characters follow the address. It would be found with a
            // zero after it only if the text had been split.
            EXPECT_FALSE(HoldsString(result, "http://evil.example")) << code;
        }
        AlbumMovieValues album;
        album.title = text;
        const ActionCompileResult result = CompileActionScript(MakeAlbumVariables(album));
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(HoldsString(result, text));
    }
}

TEST(BasicMovieText, VariablesAndTheirRules)
{
    // An empty text makes no variable at all.
    EXPECT_EQ(MakePhotoTextVariable("_global.title", 0, ""), "");
    // The photo number is appended to the name, and CR LF becomes one newline escape.
    EXPECT_EQ(MakePhotoTextVariable("_global.desc", 2, "a\r\nb"), "_global.desc_2 = \"a\\nb\";\r\n");
    EXPECT_EQ(MakePhotoNumberVariable("_global.trans_id", 1, 52), "_global.trans_id_1 = 52;\r\n");
    EXPECT_EQ(MakePhotoFileVariable(4), "_global.file_4 = \"images\\\\4.jpg\";\r\n");

    PlayerOptions options;
    options.haveMusic = 0;
    // Any value but zero counts as on and is written as 1.
    options.autoPlay = 7;
    const std::string player = MakePlayerVariables(options);
    EXPECT_EQ(player.rfind("stop();\r\n_global.showboolean=0;\r\n_global.havemusic=0;", 0), 0u);
    EXPECT_NE(player.find("_global.autoplay=1;"), std::string::npos);
    EXPECT_TRUE(CompileActionScript(player).ok);

    AlbumMovieValues album;
    album.frameRate = 0;
    EXPECT_NE(MakeAlbumVariables(album).find("_global.frame_rate=25;"), std::string::npos);
    // Zero and negative rates become 25; positive ones such as 12 stay.
    EXPECT_EQ(MovieFrameRate(-3), 25);
    EXPECT_EQ(MovieFrameRate(12), 12);
}
