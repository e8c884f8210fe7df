/*
 * Decides whether a burn may start, by probing the selected recorder through libburn and asking
 * the user about whatever stands in the way. The checks run in a fixed order: recorder present,
 * recorder opened, disc ready, kind recordable, test burn possible, disc blank or overwritable. A
 * Retry answer probes the recorder again, so the decision rests on the disc that is in it now.
 */
#include "media/disc/DiscCheck.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "media/disc/DiscBurn.h"
#include "media/disc/DiscLibrary.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/UIServices.h"

using namespace burn;

namespace {
bool IsRecordable(int type)
{
    switch (type) {
    case kDiscCdR:
    case kDiscCdRw:
    case kDiscDvdR:
    case kDiscDvdRw:
    case kDiscDvdRwSequential:
    case kDiscDvdPlusRw:
    case kDiscDvdPlusR:
    case kDiscImageFile: return true;
    default: return false;
    }
}

bool IsRewritable(int type)
{
    return type == kDiscCdRw || type == kDiscDvdRw || type == kDiscDvdRwSequential || type == kDiscDvdPlusRw ||
           type == kDiscImageFile;
}

bool IsWriteOnce(int type)
{
    return type == kDiscCdR || type == kDiscDvdR || type == kDiscDvdPlusR;
}

int Ask(int stringId, unsigned style)
{
    return GetUIServices().MessageBox(LoadLangString(stringId), "", style);
}

// True when the user answers Retry to the question.
bool AskRetry(int stringId, unsigned icon = UIServices::ICONERROR)
{
    return Ask(stringId, UIServices::RETRYCANCEL | icon) == UIServices::IDRETRY;
}

void Tell(const std::string& text)
{
    GetUIServices().MessageBox(text, "", UIServices::OK | UIServices::ICONERROR);
}
} // namespace

DiscState ProbeDisc(const std::string& driveName)
{
    DiscState state;
    // The burning engine is started on first use. If that fails, the default state goes back with
    // opened false, which the caller reports as a recorder that could not be opened.
    if (!IsBurningEngineStarted() && !InitBurningEngine())
        return state;
    burn_drive_info* infos = nullptr;
    // The last argument 0 tells libburn not to load the tray. A successful grab must be matched by
    // the release and free below.
    if (Disc().burn_drive_scan_and_grab(&infos, const_cast<char*>(driveName.c_str()), 0) <= 0 || !infos)
        return state;
    state.opened = true;
    burn_drive* drive = infos[0].drive;
    const enum burn_disc_status status = Disc().burn_disc_get_status(drive);
    state.ready = status == BURN_DISC_BLANK || status == BURN_DISC_APPENDABLE || status == BURN_DISC_FULL;
    if (state.ready) {
        int profile = 0;
        char name[80] = {};
        // Without a valid profile the type stays 0, which is kDiscUnknown.
        if (Disc().burn_disc_get_profile(drive, &profile, name) == 1)
            state.type = DiscTypeFromProfile(profile);
        state.infoRead = true;
        state.blank = status == BURN_DISC_BLANK;
    }
    // The drive belongs to the infos array, so it is released before the array is freed; the 0
    // means no eject.
    Disc().burn_drive_release(drive, 0);
    Disc().burn_drive_info_free(infos);
    return state;
}

int CheckDiscForBurn(COpticalDriveManager* manager, BurnOptions* options, const DiscProbe& probe)
{
    const OpticalDeviceRecord* record = manager ? manager->GetSelectedDevice() : nullptr;
    if (!record) {
        Tell(TranslateWord("No CD or DVD recorder was found on this computer, so no disc can be burned."));
        return 0;
    }
    const std::string drive = record->drive_name;
    DiscState state = probe(drive);
    if (!state.opened) {
        Tell(FormatTranslatedText("The recorder %s could not be opened. Another program may be using it, or this "
                                  "user may not be allowed to use it.",
                                  drive.c_str()));
        return 0;
    }
    // A repeated probe that cannot open the recorder also leaves ready false, so the same question
    // comes up again.
    while (!state.ready) {
        if (!AskRetry(160))
            return 0;
        state = probe(drive);
    }
    // A known but unwritable kind, such as DVD-RAM, can be swapped and retried, while an unknown
    // one ends the check at once.
    while (!IsRecordable(state.type)) {
        if (state.type == kDiscUnknown) {
            GetUIServices().MessageBox("Unknown disc type inserted. Please take another disc to have a try.", "",
                                       UIServices::OK);
            return 0;
        }
        if (!AskRetry(161, UIServices::ICONWARNING))
            return 0;
        state = probe(drive);
    }
    if (options->test_burn && (state.type == kDiscDvdPlusR || state.type == kDiscDvdPlusRw)) {
        if (Ask(162, UIServices::YESNO | UIServices::ICONQUESTION) == UIServices::IDNO)
            return 0;
        // Changes the caller's options, so the burn that follows is a real one.
        options->test_burn = 0;
    }
    for (;;) {
        // ProbeDisc sets infoRead together with ready, so a swap that leaves no readable disc ends
        // the check here.
        if (!state.infoRead)
            return 0;
        if (state.blank)
            return 1;
        // An appendable disc is ready but not blank, so a CD-R with an open session also has to be
        // swapped.
        if (IsWriteOnce(state.type)) {
            if (!AskRetry(163))
                return 0;
        } else if (IsRewritable(state.type)) {
            return Ask(164, UIServices::YESNO | UIServices::ICONQUESTION) == UIServices::IDYES ? 1 : 0;
        }
        state = probe(drive);
    }
}
