#pragma once
#include <string>

// The output folder and the three output file names of the publish page.
struct OutputNames {
    std::string folder;
    std::string html;
    std::string swf;
    std::string xml;
};

// An empty name becomes defaultName; a name not ending in extension (any letter case) gets it
// appended. Returns true when the name changed.
bool CompleteOutputName(std::string& name, const std::string& extension, const std::string& defaultName);

// Completes the names as "Publish Now!" needs them: an empty folder becomes defaultFolder, and
// the SWF, HTML and XML names get their defaults or extensions. Returns true when anything
// changed (the page then writes the names back into its controls).
bool CompleteOutputNames(OutputNames& names, const std::string& defaultFolder);

// The output files of a basic theme that exist already, one path a line (SWF first), or empty.
std::string ListExistingOutputFiles(const OutputNames& names);
