#pragma once

// Controls keep their historic numeric ids, but wxWidgets reserves 4999..5999 for its own stock
// ids (wxID_OK is 5100). Ids in that range move to a private block; 1 and 2 are OK and Cancel.
namespace wxids {

constexpr int kReservedFirst = 4999;
constexpr int kReservedLast = 5999;
constexpr int kMappedFirst = 41000;

int ToWx(int id);
int FromWx(int wxId);

} // namespace wxids
