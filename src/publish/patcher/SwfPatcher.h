#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Makes a movie's first tag a FileAttributes tag with the use-network bit set, so the movie
// may load its files over the network when played from disk. Works on the whole file in
// memory and writes it back in the compression it had. Diagnostics go to the standard streams.
class CSwfPatcher {
public:
    // Reads the whole file.
    bool Load(std::FILE* file, const std::string& path);
    // Takes the file from memory (what Load would read).
    void LoadBytes(std::vector<std::uint8_t> bytes, const std::string& path);
    // Checks the signature, inflates a "CWS" body and finds the first tag.
    bool ReadHeader();
    bool ReadTagHeader(std::uint16_t& code, std::uint32_t& length);
    // False when nothing is to be changed (flag already set, odd FileAttributes) or the tags
    // cannot be read.
    bool SetNetworkFlag();
    // The finished file (compressed again for "CWS"); false when compression fails.
    bool BuildOutput(std::vector<std::uint8_t>& out) const;
    // Writes the finished file; nothing is written when it cannot be built.
    [[nodiscard]] bool Write(std::FILE* file) const;

    // Where the notes and errors go (standard output and error unless changed).
    void SetDiagnosticStreams(std::FILE* notes, std::FILE* errors)
    {
        m_notes = notes;
        m_errors = errors;
    }

    bool IsModified() const { return m_modified; }
    bool IsCompressed() const { return m_compressed; }

    // Load, patch and atomically rewrite `path`. The file is left as it was unless the patched
    // bytes are complete and the write succeeds. True when the file was rewritten.
    [[nodiscard]] static bool PatchFile(const std::string& path);

private:
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);

    std::string m_fileName;
    std::vector<std::uint8_t> m_data;
    bool m_compressed = false;
    std::size_t m_length = 0;
    std::size_t m_position = 0;
    bool m_modified = false;
    std::FILE* m_notes = stdout;
    std::FILE* m_errors = stderr;
};
