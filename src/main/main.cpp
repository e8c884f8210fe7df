#include "ui/SlideshowApp.h"

wxIMPLEMENT_APP(CSlideshowApp);
