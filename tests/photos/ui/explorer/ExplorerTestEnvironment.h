#pragma once
#include <string>

// Runs pending events so that queued messages and size changes arrive.
void PumpEvents();
void WaitMs(int ms);
// Pumps events until done() holds or about two seconds have passed.
template <class Done>
bool PumpUntil(Done done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        PumpEvents();
        if (!done())
            WaitMs(5);
    }
    return done();
}
// Makes a small picture file with vips; false on failure.
bool MakePicture(const std::string& path, int width, int height);
