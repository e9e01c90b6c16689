#include "platform/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace gorb {

namespace {

std::function<void(std::string_view)>& StepHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

void Step(std::string_view name) {
    if (StepHook()) StepHook()(name);
}

// Writes all of text to fd from its start; false with errno set when that fails.
bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Failed(std::string& why) {
    why = FileErrorText(errno);
    return false;
}

// The rename (or a new name) itself on the disk.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// The new file beside the old one, renamed over it; folderClosed tells that the folder lets no
// new file be made there.
bool ReplaceByNewFile(const std::filesystem::path& file, std::string_view text, const struct stat* old,
                      std::string& why, bool& folderClosed) {
    folderClosed = false;
    std::filesystem::path temp = file;
    temp += ".new";
    // Left by a save that was killed half way: it is no one's file.
    (void)::unlink(temp.c_str());
    const mode_t mode = old ? (old->st_mode & 07777) : 0666;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        folderClosed = errno == EACCES || errno == EPERM;
        return Failed(why);
    }
    if (old) {
        (void)::fchmod(fd, mode);
        (void)::fchown(fd, old->st_uid, old->st_gid);
    }
    // On the disk before it replaces the old file.
    bool ok = WriteSyncClose(fd, text, why);
    if (ok) Step("new file written");
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) ok = Failed(why);
    if (!ok) {
        (void)::unlink(temp.c_str());
        return false;
    }
    Step("renamed");
    SyncFolder(file);
    return true;
}

// The open file rewritten with padded and cut to length; closes fd.
bool RewriteInPlace(int fd, std::string_view padded, size_t length, std::string& why) {
    const auto fail = [&] {
        Failed(why);
        ::close(fd);
        return false;
    };
    // The room first: blocks that a write would have to find on a full disk are taken now or
    // never. File systems that cannot reserve room are written without.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(padded.size())) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS && errno != EINVAL)
        return fail();
    if (!WriteAll(fd, padded)) return fail();
    Step("written");
    if (::fsync(fd) != 0) return fail();
    Step("synced");
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) return fail();
    Step("cut");
    if (::fsync(fd) != 0) return fail();
    if (::close(fd) != 0) return Failed(why);
    return true;
}

}  // namespace

std::string NotARegularFile(mode_t mode) {
    const auto kind = [mode]() -> std::string_view {
        switch (mode & S_IFMT) {
            case S_IFDIR: return "a directory";
            case S_IFIFO: return "a FIFO";
            case S_IFSOCK: return "a socket";
            case S_IFCHR: return "a character device";
            case S_IFBLK: return "a block device";
            case S_IFLNK: return "a symbolic link";
            default: return "something else";
        }
    };
    return "it is " + std::string(kind()) + ", not a regular file";
}

std::string FileErrorText(int error) {
    if (error == EROFS) return "the file system is read-only";
    return std::strerror(error);
}

int OpenRegularFile(const std::filesystem::path& file, int flags, bool followLinks, struct stat& st, std::string& why) {
    // What the name holds is looked at before anything is opened: opening a FIFO waits for a
    // writer, and opening a device may already do something.
    struct stat seen {};
    if ((followLinks ? ::stat(file.c_str(), &seen) : ::lstat(file.c_str(), &seen)) != 0) {
        const int error = errno;
        why = FileErrorText(error);
        errno = error;
        return -1;
    }
    if (!S_ISREG(seen.st_mode)) {
        why = NotARegularFile(seen.st_mode);
        errno = EINVAL;
        return -1;
    }
    // Without blocking all the same, in case the name was given to something else meanwhile.
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int error = errno;
        why = FileErrorText(error);
        errno = error;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        ::close(fd);
        why = "it was replaced while it was being opened";
        errno = EAGAIN;
        return -1;
    }
    (void)::fcntl(fd, F_SETFL, flags & ~O_ACCMODE);  // ordinary, blocking reads and writes from here
    return fd;
}

bool ReadUpTo(int fd, size_t limit, std::string& out, std::string& why) {
    out.clear();
    char buf[64 * 1024];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(why);
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return true;
}

bool WriteSyncClose(int fd, std::string_view text, std::string& why) {
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) Failed(why);
    if (::close(fd) != 0 && ok) ok = Failed(why);
    return ok;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, const struct stat* old,
                 const std::function<std::string(off_t size)>& padded, std::string& why) {
    bool folderClosed = false;
    if (ReplaceByNewFile(file, text, old, why, folderClosed)) return true;
    if (!old || !folderClosed) return false;
    // A folder where no file may be made (read-only, or another user's) still lets the file
    // itself be rewritten: the one that was looked at, never one put there since.
    struct stat st {};
    const int fd = OpenRegularFile(file, O_WRONLY, false, st, why);
    if (fd < 0) return false;
    if (st.st_dev != old->st_dev || st.st_ino != old->st_ino) {
        ::close(fd);
        why = "it was replaced while it was being saved";
        return false;
    }
    return RewriteInPlace(fd, padded ? padded(st.st_size) : std::string(text), text.size(), why);
}

void SetFileStepHook(std::function<void(std::string_view step)> hook) { StepHook() = std::move(hook); }

}  // namespace gorb
