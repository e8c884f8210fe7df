/*
 * Lists optical drives, reads tables of contents and raw audio sectors from them, and starts or
 * stops the burning and ISO libraries. The library calls go through the table that Disc() returns,
 * so a path that has no open device or started engine yet tests LoadedDiscLibraries first. An
 * audio read begins with OpenSelectedDevice, which forgets the remembered read command;
 * ReadAudioSectors then picks a command on the first request and reuses it for the following ones,
 * until CloseDevice releases the drive. The engine's started flag is shared by the whole process
 * and guarded by a mutex, while the drive list and selection belong to each manager.
 */
#include "media/disc/OpticalDriveManager.h"

#include "media/disc/DiscLibrary.h"

#include <cstring>
#include <mutex>

using namespace burn;

std::atomic<COpticalDriveManager*> CurrentOpticalDriveManager{nullptr};

namespace {
std::mutex g_engineMutex;
bool g_engineStarted = false;

void CopyField(char (&dest)[100], const char* text)
{
    // Clearing the whole field and copying at most 99 bytes keeps the last byte zero, which
    // strncpy alone would not do for a longer text. Null text gives an empty field.
    std::memset(dest, 0, sizeof(dest));
    if (text)
        std::strncpy(dest, text, sizeof(dest) - 1);
}

// libcdio pads identity strings with blanks.
void TrimRight(char (&text)[100])
{
    // Works from the end only, so blanks inside a name stay; a field of nothing but blanks becomes
    // empty.
    for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n)
        text[n - 1] = '\0';
}

bool IsImageDriver(CdIo_t* device)
{
    const driver_id_t id = Disc().cdio_get_driver_id(device);
    return id == DRIVER_BINCUE || id == DRIVER_CDRDAO || id == DRIVER_NRG;
}
} // namespace

int InitBurningEngine()
{
    std::lock_guard lock(g_engineMutex);
    if (g_engineStarted)
        return 1;
    // Must come before the first Disc() call, which dereferences the table pointer.
    if (!LoadedDiscLibraries())
        return 0;
    if (Disc().iso_init() < 0)
        return 0;
    // The ISO library is already up here, so a failed libburn start has to undo it. The flag stays
    // false and a later call can try again from the beginning.
    if (!Disc().burn_initialize()) {
        Disc().iso_finish();
        return 0;
    }
    // The program reports failures itself; the libraries stay quiet on stderr.
    Disc().burn_msgs_set_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"), const_cast<char*>(""));
    Disc().iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"), const_cast<char*>(""));
    g_engineStarted = true;
    return 1;
}

int ShutdownBurningEngine()
{
    std::lock_guard lock(g_engineMutex);
    // Stops the libraries in the reverse order of their start. Without a successful start neither
    // is touched, so the module is not loaded merely to be shut down.
    if (g_engineStarted) {
        Disc().burn_finish();
        Disc().iso_finish();
    }
    g_engineStarted = false;
    return 0;
}

bool IsBurningEngineStarted()
{
    std::lock_guard lock(g_engineMutex);
    return g_engineStarted;
}

int COpticalDriveManager::EnumerateDevices()
{
    if (!LoadedDiscLibraries())
        return GetDeviceCount();
    char** names = Disc().cdio_get_devices(DRIVER_DEVICE);
    if (names) {
        // The array ends with a null pointer. A name that AddDevice cannot open is simply not
        // listed, and the array goes back to libcdio's own release function.
        for (char** name = names; *name; ++name)
            AddDevice(*name);
        Disc().cdio_free_device_list(names);
    }
    return GetDeviceCount();
}

int COpticalDriveManager::AddDevice(const std::string& driveName)
{
    if (!LoadedDiscLibraries())
        return 0;
    // Failures come back as results; the library's warnings would only reach the console.
    *Disc().cdio_loglevel_default = CDIO_LOG_ERROR;
    CdIo_t* device = Disc().cdio_open(driveName.c_str(), DRIVER_UNKNOWN);
    if (!device)
        return 0;
    auto record = std::make_unique<OpticalDeviceRecord>();
    CopyField(record->drive_name, driveName.c_str());
    cdio_hwinfo_t info{};
    // A drive that opens but does not tell its identity is still listed, with the three identity
    // fields empty.
    if (Disc().cdio_get_hwinfo(device, &info)) {
        CopyField(record->vendor, info.psz_vendor);
        CopyField(record->product, info.psz_model);
        CopyField(record->revision, info.psz_revision);
        TrimRight(record->vendor);
        TrimRight(record->product);
        TrimRight(record->revision);
    }
    // Records are held by pointer, so an address handed out by GetDevice stays valid when the
    // vector grows.
    m_devices.push_back(std::move(record));
    Disc().cdio_destroy(device);
    return 1;
}

void COpticalDriveManager::AddDeviceRecord(const OpticalDeviceRecord& record)
{
    m_devices.push_back(std::make_unique<OpticalDeviceRecord>(record));
}

const OpticalDeviceRecord* COpticalDriveManager::GetDevice(int index) const
{
    if (index < 0 || index >= GetDeviceCount())
        return nullptr;
    return m_devices[static_cast<std::size_t>(index)].get();
}

int COpticalDriveManager::SelectDevice(int index)
{
    // The index is stored unchecked; GetSelectedDevice tests the range on each use, so an index
    // outside the list acts as no selection.
    m_selected = index;
    return 1;
}

OpticalDeviceRecord* COpticalDriveManager::GetSelectedDevice()
{
    if (m_selected < 0 || m_selected >= GetDeviceCount())
        return nullptr;
    return m_devices[static_cast<std::size_t>(m_selected)].get();
}

int COpticalDriveManager::OpenSelectedDevice(CdIo_t** device)
{
    *device = nullptr;
    m_readCommand = kReadNone;
    const OpticalDeviceRecord* record = GetSelectedDevice();
    if (!record || !LoadedDiscLibraries())
        return 0;
    *device = Disc().cdio_open(record->drive_name, DRIVER_UNKNOWN);
    return *device ? 1 : 0;
}

void COpticalDriveManager::CloseDevice(CdIo_t* device)
{
    if (device)
        Disc().cdio_destroy(device);
}

int COpticalDriveManager::ReadToc(CdToc* toc)
{
    toc->tracks.clear();
    // Another disc may want another read command.
    m_readCommand = kReadNone;
    const OpticalDeviceRecord* record = GetSelectedDevice();
    return record ? ReadDriveToc(record->drive_name, toc) : 0;
}

int ReadDriveToc(const std::string& driveName, CdToc* toc)
{
    toc->tracks.clear();
    if (!LoadedDiscLibraries())
        return 0;
    CdIo_t* device = Disc().cdio_open(driveName.c_str(), DRIVER_UNKNOWN);
    if (!device)
        return 0;
    const track_t first = Disc().cdio_get_first_track_num(device);
    const track_t count = Disc().cdio_get_num_tracks(device);
    int result = 0;
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && count > 0) {
        result = 1;
        for (track_t t = first; t < first + count; ++t) {
            // A track ends where the next one begins, and the last ends at the lead-out. Three
            // tracks starting at 0, 15000 and 32000 with the lead-out at 50000 give 0 to 15000,
            // 15000 to 32000 and 32000 to 50000.
            const lsn_t begin = Disc().cdio_get_track_lsn(device, t);
            const lsn_t end = t + 1 < first + count ? Disc().cdio_get_track_lsn(device, static_cast<track_t>(t + 1))
                                                    : Disc().cdio_get_track_lsn(device, CDIO_CDROM_LEADOUT_TRACK);
            // One invalid or backward boundary rejects the whole table; dropping the tracks
            // gathered so far means a failure leaves the list empty.
            if (begin == CDIO_INVALID_LSN || end == CDIO_INVALID_LSN || end < begin) {
                toc->tracks.clear();
                result = 0;
                break;
            }
            toc->tracks.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
        }
    }
    Disc().cdio_destroy(device);
    return result;
}

int COpticalDriveManager::EjectDisc()
{
    CdIo_t* device = nullptr;
    if (!OpenSelectedDevice(&device))
        return 0;
    // cdio_eject_media releases the device whatever the outcome.
    return Disc().cdio_eject_media(&device) == DRIVER_OP_SUCCESS ? 1 : 0;
}

bool COpticalDriveManager::RunReadCommand(CdIo_t* device, AudioReadCommand command, const AudioReadRequest& request)
{
    // The caller's buffer must hold count * 2352 bytes: 10 sectors need 23520, and a smaller
    // buffer is refused before the drive is asked.
    if (!device || !request.buffer || request.count == 0 || request.bytes < request.count * kCdAudioSectorBytes)
        return false;
    if (IsImageDriver(device)) {
        // An image has no SCSI layer; its driver serves every command alike.
        return Disc().cdio_read_audio_sectors(device, request.buffer, static_cast<lsn_t>(request.lba), request.count) ==
               DRIVER_OP_SUCCESS;
    }
    mmc_cdb_t cdb{};
    const std::uint32_t lba = request.lba;
    const std::uint32_t count = request.count;
    switch (command) {
    case kReadCd: cdb.field[0] = 0xBE; break;
    case kRead10: cdb.field[0] = 0x28; break;
    case kReadD4: cdb.field[0] = 0xD4; break;
    case kReadD8: cdb.field[0] = 0xD8; break;
    default: return false;
    }
    // The address is written high byte first in three bytes: sector 100000 is 0x0186A0, giving 01,
    // 86 and A0.
    cdb.field[3] = static_cast<unsigned char>(lba >> 16);
    cdb.field[4] = static_cast<unsigned char>(lba >> 8);
    cdb.field[5] = static_cast<unsigned char>(lba);
    // The sector count, 16 bits high byte first, sits one byte later for kReadD8 than for the
    // other commands. A count of 300 is 0x012C, written as 01 and 2C.
    if (command == kReadD8) {
        cdb.field[8] = static_cast<unsigned char>(count >> 8);
        cdb.field[9] = static_cast<unsigned char>(count);
    } else {
        cdb.field[7] = static_cast<unsigned char>(count >> 8);
        cdb.field[8] = static_cast<unsigned char>(count);
    }
    if (command == kReadCd)
        cdb.field[9] = 0x10;
    return Disc().mmc_run_cmd(device, 10000, &cdb, SCSI_MMC_DATA_READ, static_cast<unsigned>(count * kCdAudioSectorBytes),
                       request.buffer) == DRIVER_OP_SUCCESS;
}

int COpticalDriveManager::ChooseAudioReadCommand(CdIo_t* device, const AudioReadRequest& request)
{
    // Each command is tried with the caller's real request, so on success the buffer already holds
    // the sectors and no second read is needed.
    for (int c = kReadCd; c < kReadCommandCount; ++c) {
        if (RunReadCommand(device, static_cast<AudioReadCommand>(c), request)) {
            m_readCommand = static_cast<AudioReadCommand>(c);
            return 1;
        }
    }
    // Keeping a command after total failure makes later reads try just this one, instead of going
    // through the whole list for each request until the choice is forgotten.
    m_readCommand = kReadCd;
    return 0;
}

int COpticalDriveManager::ReadAudioSectors(CdIo_t* device, const AudioReadRequest& request)
{
    if (m_readCommand == kReadNone)
        return ChooseAudioReadCommand(device, request);
    return RunReadCommand(device, m_readCommand, request) ? 1 : 0;
}

std::uint32_t ComputeDiscId(const CdToc& toc)
{
    std::uint32_t id = 0;
    // Tracks starting at 0, 15000 and 32000 give 47000; an empty table gives 0.
    for (const CdTocTrack& track : toc.tracks)
        id += track.first_sector;
    return id;
}
