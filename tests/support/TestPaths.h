#pragma once
#include <string>

// Where tests find the source tree, the build tree and a fresh scratch folder.
std::string SourcePath(const std::string& relative); // under the repository
std::string BinaryPath(const std::string& relative); // under the build folder
// A new empty folder under the test temp dir, unique per call; ends in '/'. The folders go
// when the test process exits normally (VI_KEEP_SCRATCH=1 keeps them).
std::string MakeScratchFolder(const std::string& name);
