#pragma once
#include <string>

// Folders that a worker is still filling. A reader that misses a file in one of them waits for
// it instead of taking it as missing for good; once the folder is cleared, missing is missing.
// Marks count, so two workers may mark the same folder. Safe from any thread.
void MarkFolderPending(const std::string& folder);
void ClearFolderPending(const std::string& folder);
// Whether path lies in a folder marked now (the folder itself and everything below it).
bool IsFilePending(const std::string& path);

// Whether the theme preview's movie is on screen and playing. Work that may wait (thumbnails
// of pages not in view, caches) can look at it to leave the cores to the movie.
void SetPreviewMoviePlaying(bool playing);
bool IsPreviewMoviePlaying();
