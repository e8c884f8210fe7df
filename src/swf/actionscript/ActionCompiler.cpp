/*
 * Runs the whole compilation as one pipeline: the lexer's tokens feed the parser, the parsed
 * program feeds the code generator, and the generator fills the assembler, whose Assemble call
 * yields the bytes. The assembler must stay alive while the generator works, since it writes into
 * it. Exceptions from these steps become error text in the result.
 */
#include "swf/actionscript/ActionCompiler.h"

#include "swf/actionscript/ActionAssembler.h"
#include "swf/actionscript/CodeGenerator.h"
#include "swf/actionscript/Lexer.h"
#include "swf/actionscript/Parser.h"

#include <new>
#include <string>

ActionCompileResult CompileActionScript(std::string_view source, int swfVersion)
{
    ActionCompileResult result;
    if (swfVersion < 6) {
        // The code uses actions that players of SWF 5 and earlier do not have (Greater,
        // StrictEquals, Enumerate2 on values).
        result.error = "SWF version " + std::to_string(swfVersion) + " is not supported (6 or later)";
        result.line = 1;
        result.column = 1;
        return result;
    }
    try {
        actionscript::Lexer lexer(source);
        actionscript::Parser parser(lexer.Tokenize());
        const auto program = parser.ParseProgram();
        actionscript::ActionAssembler assembler;
        actionscript::CodeGenerator generator(assembler, swfVersion);
        generator.Program(program);
        result.bytes = assembler.Assemble();
        result.ok = true;
    } catch (const actionscript::CompileError& error) {
        result.error = error.what();
        result.line = error.Line();
        result.column = error.Column();
    } catch (const std::bad_alloc&) {
        // An allocation failure has no place in the source, so line and column stay 0. This
        // handler must precede std::exception, its base class.
        result.error = "out of memory";
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    if (!result.ok) {
        result.bytes.clear();
    }
    return result;
}
