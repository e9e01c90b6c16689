#include "media/ErrorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>

#include "platform/SafeFile.h"

namespace gorb {

namespace {

// What this process wrote last, and where: a later message about the same failure is added to
// that log, while one found changed or elsewhere is not this failure's.
struct LastLog {
    std::filesystem::path Path;
    std::vector<std::string> Lines;
};
LastLog& Last() {
    static LastLog l;
    return l;
}

std::string Quoted(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += '"';
        text += line;
        text += "\"\r\n";
    }
    return text;
}

std::filesystem::path LogPath() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(kErrorLogName, ec);
    return ec ? std::filesystem::path(kErrorLogName) : p;
}

// Only a regular file of the player's own is taken for the log.
bool IsPlayersLog(const struct stat& st, std::string& why) {
    if (!S_ISREG(st.st_mode)) why = NotARegularFile(st.st_mode);
    else if (st.st_uid != ::geteuid()) why = "it belongs to another user";
    else return true;
    return false;
}

// The log's text as the one file of that name in the current folder, which may be anyone's
// (a shared or world-writable folder): nothing else is ever replaced, and nothing is written
// through a link; the new log is written beside the old one and renamed over it, so the old log
// stays unless the new one is complete.
bool SaveLog(const std::string& text, std::string& why) {
    struct stat old {};
    const bool exists = ::lstat(kErrorLogName, &old) == 0;
    if (!exists && errno != ENOENT) {
        why = FileErrorText(errno);
        return false;
    }
    if (exists && !IsPlayersLog(old, why)) return false;
    // In a folder where no file may be made, the player's own log is rewritten in place.
    return ReplaceFile(kErrorLogName, text, exists ? &old : nullptr, nullptr, why);
}

// The log as this process wrote it last, if the file still holds just that.
bool LogHolds(const std::string& text) {
    struct stat st {};
    std::string why;
    const int fd = OpenRegularFile(kErrorLogName, O_RDONLY, false, st, why);
    if (fd < 0) return false;
    std::string found;
    const bool read = ReadUpTo(fd, text.size() + 1, found, why);
    ::close(fd);
    return read && found == text;
}

}  // namespace

bool WriteErrorLog(std::span<const std::string> lines) {
    Last() = {LogPath(), std::vector<std::string>(lines.begin(), lines.end())};
    const std::string text = Quoted(lines);
    std::string why;
    if (SaveLog(text, why)) return true;
    // What the log would have said is not lost: the player reads it here.
    std::string said;
    for (const std::string& line : lines) said += "\n  " + line;
    std::fprintf(stderr, "Gorbulant: %s was not written in %s (%s); it would have said:%s\n", kErrorLogName,
                 LogPath().parent_path().c_str(), why.c_str(), said.c_str());
    return false;
}

bool AddToErrorLog(const std::string& line) {
    LastLog& last = Last();
    std::vector<std::string> lines{line};
    if (last.Path == LogPath() && LogHolds(Quoted(last.Lines))) {
        if (std::find(last.Lines.begin(), last.Lines.end(), line) != last.Lines.end()) return true;
        lines = last.Lines;
        lines.push_back(line);
    }
    return WriteErrorLog(lines);
}

std::vector<std::string> StandardErrorLines(std::string_view prefix, std::string_view step,
                                            const PlatformError& error) {
    std::vector<std::string> lines;
    lines.push_back(std::string(prefix) + std::string(step));
    lines.push_back("Error was " + error.Description);
    lines.push_back("Error source:  " + error.Source);
    lines.push_back("Error Num:  " + std::to_string(error.Number));
    return lines;
}

bool LogStandardError(std::string_view prefix, std::string_view step, const PlatformError& error) {
    return WriteErrorLog(StandardErrorLines(prefix, step, error));
}

PlatformError AsRunTimeError(const std::exception& e) {
    if (const auto* p = dynamic_cast<const PlatformError*>(&e)) return *p;
    if (dynamic_cast<const std::out_of_range*>(&e))
        return PlatformError(err::SubscriptOutOfRange, std::string("Subscript out of range (") + e.what() + ")");
    if (dynamic_cast<const std::bad_alloc*>(&e)) return PlatformError(err::OutOfMemory, "Out of memory");
    return PlatformError(err::InternalError, std::string("Internal error (") + e.what() + ")");
}

namespace {
// The first line of the message and of the log.
std::string RunTimeErrorTitle(const PlatformError& error) {
    return "Run-time error '" + std::to_string(error.Number) + "':";
}
}  // namespace

std::string RunTimeErrorMessage(const PlatformError& error) {
    return RunTimeErrorTitle(error) + "\n\n" + error.Description;
}

bool LogRunTimeError(const PlatformError& error) { return LogStandardError(RunTimeErrorTitle(error), "", error); }

}  // namespace gorb
