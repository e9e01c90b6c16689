// The main menu run in-process: the panels, option clicks and what they store, the start
// levels per game type, and the Begin button starting a game with the chosen options.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontendHarness.h"
#include "frontend/Menu.h"
#include "frontend/MenuLayout.h"
#include "frontend/UnlockedLevels.h"
#include "media/SoundSetup.h"
#include "platform/Keyboard.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "world/World.h"

using namespace gorb;
using gorb::testing::FrontendHarness;

namespace {

class FrontendMenu : public ::testing::Test {
protected:
    void StartForm(ProgramSeams seams = FrontendHarness::Seams()) {
        form = std::make_unique<GameForm>(std::move(seams));
        ASSERT_EQ(h.Start(*form), -1);
    }
    void TearDown() override {
        // The form goes before the host it was shown on.
        if (form) FrontendHarness::Catch([&] { form.reset(); });
    }
    bool FramesShowing(std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!form->FindFrame(n)->Visible()) return false;
        return true;
    }
    int FramesOpen() {
        int n = 0;
        for (std::string_view frame : OptionFrames()) n += form->FindFrame(frame)->Visible();
        return n;
    }

    // Keys as the keyboard sends them: Space with its text, the others without.
    static void Press(SDL_Keycode key, uint16_t mod = KMOD_NONE) {
        if (key == SDLK_SPACE) ScriptText(" ");
        else ScriptKey(key, mod);
        PumpMessages();
    }
    std::string Focused() const {
        const Control* c = form->Win.ActiveControl();
        return c ? c->Name : "none";
    }
    // Tab (or Shift+Tab) until the focus is back where it started: the names on the way.
    std::vector<std::string> TabRound(uint16_t mod = KMOD_NONE) {
        const std::string start = Focused();
        std::vector<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            Press(SDLK_TAB, mod);
            seen.push_back(Focused());
            if (seen.back() == start) break;
        }
        return seen;
    }
    // Tab until the named control has the focus.
    void TabTo(const std::string& name) {
        for (int i = 0; i < 40 && Focused() != name; ++i) Press(SDLK_TAB);
        ASSERT_EQ(Focused(), name);
    }

    FrontendHarness h;
    std::unique_ptr<GameForm> form;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(FrontendMenu, LayoutTableHoldsEveryControlOnce) {
    int options = 0, frames = 0, buttons = 0, checks = 0;
    for (const ControlSpec& c : MenuControls()) {
        EXPECT_EQ(FindMenuControl(c.Name, c.Index), &c) << c.Name;
        options += c.Kind == ControlKind::OptionButton;
        frames += c.Kind == ControlKind::Frame;
        buttons += c.Kind == ControlKind::CommandButton;
        checks += c.Kind == ControlKind::CheckBox;
        if (!c.Parent.empty()) {
            // Everything inside a frame fits in it.
            const ControlSpec* frame = FindMenuControl(c.Parent);
            ASSERT_NE(frame, nullptr) << c.Name;
            EXPECT_LE(c.Left + c.Width, frame->Width) << c.Name;
            EXPECT_LE(c.Top + c.Height, frame->Height) << c.Name;
        }
    }
    EXPECT_EQ(options, 3 + 3 + 2 + 2 + 11 + 2 + 2);
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(buttons, 5);
    EXPECT_EQ(checks, 4);
    // The tab order names every top-level button and frame once.
    size_t ordered = 0;
    for (const ControlSpec& c : MenuControls()) {
        if (!c.Parent.empty() || (c.Kind != ControlKind::CommandButton && c.Kind != ControlKind::Frame)) continue;
        EXPECT_EQ(std::count(TabOrder().begin(), TabOrder().end(), c.Name), 1) << c.Name;
        ++ordered;
    }
    EXPECT_EQ(TabOrder().size(), ordered);
}

TEST_F(FrontendMenu, PanelButtonsOpenOnePanelAtATime) {
    StartForm();
    FrontendHarness::Click(*form->cmdConfig);
    EXPECT_TRUE(FramesShowing({"frameColor", "frameRes", "frameControls"}));
    EXPECT_EQ(FramesOpen(), 3);
    FrontendHarness::Click(*form->cmdGame);
    EXPECT_TRUE(FramesShowing({"frameGamePlay", "FrameLevel", "frameDifficulty"}));
    EXPECT_EQ(FramesOpen(), 3);
    FrontendHarness::Click(*form->cmdGame);  // again: stays open
    EXPECT_EQ(FramesOpen(), 3);
    FrontendHarness::Click(*form->cmdMisc);
    EXPECT_TRUE(FramesShowing({"framePerformance", "framePreference"}));
    EXPECT_EQ(FramesOpen(), 2);
    // Alt with the access key clicks the button as well.
    ScriptAltKey('c');
    PumpMessages();
    EXPECT_TRUE(FramesShowing({"frameColor", "frameRes", "frameControls"}));
}

TEST_F(FrontendMenu, OptionClicksStoreTheirValues) {
    StartForm();
    FrontendHarness::Click(*form->cmdConfig);
    // The dummy display lists every size and the 8- and 16-bit depths.
    FrontendHarness::Click((*form->optColor)[0]);
    EXPECT_EQ(form->G->Display.GameBitDepth, 8);
    FrontendHarness::Click((*form->optColor)[1]);
    EXPECT_EQ(form->G->Display.GameBitDepth, 16);
    FrontendHarness::Click((*form->optRes)[0]);
    EXPECT_EQ(form->G->Display.ScreenWidth, 640);
    EXPECT_EQ(form->G->Display.ScreenHeight, 480);
    FrontendHarness::Click((*form->optRes)[1]);
    EXPECT_EQ(form->G->Display.ScreenWidth, 800);
    FrontendHarness::Click((*form->optControls)[1]);
    EXPECT_TRUE(form->optControls->Value(1));

    FrontendHarness::Click(*form->cmdMisc);
    FrontendHarness::Click(*form->chkCollision);
    EXPECT_EQ(form->chkCollision->Value(), 1);
    FrontendHarness::Click(*form->chkCollision);
    EXPECT_EQ(form->chkCollision->Value(), 0);
    FrontendHarness::Click((*form->optPilot)[1]);
    EXPECT_TRUE(form->optPilot->Value(1));

    // A click on a closed panel's place reaches nothing of it.
    FrontendHarness::Click(*form->cmdGame);
    SDL_Rect r = (*form->optPilot)[0].ScreenRect();
    ScriptClick(r.x + r.w / 2, r.y + r.h / 2);
    PumpMessages();
    EXPECT_TRUE(form->optPilot->Value(1));
}

TEST_F(FrontendMenu, GameTypeShowsItsUnlockedStartLevels) {
    StartForm();
    form->G->Setup.HighestLevelNormal = 5;
    form->G->Setup.HighestLevelRandom = 2;
    FrontendHarness::Click(*form->cmdGame);
    FrontendHarness::Click((*form->optPlay)[0]);
    for (Integer i = 1; i <= 10; ++i) EXPECT_EQ((*form->optLevel)[i].Visible(), i <= 5) << i;
    FrontendHarness::Click((*form->optLevel)[4]);
    EXPECT_EQ(form->G->Setup.StartLevel, 4);

    // Random: "Level 5" is no longer offered; the choice moves down to "Level 3".
    FrontendHarness::Click((*form->optPlay)[1]);
    for (Integer i = 1; i <= 10; ++i) EXPECT_EQ((*form->optLevel)[i].Visible(), i <= 2) << i;
    EXPECT_TRUE(form->optLevel->Value(2));
    EXPECT_EQ(form->G->Setup.StartLevel, 2);

    FrontendHarness::Click((*form->optPlay)[0]);
    EXPECT_TRUE((*form->optLevel)[5].Visible());
    EXPECT_TRUE(form->optLevel->Value(2));

    // No progress at all: only "Level 1"; a selected "FINAL" comes down to it.
    form->optLevel->Select(10);
    form->G->Setup.HighestLevelNormal = 0;
    ShowUnlockedLevels(*form, 0);
    EXPECT_TRUE(form->optLevel->Value(0));
    EXPECT_EQ(form->G->Setup.StartLevel, 0);
}

TEST_F(FrontendMenu, BeginStartsAGameWithTheChosenOptions) {
    GameOptions seen;
    bool menuHiddenByGame = false;
    ProgramSeams seams = FrontendHarness::Seams();
    seams.RunGame = [&](GameForm& f) {
        seen = f.G->Options;
        ShowMenu(f, false);
        menuHiddenByGame = !f.cmdBegin->Visible();
        ShowMenu(f, true);
    };
    StartForm(seams);
    FrontendHarness::Click(*form->cmdMisc);
    FrontendHarness::Click(*form->chkFire);
    FrontendHarness::Click(*form->chkCollision);
    FrontendHarness::Click((*form->optPilot)[1]);
    FrontendHarness::Click(*form->cmdGame);
    FrontendHarness::Click((*form->optPlay)[1]);
    FrontendHarness::Click((*form->optDifficulty)[1]);
    FrontendHarness::Click(*form->cmdConfig);
    FrontendHarness::Click((*form->optControls)[1]);
    form->cmdConfig->SetFocus();
    FrontendHarness::Click(*form->cmdBegin);

    EXPECT_TRUE(menuHiddenByGame);
    EXPECT_TRUE(seen.FireTrailsOff);
    EXPECT_FALSE(seen.SimpleBackground);
    EXPECT_TRUE(seen.LesserCollision);
    EXPECT_FALSE(seen.OverloadIndicatorOff);
    EXPECT_FALSE(seen.PilotTalk);
    EXPECT_TRUE(seen.RandomGame);
    EXPECT_FALSE(seen.Joystick);
    EXPECT_TRUE(seen.Blekker);
    EXPECT_TRUE(form->cmdBegin->HasFocus());
    EXPECT_EQ(CursorDisplayCount(), 0);
}

TEST_F(FrontendMenu, ARealGameRunsAndReturnsToTheMenu) {
    if (!res::HasString(101)) GTEST_SKIP() << "no game data in this build";
    StartForm();
    FrontendHarness::Click(*form->cmdConfig);
    FrontendHarness::Click((*form->optControls)[1]);  // keyboard: no joystick needed
    FrontendHarness::Click((*form->optRes)[0]);       // 640 x 480: a mode change and back
    // Frames pump messages once each; end the game after a few of them.
    int pumps = 0;
    int hook = AddPumpHook([&] {
        if (form->G->Run.GameOver != True && ++pumps == 40) form->G->Run.GameOver = True;
    });
    int status = FrontendHarness::Catch([&] { FrontendHarness::Click(*form->cmdBegin); });
    RemovePumpHook(hook);
    ASSERT_EQ(status, -1) << (h.Messages.empty() ? "" : h.Messages.front());
    EXPECT_TRUE(h.Messages.empty());
    EXPECT_GE(pumps, 40);
    EXPECT_EQ(form->G->Setup.TypeDataPending, False);
    EXPECT_EQ(form->G->Flags.JoystickMode, False);
    // Back in the desktop's mode, with the menu shown and the focus on Begin.
    EXPECT_EQ(form->Media.Display.DDraw->ModeWidth(), 1024);
    EXPECT_TRUE(form->cmdBegin->Showing());
    EXPECT_TRUE(form->cmdBegin->HasFocus());
    EXPECT_EQ(FramesOpen(), 0);
    EXPECT_EQ(CursorDisplayCount(), 0);
}

// A game in the desktop's own mode draws its tile backdrop over the whole screen; back in the
// menu, the screen around the menu shows the form's background again, not the last frame.
TEST_F(FrontendMenu, TheMenuIsRepaintedWholeAfterAGameInTheDesktopMode) {
    if (!res::HasString(101)) GTEST_SKIP() << "no game data in this build";
    StartForm();
    FrontendHarness::Click(*form->cmdConfig);
    FrontendHarness::Click((*form->optControls)[1]);
    auto corner = [] {
        SDL_Surface* s = GetScreenSurface();
        EXPECT_NE(s, nullptr);
        if (!s) return std::vector<uint8_t>{};
        const auto* row = static_cast<const uint8_t*>(s->pixels) + 2 * s->pitch;
        return std::vector<uint8_t>(row, row + 8 * s->format->BytesPerPixel);
    };
    auto before = corner();
    int frames = 0;
    std::vector<uint8_t> during;
    int hook = AddPumpHook([&] {
        if (form->G->Run.GameOver == True) return;
        if (++frames == 30) {
            during = corner();
            form->G->Run.GameOver = True;
        }
    });
    int status = FrontendHarness::Catch([&] { FrontendHarness::Click(*form->cmdBegin); });
    RemovePumpHook(hook);
    ASSERT_EQ(status, -1);
    ASSERT_EQ(form->Media.Display.DDraw->ModeWidth(), 1024);
    EXPECT_NE(during, before) << "the game should have drawn its backdrop over the corner";
    EXPECT_EQ(corner(), before);
}

// With sound on: a panel button asks for "click01" with a plain play request, so a second click
// while it sounds does not restart it; option buttons and check boxes restart "click02" from its
// start; Begin plays "click03". The mixer is driven by hand, so nothing depends on real time.
TEST_F(FrontendMenu, ClicksPlayTheirOwnSoundsAndOnlyTheOptionClickRestarts) {
    ProgramSeams seams = FrontendHarness::Seams();
    seams.OnLoadStep = [](GameForm& f, std::string_view s) {
        if (s == "reading INI file.") f.SoundEnabled = True;  // as "SOUND=1" would
    };
    seams.RunGame = [](GameForm&) {};
    StartForm(seams);
    if (!form->SoundReady()) GTEST_SKIP() << "no sound device on this machine";
    SoundDevice& dev = *form->Media.Sound.DirectSound;
    dev.PauseOutput(true);
    auto& buffers = form->Media.Sound.SoundBuffers;
    for (SoundBuffer& b : buffers) b.Stop();  // whatever the intro left sounding
    const auto playing = [&](int n) { return buffers[static_cast<size_t>(n)].GetStatus() == dsound::BSTATUS_PLAYING; };
    const auto playingSet = [&] {
        std::vector<int> out;
        for (int n : {85, 86, 87})
            if (playing(n)) out.push_back(n);
        return out;
    };
    const auto mix = [&](size_t frames) {
        std::vector<int16_t> out(frames * 2);
        dev.MixFrames(out.data(), static_cast<int>(frames));
    };
    const auto quiet = [&] {
        for (int n : {85, 86, 87}) buffers[static_cast<size_t>(n)].Stop();
    };

    FrontendHarness::Click(*form->cmdConfig);
    EXPECT_EQ(playingSet(), std::vector<int>{85});
    // Half-way through, a second click leaves it going on: three quarters more end it.
    const size_t panel = buffers[85].Frames();
    ASSERT_GT(panel, 4u);
    mix(panel / 2);
    FrontendHarness::Click(*form->cmdConfig);
    mix(panel * 3 / 4);
    EXPECT_FALSE(playing(85));

    quiet();
    FrontendHarness::Click((*form->optControls)[1]);
    EXPECT_EQ(playingSet(), std::vector<int>{86});
    // The option click stops and rewinds it: after the second click it plays from the start.
    const size_t option = buffers[86].Frames();
    ASSERT_GT(option, 4u);
    mix(option / 2);
    FrontendHarness::Click((*form->optControls)[0]);
    mix(option * 3 / 4);
    EXPECT_TRUE(playing(86));

    quiet();
    FrontendHarness::Click(*form->cmdMisc);
    quiet();
    FrontendHarness::Click(*form->chkBack);
    EXPECT_EQ(playingSet(), std::vector<int>{86});

    quiet();
    FrontendHarness::Click(*form->cmdBegin);
    EXPECT_EQ(playingSet(), std::vector<int>{87});
}

// The form as it is created, before start-up changes it: fonts, colours, the captions that are
// easy to get wrong, and the starting state of every control.
TEST_F(FrontendMenu, TheFormStartsWithItsFontsCaptionsAndEverythingHidden) {
    GameForm f(FrontendHarness::Seams());
    EXPECT_EQ(f.Win.Caption(), "Gorbulant");
    EXPECT_EQ(f.Win.BackColor(), (Rgb{0, 0, 0}));
    for (const ControlSpec& spec : MenuControls()) {
        if (spec.Kind == ControlKind::Timer) continue;
        const std::string name = spec.Index < 0 ? std::string(spec.Name)
                                                : std::string(spec.Name) + "(" + std::to_string(spec.Index) + ")";
        const Control* c = f.Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Caption(), spec.Caption) << name;
        EXPECT_EQ(c->Left(), spec.Left) << name;
        EXPECT_EQ(c->Top(), spec.Top) << name;
        EXPECT_EQ(c->Font().Name, "Comic Sans MS") << name;
        EXPECT_FALSE(c->Font().Bold) << name;
        // The layout's size, or smaller where the face found here needs it (the next test).
        EXPECT_LE(c->Font().Size, spec.Kind == ControlKind::CommandButton ? 12.0 : 8.25) << name;
        if (spec.Kind == ControlKind::Label) {
            EXPECT_EQ(c->ForeColor(), (Rgb{192, 192, 192})) << name;
            EXPECT_EQ(static_cast<const Label*>(c)->TextAlign(), Label::Alignment::Center) << name;
        }
    }
    for (Integer i = 0; i <= 10; ++i) {
        EXPECT_EQ((*f.optLevel)[i].Top(), i < 10 ? 32 + 24 * i : 272) << i;
        EXPECT_EQ((*f.optLevel)[i].Caption(), i < 10 ? "Level " + std::to_string(i + 1) : "FINAL") << i;
    }
    EXPECT_EQ(f.chkFire->Caption(), "Turn OFF Fire Trails && Smoke Puffs:");
    EXPECT_EQ(f.chkBack->Caption(), "Simple (faster) Backgrounnds:");
    EXPECT_EQ(f.cmdExit->Caption(), "E&xit");
    EXPECT_EQ((*f.optDifficulty)[1].Caption(), "Blekker");

    for (const CommandButton* b : {f.cmdConfig, f.cmdGame, f.cmdMisc, f.cmdExit, f.cmdBegin})
        EXPECT_FALSE(b->Visible()) << b->Name;
    for (std::string_view frame : OptionFrames()) EXPECT_FALSE(f.FindFrame(frame)->Visible()) << frame;
    for (Integer i = 0; i < 3; ++i) {
        EXPECT_FALSE((*f.optColor)[i].Enabled()) << i;
        EXPECT_FALSE((*f.optRes)[i].Enabled()) << i;
    }
    EXPECT_FALSE((*f.optColor)[2].Visible());
    EXPECT_TRUE((*f.optColor)[1].Visible());
    for (const OptionGroup* g : {f.optColor, f.optRes, f.optControls, f.optPlay, f.optLevel, f.optDifficulty, f.optPilot})
        EXPECT_EQ(g->Selected(), -1);
    for (const CheckBox* b : {f.chkFire, f.chkBack, f.chkCollision, f.chkOverload}) EXPECT_EQ(b->Value(), 0) << b->Name;
    EXPECT_FALSE(f.StartTimer->Enabled());
}

// Every caption of the menu and of the splash measured against its control, with the face
// fontconfig finds and with the built-in font a machine without fonts gets: at most the lines the
// layout gives the control (one for every button and frame), each line within the caption's room,
// all lines within its height (the last one to its baseline).
TEST_F(FrontendMenu, EveryCaptionFitsItsControlWithTheFoundFontAndTheFallback) {
    struct FinderBack {
        ~FinderBack() { SetFontFinder(nullptr); }
    } finderBack;
    for (bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "built-in font" : "found font");
        SetFontFinder(fallback ? FontFinder([](const std::string&, bool) { return std::string(); }) : nullptr);
        GameForm f(FrontendHarness::Seams());
        SplashForm splash;
        auto measure = [&](const Control& c, const ControlSpec& spec) {
            const std::string text = ParseAccessKey(c.Caption()).Text;
            const SDL_Rect area = c.CaptionArea();
            const int maxLines = MaxCaptionLines(spec);
            if (spec.Kind == ControlKind::CommandButton || spec.Kind == ControlKind::OptionButton ||
                spec.Kind == ControlKind::Frame) {
                EXPECT_EQ(maxLines, 1) << c.Name;
            }
            EXPECT_EQ(GetFontMetrics(c.Font()).Fallback, fallback) << c.Name;
            EXPECT_GE(FontPixelSize(c.Font()), 8) << c.Name << ": too small to read";
            auto lines = WrapText(c.Font(), text, area.w);
            EXPECT_LE(int(lines.size()), maxLines) << c.Name << " \"" << text << "\" wraps";
            const FontMetrics m = GetFontMetrics(c.Font());
            EXPECT_LE((int(lines.size()) - 1) * m.Height + m.Ascent, area.h) << c.Name << ": lines cut off";
            for (const TextLine& l : lines)
                EXPECT_LE(TextWidth(c.Font(), std::string_view(text).substr(l.Start, l.Length)), area.w)
                    << c.Name << " \"" << text << "\"";
        };
        for (const ControlSpec& spec : MenuControls()) {
            if (spec.Kind == ControlKind::Timer || spec.Kind == ControlKind::Picture) continue;
            const std::string name = spec.Index < 0 ? std::string(spec.Name)
                                                    : std::string(spec.Name) + "(" + std::to_string(spec.Index) + ")";
            const Control* c = f.Find(name);
            ASSERT_NE(c, nullptr) << name;
            measure(*c, spec);
        }
        ASSERT_EQ(splash.Win.Children().size(), SplashLabels().size());
        for (size_t i = 0; i < SplashLabels().size(); ++i) measure(*splash.Win.Children()[i], SplashLabels()[i]);
        RecordProperty(fallback ? "fallback_pixels" : "found_pixels",
                       std::to_string(FontPixelSize(f.cmdGame->Font())) + " / " +
                           std::to_string(FontPixelSize((*f.optPlay)[0].Font())) + " / " +
                           std::to_string(FontPixelSize(splash.Win.Children()[0]->Font())));
    }
}

// ---------------------------------------------------------------------------------------------
// The menu from the keyboard alone

// From Begin, where start-up leaves the focus, Tab goes round the panel buttons, the open panel
// in reading order (each option group once, at its selected button) and Exit and Begin; Shift+Tab
// goes the same way back. "32 Bit color" is selected here (the desktop's depth) but hidden, so
// the colour group is entered at its first usable button.
TEST_F(FrontendMenu, TabReachesEveryControlOfEachPanelInLayoutOrder) {
    StartForm();
    ASSERT_EQ(Focused(), "cmdBegin");
    ASSERT_TRUE(form->optColor->Value(2));
    const Names buttons = {"cmdConfig", "cmdGame", "cmdMisc"}, ends = {"cmdExit", "cmdBegin"};
    const auto round = [&](Names panel) {
        Names all = buttons;
        all.insert(all.end(), panel.begin(), panel.end());
        all.insert(all.end(), ends.begin(), ends.end());
        return all;
    };
    EXPECT_EQ(TabRound(), round({}));
    struct Panel {
        const char* button;
        Names controls;
    };
    for (const Panel& p : {Panel{"cmdConfig", {"optColor(0)", "optRes(2)", "optControls(0)"}},
                           Panel{"cmdGame", {"optPlay(0)", "optLevel(0)", "optDifficulty(0)"}},
                           Panel{"cmdMisc", {"optPilot(0)", "chkFire", "chkBack", "chkCollision", "chkOverload"}}}) {
        TabTo(p.button);
        Press(SDLK_SPACE);  // opens the panel; the focus stays on its button
        EXPECT_EQ(Focused(), p.button);
        TabTo("cmdBegin");
        EXPECT_EQ(TabRound(), round(p.controls)) << p.button;
        Names back = round(p.controls);
        std::reverse(back.begin(), back.end() - 1);  // ends at Begin again
        EXPECT_EQ(TabRound(KMOD_LSHIFT), back) << p.button;
    }
    // Esc in the menu is still no cancel key: nothing is clicked, the program goes on.
    EXPECT_EQ(FrontendHarness::Catch([&] { Press(SDLK_ESCAPE); }), -1);
    EXPECT_EQ(Focused(), "cmdBegin");
}

// Every option group changed with the arrow keys alone, each change running the group's click
// action as a click does; check boxes ticked with Space; Enter on Begin starts the game with it all.
TEST_F(FrontendMenu, ArrowsSpaceAndEnterSetEveryOptionAndBeginTheGame) {
    GameOptions seen;
    int games = 0;
    ProgramSeams seams = FrontendHarness::Seams();
    seams.RunGame = [&](GameForm& f) {
        ++games;
        seen = f.G->Options;
    };
    StartForm(seams);
    DisplayState& d = form->G->Display;
    form->G->Setup.HighestLevelNormal = 2;  // "Level 1" to "Level 3" unlocked
    form->G->Setup.HighestLevelRandom = 0;
    const auto key = [&](SDL_Keycode k, const char* focused) {
        Press(k);
        EXPECT_EQ(Focused(), focused);
    };

    Press(SDLK_TAB);
    Press(SDLK_SPACE);  // "Configure"
    TabTo("optColor(0)");
    EXPECT_TRUE(form->optColor->Value(2));  // entered, not chosen
    key(SDLK_DOWN, "optColor(1)");
    EXPECT_EQ(d.GameBitDepth, 16);
    key(SDLK_DOWN, "optColor(0)");  // round the end, past the hidden "32 Bit color"
    EXPECT_EQ(d.GameBitDepth, 8);
    Press(SDLK_TAB);
    EXPECT_EQ(Focused(), "optRes(2)");
    key(SDLK_UP, "optRes(1)");
    EXPECT_EQ(d.ScreenWidth, 800);
    EXPECT_EQ(d.ScreenHeight, 600);
    key(SDLK_LEFT, "optRes(0)");
    EXPECT_EQ(d.ScreenWidth, 640);
    Press(SDLK_TAB);
    key(SDLK_RIGHT, "optControls(1)");

    TabTo("cmdGame");
    Press(SDLK_SPACE);
    TabTo("optPlay(0)");
    key(SDLK_DOWN, "optPlay(1)");  // "Random Game": no start level but the first
    EXPECT_FALSE((*form->optLevel)[1].Visible());
    key(SDLK_UP, "optPlay(0)");
    EXPECT_TRUE((*form->optLevel)[2].Visible());
    EXPECT_FALSE((*form->optLevel)[3].Visible());
    Press(SDLK_TAB);
    key(SDLK_DOWN, "optLevel(1)");
    key(SDLK_DOWN, "optLevel(2)");
    EXPECT_EQ(form->G->Setup.StartLevel, 2);
    key(SDLK_DOWN, "optLevel(0)");  // the locked levels are skipped
    EXPECT_EQ(form->G->Setup.StartLevel, 0);
    key(SDLK_UP, "optLevel(2)");
    EXPECT_EQ(form->G->Setup.StartLevel, 2);
    Press(SDLK_TAB);
    key(SDLK_DOWN, "optDifficulty(1)");

    TabTo("cmdMisc");
    Press(SDLK_SPACE);
    TabTo("optPilot(0)");
    key(SDLK_DOWN, "optPilot(1)");
    key(SDLK_TAB, "chkFire");
    Press(SDLK_SPACE);
    Press(SDLK_RETURN);  // Enter does nothing to a check box
    EXPECT_EQ(form->chkFire->Value(), 1);
    Press(SDLK_TAB);
    Press(SDLK_TAB);
    key(SDLK_SPACE, "chkCollision");
    Press(SDLK_SPACE);
    Press(SDLK_SPACE);
    EXPECT_EQ(form->chkCollision->Value(), 1);
    EXPECT_EQ(form->chkBack->Value(), 0);
    EXPECT_EQ(games, 0);

    TabTo("cmdBegin");
    Press(SDLK_RETURN);
    EXPECT_EQ(games, 1);
    EXPECT_TRUE(seen.FireTrailsOff);
    EXPECT_FALSE(seen.SimpleBackground);
    EXPECT_TRUE(seen.LesserCollision);
    EXPECT_FALSE(seen.OverloadIndicatorOff);
    EXPECT_FALSE(seen.PilotTalk);
    EXPECT_FALSE(seen.RandomGame);
    EXPECT_FALSE(seen.Joystick);
    EXPECT_TRUE(seen.Blekker);
    EXPECT_EQ(form->G->Setup.StartLevel, 2);
    EXPECT_EQ(Focused(), "cmdBegin");
    Press(SDLK_SPACE);  // Space presses it too
    EXPECT_EQ(games, 2);
}

// A display without 8-bit and 640 x 480 modes: those options stay disabled, and neither Tab nor
// the arrows stop at them.
TEST_F(FrontendMenu, DisabledOptionsAreSkippedByTabAndArrows) {
    ProgramSeams seams = FrontendHarness::Seams();
    seams.ListModes = [](int32_t i, DisplayModeRecord& m) {
        static const DisplayModeRecord modes[] = {{16, 800, 600}, {16, 1024, 768}, {32, 1024, 768}};
        if (i < 0 || i >= 3) return false;
        m = modes[i];
        return true;
    };
    StartForm(seams);
    ASSERT_FALSE((*form->optColor)[0].Enabled());
    ASSERT_FALSE((*form->optRes)[0].Enabled());
    Press(SDLK_TAB);
    Press(SDLK_SPACE);
    Press(SDLK_TAB);
    Press(SDLK_TAB);
    Press(SDLK_TAB);
    EXPECT_EQ(Focused(), "optColor(1)");  // the only usable one of its group
    EXPECT_TRUE(form->optColor->Value(2));
    Press(SDLK_UP);
    EXPECT_TRUE(form->optColor->Value(1));  // nowhere else to go: the focused one is chosen
    EXPECT_EQ(form->G->Display.GameBitDepth, 16);
    Press(SDLK_TAB);
    Press(SDLK_DOWN);
    EXPECT_EQ(Focused(), "optRes(1)");  // round the end, past "640 x 480"
    Press(SDLK_DOWN);
    EXPECT_EQ(Focused(), "optRes(2)");
}

// While a game runs the menu is hidden, so nothing has the focus and nothing can take it: Tab,
// the arrows, Space and Enter change nothing of the menu, and the game's keyboard table sees
// every key, arrows and the left Ctrl, Alt and Shift included.
TEST_F(FrontendMenu, KeysDuringAGameLeaveTheMenuAloneAndReachTheGame) {
    if (!res::HasString(101)) GTEST_SKIP() << "no game data in this build";
    StartForm();
    Press(SDLK_TAB);
    Press(SDLK_SPACE);  // "Configure"
    TabTo("optControls(0)");
    Press(SDLK_DOWN);  // the keyboard plays
    ASSERT_TRUE(form->optControls->Value(1));
    const auto selections = [&] {
        std::vector<Integer> v;
        for (const OptionGroup* g : {form->optColor, form->optRes, form->optControls, form->optPlay, form->optLevel,
                                     form->optDifficulty, form->optPilot})
            v.push_back(g->Selected());
        for (const CheckBox* b : {form->chkFire, form->chkBack, form->chkCollision, form->chkOverload})
            v.push_back(b->Value());
        return v;
    };
    const auto before = selections();
    const SDL_Scancode held[] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT,
                                 SDL_SCANCODE_LALT};
    TabTo("cmdBegin");
    int frames = 0;
    bool noFocus = true, tableSawThem = false;
    int hook = AddPumpHook([&] {
        if (form->G->Run.GameOver == True) return;
        ++frames;
        noFocus = noFocus && form->Win.ActiveControl() == nullptr;
        if (frames == 10) {
            for (SDL_Scancode sc : held) InjectKey(sc, true);
            for (SDL_Keycode k : {SDLK_TAB, SDLK_UP, SDLK_RETURN}) ScriptKey(k);
            ScriptText(" ");
        }
        if (frames == 20) {
            const auto& table = form->G->Controls.KeyboardState;
            tableSawThem = table[dinput::DIK_DOWN] && table[dinput::DIK_RIGHT] && table[dinput::DIK_LCONTROL] &&
                           table[dinput::DIK_LSHIFT] && table[dinput::DIK_LMENU];
            for (SDL_Scancode sc : held) InjectKey(sc, false);
        }
        if (frames == 30) form->G->Run.GameOver = True;
    });
    int status = FrontendHarness::Catch([&] { Press(SDLK_RETURN); });
    RemovePumpHook(hook);
    ASSERT_EQ(status, -1) << (h.Messages.empty() ? "" : h.Messages.front());
    ASSERT_GE(frames, 30);
    EXPECT_TRUE(noFocus);
    EXPECT_TRUE(tableSawThem);
    EXPECT_EQ(selections(), before);
    EXPECT_EQ(Focused(), "cmdBegin");
    EXPECT_EQ(FramesOpen(), 0);
}
