// Sound through a real PulseAudio server, as a player's desktop gives it: a server of the test's
// own, with a null sink, in a runtime folder of its own. How much of the stream the server holds,
// and a server that goes away in the middle of a run. Skipped where PulseAudio is not installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "MediaTestDir.h"
#include "XServers.h"  // ServerProcess: a program of the test's own, stopped with it
#include "media/ErrorLog.h"
#include "media/MediaState.h"
#include "platform/MessagePump.h"

using namespace gorb;
using gorb::testing::Installed;
using gorb::testing::ReadFile;
using gorb::testing::ScopedWorkDir;
using gorb::testing::ServerProcess;

namespace {

// An environment variable set (or unset) for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool CanConnect(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, socketPath.c_str(), sizeof a.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// Polls until the condition holds; false after five seconds.
template <class Condition>
bool Within5s(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class SoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("/usr/bin/pulseaudio")) GTEST_SKIP() << "no PulseAudio here";
        char dir[] = "/tmp/gorb-pulse-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        const std::string socketPath = (dir_ / "native").string();
        std::ofstream(dir_ / "server.pa") << "load-module module-null-sink sink_name=test_sink\n"
                                          << "load-module module-native-protocol-unix auth-anonymous=1 socket="
                                          << socketPath << "\nset-default-sink test_sink\n";
        // As root too: -n (none of the system's scripts) and --system=no.
        server_.Start("/usr/bin/pulseaudio",
                      {"-n", "--daemonize=no", "--system=no", "--exit-idle-time=-1", "--use-pid-file=no", "-F",
                       (dir_ / "server.pa").string(), "--log-level=info", "--log-target=file:" + LogPath()},
                      {{"HOME", dir}, {"XDG_RUNTIME_DIR", dir}, {"PULSE_RUNTIME_PATH", dir}}, false);
        ASSERT_TRUE(Within5s([&] { return CanConnect(socketPath); })) << "PulseAudio did not start:\n" << ServerLog();
        env_.emplace_back("PULSE_SERVER", ("unix:" + socketPath).c_str());
        env_.emplace_back("SDL_AUDIODRIVER", "pulseaudio");
        env_.emplace_back("PULSE_LATENCY_MSEC", nullptr);
    }
    void TearDown() override {
        SDL_Quit();
        server_.Stop();
        env_.clear();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    std::string LogPath() const { return (dir_ / "server.log").string(); }
    std::string ServerLog() const { return ReadFile(LogPath()); }

    std::filesystem::path dir_;
    ServerProcess server_;
    std::list<ScopedEnv> env_;
};

}  // namespace

TEST_F(SoundServer, HoldsTheStreamForTheGamesLatencyOrThePlayersOwn) {
    // What the server made of the stream's request, from its log: "Final latency 25.01 ms = ...".
    const std::regex finalLatency(R"(Final latency ([0-9.]+) ms)");
    auto latencies = [&] {
        std::vector<double> v;
        const std::string log = ServerLog();
        for (std::sregex_iterator it(log.begin(), log.end(), finalLatency), end; it != end; ++it)
            v.push_back(std::stod((*it)[1]));
        return v;
    };
    struct Case {
        const char* setting;  // the player's PULSE_LATENCY_MSEC
        double ms;
    };
    for (const Case& c : {Case{nullptr, double(sound::ServerLatencyMs)}, Case{"60", 60}}) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        ScopedEnv setting("PULSE_LATENCY_MSEC", c.setting);
        const size_t before = latencies().size();
        auto device = SoundDevice::Create();
        ASSERT_TRUE(Within5s([&] { return latencies().size() > before; })) << ServerLog();
        EXPECT_NEAR(latencies().back(), c.ms, 0.5);
        EXPECT_FALSE(device->Lost());
    }
}

TEST_F(SoundServer, AServerThatGoesAwayIsReportedOnceAndTheGameGoesOnSilently) {
    ScopedWorkDir wd;
    SoundObjects sound;
    RandomGenerator random;
    MediaHooks hooks;
    std::vector<std::string> boxes;
    hooks.MessageBox = [&](const std::string& t) { boxes.push_back(t); };
    SetupDirectSound(sound, hooks, random);
    ASSERT_EQ(sound.SoundOn, True) << (boxes.empty() ? "" : boxes.front());
    SoundRequests requests;
    requests[23] = True;
    PlayQueuedSounds(sound, requests, 1, kSoundCount);

    ::testing::internal::CaptureStderr();
    server_.Stop();
    const bool reported = Within5s([] {
        PumpMessages();
        return std::filesystem::exists(kErrorLogName);
    });
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reported);
    EXPECT_TRUE(sound.DirectSound->Lost());
    EXPECT_EQ(ReadFile(kErrorLogName),
              "\"Sound:  The sound output went away (its sound server stopped or its device was removed); the game "
              "goes on without sound.\"\r\n");
    EXPECT_NE(said.find("Gorbulant: the sound output went away (its sound server stopped or its device was removed); "
                        "the game goes on without sound.\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(boxes.empty());

    // Once: later pumps say nothing more.
    std::filesystem::remove(kErrorLogName);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 20; ++i) {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Gorbulant:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(kErrorLogName));

    // The game goes on: sounds are played as before and play out, unheard.
    requests[7] = True;
    PlayQueuedSounds(sound, requests, 1, kSoundCount);
    EXPECT_EQ(requests[7], False);
    EXPECT_EQ(sound.SoundChannels[requests.ChannelGeneral].GetStatus(), dsound::BSTATUS_PLAYING);
    EXPECT_TRUE(Within5s([&] { return sound.DirectSound->PlayingCount() == 0; }));
    ReleaseDirectSound(sound);
}
