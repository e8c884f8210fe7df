/*
 * Holds the swatch colours and a recency rank for each. The ranks start as a permutation of 1 to
 * 20, and Choose() keeps them one; ChooseOther() relies on that to find a slot to replace.
 */
#include "ui/controls/ColorTable.h"

CColorTable::CColorTable()
    : m_colors{MakeColor(0, 0, 0),       MakeColor(128, 0, 0),     MakeColor(0, 128, 0),     MakeColor(128, 128, 0),
               MakeColor(0, 0, 128),     MakeColor(128, 0, 128),   MakeColor(0, 128, 128),   MakeColor(192, 192, 192),
               MakeColor(192, 220, 192), MakeColor(166, 202, 240), MakeColor(255, 251, 240), MakeColor(160, 160, 164),
               MakeColor(128, 128, 128), MakeColor(255, 0, 0),     MakeColor(0, 255, 0),     MakeColor(255, 255, 0),
               MakeColor(0, 0, 255),     MakeColor(255, 0, 255),   MakeColor(0, 255, 255),   MakeColor(255, 255, 255)},
      m_ranks{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}
{
}

CColorTable& CColorTable::Shared()
{
    static CColorTable table;
    return table;
}

void CColorTable::Choose(int index)
{
    if (index < 0 || index >= kCount)
        return;
    const std::uint8_t chosenRank = m_ranks[index];
    // Only ranks below the chosen one move, which closes the gap it leaves: choosing rank 3 turns
    // 1 into 2 and 2 into 3, while 4 to 20 stay.
    for (std::uint8_t& rank : m_ranks) {
        if (rank < chosenRank)
            ++rank;
    }
    m_ranks[index] = 1;
}

int CColorTable::ChooseOther(std::uint32_t color)
{
    int chosen = -1;
    for (int i = 0; i < kCount; ++i) {
        if (m_colors[i] == color) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        for (int i = 0; i < kCount; ++i) {
            // Exactly one slot has rank 20, so chosen is valid after this loop. In a fresh table
            // it is index 10.
            if (m_ranks[i] == kCount)
                chosen = i;
        }
        m_colors[chosen] = color;
    }
    Choose(chosen);
    return chosen;
}
