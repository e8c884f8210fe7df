#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

// Reads an XML file and answers XPath queries on it. Results: 0 success, -1 failure, unless
// said otherwise. Texts come back as UTF-8 with "\n" line ends.
class CXmlReader {
public:
    static constexpr unsigned long long kMaxFileBytes = 256ull * 1024 * 1024;

    CXmlReader();
    ~CXmlReader();

    // 1 when the file was read and is well-formed, else 0 (queries then find nothing). Only
    // regular files up to kMaxFileBytes are read.
    int Load(const std::string& path);
    int LoadFromString(const std::string& text);
    // Why the last load failed, for the user: the parser's reason and the line it stopped at,
    // or what kept the file from being read. Empty after a successful load.
    const std::string& GetLoadError() const { return m_loadError; }
    // Text of the first selected node, without the indentation the writer puts before end tags
    // and child elements; an element's text also without leading and trailing white space.
    // -1 when nothing matches.
    int GetText(const std::string& xpath, std::string& text) const;
    // The attribute of the first selected node. 0 with an empty text when no node matches or
    // the node has no attributes at all; -1 when it has attributes but not this one.
    int GetAttribute(const std::string& xpath, const std::string& name, std::string& value) const;
    // As GetAttribute; a text that does not start with a number leaves the value unchanged.
    int GetAttributeInt(const std::string& xpath, const std::string& name, int& value) const;
    int GetAttributeUInt(const std::string& xpath, const std::string& name, unsigned& value) const;

    // How many nodes the query selects.
    int Count(const std::string& xpath) const;
    // One reader per selected element, in document order, sharing this document: their
    // relative queries (".", "Child/@name") start at that element, so walking many siblings
    // costs one pass instead of one search of the whole document per sibling.
    std::vector<CXmlReader> SelectAll(const std::string& xpath) const;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    std::string m_loadError;
    std::shared_ptr<pugi::xml_document> m_document;
    pugi::xml_node_struct* m_context = nullptr; // null: the document itself
};
