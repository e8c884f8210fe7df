#pragma once

// Starts libvips once per process (any thread may call it first). Returns false when libvips
// could not start, its module beside the program being missing among other reasons; every image
// operation then fails. libvips is loaded with its module here, not with the program.
//
// The operation cache is switched off: it is keyed by file name, so a photo changed on disk
// between two renders would otherwise come back as the old picture.
//
// libvips' vector paths are switched off when the run-time code generator they use (liborc) is
// older than 0.4.34: that one frees its code buffers without a lock, and photos render on several
// threads at once, so a pipeline dropped on one thread while another thread builds one corrupts
// the heap.
bool EnsureVipsStarted();

// Readies the process for libvips' start on any thread: libvips otherwise writes where it is
// installed into the environment while it starts, and the environment must not change while
// other threads (the toolkit's among them) read it. Call on the main thread at start, before
// any worker may start libvips.
void PrepareVipsStart();

// Loads and starts libvips on a worker (tens of milliseconds of loading libraries) instead of on
// the thread that first needs it; EnsureVipsStarted waits for it. Needs PrepareVipsStart first.
void StartVipsInBackground();

// Whether the vector code of the given liborc version (its "major.minor.micro", null when
// libvips does not use liborc) may be built and freed on several threads at once.
bool IsVectorCodeThreadSafe(const char* orcVersion);
