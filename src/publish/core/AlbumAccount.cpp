/*
 * Keeps the album account in two places, the ID in the settings and the password in a secret
 * store, and derives the service's web addresses from the settings. Reads and writes of the
 * password go through GetSecretStore, which hands out the installed store or else the built-in
 * libsecret one. The old settings entry for the password serves as a fallback when the store has
 * no answer.
 */
#include "publish/core/AlbumAccount.h"

#include "platform/settings/RegistryStore.h"
#include "publish/core/HttpClient.h"

#include <libsecret/secret.h>

namespace {

const SecretSchema* AccountSchema()
{
    // The entry with the null name ends the attribute list. Lookup and Store must pass the same
    // account and service attributes, or a stored password would not be found again.
    static const SecretSchema schema = {"com.quenmark.VuvedIzarazide.AlbumAccount",
                                        SECRET_SCHEMA_NONE,
                                        {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

class LibSecretStore : public SecretStore {
public:
    bool Lookup(const std::string& account, std::string& password) override
    {
        GError* error = nullptr;
        gchar* value = secret_password_lookup_sync(AccountSchema(), nullptr, &error, "account", account.c_str(),
                                                   "service", "album", nullptr);
        // The error is only freed: a null value covers both a failed call and an account without
        // an entry.
        if (error)
            g_error_free(error);
        if (!value)
            return false;
        password = value;
        // secret_password_free wipes the memory before releasing it, which a plain g_free would
        // not do.
        secret_password_free(value);
        return true;
    }

    bool Store(const std::string& account, const std::string& password) override
    {
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(
            AccountSchema(), SECRET_COLLECTION_DEFAULT, "VuvedIzarazide album account", password.c_str(), nullptr,
            &error, "account", account.c_str(), "service", "album", nullptr);
        if (error)
            g_error_free(error);
        return stored;
    }
};

// Not owned: whoever installs a store keeps it alive until another one, or null, is set.
SecretStore* g_store = nullptr;

constexpr const char* kIdKey = "Moravel_ID";
constexpr const char* kLegacyPasswordKey = "Moravel_password";

} // namespace

SecretStore& GetSecretStore()
{
    static LibSecretStore libsecret;
    return g_store ? *g_store : libsecret;
}

void SetSecretStore(SecretStore* store)
{
    g_store = store;
}

void ReadAlbumAccount(std::string& id, std::string& password)
{
    GetRegistryString(kIdKey, id);
    password.clear();
    if (!id.empty() && GetSecretStore().Lookup(id, password))
        return;
    GetRegistryString(kLegacyPasswordKey, password);
}

bool WriteAlbumAccount(const std::string& id, const std::string& password)
{
    bool ok = SetRegistryString(kIdKey, id);
    if (id.empty())
        return ok;
    if (!GetSecretStore().Store(id, password))
        return false;
    // This comes after the store has accepted the password, so a failed Store leaves the old entry
    // for ReadAlbumAccount to fall back on.
    std::string legacy;
    GetRegistryString(kLegacyPasswordKey, legacy);
    if (!legacy.empty())
        ok = SetRegistryString(kLegacyPasswordKey, std::string()) && ok;
    return ok;
}

std::string GetAlbumServiceUrl()
{
    std::string url;
    GetRegistryString("Moravel_Server", url);
    return url.empty() ? std::string("https://www.tessaly.com") : url;
}

std::string GetAlbumRegistrationUrl()
{
    std::string scheme, user, password, host, path;
    int port = 0;
    if (!ParseUrl(GetAlbumServiceUrl(), scheme, user, password, host, port, path))
        return std::string();
    // The port is written only when it differs from the scheme's default: https with 443 adds
    // nothing, https with 8443 adds ":8443". The user, password and path of the setting are
    // dropped.
    const bool defaultPort = port == (scheme == "https" ? 443 : 80);
    return scheme + "://" + host + (defaultPort ? std::string() : ":" + std::to_string(port)) +
           "/member/reg.php?maker=yes";
}
