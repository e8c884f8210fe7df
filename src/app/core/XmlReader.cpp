/*
 * Parses XML with pugixml into a tree that a reader shares with the views SelectAll makes from it,
 * and runs XPath queries from the context node, or from the document when there is none. GetText
 * joins the text below the found element with CollectText, which also takes off the writer's
 * indentation, then trims it, unifies line ends and cleans the UTF-8. Without a loaded document
 * the queries match nothing. An invalid XPath expression is also treated as no match, so callers
 * cannot tell the two apart.
 */
#include "app/core/XmlReader.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <pugixml.hpp>
#include <sys/stat.h>

namespace {

// No attribute white-space conversion: line ends in attribute values must survive.
constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;

pugi::xpath_node SelectFirst(const pugi::xml_document* document, pugi::xml_node_struct* context,
                             const std::string& xpath)
{
    if (!document)
        return {};
    try {
        if (context)
            return pugi::xml_node(context).select_node(xpath.c_str());
        return document->select_node(xpath.c_str());
    } catch (const pugi::xpath_exception&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// The parser already converts literal line ends, but a carriage return written as a character
// reference, as the writer does, is still there after parsing. A pair becomes one "\n": "a\r\n\rb"
// gives "a\n\nb".
std::string NormaliseLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The root element has depth 0 and its children 1; the document node itself gives -1, since the
// loop counts elements only.
int Depth(pugi::xml_node node)
{
    int depth = -1;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        ++depth;
    return depth;
}

// Removes the writer's indentation: exactly that many trailing blanks.
void TrimIndent(std::string& text, int spaces)
{
    // A text shorter than the indentation is left whole rather than cut in part.
    if (spaces <= 0 || text.size() < static_cast<size_t>(spaces))
        return;
    const size_t start = text.size() - static_cast<size_t>(spaces);
    // One character other than a blank in that tail keeps the text as it is. With 4 spaces, "x"
    // followed by a line end and four blanks loses the blanks but keeps the line end.
    if (text.find_first_not_of(' ', start) == std::string::npos)
        text.erase(start);
}

// Walks the descendants without recursion: a file may nest elements as deep as it likes.
void CollectText(pugi::xml_node start, std::string& out)
{
    pugi::xml_node parent = start;
    // Kept in step with parent on the way down and up, so the indentation of each piece is known
    // without climbing to the root again.
    int parentDepth = Depth(start);
    pugi::xml_node child = start.first_child();
    for (;;) {
        if (!child) {
            // Back at the start with no child left, the walk is over; going on to the next sibling
            // would collect text from outside the selected node.
            if (parent == start)
                break;
            // The subtree of parent is done, so the walk goes on beside it, one level up. The
            // sibling must be read before parent is overwritten.
            child = parent.next_sibling();
            parent = parent.parent();
            --parentDepth;
            continue;
        }
        if (child.type() == pugi::node_element) {
            parent = child;
            ++parentDepth;
            // An empty element gives a null child here, and the next round climbs back out of it.
            child = child.first_child();
            continue;
        }
        if (child.type() == pugi::node_cdata) {
            // CDATA is taken as it stands, since indentation is not looked for inside it.
            out += child.value();
        } else if (child.type() == pugi::node_pcdata) {
            std::string piece = child.value();
            if (child.next_sibling().type() == pugi::node_element) {
                // The blanks before a child element are that child's indentation, one level deeper
                // than parent: inside an element of depth 1 they number 8, while those before its
                // own end tag number 4. This relies on the root being written at level 0.
                TrimIndent(piece, (parentDepth + 1) * 4);
            } else if (!child.next_sibling()) {
                // A container's end tag sits on its own indentation.
                TrimIndent(piece, parentDepth * 4);
            }
            out += piece;
        }
        child = child.next_sibling();
    }
}

// Leading and trailing white space of an element's text is no part of its value: an editor
// that re-indents a file puts line ends and blanks there.
void TrimXmlSpace(std::string& text)
{
    constexpr const char* kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(kSpace) + 1);
    text.erase(0, first);
}

// sscanf-like: leading blanks, a sign, digits; anything after the digits is ignored.
bool ParseLeadingNumber(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value)
{
    size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    // The sign is stepped over whichever it is; a sign with no digit after it is refused below.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
        return false;
    int64_t number = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        number = number * 10 + (text[pos] - '0');
        // Stops long before the 64-bit number could overflow. The limit lies beyond the ranges the
        // callers pass, so such a number would be refused anyway.
        if (number > (int64_t{1} << 33))
            return false;
    }
    number = negative ? -number : number;
    if (number < minimum || number > maximum)
        return false;
    // Set only on success, so a refused text leaves the caller's value alone. "-12px" gives -12.
    value = number;
    return true;
}

// "line N: reason", the line counted in the text before the place the parser stopped.
std::string ParseErrorText(const pugi::xml_parse_result& result, const std::string& before)
{
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    return "line " + std::to_string(line) + ": " + result.description();
}

} // namespace

CXmlReader::CXmlReader() = default;
CXmlReader::~CXmlReader() = default;

int CXmlReader::Load(const std::string& path)
{
    m_path = path;
    m_loadError.clear();
    // The old tree goes first, so a failed load leaves an empty reader and not the previous file.
    // The context points into that tree and must go with it; views made earlier hold their own
    // share and keep working.
    m_document.reset();
    m_context = nullptr;
    // Only a regular file of sane size: the parser would size its buffer from anything else.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        m_loadError = std::strerror(errno);
        return 0;
    }
    if (!S_ISREG(info.st_mode) || static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        m_loadError = S_ISREG(info.st_mode) ? "larger than 256 MB" : "not a regular file";
        return 0;
    }
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_file(path.c_str(), kParseFlags, pugi::encoding_auto);
    if (!result) {
        // The parser tells the byte it stopped at; people look for lines.
        std::ifstream in(path, std::ios::binary);
        const auto stop = static_cast<std::streamoff>(std::max<std::ptrdiff_t>(result.offset, 0));
        std::string head(static_cast<size_t>(stop), '\0');
        in.read(head.data(), stop);
        // The second read may yield fewer bytes than asked for, or none; the unread rest is cut
        // off before lines are counted.
        head.resize(static_cast<size_t>(in.gcount()));
        m_loadError = ParseErrorText(result, head);
    }
    m_document = result ? std::move(document) : nullptr;
    return result ? 1 : 0;
}

int CXmlReader::LoadFromString(const std::string& text)
{
    m_path.clear();
    m_context = nullptr;
    auto document = std::make_unique<pugi::xml_document>();
    // The parser works on its own copy, so the caller's string need not outlive the reader.
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_auto);
    m_loadError = result ? std::string()
                         : ParseErrorText(result, text.substr(0, static_cast<size_t>(std::max<std::ptrdiff_t>(
                                                                    result.offset, 0))));
    m_document = result ? std::move(document) : nullptr;
    return result ? 1 : 0;
}

int CXmlReader::GetText(const std::string& xpath, std::string& text) const
{
    const pugi::xpath_node found = SelectFirst(m_document.get(), m_context, xpath);
    // The caller's text is left unchanged when nothing matches.
    if (!found)
        return -1;
    std::string raw;
    // An attribute gives its value, an element or the document the joined text below it. Other
    // nodes, such as those a text() query selects, give their own value with its surrounding white
    // space kept.
    if (found.attribute())
        raw = found.attribute().value();
    else if (found.node().type() == pugi::node_element || found.node().type() == pugi::node_document) {
        CollectText(found.node(), raw);
        TrimXmlSpace(raw);
    } else
        raw = found.node().value();
    text = SanitizeUtf8(NormaliseLineEnds(raw), false);
    return 0;
}

int CXmlReader::GetAttribute(const std::string& xpath, const std::string& name, std::string& value) const
{
    value.clear();
    // A query that selects an attribute has no node here, so it ends like a query without a match:
    // 0 and an empty text.
    const pugi::xml_node node = SelectFirst(m_document.get(), m_context, xpath).node();
    if (!node || !node.first_attribute())
        return 0;
    const pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute)
        return -1;
    value = SanitizeUtf8(NormaliseLineEnds(attribute.value()), false);
    return 0;
}

// A result of 0 does not prove that value was set: when no node matches, the text is empty and
// nothing is parsed. Callers should put their default in value first.
int CXmlReader::GetAttributeInt(const std::string& xpath, const std::string& name, int& value) const
{
    std::string text;
    const int result = GetAttribute(xpath, name, text);
    int64_t number;
    if (result == 0 &&
        ParseLeadingNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number))
        value = static_cast<int>(number);
    return result;
}

// Follows the same rules as GetAttributeInt but accepts negative texts down to minus the largest
// unsigned, so "-1" gives 4294967295.
int CXmlReader::GetAttributeUInt(const std::string& xpath, const std::string& name, unsigned& value) const
{
    std::string text;
    const int result = GetAttribute(xpath, name, text);
    int64_t number;
    // Like "%u", a negative number wraps around.
    if (result == 0 && ParseLeadingNumber(text, -int64_t{std::numeric_limits<unsigned>::max()},
                                          std::numeric_limits<unsigned>::max(), number))
        value = static_cast<unsigned>(number);
    return result;
}

int CXmlReader::Count(const std::string& xpath) const
{
    if (!m_document)
        return 0;
    try {
        const pugi::xpath_node_set nodes =
            m_context ? pugi::xml_node(m_context).select_nodes(xpath.c_str()) : m_document->select_nodes(xpath.c_str());
        return static_cast<int>(nodes.size());
    } catch (const pugi::xpath_exception&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

std::vector<CXmlReader> CXmlReader::SelectAll(const std::string& xpath) const
{
    std::vector<CXmlReader> views;
    if (!m_document)
        return views;
    try {
        const pugi::xpath_node_set nodes =
            m_context ? pugi::xml_node(m_context).select_nodes(xpath.c_str()) : m_document->select_nodes(xpath.c_str());
        views.reserve(nodes.size());
        for (const pugi::xpath_node& found : nodes) {
            // Attributes have no node that relative queries could start from, so they are skipped,
            // and the list can be shorter than what Count returns.
            if (!found.node() || found.attribute())
                continue;
            CXmlReader view;
            view.m_path = m_path;
            // Sharing the document keeps the context node valid even after this reader loads
            // another file or is destroyed.
            view.m_document = m_document;
            view.m_context = found.node().internal_object();
            views.push_back(std::move(view));
        }
    } catch (const pugi::xpath_exception&) {
        // Views gathered before the failure are dropped, so the caller gets the whole list or an
        // empty one.
        views.clear();
    } catch (const std::bad_alloc&) {
        views.clear();
    }
    return views;
}
