/*
 * Writes elements by appending to the text of the shared CXmlWriter. Begin puts down the opening
 * of the tag, while attributes and content wait in the element until WriteStartTag. The writer's
 * two counters differ by one while a start tag still lacks its end, and WriteEndTag reads that to
 * choose between a short close and a full end tag. A parent must therefore call WriteStartTag
 * before a child is constructed.
 */
#include "app/core/XmlElement.h"

#include "platform/core/Utf8.h"
#include "app/core/XmlWriter.h"

namespace {

// Line ends and tabs in attribute values are written as character references: a reader
// normalises literal ones to blanks.
std::string Escape(const std::string& text, bool attribute)
{
    // Cleaning comes before escaping, so the references added below are not themselves cleaned.
    const std::string clean = SanitizeUtf8(text, true);
    std::string out;
    out.reserve(clean.size() + clean.size() / 8);
    for (const char c : clean) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Indent(int level)
{
    return std::string(level > 0 ? static_cast<size_t>(level) * 4 : 0, ' ');
}

} // namespace

CXmlElement::CXmlElement(CXmlWriter& writer, int level, const std::string& name, int leaf) : m_writer(writer)
{
    Begin(level, name, leaf);
}

CXmlElement::~CXmlElement()
{
    if (!m_closed)
        Close();
}

void CXmlElement::Begin(int level, const std::string& name, int leaf)
{
    // Only a closed element raises the open count, so calling Begin again on an open one does not
    // count it twice. Close takes it down again, and ResetBuffer refuses to work until it is zero.
    if (m_closed)
        ++m_writer.m_openCount;
    m_level = level;
    m_name = SanitizeUtf8(name, true);
    m_leaf = leaf;
    m_closed = false;
    m_raw = false;
    m_content.clear();
    m_attributes.clear();
    m_writer.m_text += Indent(level) + "<" + m_name;
    ++m_writer.m_tagsBegun;
}

void CXmlElement::AddAttribute(const std::string& name, const std::string& text)
{
    m_attributes.emplace_back(name, text);
}

void CXmlElement::AddAttributeInt(const std::string& name, int value)
{
    AddAttribute(name, std::to_string(value));
}

void CXmlElement::AddAttributeUInt(const std::string& name, unsigned value)
{
    AddAttribute(name, std::to_string(value));
}

void CXmlElement::AddAttributeULong(const std::string& name, unsigned long value)
{
    AddAttribute(name, std::to_string(value));
}

void CXmlElement::AppendText(const std::string& text)
{
    m_content += text;
}

void CXmlElement::SetCData(const std::string& text, int raw)
{
    // A "]]>" inside the text would end the section early; split it across two sections.
    std::string body;
    for (size_t pos = 0;;) {
        const size_t end = text.find("]]>", pos);
        if (end == std::string::npos) {
            body += text.substr(pos);
            break;
        }
        // For "a]]>b" the first section ends after "a]]" and the second starts with ">b", so a
        // reader that joins the sections gets the text back.
        body += text.substr(pos, end - pos) + "]]]]><![CDATA[>";
        pos = end + 3;
    }
    // Replaces whatever AppendText collected before.
    m_content = "<![CDATA[" + body + "]]>";
    m_raw = raw != 0;
}

void CXmlElement::WriteStartTag()
{
    std::string& out = m_writer.m_text;
    for (const auto& [name, value] : m_attributes)
        out += " " + SanitizeUtf8(name, true) + "=\"" + Escape(value, true) + "\"";
    // Cleared once written, so a second call does not repeat them.
    m_attributes.clear();
    // Content follows the start tag directly, with no line end that would become part of the text.
    // A leaf without content leaves its tag unfinished here, for WriteEndTag to close in the short
    // form.
    if (!m_content.empty()) {
        out += ">";
        ++m_writer.m_tagsCompleted;
        out += m_raw ? SanitizeUtf8(m_content, true) : Escape(m_content, false);
    } else if (!m_leaf) {
        out += ">\n";
        ++m_writer.m_tagsCompleted;
    }
}

void CXmlElement::WriteEndTag()
{
    std::string& out = m_writer.m_text;
    // Equal counters mean the start tag is finished, so a full end tag is due. It counts as a tag
    // of its own and raises both, which keeps them equal for the parent.
    if (m_writer.m_tagsBegun == m_writer.m_tagsCompleted) {
        if (!m_leaf)
            out += Indent(m_level);
        out += "</" + m_name + ">\n";
        ++m_writer.m_tagsBegun;
        ++m_writer.m_tagsCompleted;
    } else if (m_writer.m_tagsBegun == m_writer.m_tagsCompleted + 1) {
        out += "/>\n";
        ++m_writer.m_tagsCompleted;
    }
}

void CXmlElement::Close()
{
    if (m_closed)
        return;
    WriteEndTag();
    --m_writer.m_openCount;
    m_closed = true;
}
