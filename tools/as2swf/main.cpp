// as2swf: compiles an ActionScript file into a one-frame SWF movie of a given size and rate.
//
//   as2swf INPUT.as -o OUT.swf --width W --height H --rate R
#include "swf/actionscript/ActionCompiler.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFMovie.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Works in stages, each of which must succeed before the next: read the options, check their
// ranges, load the script, compile it, then build and save the movie. Nothing is saved until the
// script has compiled. Exit code 2 means a bad command line, 1 a failure to read, compile or
// write, and 0 success or a help request.
constexpr int kSwfVersion = 6;

void Usage()
{
    std::cerr << "usage: as2swf INPUT.as -o OUT.swf --width W --height H --rate R\n"
                 "  W, H: stage size in pixels (1 to 8191); R: frames per second (0 < R < 256)\n";
}

// Accepts the text only if all of it is one finite number. The pointer test turns down trailing
// text such as "24fps", and isfinite turns down "inf" and "nan", which from_chars itself accepts.
// Use value only when this returns true, since "24fps" still stores 24 before failing.
bool ParseNumber(std::string_view text, double& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

} // namespace

int main(int argc, char** argv)
{
    std::string input;
    std::string output;
    double width = 0;
    double height = 0;
    double rate = 0;
    // These flags tell a missing option from one given as 0: "--width 0" gets the range message
    // below, not the usage text.
    bool haveWidth = false;
    bool haveHeight = false;
    bool haveRate = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. That is why
        // "--width -5" reaches the range check and -5 is not taken for an unknown option.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::cerr << "as2swf: " << arg << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (arg == "-o") {
            if (!value(text))
                return 2;
            output = std::string(text);
        } else if (arg == "--width" || arg == "--height" || arg == "--rate") {
            if (!value(text))
                return 2;
            double number = 0;
            if (!ParseNumber(text, number)) {
                std::cerr << "as2swf: " << arg << " is not a number: " << text << "\n";
                return 2;
            }
            if (arg == "--width") {
                width = number;
                haveWidth = true;
            }
            if (arg == "--height") {
                height = number;
                haveHeight = true;
            }
            if (arg == "--rate") {
                rate = number;
                haveRate = true;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "as2swf: unknown option " << arg << "\n";
            Usage();
            return 2;
        } else if (input.empty()) {
            input = std::string(arg);
        } else {
            std::cerr << "as2swf: more than one input file\n";
            return 2;
        }
    }
    if (input.empty() || output.empty() || !haveWidth || !haveHeight || !haveRate) {
        Usage();
        return 2;
    }
    // The stage rectangle and the 8.8 frame rate bound what the header can hold.
    if (width < 1 || width > 8191 || height < 1 || height > 8191) {
        std::cerr << "as2swf: width and height must be between 1 and 8191 pixels\n";
        return 2;
    }
    // An 8.8 number has eight whole bits, so 255.5 fits but 256 would need a ninth.
    if (!(rate > 0 && rate < 256)) {
        std::cerr << "as2swf: the rate must be above 0 and below 256\n";
        return 2;
    }

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "as2swf: cannot open " << input << "\n";
        return 1;
    }
    std::stringstream source;
    // An empty file sets the fail state on source, not on in, so it goes on to the compiler as an
    // empty string.
    source << in.rdbuf();
    if (in.bad()) {
        std::cerr << "as2swf: cannot read " << input << "\n";
        return 1;
    }

    // The compiler and the movie get the same version, so the bytecode matches the file that
    // carries it.
    const ActionCompileResult compiled = CompileActionScript(source.str(), kSwfVersion);
    if (!compiled.ok) {
        std::cerr << input << ":" << compiled.line << ":" << compiled.column << ": error: " << compiled.error << "\n";
        return 1;
    }

    SWFMovie movie(kSwfVersion);
    movie.SetDimension(width, height);
    movie.SetRate(rate);
    // The script is added before the only NextFrame call, so it belongs to the movie's single
    // frame.
    movie.Add(SWFAction(compiled.bytes));
    movie.NextFrame();
    std::string error;
    if (!movie.Save(output, error)) {
        std::cerr << "as2swf: cannot write " << output << ": " << error << "\n";
        return 1;
    }
    return 0;
}
