/*
 * Wraps a record's Exchange in the store's begin and end calls and the record's own hooks. The end
 * call and end hook run even when the beginning failed, and the result is true only when every
 * step succeeded.
 */
#include "platform/core/PersistRecord.h"

#include "platform/core/PersistStore.h"

bool CPersistRecord::Load(CPersistStore& store)
{
    bool ok = store.BeginRead();
    OnBeginLoad(ok);
    if (ok)
        ok = Exchange(store.ContinueOnError(), &store, false, false);
    const bool end = store.EndRead();
    OnEndLoad(ok && end);
    return ok && end;
}

bool CPersistRecord::Save(CPersistStore& store)
{
    bool ok = store.BeginWrite();
    OnBeginSave(ok);
    if (ok)
        ok = Exchange(store.ContinueOnError(), &store, true, false);
    const bool end = store.EndWrite();
    OnEndSave(ok && end);
    return ok && end;
}
