// The settings file: what the writer writes, reading it back, every malformed form a player's
// hand edit can take, missing and unwritable files, and the start levels per game type.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "ChildProcess.h"
#include "FrontendMenu.h"
#include "MediaTestDir.h"
#include "frontend/SettingsFile.h"
#include "frontend/UnlockedLevels.h"
#include "platform/SafeFile.h"

using namespace gorb;
using gorb::test::TestMenu;
using gorb::testing::AsUnprivileged;
using gorb::testing::ReachableDir;

namespace {

// Binary mode keeps the "\r\n" line ends byte for byte, and the stream closes as it leaves scope,
// so the whole text is on disk before the caller reads or opens the file.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The observable state of the menu and the values, for comparisons.
std::string State(TestMenu& m) {
    // Every option group's selected index, the four check box values, and the progress, sound and
    // joystick values go into one string, so a read-back is compared in one EXPECT_EQ and a
    // failure prints every field at once.
    std::string s;
    for (const OptionGroup* g : {&m.optColor, &m.optRes, &m.optControls, &m.optLevel, &m.optDifficulty, &m.optPilot,
                                 &m.optPlay})
        s += std::to_string(g->Selected()) + ",";
    for (const CheckBox* b : {&m.chkFire, &m.chkBack, &m.chkCollision, &m.chkOverload}) s += std::to_string(b->Value());
    s += " start=" + std::to_string(m.StartLevel) + " n=" + std::to_string(m.HighestLevelNormal) +
         " r=" + std::to_string(m.HighestLevelRandom) + " sound=" + std::to_string(m.SoundEnabled) +
         " joy=" + std::to_string(m.JoySaturation) + "/" + std::to_string(m.JoyFireButton) + "/" +
         std::to_string(m.JoyBombButton) + "/" + std::to_string(m.JoyEjectButton);
    return s;
}

}  // namespace

// The eighteen keys come in a fixed order, each entry wrapped in double quotes and ended by CR LF.
// LEVLN and LEVLR carry code words padded with blanks to nine characters instead of level numbers.
// GTYPE follows optPlay, and TUNE1 to TUNE4 follow the four check boxes.
TEST(SettingsFile, WriterWritesEighteenQuotedLinesInTheirOrder) {
    TestMenu m;
    m.optColor.Select(2);
    m.optRes.Select(1);
    m.optControls.Select(1);
    m.optPilot.Select(1);
    m.HighestLevelNormal = 4;
    m.HighestLevelRandom = 10;
    m.optPlay.Select(1);
    m.optLevel.Select(3);
    m.chkBack.SetValue(1);
    m.chkOverload.SetValue(1);
    m.SoundEnabled = True;
    m.JoySaturation = 9999;
    m.JoyFireButton = 128;
    m.JoyBombButton = 1;
    m.JoyEjectButton = 2;
    // Worked values: normal progress 4 is written as "lantern  " and random progress 10 as
    // "juniper  ". BDIFF is 0 because optDifficulty keeps its first button, and the two check
    // boxes set to 1 give TUNE2 and TUNE4.
    EXPECT_EQ(SettingsText(m.Binding()),
              "\"COLOR=2\"\r\n\"RESOL=1\"\r\n\"CONTR=1\"\r\n\"LEVEL=3\"\r\n\"BDIFF=0\"\r\n\"PTALK=1\"\r\n"
              "\"LEVLN=lantern  \"\r\n\"LEVLR=juniper  \"\r\n\"GTYPE=1\"\r\n\"TUNE1=0\"\r\n\"TUNE2=1\"\r\n"
              "\"TUNE3=0\"\r\n\"TUNE4=1\"\r\n\"SOUND=1\"\r\n\"JOYSA=9999\"\r\n\"JFIRE=128\"\r\n\"JBOMB=1\"\r\n"
              "\"JEJCT=2\"\r\n");
}

// Producing the text has a side effect: progress outside 0..10 is clamped, and the clamped value
// is stored back in the binding.
TEST(SettingsFile, WriterClampsProgressAndWritesStartLevelTenAsTwoDigits) {
    TestMenu m;
    m.HighestLevelNormal = 12;
    m.HighestLevelRandom = -3;
    m.optLevel.Select(10);
    // This call changes m: 12 becomes 10 (written "fennel") and -3 becomes 0 (written "opening").
    const std::string text = SettingsText(m.Binding());
    EXPECT_NE(text.find("\"LEVEL=10\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"LEVLN=fennel   \"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"LEVLR=opening  \"\r\n"), std::string::npos);
    EXPECT_EQ(m.HighestLevelNormal, 10);  // the value keeps the clamped progress
    EXPECT_EQ(m.HighestLevelRandom, 0);

    // One digit up to "Level 10" (index 9), two only for "FINAL".
    for (auto [level, line] : {std::pair{0, "\"LEVEL=0\"\r\n"}, std::pair{9, "\"LEVEL=9\"\r\n"}}) {
        // Normal progress 10 unlocks every button, so the selected index is written as it stands
        // rather than first being moved down to an unlocked one.
        TestMenu one;
        one.HighestLevelNormal = 10;
        one.optPlay.Select(0);
        one.optLevel.Select(static_cast<Integer>(level));
        EXPECT_NE(SettingsText(one.Binding()).find(line), std::string::npos) << level;
    }
}

// A round trip through a real file. A fresh menu that reads the file must reach the same State
// string as the menu that wrote it.
TEST(SettingsFile, WrittenFileReadsBackToTheSameChoicesAndValues) {
    gorb::testing::ScopedWorkDir dir;
    const auto file = dir.Path() / kSettingsFileName;
    // Three states: everything at its far end, everything at the start, a mixed one.
    const std::vector<std::function<void(TestMenu&)>> states = {
        [](TestMenu& m) {
            m.optColor.Select(2);
            m.optRes.Select(2);
            m.optControls.Select(1);
            m.optDifficulty.Select(1);
            m.optPilot.Select(1);
            m.HighestLevelNormal = 10;
            m.HighestLevelRandom = 10;
            m.optPlay.Select(1);
            m.optLevel.Select(10);
            for (CheckBox* b : {&m.chkFire, &m.chkBack, &m.chkCollision, &m.chkOverload}) b->SetValue(1);
            m.SoundEnabled = True;
            m.JoySaturation = 9999;
            m.JoyFireButton = 128;
            m.JoyBombButton = 127;
            m.JoyEjectButton = 31;
        },
        [](TestMenu& m) { m.optColor.Select(0); },
        [](TestMenu& m) {
            m.HighestLevelNormal = 6;
            m.HighestLevelRandom = 3;
            m.optLevel.Select(5);
            m.chkCollision.SetValue(1);
            m.JoySaturation = 1;
        },
    };
    for (size_t i = 0; i < states.size(); ++i) {
        TestMenu written;
        states[i](written);
        // The writer builds the text under a ".new" name beside the file. After a successful save
        // that name must be gone.
        ASSERT_TRUE(WriteSettings(written.Binding(), file));
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
        TestMenu read;
        // The reading menu starts from the defaults, so any field the writer leaves out or the
        // reader ignores shows up as a State mismatch.
        ReadSettings(read.Binding(), file);
        EXPECT_EQ(State(read), State(written)) << "state " << i;
    }
}

// Each case: the file's text and what the reader makes of it, as a few fields of the state.
struct ReadCase {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    std::string text;
    // Runs after the text is applied. It checks only the fields that case is about.
    std::function<void(TestMenu&)> check;
};

TEST(SettingsFile, ReaderTakesHandEditedAndDamagedFilesWithoutLosingTheRest) {
    // Far longer than any entry may be. The overlong-number case uses it to show that such an item
    // ends the reading.
    const std::string big(200000, '7');
    const std::vector<ReadCase> cases = {
        {"empty file", "", [](TestMenu& m) { EXPECT_EQ(m.Clicks.size(), 0u); }},
        {"lower-case key selects", "color=0\r\n", [](TestMenu& m) { EXPECT_EQ(m.optColor.Selected(), 0); }},
        {"out of range and text ignored", "COLOR=3\r\nCOLOR=x\r\nRESOL=2\r\n",
         [](TestMenu& m) {
             // Neither COLOR line is applied: 3 is past the last button index 2, and "x" is no
             // number. RESOL=2 after them still is, so a refused value does not stop the reading.
             EXPECT_EQ(m.optColor.Selected(), 1);
             EXPECT_EQ(m.optRes.Selected(), 2);
         }},
        {"GTYPE=7 selects the normal game", "GTYPE=1\nGTYPE=7\n", [](TestMenu& m) { EXPECT_EQ(m.optPlay.Selected(), 0); }},
        {"LEVEL rules", "LEVEL=abc\r\nLEVEL=11\r\nLEVEL=-1\r\nLEVEL=10.5\r\nJOYSA=5\r\n",
         [](TestMenu& m) {
             // None of the four LEVEL values is applied, so the selection stays at index 0.
             EXPECT_EQ(m.optLevel.Selected(), 0);
             EXPECT_EQ(m.JoySaturation, 5);  // read on after them
         }},
        {"LEVEL=9.5 is FINAL", "LEVEL=9.5", [](TestMenu& m) {
             // 9.5 rounds half to even, giving 10, the "FINAL" button. The start level follows the
             // selection.
             EXPECT_EQ(m.optLevel.Selected(), 10);
             EXPECT_EQ(m.StartLevel, 10);
         }},
        {"sound can only be switched on", "SOUND=1\nSOUND=0\n", [](TestMenu& m) { EXPECT_EQ(m.SoundEnabled, True); }},
        {"SOUND=0 leaves it off", "SOUND=0\r\nSOUND=2\r\n", [](TestMenu& m) { EXPECT_EQ(m.SoundEnabled, False); }},
        {"joystick ranges", "JOYSA=abc\nJFIRE=128\nJBOMB=129\nJEJCT=-1\n",
         [](TestMenu& m) {
             // A JOYSA value that is no number sets 99, while the menu itself starts at 0 (the
             // overlong-entry test expects 0). 128 is accepted as a button, and 129 and -1 are
             // refused, so those two stay 0.
             EXPECT_EQ(m.JoySaturation, 99);
             EXPECT_EQ(m.JoyFireButton, 128);
             EXPECT_EQ(m.JoyBombButton, 0);
             EXPECT_EQ(m.JoyEjectButton, 0);
         }},
        {"JOYSA 10000 and 0 ignored", "JOYSA=7\nJOYSA=10000\nJOYSA=0\n", [](TestMenu& m) { EXPECT_EQ(m.JoySaturation, 7); }},
        {"halves round to even", "JOYSA=2.5\nJFIRE=3.5\nJBOMB= +4.5 \n",
         [](TestMenu& m) {
             // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 4.5 gives 4. Blanks
             // around the number and a leading plus sign are accepted.
             EXPECT_EQ(m.JoySaturation, 2);
             EXPECT_EQ(m.JoyFireButton, 4);
             EXPECT_EQ(m.JoyBombButton, 4);
         }},
        {"code words in any case, word 0 and the other table's words give 0",
         "LEVLN=TUNDRA\nLEVLR=  Pebble \nLEVLN=opening\nLEVLR=teapot\nLEVLN=Quiver\n",
         [](TestMenu& m) {
             // Code words match in any case and with blanks around them. LEVLR ends at 0 because
             // its last word, "teapot", is one the writer uses for normal progress.
             EXPECT_EQ(m.HighestLevelNormal, 5);
             EXPECT_EQ(m.HighestLevelRandom, 0);
         }},
        {"a blank line ends the reading", "\"JOYSA=5\"\r\n\r\n\"JOYSA=6\"\r\n", [](TestMenu& m) { EXPECT_EQ(m.JoySaturation, 5); }},
        {"a five-character item ends the reading", "JOYSA=5\r\nSOUND\r\nJOYSA=6\r\n",
         [](TestMenu& m) { EXPECT_EQ(m.JoySaturation, 5); }},
        {"a number beyond 16 bits ends the reading", "JOYSA=5\nJFIRE=32767.5\nJOYSA=6\n",
         [](TestMenu& m) {
             // 32767.5 rounds to 32768, one past the largest signed 16-bit value. That entry ends
             // the reading, so JFIRE keeps 0 and the later JOYSA=6 is never reached.
             EXPECT_EQ(m.JoySaturation, 5);
             EXPECT_EQ(m.JoyFireButton, 0);
         }},
        {"an overlong number ends the reading", "JOYSA=5\nJOYSA=" + big + "\nJOYSA=6\n",
         [](TestMenu& m) { EXPECT_EQ(m.JoySaturation, 5); }},
        {"an overlong unknown entry is skipped", "XXXXX=" + std::string(200000, 'a') + "\nJOYSA=6\n", [](TestMenu& m) { EXPECT_EQ(m.JoySaturation, 6); }},
        {"unknown keys skipped", "HELLO=1\r\nCOLOR=0\r\n", [](TestMenu& m) { EXPECT_EQ(m.optColor.Selected(), 0); }},
        {"lone CR and LF line ends", "COLOR=0\rRESOL=2\nCONTR=1", [](TestMenu& m) {
             // A lone CR, a lone LF and the end of the text each close an entry.
             EXPECT_EQ(m.optColor.Selected(), 0);
             EXPECT_EQ(m.optRes.Selected(), 2);
             EXPECT_EQ(m.optControls.Selected(), 1);
         }},
        {"commas split plain items, not quoted ones", "COLOR=0,RESOL=2\r\n\"LEVLN=marble,x\"\r\nJOYSA=3\r\n",
         [](TestMenu& m) {
             // Outside quotes, the comma splits "COLOR=0,RESOL=2" into two items. Inside quotes it
             // stays part of the value, so "marble,x" matches no code word and progress stays 0,
             // yet the reading goes on to JOYSA.
             EXPECT_EQ(m.optColor.Selected(), 0);
             EXPECT_EQ(m.optRes.Selected(), 2);
             EXPECT_EQ(m.HighestLevelNormal, 0);
             EXPECT_EQ(m.JoySaturation, 3);
         }},
        {"blanks around quotes and after the closing quote", "  \"COLOR=0\" junk\r\n\"RESOL= 2 \"\r\n",
         [](TestMenu& m) {
             // Blanks before the opening quote and text after the closing one are dropped. Blanks
             // around the number inside the quotes are allowed.
             EXPECT_EQ(m.optColor.Selected(), 0);
             EXPECT_EQ(m.optRes.Selected(), 2);
         }},
        {"the sixth character is skipped whatever it is", "COLOR:0\n", [](TestMenu& m) { EXPECT_EQ(m.optColor.Selected(), 0); }},
        {"no exponents or separators", "JOYSA=1e3\nJFIRE=1,0\nJBOMB=$5\n",
         [](TestMenu& m) {
             // "1e3" is no number, so JOYSA gets 99, as with "abc". JBOMB keeps 0 only because the
             // reading has ended before it.
             EXPECT_EQ(m.JoySaturation, 99);
             EXPECT_EQ(m.JoyFireButton, 1);  // "1" then the item "0", which ends the reading
             EXPECT_EQ(m.JoyBombButton, 0);
         }},
        {"an unclosed quote runs to the end", "COLOR=0\n\"RESOL=2", [](TestMenu& m) {
             // A quote that is never closed takes the rest of the text as its entry, so RESOL=2
             // still applies.
             EXPECT_EQ(m.optColor.Selected(), 0);
             EXPECT_EQ(m.optRes.Selected(), 2);
         }},
        {"binary junk", std::string("COLOR=0\n\0\xff\xfe\x01=\x80\n", 15) + "RESOL=2\n",
         [](TestMenu& m) {
             // The bytes between the two good lines make an item the reader passes over without
             // stopping, so RESOL=2 after them is applied.
             EXPECT_EQ(m.optColor.Selected(), 0);
             EXPECT_EQ(m.optRes.Selected(), 2);
         }},
        {"check boxes click only on a change", "TUNE1=1\nTUNE1=1\nTUNE2=0\nTUNE3=1\nTUNE4=2\n",
         [](TestMenu& m) {
             // A check box clicks only when its value changes. The second TUNE1=1 and TUNE2=0
             // (already 0) click nothing, and TUNE4=2 is refused. That leaves exactly the two
             // clicks from TUNE1 and TUNE3.
             EXPECT_EQ(m.chkFire.Value(), 1);
             EXPECT_EQ(m.chkCollision.Value(), 1);
             EXPECT_EQ(m.chkOverload.Value(), 0);
             EXPECT_EQ(m.Clicks, (std::vector<std::string>{"check 1", "check 1"}));
         }},
        {"an option click runs also for the selected button", "PTALK=0\n",
         [](TestMenu& m) { EXPECT_EQ(m.Clicks, std::vector<std::string>{"pilot 0"}); }},
        {"GTYPE unlocks with the progress read so far", "LEVEL=6\nLEVLN=tundra\nGTYPE=0\n",
         [](TestMenu& m) {
             // Entries apply in file order. GTYPE=0 runs the unlocking with the progress read
             // before it, and the earlier LEVEL=6 lies inside that progress, so it stays selected
             // while button 8 stays hidden.
             EXPECT_EQ(m.optLevel.Selected(), 6);
             EXPECT_TRUE(m.optLevel[6].Visible());
             EXPECT_FALSE(m.optLevel[8].Visible());
         }},
        {"a start level before GTYPE is moved down to the unlocked ones", "LEVEL=6\nLEVLN=marble\nGTYPE=0\n",
         [](TestMenu& m) {
             // With the lower "marble" progress, GTYPE moves the earlier LEVEL=6 down to the
             // highest unlocked button, index 1, and the start level follows.
             EXPECT_EQ(m.optLevel.Selected(), 1);
             EXPECT_EQ(m.StartLevel, 1);
         }},
        {"a start level after GTYPE stays even when locked", "LEVLN=marble\nGTYPE=0\nLEVEL=6\n",
         [](TestMenu& m) {
             // Nothing checks a LEVEL read after GTYPE against the progress, so the locked index 6
             // is selected anyway.
             EXPECT_EQ(m.optLevel.Selected(), 6);
             EXPECT_EQ(m.StartLevel, 6);
         }},
    };
    // Each case gets a fresh menu. ApplySettingsText works on the text directly, so no file is
    // involved here.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestMenu m;
        ApplySettingsText(m.Binding(), c.text);
        c.check(m);
    }
}

TEST(SettingsFile, MissingOrUnreadableFileChangesNothing) {
    gorb::testing::ScopedWorkDir dir;
    TestMenu m;
    const std::string before = State(m);
    // A missing file is not reported as unreadable. The menu just keeps its defaults.
    EXPECT_FALSE(ReadSettings(m.Binding(), dir.Path() / "no-such.ini").Unreadable);
    // There but not readable: a folder by that name, a link that leads round in a circle.
    std::filesystem::create_directory(dir.Path() / "adir.ini");
    // The link points at its own name, so resolving it can never end. Like the folder, the name
    // exists but yields no file to read.
    std::filesystem::create_symlink("loop.ini", dir.Path() / "loop.ini");
    for (const char* name : {"adir.ini", "loop.ini"}) {
        const SettingsFileRead read = ReadSettings(m.Binding(), dir.Path() / name);
        EXPECT_TRUE(read.Unreadable) << name;
        EXPECT_FALSE(read.Reason.empty()) << name;
    }
    // Neither the missing name nor the two unreadable ones may change a value or fire a click.
    EXPECT_EQ(State(m), before);
    EXPECT_TRUE(m.Clicks.empty());
}

TEST(SettingsFile, LargeFileIsReadToItsEndButAnOverlongEntryStopsTheReading) {
    gorb::testing::ScopedWorkDir dir;
    const auto file = dir.Path() / kSettingsFileName;
    // Grows past 3 MiB of entries with an unknown key. That length is still read to its end, so
    // the final RESOL=2 applies.
    std::string text = "COLOR=0\r\n";
    while (text.size() <= (3u << 20)) text += "XXXXX=1\r\n";
    WriteText(file, text + "RESOL=2\r\n");
    TestMenu m;
    EXPECT_FALSE(ReadSettings(m.Binding(), file).Unreadable);
    EXPECT_EQ(m.optColor.Selected(), 0);
    EXPECT_EQ(m.optRes.Selected(), 2);

    // One entry longer than any entry can be is a bad one: the reading ends there.
    WriteText(file, "COLOR=0\r\n\"JOYSA=" + std::string(kSettingsItemLimit, '1') + "\"\r\nRESOL=2\r\n");
    // The quoted JOYSA entry holds kSettingsItemLimit digits plus its key, so it is longer than
    // any entry can be. Reading stops there without marking the file unreadable, and neither JOYSA
    // nor the later RESOL=2 applies.
    TestMenu n;
    EXPECT_FALSE(ReadSettings(n.Binding(), file).Unreadable);
    EXPECT_EQ(n.optColor.Selected(), 0);
    EXPECT_EQ(n.optRes.Selected(), 0);
    EXPECT_EQ(n.JoySaturation, 0);
}

TEST(SettingsFile, FailedWriteKeepsTheOldFileAndTheValues) {
    gorb::testing::ScopedWorkDir dir;
    const auto file = dir.Path() / kSettingsFileName;
    WriteText(file, "\"LEVLN=fennel   \"\r\n");
    // The new file cannot be created: its name is taken by a directory.
    std::filesystem::create_directory(file.string() + ".new");
    TestMenu m;
    m.HighestLevelNormal = 3;
    // The failed save leaves the old file's bytes untouched. The binding keeps 3, which needed no
    // clamping.
    EXPECT_FALSE(WriteSettings(m.Binding(), file));
    EXPECT_EQ(gorb::testing::ReadFile(file), "\"LEVLN=fennel   \"\r\n");
    EXPECT_EQ(m.HighestLevelNormal, 3);
    // A folder that does not exist.
    EXPECT_FALSE(WriteSettings(m.Binding(), dir.Path() / "missing" / kSettingsFileName));
}

namespace {

mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    // stat follows links, so this is the mode of what the name leads to. The 07777 mask keeps the
    // permission, setuid, setgid and sticky bits, and a failed stat gives 0.
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST(SettingsFile, WritesThroughALinkKeepsTheModeAndLeavesAReadOnlyFile) {
    gorb::testing::ScopedWorkDir dir;
    TestMenu m;
    m.HighestLevelNormal = 2;
    const std::string text = SettingsText(m.Binding());

    // The file keeps its permissions.
    const auto file = dir.Path() / kSettingsFileName;
    WriteText(file, "\"COLOR=0\"\r\n");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    // The writer replaces the file, yet the 0640 permissions must survive the save.
    ASSERT_TRUE(WriteSettings(m.Binding(), file));
    EXPECT_EQ(gorb::testing::ReadFile(file), text);
    EXPECT_EQ(ModeOf(file), 0640u);

    // A link stays a link, and what it points at is updated, again and again.
    std::filesystem::create_directory(dir.Path() / "real");
    const auto target = dir.Path() / "real" / "mine.ini";
    WriteText(target, "\"COLOR=0\"\r\n");
    const auto link = dir.Path() / "linked" / kSettingsFileName;
    std::filesystem::create_directory(dir.Path() / "linked");
    // A relative link in another folder. The writer has to resolve it, update the file it leads to
    // and leave the link itself in place, and it does so on a second save too.
    std::filesystem::create_symlink("../real/mine.ini", link);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WriteSettings(m.Binding(), link));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(gorb::testing::ReadFile(target), text);
    }
    // No ".new" is left beside the link's target after the two saves.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "real" / "mine.ini.new"));

    // No write permission: not written, whoever runs the game.
    WriteText(file, "\"COLOR=0\"\r\n");
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    // A 0444 file is refused even when the tests run as root, who could write it anyway. The
    // reason names the read-only file, and both its bytes and its mode stay.
    const SettingsSave save = WriteSettings(m.Binding(), file);
    EXPECT_FALSE(save.Saved);
    EXPECT_EQ(save.Reason, "the file is read-only");
    EXPECT_EQ(gorb::testing::ReadFile(file), "\"COLOR=0\"\r\n");
    EXPECT_EQ(ModeOf(file), 0444u);
}

TEST(SettingsFile, WithoutTheRightsOfRootAnUnreadableFileIsKeptAndAReadOnlyFolderIsWrittenInPlace) {
    ReachableDir dir;
    const auto closed = dir.Path() / "closed.ini";
    WriteText(closed, "\"LEVLN=fennel   \"\r\n");
    // Mode 0 means no one but root can open the file, so the read below must fail with EACCES.
    std::filesystem::permissions(closed, std::filesystem::perms(0));
    const auto locked = dir.Path() / "locked";
    std::filesystem::create_directory(locked);
    WriteText(locked / kSettingsFileName, "\"COLOR=0\"\r\n");
    std::filesystem::permissions(locked / kSettingsFileName, std::filesystem::perms(0666));
    // The folder is 0555 and the file inside it 0666: without root, nothing new can be made in the
    // folder, but the existing file can still be written.
    std::filesystem::permissions(locked, std::filesystem::perms(0555));

    // AsUnprivileged runs the lambda without the rights of root. It returns false if that could
    // not be done, so ok is checked after the folder is opened again.
    const bool ok = AsUnprivileged([&] {
        TestMenu m;
        const SettingsFileRead read = ReadSettings(m.Binding(), closed);
        EXPECT_TRUE(read.Unreadable);
        EXPECT_EQ(read.Reason, std::strerror(EACCES));
        EXPECT_EQ(m.HighestLevelNormal, 0);

        // No new file can be made beside it: the file itself is rewritten.
        m.HighestLevelNormal = 4;
        // No ".new" can be created in the 0555 folder, so the save rewrites the existing 0666 file
        // in place and still succeeds.
        const SettingsSave save = WriteSettings(m.Binding(), locked / kSettingsFileName);
        EXPECT_TRUE(save.Saved) << save.Reason;
        EXPECT_EQ(gorb::testing::ReadFile(locked / kSettingsFileName), SettingsText(m.Binding()));
        // ... but there is no file to rewrite in an empty read-only folder.
        const SettingsSave other = WriteSettings(m.Binding(), locked / "other.ini");
        EXPECT_FALSE(other.Saved);
        EXPECT_EQ(other.Reason, std::strerror(EACCES));
    });
    // Opening the folder again lets the scratch directory be removed afterwards. This runs before
    // any check that could end the test.
    std::filesystem::permissions(locked, std::filesystem::perms(0755));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(std::filesystem::exists(locked / "ZORBELS.INI.new"));
}

namespace {

// What a name holds: its kind of file, and for a device which one.
std::pair<mode_t, dev_t> KindOf(const std::filesystem::path& p) {
    struct stat st {};
    // lstat reports the name itself, even a link. Callers pass an already resolved path to see the
    // target. st_rdev tells one device from another, and a failed lstat gives a pair of zeros.
    return ::lstat(p.c_str(), &st) == 0 ? std::pair{st.st_mode & S_IFMT, st.st_rdev} : std::pair{mode_t{0}, dev_t{0}};
}

}  // namespace

TEST(SettingsFile, AnythingButARegularFileIsNeitherOpenedForReadingNorWritten) {
    // A Unix socket path has to fit in the fixed-size sun_path field, so the names are kept
    // relative and short.
    gorb::testing::ScopedWorkDir dir;  // the current folder, so the socket's name is short
    ASSERT_EQ(::mkfifo("fifo.ini", 0666), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.ini");
    std::filesystem::create_symlink("/dev/urandom", "urandom.ini");
    std::filesystem::create_directory("folder.ini");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, "socket.ini");
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A device of its own where the tests may make one (as root), else the system's null device,
    // which a save without the rights of root could not replace anyway.
    const bool ownDevice = ::mknod("null.dev", S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    std::filesystem::create_symlink(ownDevice ? "null.dev" : "/dev/null", "device.ini");

    const std::pair<const char*, const char*> cases[] = {
        {"fifo.ini", "it is a FIFO, not a regular file"},
        {"zero.ini", "it is a character device, not a regular file"},
        {"urandom.ini", "it is a character device, not a regular file"},
        {"folder.ini", "it is a directory, not a regular file"},
        {"socket.ini", "it is a socket, not a regular file"},
        {"device.ini", "it is a character device, not a regular file"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const auto path = dir.Path() / name;
        // canonical resolves the links, so the before and after checks look at the object the name
        // leads to and not at the link.
        const auto target = std::filesystem::canonical(path);
        const auto before = KindOf(target);
        TestMenu m;
        const std::string state = State(m);
        // Each kind is refused before it is opened, and the reason names the kind. The menu must
        // stay exactly as it was.
        const SettingsFileRead read = ReadSettings(m.Binding(), path);
        EXPECT_TRUE(read.Unreadable);
        EXPECT_EQ(read.Reason, reason);
        EXPECT_EQ(State(m), state);

        m.HighestLevelNormal = 5;
        // The third argument is the one the partly-read test sets from read.ReadPartly. Even with
        // it set, the save is refused with the same reason, leaves the object's kind and device as
        // they were, and puts no ".new" or ".bak" beside it.
        const SettingsSave save = WriteSettings(m.Binding(), path, true);
        EXPECT_FALSE(save.Saved);
        EXPECT_EQ(save.Reason, reason);
        EXPECT_EQ(KindOf(target), before);
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".new"));
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".bak"));
    }
    ::close(sock);
}

namespace {

// Bytes this process has read from files so far, where the system counts them.
std::optional<long long> BytesReadSoFar() {
    // /proc/self/io holds "key: value" lines, and "rchar:" counts the bytes this process has read.
    // On systems without the file, or without that line, the result is empty and the byte check is
    // left out.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

}  // namespace

TEST(SettingsFile, AFileAsEndlessAsTheZeroDeviceIsReadOnlyUpToItsFirstEntry) {
    gorb::testing::ScopedWorkDir dir;
    const auto file = dir.Path() / kSettingsFileName;
    // Entries without end: the reading ends at the limit, and what lies past it is not applied.
    std::string text = "COLOR=0\r\n";
    while (text.size() <= kSettingsReadLimit) text += "XXXXX=1\r\n";
    WriteText(file, text + "RESOL=2\r\n");
    TestMenu n;
    const SettingsFileRead endless = ReadSettings(n.Binding(), file);
    EXPECT_TRUE(endless.ReadPartly);
    EXPECT_EQ(endless.Reason, "it is longer than a settings file can be");
    EXPECT_EQ(n.optColor.Selected(), 0);
    EXPECT_EQ(n.optRes.Selected(), 0);

    // 64 GiB of zero bytes that take no room on the disk: one item that never ends, given up
    // as soon as it is longer than any entry.
    WriteText(file, "");
    std::error_code ec;
    // Growing an empty file to 64 GiB makes a sparse file that reads as zero bytes and takes no
    // space. If the file system refuses, the test is skipped.
    std::filesystem::resize_file(file, 64ull << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse files on this disk: " << ec.message();
    const auto before = BytesReadSoFar();
    TestMenu m;
    const SettingsFileRead read = ReadSettings(m.Binding(), file);
    const auto after = BytesReadSoFar();
    EXPECT_TRUE(read.ReadPartly);
    EXPECT_FALSE(read.Unreadable);
    EXPECT_EQ(read.Reason, "the reading stopped at an entry the game cannot use on line 1");
    if (before && after) {
        // Counted bytes under twice the item limit show that the reader gave up on the one
        // overlong item instead of scanning the whole 64 GiB.
        EXPECT_LT(*after - *before, 2 * static_cast<long long>(kSettingsItemLimit));
    }
}

namespace {

std::string Utf16(std::string_view ascii) {
    // The FF FE mark followed by each ASCII character and a zero byte is UTF-16 little endian, a
    // form the reader does not take as plain text.
    std::string out = "\xff\xfe";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

}  // namespace

TEST(SettingsFile, ASaveKeepsTheBytesOfAFileReadOnlyUpToABadEntry) {
    gorb::testing::ScopedWorkDir dir;
    const auto file = dir.Path() / kSettingsFileName;
    const std::string rest = "\"LEVLN=fennel   \"\r\n\"JFIRE=3\"\r\n";
    // Each text stops the reading before the LEVLN and JFIRE entries in rest.
    const std::pair<const char*, std::string> cases[] = {
        {"over-long line", "\"COLOR=" + std::string(kSettingsItemLimit, '1') + "\"\r\n" + rest},
        {"number beyond 16 bits", "\"JOYSA=40000\"\r\n" + rest},
        {"five characters", "SOUND\r\n" + rest},
        {"saved as UTF-16", Utf16("\"COLOR=1\"\r\n" + rest)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        WriteText(file, text);
        // A ".bak" already there is overwritten with the old file's bytes, not kept.
        WriteText(file.string() + ".bak", "an older copy");
        TestMenu m;
        const SettingsFileRead read = ReadSettings(m.Binding(), file);
        EXPECT_TRUE(read.ReadPartly);
        EXPECT_EQ(m.HighestLevelNormal, 0);  // the entries after it are not read
        EXPECT_EQ(m.JoyFireButton, 0);

        // Passing ReadPartly asks the writer to keep the old bytes. Saved is true, KeptAs names
        // the ".bak", and the file now holds exactly the writer's text.
        const SettingsSave save = WriteSettings(m.Binding(), file, read.ReadPartly);
        ASSERT_TRUE(save.Saved) << save.Reason;
        EXPECT_EQ(save.KeptAs, file.string() + ".bak");
        EXPECT_EQ(gorb::testing::ReadFile(file.string() + ".bak"), text);
        EXPECT_EQ(gorb::testing::ReadFile(file), SettingsText(m.Binding()));
    }

    // An entry passed over (blanks before the equals sign make the value no number) does not
    // stop the reading: the file is read to its end.
    WriteText(file, "COLOR = 2\r\n" + rest);
    // "COLOR = 2" has blanks before the equals sign, so its value is no number and the entry is
    // passed over, not stopped at.
    TestMenu m;
    const SettingsFileRead read = ReadSettings(m.Binding(), file);
    EXPECT_FALSE(read.ReadPartly);
    // "fennel" is the word the writer uses for normal progress 10. Reaching 10 shows that the
    // entries after the passed-over one were read.
    EXPECT_EQ(m.HighestLevelNormal, 10);
    EXPECT_EQ(m.JoyFireButton, 3);
}

TEST(SettingsFile, ASaveKilledHalfWayLeavesTheOldFileAndTheNextSaveRemovesItsNewFile) {
    gorb::testing::ScopedWorkDir dir;
    const auto file = dir.Path() / kSettingsFileName;
    const auto stale = dir.Path() / "ZORBELS.INI.new";
    TestMenu old, next;
    old.HighestLevelNormal = 3;
    next.HighestLevelNormal = 7;
    // The order matters: the last step kills the child before the rename, and the checks after the
    // loop rely on the ".new" file that step leaves behind.
    for (const char* step : {"renamed", "new file written"}) {
        SCOPED_TRACE(step);
        WriteText(file, SettingsText(old.Binding()));
        // InChild runs the second lambda in a child process and returns its status. The step hook
        // and the SIGKILL therefore stay in the child, and the parent checks what is on disk
        // afterwards.
        const int status = gorb::testing::InChild([] { return true; },
                                                  [&] {
                                                      SetFileStepHook([&](std::string_view at) {
                                                          if (at == step) ::raise(SIGKILL);
                                                      });
                                                      WriteSettings(next.Binding(), file);
                                                  });
        ASSERT_NE(status, 0);  // killed
        TestMenu read;
        EXPECT_FALSE(ReadSettings(read.Binding(), file).ReadPartly);
        // Killed at "renamed", the rename has already happened, so the new progress 7 is read.
        // Killed at "new file written", the old file with 3 is still in place.
        EXPECT_EQ(read.HighestLevelNormal, std::string_view(step) == "renamed" ? 7 : 3);
    }
    // Killed before the rename (the last case): the new file stays behind until the next save.
    ASSERT_TRUE(std::filesystem::exists(stale));
    // The next save removes the ".new" a killed save left behind.
    ASSERT_TRUE(WriteSettings(next.Binding(), file));
    EXPECT_FALSE(std::filesystem::exists(stale));
    // A stale name that is a link goes as a name: where it points is never written.
    WriteText(dir.Path() / "elsewhere", "mine");
    // The stale ".new" is now a link to a file of its own. The save has to remove the name instead
    // of writing through it, so "elsewhere" keeps "mine".
    std::filesystem::create_symlink("elsewhere", stale);
    ASSERT_TRUE(WriteSettings(next.Binding(), file));
    EXPECT_FALSE(std::filesystem::is_symlink(stale));
    EXPECT_EQ(gorb::testing::ReadFile(dir.Path() / "elsewhere"), "mine");
}

TEST(SettingsFile, ARewriteInPlaceStoppedBetweenItsStepsReadsAsTheOldOrTheNewSettings) {
    ReachableDir dir;
    const auto locked = dir.Path() / "locked";
    const auto file = locked / kSettingsFileName;
    std::filesystem::create_directory(locked);
    TestMenu oldMenu, newMenu;
    oldMenu.HighestLevelNormal = 3;
    newMenu.HighestLevelNormal = 7;
    // JOYSA grows from "0" to "9999", which makes the new text three bytes longer while the rest
    // of the entries keep their length.
    newMenu.JoySaturation = 9999;  // the new text is a few bytes longer than the old
    const std::string oldText = SettingsText(oldMenu.Binding()), newText = SettingsText(newMenu.Binding());
    const std::string oldState = State(oldMenu), newState = State(newMenu);
    ASSERT_LT(oldText.size(), newText.size());
    // Old files shorter than the new text, and longer by a little (a filler line fits only from
    // eight bytes), by about one filler line's most and by a lot; entries of no key make up the
    // length.
    for (const long longer : {-1L, 1L, 2L, 7L, 8L, 9L, 20L, 4097L, 4100L, 10000L}) {
        SCOPED_TRACE(longer);
        std::string old = oldText;
        if (longer > 0) {
            const size_t target = newText.size() + static_cast<size_t>(longer);
            // Each filler line is 10 bytes plus its x's and is added only while 12 or more bytes
            // are missing. Worked example: with 12 missing, one x is written, the line takes 11
            // bytes, and the last byte becomes a leading blank, which the reader skips before a
            // quote.
            while (old.size() + 12 <= target)
                old += "\"NOTES=" + std::string(std::min<size_t>(target - old.size() - 11, 1000), 'x') + "\"\r\n";
            if (old.size() < target) old.insert(0, target - old.size(), ' ');
            ASSERT_EQ(old.size(), target);
        }
        // The folder is opened just long enough to write the old file, then set to 0555 again, so
        // the save has to rewrite in place and cannot create a new file.
        std::filesystem::permissions(locked, std::filesystem::perms(0777));
        WriteText(file, old);
        std::filesystem::permissions(file, std::filesystem::perms(0666));
        std::filesystem::permissions(locked, std::filesystem::perms(0555));
        const bool ok = AsUnprivileged([&] {
            std::vector<std::string> steps;
            // A full read runs at each step of the in-place rewrite. Every read must finish
            // without stopping early and show either the whole old state or the whole new one,
            // never a mix.
            SetFileStepHook([&](std::string_view step) {
                steps.emplace_back(step);
                TestMenu read;
                const SettingsFileRead r = ReadSettings(read.Binding(), file);
                EXPECT_FALSE(r.ReadPartly || r.Unreadable) << step << ": " << r.Reason;
                const std::string state = State(read);
                EXPECT_TRUE(state == oldState || state == newState) << step << ": " << state;
            });
            const SettingsSave save = WriteSettings(newMenu.Binding(), file);
            EXPECT_TRUE(save.Saved) << save.Reason;
            // An in-place rewrite passes these three steps in this order.
            EXPECT_EQ(steps, (std::vector<std::string>{"written", "synced", "cut"}));
            EXPECT_EQ(gorb::testing::ReadFile(file), newText);
        });
        EXPECT_TRUE(ok);
    }

    // A file read only partly is not rewritten where no copy of it can be kept beside it.
    std::filesystem::permissions(locked, std::filesystem::perms(0777));
    // The five-character item makes this file one that was read only partly.
    WriteText(file, "SOUND\r\n" + oldText);
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    EXPECT_TRUE(AsUnprivileged([&] {
        // A partly-read file needs a ".bak" copy, and the 0555 folder allows none, so the save is
        // refused and the file left as it was.
        const SettingsSave save = WriteSettings(newMenu.Binding(), file, true);
        EXPECT_FALSE(save.Saved);
        EXPECT_EQ(save.Reason, "its old text could not be kept as " + file.string() + ".bak (" +
                                   std::strerror(EACCES) + "), so it is left as it was");
    }));
    EXPECT_EQ(gorb::testing::ReadFile(file), "SOUND\r\n" + oldText);
    std::filesystem::permissions(locked, std::filesystem::perms(0755));
}

TEST(SettingsFile, OnAFullDiskOrAReadOnlyFileSystemTheOldFileStaysAndTheReasonIsNamed) {
    gorb::testing::ScopedWorkDir dir;
    const auto disk = dir.Path() / "disk";
    std::filesystem::create_directory(disk);
    // OnSmallDisk runs the lambda and returns a status, kChildSkipped where no file system of its
    // own can be had. The disk is small so that FillDisk can fill it completely.
    const int status = gorb::testing::OnSmallDisk(disk, 64 * 1024, [&] {
        const auto file = disk / kSettingsFileName;
        TestMenu m;
        const std::string old = SettingsText(m.Binding());
        WriteText(file, old);
        gorb::testing::FillDisk(disk);
        m.HighestLevelNormal = 9;
        // With no space left, the save fails with ENOSPC, keeps the old file and leaves no ".new"
        // behind.
        const SettingsSave full = WriteSettings(m.Binding(), file);
        EXPECT_FALSE(full.Saved);
        EXPECT_EQ(full.Reason, std::strerror(ENOSPC));
        EXPECT_EQ(gorb::testing::ReadFile(file), old);
        EXPECT_FALSE(std::filesystem::exists(disk / "ZORBELS.INI.new"));

        std::filesystem::remove(disk / "filler");
        ASSERT_TRUE(gorb::testing::MakeReadOnly(disk));
        // With space freed but the file system read-only, the reason names the read-only file
        // system and not a permission error.
        const SettingsSave readOnly = WriteSettings(m.Binding(), file);
        EXPECT_FALSE(readOnly.Saved);
        EXPECT_EQ(readOnly.Reason, "the file system is read-only");
        EXPECT_EQ(gorb::testing::ReadFile(file), old);
    });
    if (status == gorb::testing::kChildSkipped) {
        GTEST_SKIP() << "no file system of its own for a test here (it takes root)";
    }
    EXPECT_EQ(status, 0);
}

TEST(SettingsFile, PathIsTheProgramsFolder) {
    const auto p = SettingsFilePath();
    EXPECT_EQ(p.filename(), kSettingsFileName);
    // The settings file sits in the folder of the running executable, found through
    // /proc/self/exe, whatever the current directory is.
    EXPECT_EQ(p.parent_path(), std::filesystem::canonical("/proc/self/exe").parent_path());
}

// ---------------------------------------------------------------------------------------------
// Start levels per game type

namespace {

std::string VisibleLevels(const OptionGroup& g) {
    std::string s;
    // One character per button, 'v' when visible and '-' when hidden, so a case compares all
    // eleven buttons in one string.
    for (Integer i = 0; i < g.Count(); ++i) s += g[i].Visible() ? 'v' : '-';
    return s;
}

}  // namespace

TEST(UnlockedLevels, ProgressShowsItsButtonsAndMovesTheSelectionDownStepByStep) {
    struct Case {
        Integer normal, random, type, selected;
        const char* visible;
        std::vector<std::string> clicks;
    };
    // A selection above the unlocked range moves down one button at a time, and each step clicks
    // that button. Worked example: normal progress 4 with 7 selected clicks "level 6", "level 5"
    // and "level 4" and stops at 4. Type 0 uses normal progress, any other type random progress,
    // and progress 12 shows no more than the eleven buttons.
    const std::vector<Case> cases = {
        {0, 0, 0, 10, "v----------", {"level 9", "level 8", "level 7", "level 6", "level 5", "level 4", "level 3",
                                       "level 2", "level 1", "level 0"}},
        {10, 0, 0, 10, "vvvvvvvvvvv", {}},
        {4, 0, 0, 7, "vvvvv------", {"level 6", "level 5", "level 4"}},
        {4, 0, 0, 3, "vvvvv------", {}},
        {0, 2, 1, 4, "vvv--------", {"level 3", "level 2"}},
        {9, 2, 5, 1, "vvv--------", {}},   // any type but 0 is the random game
        {12, 0, 0, 10, "vvvvvvvvvvv", {}},  // a damaged progress offers what exists
    };
    for (const Case& c : cases) {
        TestMenu m;
        // The buttons are disabled first, so the loop below proves that every button the unlocking
        // shows is enabled again.
        for (Integer i = 1; i <= 10; ++i) m.optLevel[i].SetEnabled(false);
        m.optLevel.Select(c.selected);
        m.HighestLevelNormal = c.normal;
        m.HighestLevelRandom = c.random;
        m.Clicks.clear();
        ShowUnlockedLevels(m.optLevel, m.HighestLevelNormal, m.HighestLevelRandom, c.type);
        EXPECT_EQ(VisibleLevels(m.optLevel), c.visible) << c.normal << "/" << c.random;
        EXPECT_EQ(m.Clicks, c.clicks) << c.normal << "/" << c.random;
        for (Integer i = 1; i <= 10; ++i) {
            if (m.optLevel[i].Visible()) {
                EXPECT_TRUE(m.optLevel[i].Enabled());
            }
        }
        // StartLevel always ends up equal to the selection the unlocking leaves.
        EXPECT_EQ(m.StartLevel, m.optLevel.Selected());
    }
}

TEST(UnlockedLevels, SwitchingGameTypeKeepsALowerSelection) {
    TestMenu m;
    m.HighestLevelNormal = 5;
    m.HighestLevelRandom = 2;
    m.optPlay.Select(0);
    m.optLevel.Select(4);
    // Random progress 2 moves the selection from 4 down to 2.
    m.optPlay.Select(1);  // "Random Game"
    EXPECT_EQ(VisibleLevels(m.optLevel), "vvv--------");
    EXPECT_EQ(m.optLevel.Selected(), 2);
    // Normal progress 5 shows buttons 0 to 5 again, but the lower selection 2 is kept and not
    // raised back to 4.
    m.optPlay.Select(0);  // back to "Normal Game"
    EXPECT_EQ(VisibleLevels(m.optLevel), "vvvvvv-----");
    EXPECT_EQ(m.optLevel.Selected(), 2);
    EXPECT_EQ(m.StartLevel, 2);
}
