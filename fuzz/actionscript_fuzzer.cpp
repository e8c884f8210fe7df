#include "swf/actionscript/ActionCompiler.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the SWF version, so both function encodings are exercised.
    if (size == 0) {
        return 0;
    }
    const int version = (data[0] & 1) ? 7 : 6;
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    const ActionCompileResult result = CompileActionScript(source, version);
    if (result.ok && (result.bytes.empty() || result.bytes.back() != 0)) {
        __builtin_trap(); // a successful compile always ends with ActionEnd
    }
    if (!result.ok && (result.error.empty() || !result.bytes.empty())) {
        __builtin_trap();
    }
    // Clips are built at build time: the same text must always give the same bytes.
    const ActionCompileResult again = CompileActionScript(source, version);
    if (again.ok != result.ok || again.bytes != result.bytes || again.error != result.error ||
        again.line != result.line || again.column != result.column) {
        __builtin_trap();
    }
    return 0;
}
