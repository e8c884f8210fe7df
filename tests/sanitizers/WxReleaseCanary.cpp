// Releases one image on two threads with nothing ordering them: the ThreadSanitizer build must
// report it, or wxWidgets' reference counting is not visible to it and the run proves nothing.
#include <wx/image.h>

#include <thread>

int main()
{
    wxImage* shared = new wxImage(4, 4);
    wxImage copy(*shared);
    std::thread worker([&copy] { copy = wxImage(); });
    delete shared;
    worker.join();
    return 0;
}
