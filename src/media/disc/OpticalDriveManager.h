#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _CdIo CdIo_t;

// One optical drive: the name it is opened by and its identity.
struct OpticalDeviceRecord {
    char drive_name[100] = {};
    char vendor[100] = {};
    char product[100] = {};
    char revision[100] = {};
};

// One track of a disc's table of contents: sectors first .. end - 1 (LBA).
struct CdTocTrack {
    std::uint32_t first_sector = 0;
    std::uint32_t end_sector = 0;
};

struct CdToc {
    std::vector<CdTocTrack> tracks;
};

// A request to read raw CD-DA sectors (2352 bytes each) into a caller's buffer.
struct AudioReadRequest {
    std::uint32_t lba = 0;
    std::uint32_t count = 0;
    std::size_t bytes = 0;
    unsigned char* buffer = nullptr;
};

constexpr std::size_t kCdAudioSectorBytes = 2352;

// Starts and stops the burning and ISO libraries once for the program. 1 on success.
int InitBurningEngine();
int ShutdownBurningEngine();
bool IsBurningEngineStarted();

// The machine's CD and DVD drives, the selected one, and reading digital audio from it. Every
// operation opens the drive, does its work and releases it again, so two threads never share
// one open device.
class COpticalDriveManager {
public:
    // The ways of reading CD-DA sectors, tried in this order.
    enum AudioReadCommand { kReadNone = -1, kReadCd = 0, kRead10, kReadD4, kReadD8, kReadCommandCount };

    COpticalDriveManager() = default;
    COpticalDriveManager(const COpticalDriveManager&) = delete;
    COpticalDriveManager& operator=(const COpticalDriveManager&) = delete;

    void SetDriveLetterMode(int value) { m_driveLetterMode = value % 2; }
    int GetDriveLetterMode() const { return m_driveLetterMode; }

    // Lists the system's optical drives (none on a machine without one). Returns the count.
    int EnumerateDevices();
    // Appends a drive by name when it can be opened (a device path or a CUE/BIN/TOC image);
    // 1 on success.
    int AddDevice(const std::string& driveName);
    // Appends a record as it stands, without opening anything (a burner-only pseudo drive).
    void AddDeviceRecord(const OpticalDeviceRecord& record);

    int GetDeviceCount() const { return static_cast<int>(m_devices.size()); }
    const OpticalDeviceRecord* GetDevice(int index) const;
    int SelectDevice(int index);
    int GetSelectedIndex() const { return m_selected; }
    OpticalDeviceRecord* GetSelectedDevice();

    // Opens the selected drive; the caller releases it with CloseDevice. Forgets the chosen
    // audio read command.
    int OpenSelectedDevice(CdIo_t** device);
    static void CloseDevice(CdIo_t* device);
    int ReadToc(CdToc* toc);
    int EjectDisc();
    // Reads the request's sectors, choosing a read command first when none is chosen yet.
    int ReadAudioSectors(CdIo_t* device, const AudioReadRequest& request);
    int ChooseAudioReadCommand(CdIo_t* device, const AudioReadRequest& request);
    AudioReadCommand GetAudioReadCommand() const { return m_readCommand; }

private:
    static bool RunReadCommand(CdIo_t* device, AudioReadCommand command, const AudioReadRequest& request);

    std::vector<std::unique_ptr<OpticalDeviceRecord>> m_devices;
    AudioReadCommand m_readCommand = kReadNone;
    int m_selected = -1;
    int m_driveLetterMode = 1;
};

// The program-wide manager, set by the burn page once it has listed the drives.
extern std::atomic<COpticalDriveManager*> CurrentOpticalDriveManager;

// Reads the table of contents of the disc in a drive given by name, opening and releasing it;
// 1 on success.
int ReadDriveToc(const std::string& driveName, CdToc* toc);

// Sum of the first sectors of all tracks, wrapping: names the folder of a disc's ripped tracks.
std::uint32_t ComputeDiscId(const CdToc& toc);
