/*
 * Wraps action bytes so that they end with a zero byte, and builds them from source text through
 * CompileActionScript.
 */
#include "swf/writer/SWFAction.h"

#include "swf/actionscript/ActionCompiler.h"

SWFAction::SWFAction(std::vector<std::uint8_t> actionRecords) : m_bytes(std::move(actionRecords))
{
    // The empty test comes first because back() on an empty vector is undefined.
    if (m_bytes.empty() || m_bytes.back() != 0x00)
        m_bytes.push_back(0x00);
}

bool SWFAction::Compile(std::string_view source, SWFAction& action, std::string& error, int swfVersion)
{
    ActionCompileResult result = CompileActionScript(source, swfVersion);
    if (!result.ok) {
        error =
            "line " + std::to_string(result.line) + ", column " + std::to_string(result.column) + ": " + result.error;
        return false;
    }
    action = SWFAction(std::move(result.bytes));
    return true;
}
