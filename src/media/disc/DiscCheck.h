#pragma once
#include <functional>
#include <string>

class COpticalDriveManager;
struct BurnOptions;

// What a recorder reports about its disc.
struct DiscState {
    bool opened = false;   // the recorder could be opened
    bool ready = false;    // a disc is in and readable
    int type = 0;          // DiscType
    bool infoRead = false; // the disc information could be read
    bool blank = false;
};

// Reads the state of the disc in a recorder (by drive name).
using DiscProbe = std::function<DiscState(const std::string& driveName)>;
DiscState ProbeDisc(const std::string& driveName);

// Checks the disc in the manager's selected recorder before a burn, asking the user to insert
// another disc or to confirm overwriting as needed; may turn test burn off for DVD+R/RW.
// 1 when the burn may start; a missing or unopenable recorder is told to the user.
int CheckDiscForBurn(COpticalDriveManager* manager, BurnOptions* options, const DiscProbe& probe = ProbeDisc);
