/*
 * Checks the talk with the user that comes before a burn. CheckDiscForBurn gets a drive manager,
 * burn options and a probe, and the tests pass probes that return prepared DiscState values, so
 * those cases need no disc. FakeUIServices is not handed to the check, so it has to exist before
 * the call whose message boxes it records and answers. A test then compares the result, the boxes
 * and the options left behind. The last test calls the real ProbeDisc instead, once the burning
 * engine is up.
 */
#include "media/disc/DiscCheck.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "media/disc/DiscBurn.h"
#include "media/disc/OpticalDriveManager.h"
#include "support/FakeUIServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

namespace {
// Describes a drive that opened and whose disc information was read. The defaults mean a blank
// disc in a ready drive, so a case names only what differs: Disc(kDiscCdR, true, false) is a CD-R
// in a drive that is not ready yet.
DiscState Disc(int type, bool blank = true, bool ready = true)
{
    DiscState state;
    state.opened = true;
    state.ready = ready;
    state.type = type;
    state.infoRead = true;
    state.blank = blank;
    return state;
}

// Answers the probes from a script; the last state repeats.
struct ScriptedProbe {
    // Must hold at least one state, because front() on an empty deque is undefined.
    std::deque<DiscState> states;
    int calls = 0;
    DiscState operator()(const std::string&)
    {
        ++calls;
        DiscState state = states.front();
        // With states {A, B} the calls return A, B, B and so on, so a check that keeps asking
        // never runs the script dry.
        if (states.size() > 1)
            states.pop_front();
        return state;
    }
};

// One conversation: the probe results and the user's answers are both used up in order. testBurn
// is the option before the check and expectedTestBurn the option after it, since an answer may
// change it.
struct CheckCase {
    const char* name;
    std::vector<DiscState> states;
    std::vector<int> answers;
    int testBurn;
    int expectedResult;
    std::size_t expectedBoxes;
    int expectedTestBurn;
};
} // namespace

// Each row is tested twice: the profile must map to the type, and that type must then be accepted
// or refused by the check.
TEST(DiscCheck, DiscKindsFollowTheDrivesProfile)
{
    // MMC profile numbers as drives report the disc in them.
    const struct {
        int profile;
        int type;
        bool recordable;
    } cases[] = {
        {0x00, kDiscUnknown, false}, // no disc, or the drive cannot tell
        {0x08, kDiscCdRom, false},   // pressed CD
        {0x09, kDiscCdR, true},
        {0x0A, kDiscCdRw, true},
        {0x10, kDiscDvdRom, false}, // pressed DVD
        {0x11, kDiscDvdR, true},    // DVD-R sequential
        {0x12, kDiscDvdRam, false},
        {0x13, kDiscDvdRw, true}, // DVD-RW restricted overwrite
        {0x14, kDiscDvdRwSequential, true},
        {0x15, kDiscDvdR, true}, // DVD-R dual layer
        {0x1A, kDiscDvdPlusRw, true},
        {0x1B, kDiscDvdPlusR, true},
        {0x2B, kDiscDvdPlusR, true},    // DVD+R dual layer
        {0x40, kDiscBd, false},         // BD-ROM
        {0x41, kDiscBd, false},         // BD-R sequential
        {0x42, kDiscBd, false},         // BD-R random
        {0x43, kDiscBd, false},         // BD-RE
        {0x02, kDiscOther, false},      // removable disk
        {0xFFFF, kDiscImageFile, true}, // the burning library's image-file drive
    };
    for (const auto& c : cases) {
        // Failures print the profile in decimal, so 0x1B shows up as 27.
        SCOPED_TRACE(c.profile);
        EXPECT_EQ(DiscTypeFromProfile(c.profile), c.type);
        // A blank disc of each kind: the recordable ones pass without a word, the others get
        // "another disc, please" (or, for an unknown one, the one-button box) and fail.
        FakeUIServices ui;
        // A default record is enough here: the check needs a selected device, but the probe
        // ignores the name it is given.
        COpticalDriveManager manager;
        manager.AddDeviceRecord(OpticalDeviceRecord{});
        manager.SelectDevice(0);
        BurnOptions options;
        // The probe reports the same disc however often it is asked and no answer is queued, so
        // exactly one box also shows that the check gave up after its first question.
        EXPECT_EQ(CheckDiscForBurn(&manager, &options, [&](const std::string&) { return Disc(c.type); }),
                  c.recordable ? 1 : 0);
        const auto boxes = ui.CallsOf("MessageBox");
        if (c.recordable) {
            EXPECT_TRUE(boxes.empty());
        } else {
            // Has to be fatal, as boxes[0] is read below.
            ASSERT_EQ(boxes.size(), 1u);
            const bool unknown = c.type == kDiscUnknown;
            EXPECT_EQ(boxes[0].text, unknown ? "Unknown disc type inserted. Please take another disc to have a try."
                                             : LoadLangString(161));
            // The low four bits of the style hold the button set, as in the Win32 message box
            // flags. The mask keeps icon bits out of the comparison.
            EXPECT_EQ(boxes[0].style & 0xF, unknown ? unsigned(UIServices::OK) : unsigned(UIServices::RETRYCANCEL));
        }
    }
}

// For example, the pressed CD row probes a CD-ROM, shows one box, gets Retry, probes a blank DVD-R
// and returns 1. The DVD-ROM row has a single state that repeats, so Retry, Retry, Cancel makes
// three boxes and a result of 0.
TEST(DiscCheck, AsksAsTheDiscRequires)
{
    const int retry = UIServices::IDRETRY, cancel = UIServices::IDCANCEL, yes = UIServices::IDYES,
              no = UIServices::IDNO;
    const int dvdRom = DiscTypeFromProfile(0x10), cdRom = DiscTypeFromProfile(0x08);
    const CheckCase cases[] = {
        {"blank CD-R passes silently", {Disc(kDiscCdR)}, {}, 0, 1, 0, 0},
        {"not ready, retry, then a blank disc", {Disc(kDiscCdR, true, false), Disc(kDiscCdR)}, {retry}, 0, 1, 1, 0},
        {"not ready, cancel", {Disc(kDiscCdR, true, false)}, {cancel}, 0, 0, 1, 0},
        {"unknown disc fails", {Disc(kDiscUnknown)}, {}, 0, 0, 1, 0},
        {"DVD-ROM asks for another disc until cancel", {Disc(dvdRom)}, {retry, retry, cancel}, 0, 0, 3, 0},
        {"pressed CD then a blank DVD-R", {Disc(cdRom, false), Disc(kDiscDvdR)}, {retry}, 0, 1, 1, 0},
        {"test burn on DVD+RW, yes: burns for real", {Disc(kDiscDvdPlusRw)}, {yes}, 1, 1, 1, 0},
        {"test burn on DVD+R, no", {Disc(kDiscDvdPlusR)}, {no}, 1, 0, 1, 1},
        {"test burn on CD-R is kept", {Disc(kDiscCdR)}, {}, 1, 1, 0, 1},
        {"used CD-R, retry with a blank one", {Disc(kDiscCdR, false), Disc(kDiscCdR)}, {retry}, 0, 1, 1, 0},
        {"used CD-R, cancel", {Disc(kDiscCdR, false)}, {cancel}, 0, 0, 1, 0},
        {"used CD-RW, yes", {Disc(kDiscCdRw, false)}, {yes}, 0, 1, 1, 0},
        {"used DVD-RW, no", {Disc(kDiscDvdRw, false)}, {no}, 0, 0, 1, 0},
    };
    for (const CheckCase& c : cases) {
        FakeUIServices ui;
        ui.messageBoxAnswers.assign(c.answers.begin(), c.answers.end());
        COpticalDriveManager manager;
        OpticalDeviceRecord record;
        manager.AddDeviceRecord(record);
        manager.SelectDevice(0);
        BurnOptions options;
        options.test_burn = c.testBurn;
        // The inner braces are the iterator range for the deque; calls keeps its initial 0. The
        // probe is passed with std::ref below, so the script advances in this object and not in a
        // copy.
        ScriptedProbe probe{{c.states.begin(), c.states.end()}};
        EXPECT_EQ(CheckDiscForBurn(&manager, &options, std::ref(probe)), c.expectedResult) << c.name;
        const auto boxes = ui.CallsOf("MessageBox");
        EXPECT_EQ(boxes.size(), c.expectedBoxes) << c.name;
        // Yes on DVD+RW turns 1 into 0, which makes it a real burn. No on DVD+R leaves 1 in place,
        // and a CD-R keeps 1 without a question.
        EXPECT_EQ(options.test_burn, c.expectedTestBurn) << c.name;
        // The questions that ask for another disc offer Retry and Cancel.
        for (const auto& box : boxes) {
            // The filter leaves out the yes/no questions and the unknown-disc box, which have
            // other buttons.
            if (box.text == LoadLangString(160) || box.text == LoadLangString(161) || box.text == LoadLangString(163)) {
                EXPECT_EQ(box.style & 0xF, unsigned(UIServices::RETRYCANCEL)) << c.name << ": " << box.text;
            }
        }
    }
}

TEST(DiscCheck, NoRecorderOrUnopenableRecorderSaysWhatIsWrong)
{
    BurnOptions options;
    {
        FakeUIServices ui;
        COpticalDriveManager empty;
        // The probe would report a good blank disc, yet the result is 0: without a selected
        // recorder the disc does not count.
        EXPECT_EQ(CheckDiscForBurn(&empty, &options, [](const std::string&) { return Disc(kDiscCdR); }), 0);
        // A null manager has to give the same message as an empty one. Both calls are recorded by
        // the same fake, hence the two boxes below.
        EXPECT_EQ(CheckDiscForBurn(nullptr, &options), 0);
        const auto boxes = ui.CallsOf("MessageBox");
        ASSERT_EQ(boxes.size(), 2u);
        for (const auto& box : boxes)
            EXPECT_EQ(box.text, "No CD or DVD recorder was found on this computer, so no disc can be burned.");
    }
    // The first fake went out of scope with the block above, so this one starts with no recorded
    // boxes.
    FakeUIServices ui;
    COpticalDriveManager manager;
    OpticalDeviceRecord record;
    std::snprintf(record.drive_name, sizeof record.drive_name, "/dev/sr7");
    manager.AddDeviceRecord(record);
    manager.SelectDevice(0);
    // A default DiscState stands for a recorder that did not open, which is a different message
    // from having no recorder at all.
    EXPECT_EQ(CheckDiscForBurn(&manager, &options, [](const std::string&) { return DiscState{}; }), 0);
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 is a starts-with test, so the message may go on after this sentence.
    EXPECT_EQ(boxes[0].text.rfind("The recorder /dev/sr7 could not be opened.", 0), 0u) << boxes[0].text;
}

TEST(DiscCheck, ProbesAnImageFileRecorder)
{
    ASSERT_EQ(InitBurningEngine(), 1);
    // libburn takes an address beginning with stdio: as a drive emulated on a file. A file that
    // holds nothing yet has to count as a ready, blank disc.
    const DiscState state = ProbeDisc("stdio:/tmp/vi_disc_probe_never_written.iso");
    EXPECT_TRUE(state.opened);
    EXPECT_TRUE(state.ready);
    EXPECT_TRUE(state.blank);
    EXPECT_EQ(state.type, kDiscImageFile);
    // A path that cannot be opened is reported through the opened flag.
    EXPECT_FALSE(ProbeDisc("/nonexistent/recorder").opened);
}
