// Typed key commands: pause, Esc, the skip request, the cheat code and the debug keys, called
// directly and through the toolkit's key-press event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "frontend/KeyCommands.h"
#include "platform/Forms.h"
#include "platform/MessagePump.h"
#include "platform/ScriptedInput.h"

using namespace gorb;

namespace {

// Fixture whose SequenceState is built from the fixture's own active and skip flags and drum loop;
// the skip test sets those flags directly and reads the result back through seq. Pickups are only
// recorded, never applied.
class KeyCommandTest : public gorb::test::WorldTest {
protected:
    Boolean active = False, skip = False;
    DrumLoop drums;
    SequenceState seq{active, skip, drums};
    std::vector<int> pickups;
    // Records each pickup type number so the pickup test can compare the exact order handed out.
    PickupAction applyPickup = [this](Game&, Integer type) { pickups.push_back(type); };

    // Feeds one character at a time, as separate key presses, and casts through unsigned char so
    // bytes above 127 give positive key codes.
    void Type(const std::string& keys) {
        for (char c : keys) {
            Integer k = static_cast<unsigned char>(c);
            Form_KeyPress(g, seq, k, applyPickup);
        }
    }
    // Clears the sound requests after the code is entered so that later checks see only their own
    // requests.
    void EnterDebugMode() {
        Type("wombrex");
        ASSERT_EQ(g.Run.DebugMode, True);
        g.Sounds = SoundRequests{};
    }
};

}  // namespace

// Upper-case P is ignored. Over two toggles only the pausing one draws, so exactly one sign blit
// is logged. Its destination is offset from the play area, for example 94 + 190 = 284 across and
// 135 + 128 = 263 down.
TEST_F(KeyCommandTest, LowerCasePTogglesPauseAndDrawsTheSignOnlyWhenPausing) {
    g.Display.PlayAreaX = 94;
    g.Display.PlayAreaY = 135;
    Type("P");
    EXPECT_EQ(g.Run.Paused, False);
    Type("p");
    EXPECT_EQ(g.Run.Paused, True);
    Type("p");
    EXPECT_EQ(g.Run.Paused, False);
    const auto signs = media.Of("prim", "Tile Misc Stuff");
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].Surface, surf::Misc);
    EXPECT_EQ(signs[0].Src, (BlitRect{0, 60, 233, 134}));
    EXPECT_EQ(signs[0].Dst.Left, 94 + 190);
    EXPECT_EQ(signs[0].Dst.Top, 135 + 128);
}

// First Esc, with no countdown running: the frame time drops from 135 to 35 and lives and fall
// speed go to 0. Second Esc: a running countdown of 40 is cut to 2 and the fall speed is left
// alone.
TEST_F(KeyCommandTest, EscDropsThePlaneWithNoLivesOrEndsARunningCountdown) {
    g.Run.FrameTimeMs = 135;
    g.Player().Lives = 3;
    g.Player().Dying = True;  // already falling
    g.Player().FallSpeed = 4.5;
    seq.SequenceActive = True;
    seq.SkipRequested = True;
    Type("\x1b");
    EXPECT_EQ(g.Run.FrameTimeMs, 35);
    EXPECT_EQ(g.Player().Lives, 0);
    EXPECT_EQ(g.Player().FallSpeed, 0);
    EXPECT_EQ(g.Player().Dying, True);
    EXPECT_EQ(g.Run.GameOverCountdown, 0);
    EXPECT_EQ(seq.SkipRequested, True);  // Esc touches nothing else

    g.Run.GameOverCountdown = 40;
    g.Player().FallSpeed = 2;
    Type("\x1b");
    EXPECT_EQ(g.Run.GameOverCountdown, 2);
    EXPECT_EQ(g.Player().FallSpeed, 2);
}

// Each case gives the keys in order and the expected flag. A key after Space withdraws the skip,
// but Esc does not, and a Space after another key still requests it.
TEST_F(KeyCommandTest, SpaceRequestsASkipOnlyDuringASequenceAndAnyOtherKeyWithdrawsIt) {
    struct Case {
        bool active;
        std::string keys;
        Boolean skip;
    };
    const std::vector<Case> cases = {
        {false, " ", False}, {true, " ", True}, {true, " x", False}, {true, " p", False},
        {true, "x ", True},  {true, " \x1b", True},
    };
    for (const Case& c : cases) {
        // Reset before each case, because Type adds to whatever state the previous case left
        // behind.
        skip = False;
        active = ToBoolean(c.active);
        Type(c.keys);
        EXPECT_EQ(seq.SkipRequested, c.skip) << "'" << c.keys << "' active " << c.active;
    }
}

// Matching is case-sensitive. Stray characters are ignored, a wrong letter empties the buffer, and
// a wrong 'w' starts it again.
TEST_F(KeyCommandTest, CheatCodeCollectsOnlyItsOwnLettersInOrder) {
    struct Case {
        std::string keys;
        bool debug;
        std::string buffer;
    };
    const std::vector<Case> cases = {
        {"wombrex", true, "wombrex"},
        {"wXoQmZb1r!e\x01x", true, "wombrex"},  // other characters in between do no harm
        {"WOMBREX", false, ""},
        {"ombrex", false, ""},                  // only the first letter starts the code
        {"wombe", false, ""},                   // a wrong letter empties the buffer
        {"wombwombrex", true, "wombrex"},       // ...or restarts it when it is the first letter
        {"wombre", false, "wombre"},
        {"wombrexw", true, "wombrex"},          // after the code its letters no longer collect
    };
    for (const Case& c : cases) {
        g.Run.DebugMode = False;
        g.Run.CheatBuffer.clear();
        Type(c.keys);
        EXPECT_EQ(g.Run.DebugMode, ToBoolean(c.debug)) << c.keys;
        EXPECT_EQ(g.Run.CheatBuffer, c.buffer) << c.keys;
    }
}

TEST_F(KeyCommandTest, CompletedCodeRequestsThePilotsVoiceOrTheShortSound) {
    g.Flags.PilotTalkOn = True;
    Type("wombrex");
    EXPECT_EQ(g.Sounds[80], True);
    EXPECT_EQ(g.Sounds[47], False);
    // Debug mode, buffer and sounds are reset so the second entry of the code completes again from
    // empty.
    g.Run.DebugMode = False;
    g.Run.CheatBuffer.clear();
    g.Sounds = SoundRequests{};
    g.Flags.PilotTalkOn = False;
    Type("wombrex");
    EXPECT_EQ(g.Sounds[80], False);
    EXPECT_EQ(g.Sounds[47], True);
}

// The backtick key sets ScriptTick to one less than the script entry at the current level and
// progress (120 gives 119). The b key jumps progress to the level's BossStep, zeroes the tick and
// ends a random game.
TEST_F(KeyCommandTest, DebugKeysMoveTheScriptAndChangeTheFrameTime) {
    Type("b`\\");  // nothing before the code
    EXPECT_EQ(g.Run.FrameTimeMs, 35);
    EnterDebugMode();
    g.Run.Level = 5;
    g.Run.LevelProgress = 7;
    g.Data.LevelScript[0][5][7] = 120;
    g.Data.BossStep[5] = 33;
    Type("`");
    EXPECT_EQ(g.Run.ScriptTick, 119);
    g.Run.RandomGameActive = True;
    Type("b");
    EXPECT_EQ(g.Run.LevelProgress, 33);
    EXPECT_EQ(g.Run.ScriptTick, 0);
    EXPECT_EQ(g.Run.RandomGameActive, False);
    // Each backslash adds 50 ms: two of them take 35 to 135. The pipe key resets the frame time to
    // 35, and repeated presses stop at kSlowestFrameTimeMs.
    Type("\\\\");
    EXPECT_EQ(g.Run.FrameTimeMs, 135);
    Type("|");
    EXPECT_EQ(g.Run.FrameTimeMs, 35);
    for (int i = 0; i < 1000; ++i) Type("\\");
    EXPECT_EQ(g.Run.FrameTimeMs, kSlowestFrameTimeMs);  // no 16-bit wrap into a negative period
}

// Levels 11 to 13 and 99 are outside the script table, so b leaves progress and tick unchanged,
// and backtick at level 99 does too.
TEST_F(KeyCommandTest, BossJumpAndScriptSkipDoNothingOutsideTheScriptedLevels) {
    EnterDebugMode();
    for (Integer level : std::initializer_list<Integer>{11, 12, 13, 99}) {
        g.Run.Level = level;
        g.Run.LevelProgress = 4;
        g.Run.ScriptTick = 9;
        Type("b");
        EXPECT_EQ(g.Run.LevelProgress, 4) << level;
        EXPECT_EQ(g.Run.ScriptTick, 9) << level;
    }
    g.Run.Level = 99;  // the menu after the end picture: no script row to read
    Type("`");
    EXPECT_EQ(g.Run.ScriptTick, 9);
}

TEST_F(KeyCommandTest, PickupKeysHandOutTheirPickupsOnlyInDebugMode) {
    Type("1234567890-=");
    EXPECT_TRUE(pickups.empty());
    EnterDebugMode();
    Type("1234567890-");
    EXPECT_EQ(pickups, (std::vector<int>{57, 60, 59, 54, 63, 61, 53, 52, 56, 58, 62}));
    pickups.clear();
    // The '=' key hands out a fixed batch of 18 pickups, in this order.
    Type("=");
    EXPECT_EQ(pickups, (std::vector<int>{59, 59, 52, 61, 53, 63, 54, 52, 61, 53, 63, 54, 62, 62, 62, 62, 62, 62}));
}

// Events are flushed before and after, so nothing queued by earlier tests reaches this form and
// nothing from this test outlives it.
TEST_F(KeyCommandTest, TypedKeysReachTheHandlerThroughTheMainFormsKeyPressEvent) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    {
        // The inner scope destroys the form before the video subsystem is shut down.
        Form form(FormKind::Screen);
        form.OnKeyPress = [this](Integer& k) { Form_KeyPress(g, seq, k, applyPickup); };
        form.Show();
        seq.SequenceActive = True;
        // A single scripted text run enters the code, pauses, and requests a skip while a sequence
        // is active.
        ScriptText("wombrex p ");
        PumpMessages();
        EXPECT_EQ(g.Run.DebugMode, True);
        EXPECT_EQ(g.Run.Paused, True);
        EXPECT_EQ(seq.SkipRequested, True);
        g.Run.GameOverCountdown = 10;
        ScriptKey(SDLK_ESCAPE);
        PumpMessages();
        EXPECT_EQ(g.Run.GameOverCountdown, 2);
        // Alt+Space is the window's menu key and types nothing, so it skips nothing; Shift+Space
        // and Ctrl+Space are a Space.
        for (uint16_t mod : {KMOD_LSHIFT, KMOD_LCTRL}) {
            seq.SkipRequested = False;
            ScriptKey(SDLK_SPACE, KMOD_LALT);
            PumpMessages();
            EXPECT_EQ(seq.SkipRequested, False);
            ScriptKey(SDLK_SPACE, mod);
            PumpMessages();
            EXPECT_EQ(seq.SkipRequested, True) << mod;
        }
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
