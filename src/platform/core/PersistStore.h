#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A typed key/value store that a CPersistRecord exchanges its fields with. Every exchange
// takes the key name, the field and the direction (save = write the field, else read it) and
// returns false when the value could not be moved; a failed read leaves the field unchanged.
class CPersistStore {
public:
    virtual ~CPersistStore() = default;

    // A store for a sub-key of this one.
    virtual std::unique_ptr<CPersistStore> CreateChild(const std::string& name) = 0;
    virtual bool ContinueOnError() { return false; }
    virtual bool BeginWrite() { return true; }
    virtual bool EndWrite() { return true; }
    virtual bool BeginRead() { return true; }
    virtual bool EndRead() { return true; }

    bool ExchangeString(const std::string& name, std::string& value, bool save)
    {
        return ExchangeRawString(name, value, save);
    }
    bool ExchangeUInt(const std::string& name, unsigned& value, bool save)
    {
        uint32_t raw = value;
        if (!ExchangeRawUInt32(name, raw, save))
            return false;
        value = raw;
        return true;
    }
    bool ExchangeInt(const std::string& name, int& value, bool save)
    {
        int32_t raw = value;
        if (!ExchangeRawInt32(name, raw, save))
            return false;
        value = raw;
        return true;
    }

protected:
    virtual bool ExchangeRawString(const std::string& name, std::string& value, bool save) = 0;
    virtual bool ExchangeRawUInt32(const std::string& name, uint32_t& value, bool save) = 0;
    virtual bool ExchangeRawInt32(const std::string& name, int32_t& value, bool save) = 0;
};
