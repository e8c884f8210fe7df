// Template files, stored template values and project files are read from outside. Each input
// is tried as all three; a template that loads must settle on one text after its first write.
#include "project/ProjectFile.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "theme/model/ThemeTemplateItem.h"
#include "theme/model/ThemeTemplateItem_Root.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string WriteTemplate(const CThemeTemplateItem_Root& root, bool valuesOnly)
{
    CXmlWriter writer;
    writer.BeginDocument();
    if (valuesOnly)
        root.WriteValues(writer, -1, 0);
    else
        root.WriteTemplate(writer, -1, 0);
    return writer.GetText();
}

// A small template whose values the input may try to change.
const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8" ?>
<flash_template_parameters_profile display_name="T" xml_name="t" folder="f" swf_file="s.swf" group_all_count="1">
    <fixed_parameters fixed_file_count="0" output_res_folder="res"/>
    <group id="0" display_name="G" xml_name="g" category_count="1">
        <category id="0" display_name="C" xml_name="c" item_count="4">
            <item id="0" display_name="W" xml_name="w" item_category="9000" value="400"/>
            <item id="1" display_name="B" xml_name="b" item_category="1" value="true"/>
            <item id="2" display_name="K" xml_name="k" item_category="40" value="0x00112233"/>
            <item id="3" display_name="S" xml_name="s" item_category="10" subitem_count="1">
                <item id="0" display_name="D" xml_name="d" item_category="13" value="1.5"/>
            </item>
        </category>
    </group>
</flash_template_parameters_profile>
)";

} // namespace

FlashWriteContext& Context()
{
    static FlashWriteContext context;
    return context;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Keep whatever the model creates or copies inside a folder of the fuzzer's own.
    static const std::string folder = [] {
        std::string path = std::filesystem::temp_directory_path().string() + "/fuzz_theme_" + std::to_string(getpid());
        std::filesystem::create_directories(path + "/copy");
        static const std::string* toRemove = new std::string(path);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*toRemove, ec);
        });
        return path;
    }();
    setenv("XDG_DATA_HOME", (folder + "/user").c_str(), 1);
    setenv("VUVEDIZARAZIDE_DATA", (folder + "/data").c_str(), 1);
    Context().copyFolder = folder + "/copy";
    Context().resourcePrefix = "res";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXmlReader reader;
    if (!reader.LoadFromString(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;

    // As a template.
    CThemeTemplateItem_Root root;
    root.LoadTemplate(reader, std::string());
    const std::string written = WriteTemplate(root, false);
    WriteTemplate(root, true);
    {
        CXmlWriter writer;
        root.WriteFlashStructure(writer, 1, Context());
    }
    // The first write drops what a template file does not carry back (the value lists of the
    // root, groups and categories), so from the second write on the text must stay the same.
    CXmlReader again;
    if (!again.LoadFromString(written))
        __builtin_trap();
    CThemeTemplateItem_Root reloaded;
    reloaded.LoadTemplate(again, std::string());
    const std::string rewritten = WriteTemplate(reloaded, false);
    CXmlReader third;
    if (!third.LoadFromString(rewritten))
        __builtin_trap();
    CThemeTemplateItem_Root reloadedAgain;
    reloadedAgain.LoadTemplate(third, std::string());
    if (WriteTemplate(reloadedAgain, false) != rewritten)
        __builtin_trap();
    root.GetSlideWidth();
    root.GetSlideHeight();
    root.WantsThumbnails();

    // As stored values, alone and inside a project.
    static CThemeTemplateItem_Root target;
    CXmlReader templateReader;
    templateReader.LoadFromString(kTemplate);
    target.LoadTemplate(templateReader, std::string());
    target.LoadValues(reader, std::string());
    target.LoadValues(reader, std::string("//") + CProjectFile::kRootName + "/Theme_Data");
    WriteTemplate(target, true);

    // As a project.
    CProjectFile::Contents contents;
    if (CProjectFile::ParseContents(reader, contents)) {
        for (const CProjectFile::StoredPhoto& photo : contents.photos)
            if (photo.path.size() > size)
                __builtin_trap();
    }
    return 0;
}
