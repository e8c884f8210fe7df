#pragma once

// Starts libvips once per process (any thread may call it first). Returns false when libvips
// could not start; every image operation then fails.
//
// The operation cache is switched off: it is keyed by file name, so a photo changed on disk
// between two renders would otherwise come back as the old picture.
bool EnsureVipsStarted();
