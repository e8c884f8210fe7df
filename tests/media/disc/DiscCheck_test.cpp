#include "media/disc/DiscCheck.h"

#include "app/core/AppData.h"
#include "media/disc/DiscBurn.h"
#include "media/disc/OpticalDriveManager.h"
#include "support/FakeUIServices.h"

#include <gtest/gtest.h>

#include <deque>

namespace {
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
    std::deque<DiscState> states;
    int calls = 0;
    DiscState operator()(const std::string&)
    {
        ++calls;
        DiscState state = states.front();
        if (states.size() > 1)
            states.pop_front();
        return state;
    }
};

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

TEST(DiscCheck, AsksAsTheDiscRequires)
{
    const int ok = UIServices::IDOK, cancel = UIServices::IDCANCEL, yes = UIServices::IDYES, no = UIServices::IDNO;
    const CheckCase cases[] = {
        {"blank CD-R passes silently", {Disc(kDiscCdR)}, {}, 0, 1, 0, 0},
        {"not ready, retry, then a blank disc", {Disc(kDiscCdR, true, false), Disc(kDiscCdR)}, {ok}, 0, 1, 1, 0},
        {"not ready, cancel", {Disc(kDiscCdR, true, false)}, {cancel}, 0, 0, 1, 0},
        {"unknown disc fails", {Disc(kDiscUnknown)}, {}, 0, 0, 1, 0},
        {"DVD-ROM asks for another disc until cancel", {Disc(40)}, {ok, ok, cancel}, 0, 0, 3, 0},
        {"DVD-ROM then a blank DVD-R", {Disc(40), Disc(kDiscDvdR)}, {ok}, 0, 1, 1, 0},
        {"test burn on DVD+RW, yes: burns for real", {Disc(kDiscDvdPlusRw)}, {yes}, 1, 1, 1, 0},
        {"test burn on DVD+R, no", {Disc(kDiscDvdPlusR)}, {no}, 1, 0, 1, 1},
        {"test burn on CD-R is kept", {Disc(kDiscCdR)}, {}, 1, 1, 0, 1},
        {"used CD-R, retry with a blank one", {Disc(kDiscCdR, false), Disc(kDiscCdR)}, {ok}, 0, 1, 1, 0},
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
        ScriptedProbe probe{{c.states.begin(), c.states.end()}};
        EXPECT_EQ(CheckDiscForBurn(&manager, &options, std::ref(probe)), c.expectedResult) << c.name;
        EXPECT_EQ(ui.CallsOf("MessageBox").size(), c.expectedBoxes) << c.name;
        EXPECT_EQ(options.test_burn, c.expectedTestBurn) << c.name;
    }
}

TEST(DiscCheck, NoRecorderOrUnopenableRecorderFailsWithoutAsking)
{
    FakeUIServices ui;
    BurnOptions options;
    COpticalDriveManager empty;
    EXPECT_EQ(CheckDiscForBurn(&empty, &options, [](const std::string&) { return Disc(kDiscCdR); }), 0);
    EXPECT_EQ(CheckDiscForBurn(nullptr, &options), 0);
    COpticalDriveManager manager;
    manager.AddDeviceRecord(OpticalDeviceRecord{});
    manager.SelectDevice(0);
    EXPECT_EQ(CheckDiscForBurn(&manager, &options, [](const std::string&) { return DiscState{}; }), 0);
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());
}

TEST(DiscCheck, ProbesAnImageFileRecorder)
{
    ASSERT_EQ(InitBurningEngine(), 1);
    const DiscState state = ProbeDisc("stdio:/tmp/vi_disc_probe_never_written.iso");
    EXPECT_TRUE(state.opened);
    EXPECT_TRUE(state.ready);
    EXPECT_TRUE(state.blank);
    EXPECT_EQ(state.type, kDiscImageFile);
    EXPECT_FALSE(ProbeDisc("/nonexistent/recorder").opened);
}
