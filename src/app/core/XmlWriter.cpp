/*
 * Starts, saves and empties the text that elements append to; flushing leaves the open count and
 * tag counters as they are, and only ResetBuffer zeroes the tag counters.
 */
#include "app/core/XmlWriter.h"

#include "platform/core/AtomicFile.h"

int CXmlWriter::ResetBuffer()
{
    if (m_openCount != 0)
        return 0;
    m_text.clear();
    m_tagsBegun = 0;
    m_tagsCompleted = 0;
    return 1;
}

int CXmlWriter::BeginDocument()
{
    m_text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    return 1;
}

int CXmlWriter::FlushToFile(const std::string& path)
{
    if (path.empty())
        return 0;
    const bool ok = WriteFileAtomically(path, m_text.data(), m_text.size());
    m_text.clear();
    return ok ? 1 : 0;
}
