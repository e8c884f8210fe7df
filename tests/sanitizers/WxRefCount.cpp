// Built into every program of the ThreadSanitizer build only (VI_SANITIZE=thread).
//
// wxWidgets shares the data of images, bitmaps, pens and the like by a reference count that is
// neither atomic nor locked. Copies made in our code count up where the sanitizer sees it (the
// increment is inline in wx/object.h), but the count going down happens inside the library,
// which is not instrumented, so two threads releasing or copying the same image went unseen.
// These are the library's own definitions of the release (wxWidgets 3.2, src/common/object.cpp),
// compiled here with the sanitizer: the program's definitions take the place of the library's
// for every caller, the library itself included, since it calls them through its symbol table.

#include <wx/object.h>

void wxRefCounter::DecRef()
{
    wxASSERT_MSG(m_count > 0, "invalid ref data count");
    if (--m_count == 0)
        delete this;
}

void wxObject::Ref(const wxObject& clone)
{
    if (m_refData == clone.m_refData)
        return;
    UnRef();
    if (clone.m_refData) {
        m_refData = clone.m_refData;
        m_refData->IncRef();
    }
}

void wxObject::UnRef()
{
    if (m_refData) {
        m_refData->DecRef();
        m_refData = nullptr;
    }
}

void wxObject::AllocExclusive()
{
    if (!m_refData) {
        m_refData = CreateRefData();
    } else if (m_refData->GetRefCount() > 1) {
        // The shared data is not destroyed here, so it can still be cloned.
        const wxObjectRefData* ref = m_refData;
        UnRef();
        m_refData = CloneRefData(ref);
    }
    wxASSERT_MSG(m_refData && m_refData->GetRefCount() == 1, "wxObject::AllocExclusive() failed.");
}

// Lets a run check that these definitions are the ones in use (scripts/sanitize's canary).
extern "C" int vi_wx_release_instrumented()
{
    return 1;
}
