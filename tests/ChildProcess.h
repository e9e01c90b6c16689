#pragma once
// Test bodies that need a process of their own: one without root's right to ignore file
// permissions, or one with a small file system of its own that it can fill up or make read-only.
// The body's checks count in the child; the parent learns whether they passed.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace gorb::testing {

// The child's exit status when it could not make what the body needs.
inline constexpr int kChildSkipped = 77;

// Runs set-up and then body in a child process. Returns 0 when the body's checks passed, 1 when
// one failed, kChildSkipped when set-up returned false.
inline int InChild(const std::function<bool()>& setUp, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!setUp()) ::_exit(kChildSkipped);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Runs the body without root's right to ignore file permissions (as the user nobody when the
// tests run as root); false when a check failed.
inline bool AsUnprivileged(const std::function<void()>& body) {
    return InChild([] { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }, body) == 0;
}

// Runs the body with a file system of its own of `bytes` at dir (a tmpfs in a mount namespace of
// the child's own, which the rest of the machine never sees). kChildSkipped where this system
// lets no test make one (it takes root).
inline int OnSmallDisk(const std::filesystem::path& dir, size_t bytes, const std::function<void()>& body) {
    return InChild(
        [&] {
            const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
            return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        },
        body);
}

// Fills the disk that holds dir until no byte is left.
inline void FillDisk(const std::filesystem::path& dir) {
    std::ofstream out(dir / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
    // What no whole block fits into, byte by byte.
    out.clear();
    while (out.put('f') && out.flush()) {
    }
}

// Makes the small disk at dir read-only.
inline bool MakeReadOnly(const std::filesystem::path& dir) {
    return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

// A folder of the system's temporary folder that the unprivileged user can reach: the build
// folder's own parents may be closed to others (a clone in a private temporary folder).
class ReachableDir {
public:
    ReachableDir() {
        std::string t = (std::filesystem::temp_directory_path() / "gorb-files-XXXXXX").string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
        path_ = t;
        std::filesystem::permissions(path_, std::filesystem::perms(0777));
    }
    ~ReachableDir() {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec))
            if (e.is_directory(ec)) std::filesystem::permissions(e.path(), std::filesystem::perms(0755), ec);
        std::filesystem::remove_all(path_, ec);
    }
    ReachableDir(const ReachableDir&) = delete;
    ReachableDir& operator=(const ReachableDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace gorb::testing
