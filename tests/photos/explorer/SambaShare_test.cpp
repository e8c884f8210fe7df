// The network library against a real Samba server: smbd from Debian's samba package, started on
// a loopback port with a guest share of its own. Its shares, folders and photos are listed (names
// with spaces and '%' included), a photo is read whole for its thumbnail and copied.
#include "photos/explorer/ExplorerFolderListing.h"
#include "photos/explorer/ExplorerThumbnailLoader.h"
#include "photos/explorer/NetworkBrowser.h"
#include "photos/explorer/NetworkPhotoCopy.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kSmbd = "/usr/sbin/smbd";

// Reads in binary, so zero bytes and line ends stay as they are. A file that cannot be opened
// gives an empty string, which lets Log() be called before smbd has written anything.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A port nothing listens on now.
int FreePort()
{
    // Binding with port 0 (the address is zero-initialised) makes the kernel choose a free port,
    // and getsockname reads back its choice. When either call fails the result is 0, which Start()
    // refuses.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

// Makes a plain TCP connection and closes it at once. No SMB is spoken, so true means only that
// something listens on the port.
bool Accepts(int port)
{
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

// smbd in the foreground with every file of its own in one folder, serving "photos" to guests
// on 127.0.0.1 only; stopped with its process group.
class SambaServer {
public:
    // The folder must end in '/', because the paths below are made by appending to it. m_port is
    // set before the body runs, and the same number goes into smb.conf and Url().
    explicit SambaServer(const std::string& folder) : m_folder(folder), m_port(FreePort())
    {
        for (const char* sub : {"private", "lock", "state", "cache", "run", "ncalrpc", "share"})
            fs::create_directories(folder + sub);
        // The guest reads the share as the unprivileged account.
        fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        std::ofstream config(folder + "smb.conf");
        // 'map to guest = bad user' turns a login with an unknown user name into a guest session,
        // so the client needs no account.
        config << "[global]\n"
               << "  server role = standalone server\n"
               << "  smb ports = " << m_port << "\n"
               << "  interfaces = lo\n  bind interfaces only = yes\n  disable netbios = yes\n"
               << "  map to guest = bad user\n"
               << "  load printers = no\n  printcap name = /dev/null\n  disable spoolss = yes\n";
        // Without these, smbd would use the system's own directories, which an ordinary user
        // cannot write.
        config << "  private dir = " << folder << "private\n"
               << "  lock directory = " << folder << "lock\n"
               << "  state directory = " << folder << "state\n"
               << "  cache directory = " << folder << "cache\n"
               << "  pid directory = " << folder << "run\n"
               << "  ncalrpc dir = " << folder << "ncalrpc\n";
        config << "  log file = " << folder << "log\n"
               << "[photos]\n  path = " << folder << "share\n  guest ok = yes\n  read only = yes\n";
    }

    // Forks smbd and polls its port every 20 ms until it accepts, it exits, or about kEventWaitMs
    // has passed. Running out of time leaves m_pid set, so the destructor still stops the process.
    bool Start()
    {
        if (m_port <= 0)
            return false;
        const std::string configFile = "--configfile=" + m_folder + "smb.conf";
        // Must come before smbd starts its own children: those orphaned later are then handed to
        // this process, where the destructor's waitpid can reap them.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        m_pid = fork();
        if (m_pid == 0) {
            // The child leads a new group whose id is its pid. --no-process-group makes smbd stay
            // in it, so a signal to -m_pid reaches its children too.
            setpgid(0, 0);
            const std::string log = m_folder + "smbd.out";
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            execl(kSmbd, kSmbd, "--foreground", "--no-process-group", configFile.c_str(), nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process.
            _exit(127);
        }
        for (int waited = 0; m_pid > 0 && waited < kEventWaitMs; waited += 20) {
            if (Accepts(m_port))
                return true;
            // An early exit ends the wait at once. The child is reaped here, and m_pid = -1 keeps
            // the destructor from signalling a pid that may have been reused.
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    ~SambaServer()
    {
        if (m_pid <= 0)
            return;
        // smbd's own children come back to this process (a subreaper), so none is left behind.
        kill(-m_pid, SIGTERM);
        // Reaping comes before the probe in each round, since an unreaped child still counts as a
        // member of the group. Signal 0 only tests: ESRCH means the group is empty. After about 10
        // seconds the loop gives up waiting.
        for (int waited = 0; waited < 10000; waited += 20) {
            while (waitpid(-m_pid, nullptr, WNOHANG) > 0) {}
            if (kill(-m_pid, 0) != 0 && errno == ESRCH)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // On an empty group both calls simply fail. Otherwise the blocking waitpid collects the
        // killed children until none is left.
        kill(-m_pid, SIGKILL);
        while (waitpid(-m_pid, nullptr, 0) > 0) {}
    }

    std::string Share() const { return m_folder + "share/"; }
    std::string Url() const { return "smb://127.0.0.1:" + std::to_string(m_port) + "/photos"; }
    std::string Log() const { return Bytes(m_folder + "smbd.out") + Bytes(m_folder + "log"); }

private:
    std::string m_folder;
    int m_port;
    pid_t m_pid = -1;
};

// vips picks the file format from the extension. The single quotes carry spaces through the shell;
// an apostrophe in the path would break them.
bool MakeNoise(const std::string& path, int w, int h)
{
    return std::system(
               ("vips gaussnoise '" + path + "' " + std::to_string(w) + " " + std::to_string(h) + " >/dev/null 2>&1")
                   .c_str()) == 0;
}

} // namespace

TEST(SambaShare, ListsReadsAndCopiesThePhotosOfAGuestShare)
{
    if (access(kSmbd, X_OK) != 0)
        GTEST_SKIP() << "no smbd: install Debian's samba package (scripts/install-deps does)";
    // A failed ASSERT returns from the test body, and this object's destructor then stops smbd.
    SambaServer server(MakeScratchFolder("samba"));
    const std::string share = server.Share();
    fs::create_directories(share + "Trip 2024");
    fs::create_directories(share + ".thumbnails"); // hidden, as dot files are on the share
    ASSERT_TRUE(MakeNoise(share + "sea.jpg", 400, 300));
    ASSERT_TRUE(MakeNoise(share + "Trip 2024/boat 100%.png", 200, 100));
    std::ofstream(share + "notes.txt") << "not a photo";
    fs::permissions(share, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    ASSERT_TRUE(server.Start()) << server.Log();

    CNetworkBrowser browser(kEventWaitMs);
    std::vector<NetworkResource> entries;
    ASSERT_TRUE(browser.ListFolder(server.Url(), entries)) << std::strerror(browser.GetLastError()) << server.Log();

    const std::vector<ExplorerEntry> top = ListExplorerFolder(server.Url(), &browser);
    // The hidden folder and notes.txt are left out, and the top of a share has no parent entry.
    // The folder comes before the photo.
    ASSERT_EQ(top.size(), 2u) << server.Log();
    EXPECT_EQ(top[0].name, "Trip 2024");
    EXPECT_EQ(top[0].item.kind, ExplorerItemData::kFolder);
    EXPECT_EQ(top[1].name, "sea.jpg");
    EXPECT_EQ(top[1].size, fs::file_size(share + "sea.jpg"));
    EXPECT_GT(top[1].modified, 0);

    const std::vector<ExplorerEntry> trip = ListExplorerFolder(top[0].item.path, &browser);
    ASSERT_EQ(trip.size(), 2u);
    EXPECT_TRUE(trip[0].isParent);
    EXPECT_EQ(trip[1].name, "boat 100%.png");
    const std::string boat = trip[1].item.path;
    // The path keeps the space and '%' unescaped, and the same string is passed to ReadFile and
    // Import below.
    EXPECT_EQ(boat, server.Url() + "/Trip 2024/boat 100%.png");

    // The server's shares, as the tree lists them below it.
    const std::string serverUrl = server.Url().substr(0, server.Url().rfind('/'));
    ASSERT_TRUE(browser.Enumerate(serverUrl, entries)) << server.Log();
    const auto photos = std::find_if(entries.begin(), entries.end(),
                                     [](const NetworkResource& entry) { return entry.name == "photos"; });
    ASSERT_NE(photos, entries.end());
    EXPECT_EQ(photos->displayType, NetworkResource::Share);
    EXPECT_EQ(photos->url, server.Url());

    // The tree's view of the share: its folders only.
    ASSERT_TRUE(browser.Enumerate(server.Url(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].displayType, NetworkResource::Folder);
    EXPECT_EQ(entries[0].name, "Trip 2024");

    // Read whole, in pieces, for the thumbnail and for the copy.
    std::string read;
    // Each piece is appended with its size because PNG data contains zero bytes.
    ASSERT_TRUE(browser.ReadFile(boat, [&read](const void* data, std::size_t size) {
        read.append(static_cast<const char*>(data), size);
        return true;
    }));
    EXPECT_EQ(read, Bytes(share + "Trip 2024/boat 100%.png"));
    const ExplorerThumbnail thumbnail = DecodeExplorerThumbnailFromMemory(read.data(), read.size());
    // The longer side is brought to 160: 200 x 100 times 0.8 gives 160 x 80.
    EXPECT_EQ(thumbnail.width, 160);
    EXPECT_EQ(thumbnail.height, 80);

    const std::string copies = MakeScratchFolder("samba_copies");
    CNetworkPhotoImporter importer(copies);
    const std::string copy = importer.Import(boat);
    // The message after << is evaluated only when the assertion fails, so front() is not called
    // after a successful import.
    ASSERT_FALSE(copy.empty()) << importer.TakeFailures().front();
    EXPECT_EQ(Bytes(copy), Bytes(share + "Trip 2024/boat 100%.png"));
    EXPECT_EQ(importer.Import(server.Url() + "/missing.jpg"), "");
    EXPECT_FALSE(browser.ReadFile(server.Url() + "/missing.jpg", [](const void*, std::size_t) { return true; }));
    EXPECT_EQ(browser.GetLastError(), ENOENT);
}
