/*
 * Checks that XML built with CXmlWriter and CXmlElement has the exact expected text and comes back
 * intact through CXmlReader. Elements write into the writer they were given, so they have to be
 * closed innermost first, by Close() or by leaving their scope. The finished text is compared
 * directly, handed to LoadFromString, or flushed to a scratch file that xmllint and the reader
 * then open. Load, flush and reset return 1 for success, whereas the reader's getters answer with
 * 0 or -1.
 */
#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// BeginDocument() on its own leaves exactly this line in the buffer.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The verdict is the exit status. A shell that cannot find xmllint also returns non-zero, so the
// test then fails instead of being skipped.
bool XmllintAccepts(const std::string& path)
{
    const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST(XmlWriter, WritesLeavesContainersAndEscapes)
{
    CXmlWriter writer;
    ASSERT_EQ(writer.ResetBuffer(), 1);
    writer.BeginDocument();
    {
        // Level 1 becomes four spaces in the expected text. A last argument of 0 puts the end tag
        // on its own line, as for box, while 1 keeps the element on one line.
        CXmlElement root(writer, 0, "root", 0);
        root.AddAttributeInt("n", -3);
        root.WriteStartTag();
        {
            CXmlElement leaf(writer, 1, "leaf", 1);
            leaf.AddAttribute("v", "a<b & \"c\" 'd'>");
            leaf.AddAttributeUInt("u", 4000000000u);
            leaf.WriteStartTag();
        }
        {
            CXmlElement text(writer, 1, "t", 1);
            text.AppendText("x&y");
            text.WriteStartTag();
            // A refused reset must also leave the buffer alone, since the comparison below still
            // expects everything written so far.
            EXPECT_EQ(writer.ResetBuffer(), 0) << "elements are still open";
        }
        // Locals are destroyed in reverse order, so box writes its end tag before root does.
        CXmlElement empty(writer, 1, "box", 0);
        empty.WriteStartTag();
    }
    EXPECT_EQ(writer.GetText(), kDecl +
                                    "<root n=\"-3\">\n"
                                    "    <leaf v=\"a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;\" u=\"4000000000\"/>\n"
                                    "    <t>x&amp;y</t>\n"
                                    "    <box>\n"
                                    "    </box>\n"
                                    "</root>\n");
    EXPECT_EQ(writer.GetOpenCount(), 0);
    EXPECT_EQ(writer.ResetBuffer(), 1);
}

TEST(XmlWriter, HostileTextStillGivesAWellFormedFileThatReadsBack)
{
    const std::string folder = MakeScratchFolder("xml_hostile");
    const std::string path = folder + "doc.xml";
    const std::string attribute = "line1\nline2\r\nline3\ttab \x01\x1f end";
    // Holds a valid two-byte character, two bytes that are not UTF-8, a control character, and the
    // sequence that would end a CDATA section early.
    const std::string content = std::string("caf\xC3\xA9 \xFF\xFE bad \x07 bell ]]> x");
    CXmlWriter writer;
    writer.BeginDocument();
    {
        CXmlElement root(writer, 0, "root", 0);
        root.WriteStartTag();
        CXmlElement a(writer, 1, "a", 1);
        a.AddAttribute("v", attribute);
        a.AppendText(content);
        a.WriteStartTag();
        // Without this, a would stay open until the scope ends and c would become its child
        // instead of its sibling.
        a.Close();
        CXmlElement c(writer, 1, "c", 1);
        c.SetCData(content, 1);
        c.WriteStartTag();
    }
    ASSERT_EQ(writer.FlushToFile(path), 1);
    EXPECT_TRUE(writer.GetText().empty());
    EXPECT_TRUE(XmllintAccepts(path)) << ReadAll(path);

    CXmlReader reader;
    ASSERT_EQ(reader.Load(path), 1);
    std::string value;
    EXPECT_EQ(reader.GetAttribute("/root/a", "v", value), 0);
    // CR LF comes back as one line feed, the tab survives, and both control characters vanish,
    // leaving the two blanks that stood around them.
    EXPECT_EQ(value, "line1\nline2\nline3\ttab  end");
    // Each invalid byte turns into its own U+FFFD (EF BF BD), while the bell character is dropped.
    // Plain text and CDATA must give the same result.
    const std::string cleaned = "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD bad  bell ]]> x";
    EXPECT_EQ(reader.GetText("/root/a", value), 0);
    EXPECT_EQ(value, cleaned);
    EXPECT_EQ(reader.GetText("/root/c", value), 0);
    EXPECT_EQ(value, cleaned);
}

TEST(XmlWriter, FlushWithoutPathKeepsTextAndBadFolderFails)
{
    CXmlWriter writer;
    writer.BeginDocument();
    // An empty path keeps the text for another try; a path that cannot be written, as below, loses
    // it.
    EXPECT_EQ(writer.FlushToFile(""), 0);
    EXPECT_EQ(writer.GetText(), kDecl);
    EXPECT_EQ(writer.FlushToFile("/nonexistent-folder/x.xml"), 0);
    EXPECT_TRUE(writer.GetText().empty());
}

TEST(XmlWriter, DocumentsOnSeveralThreadsDoNotMix)
{
    auto build = [](const std::string& name, std::string& out) {
        for (int round = 0; round < 200; ++round) {
            CXmlWriter writer;
            writer.BeginDocument();
            CXmlElement root(writer, 0, name, 0);
            root.WriteStartTag();
            for (int i = 0; i < 5; ++i) {
                CXmlElement item(writer, 1, "i", 1);
                item.AddAttributeInt("n", i);
                item.WriteStartTag();
            }
            // The destructor would run only at the end of the round, after the text was copied
            // without its end tag.
            root.Close();
            out = writer.GetText();
        }
    };
    std::string first, second;
    // std::thread copies its arguments, so std::ref is needed to reach the caller's strings. They
    // are read only after both joins.
    std::thread a(build, "first", std::ref(first));
    std::thread b(build, "second", std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(first.find("second"), std::string::npos);
    EXPECT_EQ(second.find("first"), std::string::npos);
    // The name stands in the start tag and the end tag, and "second" is one letter longer than
    // "first": 2 x 1 = 2.
    EXPECT_EQ(first.size() + 2, second.size());
}

TEST(XmlReader, ElementTextLosesWriterIndentationAndOuterWhiteSpace)
{
    CXmlWriter writer;
    writer.BeginDocument();
    {
        CXmlElement root(writer, 0, "root", 0);
        root.WriteStartTag();
        CXmlElement box(writer, 1, "box", 0);
        box.AppendText("  spaced  ");
        box.WriteStartTag();
        CXmlElement leaf(writer, 2, "leaf", 1);
        leaf.AppendText(" lead and trail ");
        leaf.WriteStartTag();
        leaf.Close();
        box.Close();
        CXmlElement lone(writer, 1, "lone", 0);
        lone.AppendText("alone ");
        lone.WriteStartTag();
    }
    CXmlReader reader;
    ASSERT_EQ(reader.LoadFromString(writer.GetText()), 1);
    std::string text;
    EXPECT_EQ(reader.GetText("/root/box/leaf", text), 0);
    EXPECT_EQ(text, "lead and trail");
    EXPECT_EQ(reader.GetText("/root/lone", text), 0);
    EXPECT_EQ(text, "alone");
    EXPECT_EQ(reader.GetText("/root/box", text), 0);
    // Two blanks after "spaced" and one before "lead" make the three inside; the line breaks and
    // indentation added by the writer are gone.
    EXPECT_EQ(text, "spaced   lead and trail");
    // Only the outside goes: blanks, tabs and line ends inside the text stay.
    ASSERT_EQ(reader.LoadFromString("<r>\r\n\t  a \t b\n c  \r\n\t</r>"), 1);
    EXPECT_EQ(reader.GetText("/r", text), 0);
    EXPECT_EQ(text, "a \t b\n c");
    ASSERT_EQ(reader.LoadFromString("<r> \n\t </r>"), 1);
    EXPECT_EQ(reader.GetText("/r", text), 0);
    EXPECT_EQ(text, "");
    // -1 means no such element, whereas the blank element above gives 0 and an empty text.
    EXPECT_EQ(reader.GetText("/root/missing", text), -1);
}

// A file may nest elements as deep as it likes; reading the text of its root must neither
// overflow the stack nor take time that grows with the square of the depth.
TEST(XmlReader, DeeplyNestedTextIsCollected)
{
    const int depth = 300000;
    std::string text = kDecl + "<root>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "inner";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    // This text belongs to root and follows the whole nest, so it also proves that document order
    // is kept.
    text += "after</root>";
    CXmlReader reader;
    ASSERT_EQ(reader.LoadFromString(text), 1);
    std::string collected;
    EXPECT_EQ(reader.GetText("/root", collected), 0);
    EXPECT_EQ(collected, "innerafter");
}

TEST(XmlReader, AttributeResultsAndNumbers)
{
    CXmlReader reader;
    ASSERT_EQ(reader.LoadFromString("<r><bare/><a n=\"12abc\" e=\"\" neg=\"-1\" big=\"99999999999\""
                                    " sp=\"  7\"/></r>"),
              1);
    std::string text = "stale";
    // An element that is missing, or has no attributes at all, gives 0 and an empty text; -1 is
    // for an element whose attributes lack the name.
    EXPECT_EQ(reader.GetAttribute("/r/none", "n", text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.GetAttribute("/r/bare", "n", text), 0);
    EXPECT_EQ(reader.GetAttribute("/r/a", "zz", text), -1);

    struct Case {
        const char* name;
        int expectInt;
        unsigned expectUInt;
    } cases[] = {
        {"n", 12, 12u}, {"e", 5, 5u}, {"neg", -1, 4294967295u}, {"big", 5, 5u}, {"sp", 7, 7u},
    };
    // Both numbers start at 5, so 5 afterwards means the value was left alone, as for the empty
    // text and the one out of range. "12abc" gives its leading 12, and -1 read as unsigned wraps
    // to 4294967295.
    for (const Case& c : cases) {
        int i = 5;
        unsigned u = 5;
        EXPECT_EQ(reader.GetAttributeInt("/r/a", c.name, i), 0);
        EXPECT_EQ(reader.GetAttributeUInt("/r/a", c.name, u), 0);
        EXPECT_EQ(i, c.expectInt) << c.name;
        EXPECT_EQ(u, c.expectUInt) << c.name;
    }
    int untouched = 9;
    EXPECT_EQ(reader.GetAttributeInt("/r/a", "zz", untouched), -1);
    EXPECT_EQ(untouched, 9);
    EXPECT_EQ(reader.GetAttribute("///[bad xpath", "n", text), 0) << "a bad query finds nothing";
}

TEST(XmlReader, BrokenOrMissingFilesFailClearly)
{
    const std::string folder = MakeScratchFolder("xml_broken");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Load() runs.
    std::ofstream(folder + "broken.xml") << "<root><a x=\"1\"></root>";
    struct {
        std::string path;
    } cases[] = {{folder + "broken.xml"}, {folder + "missing.xml"}, {folder}};
    for (const auto& c : cases) {
        CXmlReader reader;
        EXPECT_EQ(reader.Load(c.path), 0) << c.path;
        std::string text;
        // After a failed load the getters behave as on a document without elements.
        EXPECT_EQ(reader.GetText("/root", text), -1);
        EXPECT_EQ(reader.GetAttribute("/root/a", "x", text), 0);
        EXPECT_EQ(text, "");
    }
}

TEST(XmlReader, ReadsLineEndsWrittenLiterallyByOtherTools)
{
    CXmlReader reader;
    // An XML parser normally turns literal line ends in attribute values into blanks; here they
    // must survive, with CR LF and a lone CR each becoming one line feed.
    ASSERT_EQ(reader.LoadFromString("<r a=\"one\r\ntwo\rthree\nfour\"/>"), 1);
    std::string text;
    EXPECT_EQ(reader.GetAttribute("/r", "a", text), 0);
    EXPECT_EQ(text, "one\ntwo\nthree\nfour");
}

} // namespace
