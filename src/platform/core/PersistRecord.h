#pragma once

class CPersistStore;

// A record that knows how to exchange its fields with a CPersistStore.
class CPersistRecord {
public:
    virtual ~CPersistRecord() = default;

    virtual void OnBeginSave(bool /*ok*/) {}
    virtual void OnEndSave(bool /*ok*/) {}
    virtual void OnBeginLoad(bool /*ok*/) {}
    virtual void OnEndLoad(bool /*ok*/) {}
    // Moves every field; with setDefaults, gives every field its default and leaves the store
    // alone.
    virtual bool Exchange(bool continueOnError, CPersistStore* store, bool save, bool setDefaults) = 0;

    bool Load(CPersistStore& store);
    [[nodiscard]] bool Save(CPersistStore& store);
};
