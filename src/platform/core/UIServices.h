#pragma once
#include <string>
#include <vector>

// What core code may ask of the user interface. The GUI installs its wx implementation at
// start-up (calls from worker threads are carried to the GUI thread); tests install a fake that
// records the calls and gives scripted answers. Without either, a headless default answers:
// message boxes give their default button (Cancel for Retry/Cancel, as nobody can put a disc
// in) and file choices are cancelled.
class UIServices {
public:
    // Message box styles and results keep the Windows values that callers compare against.
    enum Style : unsigned {
        OK = 0x0,
        OKCANCEL = 0x1,
        YESNOCANCEL = 0x3,
        YESNO = 0x4,
        // "Retry" answers IDRETRY.
        RETRYCANCEL = 0x5,
        ICONERROR = 0x10,
        ICONQUESTION = 0x20,
        ICONWARNING = 0x30,
        ICONINFORMATION = 0x40,
        // With YESNOCANCEL: the buttons read "Save", "Don't Save" and "Cancel" (IDYES, IDNO,
        // IDCANCEL), the question before unsaved changes are closed.
        SAVECHOICES = 0x100,
    };
    enum Result : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

    struct FileFilter {
        std::string description; // "JPEG images"
        std::string patterns;    // "*.jpg;*.jpeg"
    };

    virtual ~UIServices() = default;
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    // Returns the chosen path, or an empty string when the user cancels.
    virtual std::string ChooseOpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                                       const std::string& initialPath) = 0;
    virtual std::string ChooseSaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                                       const std::string& initialPath) = 0;
    virtual std::string ChooseFolder(const std::string& title, const std::string& initialPath) = 0;
    virtual void BeginBusyCursor() = 0;
    virtual void EndBusyCursor() = 0;
    // Opens a web address in the browser, or a file or folder in its default application.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool OpenPath(const std::string& path) = 0;
};

// The installed implementation; never null. SetUIServices(nullptr) restores the headless one.
UIServices& GetUIServices();
void SetUIServices(UIServices* services);

// Shows the busy cursor for its lifetime.
class BusyCursor {
public:
    BusyCursor() { GetUIServices().BeginBusyCursor(); }
    ~BusyCursor() { GetUIServices().EndBusyCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
