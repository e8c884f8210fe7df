#pragma once
#include <string>

class CXmlElement;

// One XML document being written: the whole text is built in memory and written to its file
// in one go. Each document has its own writer, so documents may be written on several threads.
class CXmlWriter {
public:
    // Empties the text when no element is open and returns 1; otherwise 0 and nothing changes.
    int ResetBuffer();
    // The text becomes exactly the declaration line; returns 1.
    int BeginDocument();
    // Writes the text to path atomically; the text is emptied whatever the outcome. Returns 1 on
    // success, 0 on failure (an empty path returns 0 and keeps the text).
    [[nodiscard]] int FlushToFile(const std::string& path);

    const std::string& GetText() const { return m_text; }
    int GetOpenCount() const { return m_openCount; }

private:
    friend class CXmlElement;

    std::string m_text;
    int m_openCount = 0;
    int m_tagsBegun = 0;
    int m_tagsCompleted = 0;
};
