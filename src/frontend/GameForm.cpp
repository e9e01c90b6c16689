/*
 * Builds the main menu window from the layout table, keeps each control in a name map, and hooks
 * window, button, option-group, timer and media events to free handler functions that receive the
 * form. The constructor runs in a fixed order: seams that were left empty get defaults, then
 * controls are built, then events are wired, and last the media port is made and handed to the
 * game. Wiring needs the pointers that BuildControls sets, so those two calls cannot swap. The
 * remaining methods are small helpers the handlers use: lookup by name, showing the form, playing
 * a sound, a message box and unloading with an exit status.
 */
#include "frontend/GameForm.h"

#include "frontend/KeyCommands.h"
#include "frontend/LiveMedia.h"
#include "frontend/Menu.h"
#include "frontend/MenuLayout.h"
#include "media/ErrorLog.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Surface.h"

namespace gorb {

namespace {

// Builds the lookup key of a control: the name alone when the index is negative, otherwise the
// name with the index in brackets, e.g. "optColor" and 2 give "optColor(2)".
std::string KeyFor(std::string_view name, Integer index) {
    std::string key(name);
    if (index >= 0) {
        key.push_back('(');
        key.append(std::to_string(index));
        key.push_back(')');
    }
    return key;
}

// Command buttons get the command size and every other kind the small size; both may later be
// shrunk in BuildControls.
FontSpec MenuFont(ControlKind kind) {
    FontSpec font;
    font.Name = std::string(kMenuFontName);
    font.Size = kind == ControlKind::CommandButton ? kCommandFontSize : kSmallFontSize;
    font.Bold = false;
    return font;
}

// The picture stored with a control; none when the build carries no such picture.
void LoadControlPicture(PictureBox& box, std::string_view name) {
    // Without a stored bitmap the box is left with no picture.
    if (!res::HasBitmap(name)) return;
    SurfaceRef picture = Surface::FromBitmap(res::FindBitmap(name), 32);
    box.SetPicture(picture->Sdl());
}

}  // namespace

GameForm::GameForm(ProgramSeams seams)
    : Seams(std::move(seams)), Win(FormKind::Screen, 640, 480), G(std::make_unique<Game>()) {
    // Only seams the caller left empty get these defaults, so a caller can replace any of them
    // with its own.
    if (!Seams.ListModes) Seams.ListModes = [](int32_t i, DisplayModeRecord& m) { return EnumDisplaySettings(i, m); };
    if (!Seams.DeviceCaps) Seams.DeviceCaps = [](int32_t i) { return GetDeviceCaps(i); };
    if (!Seams.DisplayProblem) Seams.DisplayProblem = [] { return gorb::DisplayProblem(); };
    // A message no box can show goes into the error log besides stderr.
    SetUnshownMessageSink([](const std::string& text) { AddToErrorLog(text); });
    Win.SetCaption(std::string(kMainFormCaption));
    Win.SetBackColor(Rgb{0, 0, 0});
    BuildControls();
    WireEvents();
    Port = MakeFormMediaPort(*this);
    // The game reaches the media through this pointer, which points into the port the form owns in
    // Port.
    G->Media = Port.get();
}

// Removes the sink set in the constructor, so messages sent after the form is gone no longer reach
// the error log.
GameForm::~GameForm() { SetUnshownMessageSink(nullptr); }

void GameForm::BuildControls() {
    // Option buttons are grouped by their bare spec name, without the index; the first button of a
    // name creates the group and later ones join it.
    std::map<std::string, OptionGroup*, std::less<>> groups;
    std::vector<CaptionSlot> commandCaptions, smallCaptions;
    for (const ControlSpec& spec : MenuControls()) {
        Container* parent = &Win;
        // A parent frame is found by name, so it has to come earlier in MenuControls than the
        // controls placed on it.
        if (!spec.Parent.empty()) parent = FindFrame(spec.Parent);
        Control* c = nullptr;
        switch (spec.Kind) {
            // The timer skips the naming and layout steps below through continue, so it never
            // enters the name map.
            case ControlKind::Timer: {
                StartTimer = &Win.AddTimer();
                StartTimer->SetInterval(1000);
                StartTimer->SetEnabled(false);
                continue;
            }
            case ControlKind::Picture: {
                auto& p = parent->Add<PictureBox>();
                LoadControlPicture(p, spec.Name);
                c = &p;
                break;
            }
            case ControlKind::CommandButton: c = &parent->Add<CommandButton>(); break;
            case ControlKind::Frame: c = &parent->Add<Frame>(); break;
            case ControlKind::Label: {
                auto& l = parent->Add<Label>();
                l.SetAlignment(Label::Alignment::Center);
                l.SetForeColor(Rgb{kLabelGrey, kLabelGrey, kLabelGrey});
                c = &l;
                break;
            }
            case ControlKind::CheckBox: c = &parent->Add<CheckBox>(); break;
            case ControlKind::OptionButton: {
                OptionGroup*& g = groups[std::string(spec.Name)];
                if (!g) g = &Win.AddOptionGroup();
                c = &g->Add(*parent);
                break;
            }
        }
        // Controls with an index are stored under keys like "name(index)", and Find must be called
        // with that form.
        c->Name = KeyFor(spec.Name, spec.Index);
        c->SetCaption(std::string(spec.Caption));
        c->SetFont(MenuFont(spec.Kind));
        c->Move(spec.Left, spec.Top, spec.Width, spec.Height);
        c->SetEnabled(spec.Enabled);
        c->SetVisible(spec.Visible);
        byName_[c->Name] = c;
        (spec.Kind == ControlKind::CommandButton ? commandCaptions : smallCaptions)
            .push_back({c, MaxCaptionLines(spec)});
        if (spec.Kind == ControlKind::Frame) {
            // The frame's picture fills it; its other controls lie on that picture.
            auto& back = static_cast<Frame*>(c)->Add<PictureBox>();
            back.Name = c->Name + ".picture";
            back.Move(0, 0, spec.Width, spec.Height);
            LoadControlPicture(back, spec.Name);
        }
    }

    // The layout's font sizes, or smaller ones where a caption would not fit its control with the
    // face this machine has (one size for each kind of text, so the panels stay even).
    for (auto* captions : {&commandCaptions, &smallCaptions}) {
        // The first control's font serves as the base, and one fitted font is then applied to
        // every control of that kind.
        FontSpec font = FitCaptionFont(captions->front().control->Font(), *captions);
        for (const CaptionSlot& slot : *captions) slot.control->SetFont(font);
    }

    Integer tab = 0;
    // Tab indices start at 1 and follow TabOrder; each name there has to exist, because the Find
    // result is used directly.
    for (std::string_view name : TabOrder()) Find(name)->SetTabIndex(++tab);

    auto button = [&](const char* n) { return static_cast<CommandButton*>(Find(n)); };
    auto check = [&](const char* n) { return static_cast<CheckBox*>(Find(n)); };
    picIntro = static_cast<PictureBox*>(Find("picIntro"));
    cmdConfig = button("cmdConfig");
    cmdGame = button("cmdGame");
    cmdMisc = button("cmdMisc");
    cmdExit = button("cmdExit");
    cmdBegin = button("cmdBegin");
    frameColor = FindFrame("frameColor");
    frameRes = FindFrame("frameRes");
    frameControls = FindFrame("frameControls");
    frameGamePlay = FindFrame("frameGamePlay");
    FrameLevel = FindFrame("FrameLevel");
    frameDifficulty = FindFrame("frameDifficulty");
    framePerformance = FindFrame("framePerformance");
    framePreference = FindFrame("framePreference");
    // These lookups use the bare group names, the same keys that were filled in the loop above.
    optColor = groups["optColor"];
    optRes = groups["optRes"];
    optControls = groups["optControls"];
    optPlay = groups["optPlay"];
    optLevel = groups["optLevel"];
    optDifficulty = groups["optDifficulty"];
    optPilot = groups["optPilot"];
    chkFire = check("chkFire");
    chkBack = check("chkBack");
    chkCollision = check("chkCollision");
    chkOverload = check("chkOverload");
}

void GameForm::WireEvents() {
    // Every handler captures the form by reference, so the controls and hooks must not outlive it.
    GameForm& f = *this;
    Win.OnLoad = [&f] { Form_Load(f); };
    Win.OnUnload = [&f](Integer& cancel) { Form_Unload(f, cancel); };
    Win.OnKeyPress = [&f](Integer& key) { Form_KeyPress(f, key); };

    cmdExit->OnClick = [&f] { cmdExit_Click(f); };
    cmdBegin->OnClick = [&f] { cmdBegin_Click(f); };
    cmdConfig->OnClick = [&f] { cmdConfig_Click(f); };
    cmdGame->OnClick = [&f] { cmdGame_Click(f); };
    cmdMisc->OnClick = [&f] { cmdMisc_Click(f); };
    // Esc in the menu does not end the program: Esc is the abandon key of a game, and a
    // player pressing it once too often after a game would otherwise lose the program.
    cmdExit->Cancel = false;

    chkFire->OnClick = [&f] { chkFire_Click(f); };
    chkBack->OnClick = [&f] { chkBack_Click(f); };
    chkCollision->OnClick = [&f] { chkCollision_Click(f); };
    chkOverload->OnClick = [&f] { chkOverload_Click(f); };

    optColor->OnClick = [&f](Integer i) { optColor_Click(f, i); };
    optRes->OnClick = [&f](Integer i) { optRes_Click(f, i); };
    optControls->OnClick = [&f](Integer i) { optControls_Click(f, i); };
    optPlay->OnClick = [&f](Integer i) { optPlay_Click(f, i); };
    optLevel->OnClick = [&f](Integer i) { optLevel_Click(f, i); };
    optDifficulty->OnClick = [&f](Integer i) { optDifficulty_Click(f, i); };
    optPilot->OnClick = [&f](Integer i) { optPilot_Click(f, i); };
    StartTimer->OnTimer = [&f] { StartTimer_Timer(f); };

    Media.Hooks.MessageBox = [&f](const std::string& text) { f.ShowMessage(text); };
    // When media setup fails, the window closes with kExitSetupFailed as the exit status.
    Media.Hooks.UnloadMainForm = [&f] { f.UnloadWithStatus(kExitSetupFailed); };
    Media.Hooks.PrepareMainWindow = [&f] { f.Win.SetBackColor(Rgb{0, 0, 0}); };
    // Each media step is passed on only when the caller supplied OnMediaStep; otherwise it is
    // dropped.
    Media.Hooks.OnStep = [&f](std::string_view step) {
        if (f.Seams.OnMediaStep) f.Seams.OnMediaStep(step);
    };
}

// Returns null for a name that is not in the map.
Control* GameForm::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Frame* GameForm::FindFrame(std::string_view name) const {
    Control* c = Find(name);
    // Returns null when no control has that name.
    return c ? c->AsFrame() : nullptr;
}

void GameForm::Show() {
    Win.Show();
    // Focus is moved only when both the window and the begin button are visible.
    if (Win.Visible() && cmdBegin->Visible()) cmdBegin->SetFocus();
}

void GameForm::PlaySound(int number) {
    // Does nothing when sound is not ready; at() throws for a number outside the buffer list
    // instead of reading past its end.
    if (!SoundReady()) return;
    Media.Sound.SoundBuffers.at(static_cast<size_t>(number)).Play();
}

void GameForm::ShowMessage(const std::string& text) { MsgBox(text); }

void GameForm::UnloadWithStatus(int status) {
    // The status is stored before Unload, so it is already in place once the window closes.
    ExitStatus = status;
    Win.Unload();
}

}  // namespace gorb
