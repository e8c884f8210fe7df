#pragma once
#include <chrono>
#include <cstddef>
#include <string>

class wxButton;
class wxDialog;
class wxGauge;
class wxStaticText;
class wxWindow;
typedef struct _GtkWidget GtkWidget;

// Runs beside a long add of photos on the GUI thread, which adds them one by one and calls
// Advance after each: every slice of about 30 ms the pending events are handled, so the windows
// repaint and input is answered at once. While the add runs the other windows take no input
// (clicks and keys go nowhere, as under a modal dialog, but nothing greys out): no command can
// change the album half-way. After a second, unless the rest will take less than half a second
// more, a progress window shows how many photos are in, with a bar and Cancel (Escape too). Cancel keeps the photos added so far: they are already on
// the storyboard in view.
//
// An add started while another runs (from an event handled between slices) is not sliced: it
// runs to its end at once and leaves the window to the outer one.
class CPhotoAddProgress {
public:
    CPhotoAddProgress(wxWindow* parent, std::size_t total);
    ~CPhotoAddProgress();
    CPhotoAddProgress(const CPhotoAddProgress&) = delete;
    CPhotoAddProgress& operator=(const CPhotoAddProgress&) = delete;

    // done photos of the total are handled; false once the user has cancelled.
    bool Advance(std::size_t done);
    // While the next photo is not ready yet (its file being read on a worker): waits briefly,
    // handling events when a slice is over. False once cancelled.
    bool Wait();
    bool IsCancelled() const { return m_cancelled; }

    // The progress window while it is shown, else null.
    wxDialog* GetWindow() const { return m_shown ? m_window : nullptr; }
    // The running add's progress, or null; for tests.
    static CPhotoAddProgress* GetRunning();
    void Cancel() { m_cancelled = true; }
    // How long an add runs before its progress window shows (1000 ms) and how long a slice of
    // work lasts (30 ms); tests shorten them.
    static void SetTimings(int showDelayMs, int sliceMs);

private:
    using Clock = std::chrono::steady_clock;

    void HandlePending();
    bool NearlyDone(Clock::time_point now) const;
    void ShowWindow();
    void UpdateWindow();

    wxWindow* m_parent;
    const std::size_t m_total;
    std::size_t m_done = 0;
    const bool m_outer;
    bool m_cancelled = false;
    bool m_shown = false;
    const Clock::time_point m_start = Clock::now();
    Clock::time_point m_sliceStart = Clock::now();
    GtkWidget* m_grab = nullptr; // holds the input until the window shows
    wxDialog* m_window = nullptr;
    wxGauge* m_bar = nullptr;
    wxStaticText* m_text = nullptr;
};
