// The single-byte code pages whose tables the core holds.
#pragma once

namespace elektr {

struct SingleBytePage {
  int codePage;
  bool dosControls;     // the DOS pages rotate three control bytes: 0x1A, 0x1C and 0x7F
  char16_t upper[128];  // the characters of the bytes 0x80 to 0xFF
};

// The table of a Windows code page number, or null where the core holds none.
const SingleBytePage* FindSingleBytePage(int codePage);

}  // namespace elektr
