#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/writer/SWFTimeline.h"

// A whole SWF movie: header (size, rate, frame count), background colour and the main
// timeline. Written without a FileAttributes tag; the publish step's patcher adds that.
//
//   SWFMovie movie;                       // SWF version 6
//   movie.SetDimension(640, 480);         // pixels
//   movie.SetBackground(255, 255, 255);
//   movie.SetRate(25);
//   movie.Add(action);                    // DoAction into the open frame
//   SWFDisplayItem item = movie.Add(clip);
//   item.MoveTo(10, 20);
//   movie.NextFrame();
//   std::string error;
//   movie.Save("out.swf", error);         // or SaveToBuffer(bytes, error)
class SWFMovie : public SWFTimeline {
public:
    explicit SWFMovie(int version = 6) : m_version(version) {}

    void SetDimension(double width, double height);
    void SetBackground(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetRate(double rate);
    double GetRate() const { return m_rate; }
    // -1 writes an uncompressed "FWS" file; 0..9 a zlib-compressed "CWS" file at that level.
    void SetCompression(int level) { m_compression = level; }
    // The stream's blocks go into the main timeline's frames at the movie's rate (set the rate
    // first).
    void SetSoundStream(std::shared_ptr<SWFSoundStream> stream) { AttachSoundStream(std::move(stream), m_rate); }

    using SWFTimeline::Add;

    // The whole file. The open frame, when something was added to it, is written as the last
    // frame; an empty movie gets one empty frame.
    [[nodiscard]] bool SaveToBuffer(std::vector<std::uint8_t>& bytes, std::string& error) const;
    // Writes to a temporary file beside `path` and renames it, so a failure leaves any old
    // file whole.
    [[nodiscard]] bool Save(const std::string& path, std::string& error) const;

private:
    int m_version;
    double m_width = 0;
    double m_height = 0;
    double m_rate = 12;
    bool m_hasBackground = false;
    std::uint8_t m_background[3] = {0, 0, 0};
    int m_compression = -1;
};
