#pragma once
// The settings file "ZORBELS.INI" in the program's folder: the menu's choices, the sound
// switch, the joystick set-up and how far the player has got in each game type. The reader
// selects menu controls (their click actions run, as a player's click would) and sets the
// settings values; the writer turns them back into the file's 18 quoted lines.
//
// A player may edit the file by hand: the reader never throws and stops quietly at the first
// entry it cannot make sense of, keeping what it applied; the writer replaces the file only
// once the new one is complete, never one that could not be read, and one that was not read to
// its end only once its old bytes are kept beside it.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Arithmetic.h"
#include "platform/Controls.h"

namespace gorb {

class GameForm;

inline constexpr const char* kSettingsFileName = "ZORBELS.INI";

// Word i (0..10) of each table stands for progress i: characters 9i+1 to 9i+9, blank-padded.
inline constexpr std::string_view LevelCodeWordsNormal =
    "opening  marble   teapot   gravel   lantern  quiver   orchid   tundra   saddle   beacon   fennel   ";
inline constexpr std::string_view LevelCodeWordsRandom =
    "opening  pebble   walrus   cobalt   meadow   trumpet  harbor   violet   thimble  canyon   juniper  ";

// The menu controls the file reads and writes.
struct SettingsControls {
    OptionGroup& optColor;       // 0..2
    OptionGroup& optRes;         // 0..2
    OptionGroup& optControls;    // 0..1
    OptionGroup& optLevel;       // 0..10
    OptionGroup& optDifficulty;  // 0..1
    OptionGroup& optPilot;       // 0..1
    OptionGroup& optPlay;        // 0..1
    CheckBox& chkFire;
    CheckBox& chkBack;
    CheckBox& chkCollision;
    CheckBox& chkOverload;
};

// The settings values the file feeds, wherever the program keeps them.
struct SettingsValues {
    Integer& StartLevel;          // optLevel index 0..10
    Integer& HighestLevelNormal;  // 0..10
    Integer& HighestLevelRandom;  // 0..10
    Boolean& SoundEnabled;
    Long& JoySaturation;
    Integer& JoyFireButton;
    Integer& JoyBombButton;
    Integer& JoyEjectButton;
};

struct SettingsBinding {
    SettingsControls Controls;
    SettingsValues Values;
};

// The program's folder + "ZORBELS.INI".
std::filesystem::path SettingsFilePath();

// What reading found. A file that is there but is no regular file, or could not be read, is
// unreadable, with what it is or the system's reason: the game never writes it. A file whose
// reading stopped before its end (at an entry the reader cannot use, which keeps the entries
// after it from being read) was read partly, with where it stopped: its bytes are kept before a
// save replaces it. A missing file is neither.
struct SettingsFileRead {
    bool Unreadable = false;
    bool ReadPartly = false;
    std::string Reason;
};

// Reads the file up to its end, or up to the first entry that stops the reading, and applies its
// entries in order, never holding more than one entry in memory. Nothing but a regular file is
// opened, so a FIFO or a device by that name can neither block nor feed the reader. A missing
// file changes nothing.
SettingsFileRead ReadSettings(const SettingsBinding& b, const std::filesystem::path& file);
// The reader over the file's bytes.
void ApplySettingsText(const SettingsBinding& b, std::string_view text);

// What a save did: whether the file was written, and if not why; where the old file's bytes were
// kept, when they had to be.
struct SettingsSave {
    bool Saved = false;
    std::string Reason;
    std::filesystem::path KeptAs;
    explicit operator bool() const { return Saved; }
};

// Writes the 18 entries to the file, or through a symbolic link to the file it points at. Only a
// regular file is replaced, never a device, FIFO or folder by that name. The new file is written
// beside the old one and renamed over it, keeping the old one's permissions, so that a failure or
// a kill at any moment leaves the old file or the new one; where the folder allows no new file, a
// writable file is rewritten in place, in steps that each leave a file read as the old settings
// or as the new. A read-only file is not written. With keepOld (a file that was read partly) the
// old bytes are first kept as file + ".bak", and without that the file is not replaced. Clamps a
// progress above 10 to 10 in the values too.
SettingsSave WriteSettings(const SettingsBinding& b, const std::filesystem::path& file, bool keepOld = false);
// The file's text as the writer writes it (with the same clamping).
std::string SettingsText(const SettingsBinding& b);

// The same on the main form: its menu controls, the game's settings, the sound switch and the
// joystick settings, in the program's folder. A file that could not be read is reported once, at
// start-up, in the error log and on stderr, and never written; the first save over a file that was
// read partly keeps its old bytes and says so; a save that fails is reported the same way. The
// menu and game go on in every case.
void ReadSettings(GameForm& f);
void WriteSettings(GameForm& f);

// The reader takes in no entry longer than this (an entry is some twenty characters): a longer
// item is a bad entry, and the reading stops there.
inline constexpr size_t kSettingsItemLimit = 1 << 20;
// Nor more of a file than this: one that goes on beyond it (a huge file, sparse or not) is read
// partly, so that no file can hold up the start.
inline constexpr size_t kSettingsReadLimit = 4 << 20;

}  // namespace gorb
