#pragma once
#include <string>

// Where the album service's password is kept. The program uses the desktop's Secret Service
// (libsecret); tests install their own.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // False when the store cannot be reached or holds nothing for the account.
    virtual bool Lookup(const std::string& account, std::string& password) = 0;
    virtual bool Store(const std::string& account, const std::string& password) = 0;
};

SecretStore& GetSecretStore();
// Null restores the Secret Service store.
void SetSecretStore(SecretStore* store);

// The album service account: the ID is a program setting ("Moravel_ID"); the password lives in
// the secret store, never in the settings file. Missing values read as empty.
void ReadAlbumAccount(std::string& id, std::string& password);
// Writes the ID and the password. A password kept in the settings file by an older version is
// removed once the secret store holds it. False when either could not be stored.
[[nodiscard]] bool WriteAlbumAccount(const std::string& id, const std::string& password);

// The album service's server ("Moravel_Server" setting; https://www.tessaly.com when unset) and
// the page where a new account is made.
std::string GetAlbumServiceUrl();
std::string GetAlbumRegistrationUrl();
