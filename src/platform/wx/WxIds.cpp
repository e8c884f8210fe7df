#include "platform/wx/WxIds.h"

#include <wx/defs.h>

namespace wxids {
namespace {

struct Block {
    int first; // historic id
    int count;
    int mapped; // first wx id
};

// The mapped blocks lie between the highest control id the program uses and 0x7FFF.
constexpr Block kBlocks[] = {
    {4999, 1001, 26000}, // 4999..5999, the stock-id range
    {32767, 256, 27100}, // menu commands 32767..33022
    {48000, 256, 27400}, // language entries
    {57344, 512, 27700}, // framework-numbered commands (recent files, help)
    {60000, 256, 28300}, // storyboard transition menu
};

} // namespace

int ToWx(int id)
{
    if (id == 1)
        return wxID_OK;
    if (id == 2)
        return wxID_CANCEL;
    for (const Block& block : kBlocks)
        if (id >= block.first && id < block.first + block.count)
            return block.mapped + (id - block.first);
    return id;
}

int FromWx(int wxId)
{
    if (wxId == wxID_OK)
        return 1;
    if (wxId == wxID_CANCEL)
        return 2;
    for (const Block& block : kBlocks)
        if (wxId >= block.mapped && wxId < block.mapped + block.count)
            return block.first + (wxId - block.mapped);
    return wxId;
}

} // namespace wxids
