#pragma once
#include <array>
#include <cstdint>

// The twenty swatch colours the colour pickers offer, shared by every picker of the run, and how
// recently each was chosen (rank 1 most recent, 20 least). A colour chosen from the full colour
// dialog replaces the least recently used swatch. Colours are 0x00BBGGRR values.
class CColorTable {
public:
    static constexpr int kCount = 20;

    CColorTable();

    static CColorTable& Shared();
    static constexpr std::uint32_t MakeColor(unsigned r, unsigned g, unsigned b)
    {
        return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
    }

    std::uint32_t GetColor(int index) const { return m_colors.at(index); }
    int GetRank(int index) const { return m_ranks.at(index); }

    // Makes the swatch the most recent one; those that were more recent move down one rank.
    void Choose(int index);
    // A colour from the full dialog: an existing swatch of that colour is chosen, otherwise the
    // least recently used swatch takes the colour. Returns the chosen index.
    int ChooseOther(std::uint32_t color);

private:
    std::array<std::uint32_t, kCount> m_colors;
    std::array<std::uint8_t, kCount> m_ranks;
};
