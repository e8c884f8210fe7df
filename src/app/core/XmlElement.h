#pragma once
#include <string>
#include <utility>
#include <vector>

class CXmlWriter;

// One element of a document being written, usually on the stack. Elements are written depth
// first: construct, add attributes and content, WriteStartTag, write the children, Close (or let
// the destructor close it). A leaf puts its end tag right after its content; a container puts
// its children on lines of their own, four spaces of indentation per level.
// Text is UTF-8; invalid bytes and characters XML cannot hold never reach the document.
class CXmlElement {
public:
    CXmlElement(CXmlWriter& writer, int level, const std::string& name, int leaf);
    ~CXmlElement();
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    void Begin(int level, const std::string& name, int leaf);
    void AddAttribute(const std::string& name, const std::string& text);
    void AddAttributeInt(const std::string& name, int value);
    void AddAttributeUInt(const std::string& name, unsigned value);
    void AddAttributeULong(const std::string& name, unsigned long value);
    void AppendText(const std::string& text);
    // Content becomes a CDATA section; with raw set it is written as it stands, else escaped.
    void SetCData(const std::string& text, int raw);
    void WriteStartTag();
    void WriteEndTag();
    void Close();

private:
    CXmlWriter& m_writer;
    int m_level = 0;
    int m_leaf = 1;
    std::string m_name;
    std::string m_content;
    bool m_closed = true;
    bool m_raw = false;
    std::vector<std::pair<std::string, std::string>> m_attributes;
};
