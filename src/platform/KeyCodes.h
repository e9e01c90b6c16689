#pragma once
// The classic keyboard scan codes that index the keyboard state table. Free of SDL: the keyboard
// device fills the table by these codes, and the game world reads its keys by them.
#include <cstdint>

namespace gorb::dinput {

constexpr uint8_t DIK_ESCAPE = 0x01, DIK_1 = 0x02, DIK_0 = 0x0B, DIK_P = 0x19, DIK_A = 0x1E,
                  DIK_Z = 0x2C, DIK_LCONTROL = 0x1D, DIK_LSHIFT = 0x2A, DIK_LMENU = 0x38,
                  DIK_SPACE = 0x39, DIK_UP = 0xC8, DIK_LEFT = 0xCB, DIK_RIGHT = 0xCD,
                  DIK_DOWN = 0xD0;

}  // namespace gorb::dinput
