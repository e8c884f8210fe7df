// Merges language fragments (INI files of the language-file format) into one language file,
// or into a C++ source holding the same text as the built-in English table.
//   langgen --ini OUT FRAGMENT...
//   langgen --cpp OUT FRAGMENT...
// Sections are merged across fragments in the order first seen; a key given twice with
// different values is an error, so two areas cannot quietly fight over one string.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gathers the entries of all fragments into one shared list of sections, renders that list as INI
// text, and for --cpp wraps the same text in string literals. Vectors keep the first-seen order
// for output, while maps beside them find sections and keys by lower-case name. Errors are
// reported as they are met and reading goes on, but any error stops the run before output starts.
// The result goes to a temporary file that is then renamed over the target.
struct Entry {
    std::string key;
    std::string value;
    // Holds "path:line" of the first definition, so a conflict message can point to both places.
    std::string origin;
};

// index gives positions in entries, so entries may only be appended to; removing or sorting them
// would make the positions wrong.
struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::map<std::string, size_t> index; // by lower-case key
};

// Changes ASCII letters only, so the bytes of UTF-8 characters stay intact and the locale has no
// effect.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Also strips the '\r' that getline leaves on CRLF lines, as the fragments are opened in binary
// mode.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Adds one fragment to the shared sections. A bad line makes the result false but does not end the
// loop, so one run lists the errors of the whole file.
bool ReadFragment(const std::string& path, std::vector<Section>& sections, std::map<std::string, size_t>& sectionIndex)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return false;
    }
    bool ok = true;
    Section* current = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The byte order mark must go first, or a '[' or ';' behind it would not be seen as the
        // first character.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        line = Trim(line);
        const std::string where = path + ":" + std::to_string(number);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            if (close == std::string::npos) {
                std::cerr << where << ": section header without ']'\n";
                ok = false;
                continue;
            }
            // For "[ Menu ]" close is 7, so six characters are taken and trimmed to "Menu". Text
            // after the bracket is ignored.
            const std::string name = Trim(line.substr(1, close - 1));
            // emplace stores the position the new section is about to get, and leaves an existing
            // one alone. "[menu]" after "[Menu]" thus reopens the first section under its first
            // spelling.
            auto [it, added] = sectionIndex.emplace(Lower(name), sections.size());
            if (added)
                sections.push_back(Section{name, {}, {}});
            // Taken after push_back, because growth of the vector can move the sections and leave
            // an older pointer dangling.
            current = &sections[it->second];
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || !current) {
            std::cerr << where << ": expected key=value inside a section\n";
            ok = false;
            continue;
        }
        // Splits at the first '=' only, so "a=b=c" gives key "a" and value "b=c".
        Entry entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), where};
        // A repeated key with an equal value is dropped silently; values are compared after
        // trimming, with case.
        const auto [it, added] = current->index.emplace(Lower(entry.key), current->entries.size());
        if (added) {
            current->entries.push_back(entry);
        } else if (current->entries[it->second].value != entry.value) {
            std::cerr << where << ": [" << current->name << "] " << entry.key << " already has another value at "
                      << current->entries[it->second].origin << "\n";
            ok = false;
        }
    }
    return ok;
}

// Bytes outside printable ASCII become three-digit octal escapes, so C3 A9 turns into \303\251. An
// octal escape ends after three digits, so a digit that follows in the text cannot be drawn into
// it, as it could with a hex escape.
std::string CppLiteral(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\n')
            out += "\\n";
        else if (u < 0x20 || u >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", u);
            out += buffer;
        } else
            out += c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (std::string(argv[1]) != "--ini" && std::string(argv[1]) != "--cpp")) {
        std::cerr << "usage: langgen --ini|--cpp OUT FRAGMENT...\n";
        return 2;
    }
    const std::string mode = argv[1];
    const std::string output = argv[2];
    std::vector<Section> sections;
    std::map<std::string, size_t> sectionIndex;
    bool ok = true;
    // ReadFragment stands left of &&, so later fragments are still read and checked after one has
    // failed.
    for (int i = 3; i < argc; ++i)
        ok = ReadFragment(argv[i], sections, sectionIndex) && ok;
    if (!ok)
        return 1;

    std::ostringstream ini;
    ini << "; Made at build time from res/qxw_lang/src/*.ini; edit those files.\n";
    for (const Section& section : sections) {
        ini << "\n[" << section.name << "]\n";
        for (const Entry& entry : section.entries)
            ini << entry.key << "=" << entry.value << "\n";
    }

    std::string text = ini.str();
    if (mode == "--cpp") {
        std::ostringstream cpp;
        // The extern declaration is needed because a const at namespace scope is otherwise private
        // to its source file.
        cpp << "// Made at build time from res/qxw_lang/src/*.ini; edit those files.\n"
               "extern const char kBuiltinLanguageText[];\n"
               "const char kBuiltinLanguageText[] =\n";
        std::istringstream lines(text);
        std::string line;
        // getline drops the newline, so it is put back inside each literal. The compiler joins the
        // adjacent literals into one array.
        while (std::getline(lines, line))
            cpp << "    " << CppLiteral(line + "\n") << "\n";
        cpp << "    ;\n";
        text = cpp.str();
    }
    const std::string temp = output + ".tmp";
    {
        // The inner scope closes the stream before the rename. The flush brings out write errors
        // while they can still be reported, and the target stays untouched if one occurs.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << output << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
