#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Finished renders kept under a name made from everything that decides their pixels, so the
// preview, each publish and the basic movie copy a picture already made instead of decoding the
// photo again. The folder lies in the temporary folder and goes with it. Safe from any thread.
class CRenderCache {
public:
    // "" turns the cache off. The folder is made when the first render is kept.
    static void SetFolder(const std::string& folder);
    // The cache's folder inside a temporary folder.
    static void SetInsideTemporaryFolder(const std::string& temporaryFolder);
    static std::string GetFolder();
    // Removes the folder with every render kept in it.
    static void Sweep();

    // Makes target from the render that key names: linked (inside the cache's parent folder) or
    // copied when one is kept, else made by render, which fills the JPEG bytes, and then kept.
    // A render of the same key under way in another thread is waited for, not made twice.
    // False when render failed or the target could not be written.
    using RenderFunction = std::function<bool(std::vector<std::uint8_t>& jpeg)>;
    [[nodiscard]] static bool Produce(const std::string& key, const std::string& target, const RenderFunction& render);
};
