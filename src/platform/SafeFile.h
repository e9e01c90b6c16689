#pragma once
// The files a player owns (the settings file, the error log): what a name holds, opening only a
// regular file, and replacing a file's text so that a failure or a kill at any moment leaves the
// old text or the new one. A FIFO never blocks the game, a device is never opened, and nothing
// but a regular file is ever written.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gorb {

// Why a file of this mode (anything but a regular file) is not taken, for a message: "it is a
// FIFO, not a regular file", and the same with "a directory", "a socket", "a character device",
// "a block device" or "a symbolic link".
std::string NotARegularFile(mode_t mode);

// The system's reason for an error number, as a player reads it; a read-only file system is
// named as such (the file's own permissions may well allow writing).
std::string FileErrorText(int error);

// Opens an existing regular file with these flags (O_RDONLY or O_WRONLY) and fills st. Anything
// else by that name is not opened at all, so a FIFO cannot block and a device is never touched;
// without followLinks a symbolic link is not gone through either. Returns the descriptor, or -1
// with the reason in why and errno set (ENOENT when nothing is there).
int OpenRegularFile(const std::filesystem::path& file, int flags, bool followLinks, struct stat& st, std::string& why);

// Replaces the file by a new one holding the text: written beside it as file + ".new" (a stale
// one left by a killed save is removed first, a link by that name is never gone through),
// synced, renamed over the file, and the folder synced. With old (the status of the file there
// now), the new file keeps its permissions and, where allowed, its owner.
//
// Where the folder lets no new file be made, that same file (not another put there since, nor
// one through a link) is rewritten in place instead, in steps that each leave it whole: the room
// for the padded text is reserved first (a full disk fails there, before a byte changes), the
// padded text is written and synced, and only then is the file cut to the text's length and
// synced. The padded text is padded(the file's size): the text followed by filler that the
// file's reader passes over, at least as long as the old file; without padded, the text itself.
//
// Returns false with the reason; the file then holds the old text (or, where a rewrite in place
// failed part way, the padded text).
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, const struct stat* old,
                 const std::function<std::string(off_t size)>& padded, std::string& why);

// Reads fd from where it stands to its end, or to `limit` bytes if that comes first, into out;
// false with the reason when a read fails.
bool ReadUpTo(int fd, size_t limit, std::string& out, std::string& why);

// Writes all of text into a new file (fd) from its start, syncs and closes it; false with the
// reason (the descriptor is closed all the same).
bool WriteSyncClose(int fd, std::string_view text, std::string& why);

// For tests: called after each step of the writers above with its name ("new file written",
// "renamed", "written", "synced", "cut"), so that a test can look at the files as a kill at that
// moment would leave them. Empty: no calls.
void SetFileStepHook(std::function<void(std::string_view step)> hook);

}  // namespace gorb
