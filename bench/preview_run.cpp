// Times the theme preview as a user meets it: a 10-photo project, the Theme step shown once (its
// automatic preview plays), then Play pressed several times; each time from the press until the
// player has the new movie loaded and playing. Run by bench/preview.sh.
//
// Usage: bench_preview_run SCRATCH_FOLDER [PLAYS]
// Prints "first <ms>" for the automatic preview, and for each press "built <n> <ms>" once the
// preview data is built and "play <n> <ms>" once the movie plays.
#include "StepPages.h"

#include "app/core/AppData.h"
#include "support/FakeUIServices.h"
#include "support/ProgramTestRun.h"
#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "ui/flash/ShockwaveFlash.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/UIRegistry.h"

#include <wx/image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWaitMs = 600000;

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Ten 12-megapixel photos, each of its own colours.
bool MakePhotos(const std::string& folder)
{
    CAppData* data = GetAppData();
    for (int i = 0; i < 10; ++i) {
        wxImage image(4000, 3000);
        unsigned char* pixels = image.GetData();
        for (int y = 0; y < 3000; ++y)
            for (int x = 0; x < 4000; ++x, pixels += 3) {
                pixels[0] = static_cast<unsigned char>(x / 16 + i * 25);
                pixels[1] = static_cast<unsigned char>(y / 12);
                pixels[2] = static_cast<unsigned char>((x + y) / 28 + i * 40);
            }
        const std::string path = folder + "photo" + std::to_string(i) + ".jpg";
        if (!image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG))
            return false;
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    return data->GetPhotoCount() == 10;
}

bool MovieLoaded(CDialogStepThemeNewRightPanel* panel)
{
    CShockwaveFlash* player = panel->GetPlayer();
    return player && player->IsShown() && player->GetReadyState() == CShockwaveFlash::READY_LOADED;
}

bool Run(const std::string& folder, int plays)
{
    FakeUIServices ui;
    CMarquillDialog* main = programtest::MainWindow();
    if (!MakePhotos(folder))
        return std::fprintf(stderr, "bench: no photos\n"), false;
    GetAppData()->SetThemeMode(1);

    double start = NowMs();
    main->ShowThemeStep();
    auto* panel = dynamic_cast<CDialogStepThemeNewRightPanel*>(LookupUIWindow("CDialogStepThemeNewRightPanel"));
    if (!panel || !programtest::PumpUntil([panel] { return MovieLoaded(panel); }, kWaitMs))
        return std::fprintf(stderr, "bench: the first preview did not play\n"), false;
    std::printf("first %.0f\n", NowMs() - start);
    std::fflush(stdout);

    for (int play = 1; play <= plays; ++play) {
        programtest::Pump(1000); // the user watches a moment
        start = NowMs();
        panel->PreparePreview(false); // the preview bar's Play
        std::printf("built %d %.0f\n", play, NowMs() - start);
        if (!programtest::PumpUntil([panel] { return MovieLoaded(panel); }, kWaitMs))
            return std::fprintf(stderr, "bench: play %d did not play\n", play), false;
        std::printf("play %d %.0f\n", play, NowMs() - start);
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SCRATCH_FOLDER [PLAYS]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/')
        folder += '/';
    const int plays = argc > 2 ? std::atoi(argv[2]) : 5;
    wxImage::AddHandler(new wxJPEGHandler);
    RegisterStepPages();
    if (!programtest::StartProgram("vuvedizarazide"))
        return 1;
    const bool ok = Run(folder, plays);
    programtest::StopProgram();
    return ok ? 0 : 1;
}
