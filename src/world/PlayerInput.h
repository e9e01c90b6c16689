#pragma once
// The player's keys in the keyboard state table, named for what they do.
#include <cstdint>

#include "platform/KeyCodes.h"
#include "world/Game.h"

namespace gorb {

namespace key {
constexpr uint8_t Up = dinput::DIK_UP;
constexpr uint8_t Down = dinput::DIK_DOWN;
constexpr uint8_t Left = dinput::DIK_LEFT;
constexpr uint8_t Right = dinput::DIK_RIGHT;
constexpr uint8_t Fire = dinput::DIK_LCONTROL;
constexpr uint8_t Item = dinput::DIK_LMENU;
constexpr uint8_t Eject = dinput::DIK_LSHIFT;
}  // namespace key

inline bool KeyDown(const Game& g, uint8_t code) { return g.Controls.KeyboardState[code] != 0; }

}  // namespace gorb
