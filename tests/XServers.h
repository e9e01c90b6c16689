#pragma once
// Desktops of the tests' own, started as a player's would be: an Xvfb, an Xephyr inside it (an X
// screen that can change size), a weston inside it (a Wayland compositor with a seat, through
// its X11 backend). Each picks a free display number or socket itself; each is stopped when its
// object goes. Tests skip where the program is not installed.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gorb::testing {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts program with args and the extra environment entries. With displayFd, the X server
    // is given "-displayfd N" and the display number it writes there is returned as ":N" (empty
    // when it did not start); without, "" is returned once it runs.
    std::string Start(const std::string& program, std::vector<std::string> args,
                      const std::vector<std::pair<std::string, std::string>>& env, bool displayFd) {
        int fds[2] = {-1, -1};
        if (displayFd) {
            if (pipe(fds) != 0) return "";
            args.insert(args.begin(), {"-displayfd", std::to_string(fds[1])});
        }
        pid_ = fork();
        if (pid_ == 0) {
            // A test that crashes takes its servers with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (displayFd) close(fds[0]);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        if (!displayFd) return "";
        close(fds[1]);
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

inline bool Installed(const char* program) { return access(program, X_OK) == 0; }

// An Xvfb of width x height at 24 bits; its display name, or "" when it did not start.
inline std::string StartXvfb(ServerProcess& server, int width, int height) {
    return server.Start("/usr/bin/Xvfb",
                        {"-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                        {}, true);
}

// An Xephyr window of width x height on the X display host, whose screen xrandr can resize.
inline std::string StartXephyr(ServerProcess& server, const std::string& host, int width, int height) {
    return server.Start("/usr/bin/Xephyr",
                        {"-resizeable", "-screen", std::to_string(width) + "x" + std::to_string(height), "-nolisten", "tcp"},
                        {{"DISPLAY", host}}, true);
}

// weston with its desktop shell, one width x height output in a window on the X display host,
// listening on socket in runtimeDir. False when its socket did not appear.
inline bool StartWeston(ServerProcess& server, const std::string& host, int width, int height,
                        const std::filesystem::path& runtimeDir, const std::string& socket) {
    std::filesystem::create_directories(runtimeDir);
    std::filesystem::permissions(runtimeDir, std::filesystem::perms::owner_all);
    server.Start("/usr/bin/weston",
                 {"--backend=x11-backend.so", "--use-pixman", "--width=" + std::to_string(width),
                  "--height=" + std::to_string(height), "--socket=" + socket, "--idle-time=0"},
                 {{"DISPLAY", host}, {"XDG_RUNTIME_DIR", runtimeDir.string()}}, false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(runtimeDir / socket)) {
            // The shell and its panel come up just after the socket.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace gorb::testing
