#include "frontend/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "frontend/GameForm.h"
#include "frontend/UnlockedLevels.h"
#include "media/ErrorLog.h"
#include "platform/SafeFile.h"

namespace gorb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the reader takes its bytes from: a text in memory, or a file read a piece at a time.
class TextSource {
public:
    explicit TextSource(std::string_view text) : t_(text) {}
    int Peek() const { return pos_ < t_.size() ? static_cast<unsigned char>(t_[pos_]) : EOF; }
    void Bump() { ++pos_; }
    bool Stopped() const { return false; }

private:
    std::string_view t_;
    size_t pos_ = 0;
};

class FileSource {
public:
    explicit FileSource(std::FILE* f) : f_(f) {}
    int Peek() {
        if (pos_ == len_ && !Fill()) return EOF;
        return static_cast<unsigned char>(buf_[pos_]);
    }
    void Bump() { ++pos_; }
    // The errno of a read that failed part way, 0 when none did.
    int Error() const { return error_; }
    // The bytes ended before the file did: a read failed, or the file goes on past what the
    // reader takes in at all.
    bool Stopped() const { return cut_ || error_ != 0; }

private:
    bool Fill() {
        if (error_ || cut_ || std::feof(f_)) return false;
        len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
        pos_ = 0;
        if (len_ == 0 && std::ferror(f_)) error_ = errno ? errno : EIO;
        if (taken_ + len_ > kSettingsReadLimit) {
            len_ = kSettingsReadLimit - taken_;
            cut_ = true;
        }
        taken_ += len_;
        return len_ > 0;
    }
    std::FILE* f_;
    std::array<char, 64 * 1024> buf_{};
    size_t pos_ = 0, len_ = 0, taken_ = 0;
    int error_ = 0;
    bool cut_ = false;
};

// Reads the file's items as the writer lays them out: a quoted item runs to the next double
// quote (commas and line ends inside belong to it), anything else to the next comma or line
// end; a blank line is an empty item. CR LF, a lone LF and a lone CR all end a line. An item
// longer than kSettingsItemLimit is not taken in: Next reports it, and the reading stops there.
template <class Source>
class ItemReader {
public:
    explicit ItemReader(Source& source) : s_(source) {}

    bool AtEnd() { return s_.Peek() == EOF; }
    // The line the last item began on, counting from 1.
    int ItemLine() const { return itemLine_; }

    // False for an item too long to be an entry, as soon as it is known: the reading stops there,
    // so the rest of it is not read.
    bool Next(std::string& item) {
        item.clear();
        const auto take = [&](int c) {
            if (item.size() == kSettingsItemLimit) return false;
            item.push_back(static_cast<char>(c));
            Bump();
            return true;
        };
        while (IsBlank(Peek())) Bump();
        itemLine_ = line_;
        if (s_.Peek() == '"') {
            Bump();
            for (int c = s_.Peek(); c != EOF && c != '"'; c = s_.Peek())
                if (!take(c)) return false;
            if (s_.Peek() == '"') Bump();
            // Whatever follows the closing quote up to the delimiter is not part of the item.
            for (int c = s_.Peek(); c != EOF && c != ',' && !IsLineEnd(static_cast<char>(c)); c = s_.Peek()) Bump();
        } else {
            for (int c = s_.Peek(); c != EOF && c != ',' && !IsLineEnd(static_cast<char>(c)); c = s_.Peek())
                if (!take(c)) return false;
        }
        SkipDelimiter();
        return true;
    }

private:
    char Peek() { return static_cast<char>(s_.Peek()); }
    void Bump() {
        if (s_.Peek() == '\n') ++line_;
        s_.Bump();
    }
    void SkipDelimiter() {
        const int c = s_.Peek();
        if (c == ',' || c == '\n') {
            Bump();
        } else if (c == '\r') {
            Bump();
            if (s_.Peek() == '\n') Bump();
            else ++line_;
        }
    }

    Source& s_;
    int line_ = 1, itemLine_ = 1;
};

// A decimal number with an optional sign and fraction, blanks around it allowed. Exponents,
// thousands separators and currency signs do not count.
std::optional<double> ParseNumber(std::string_view s) {
    s = TrimBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    size_t digits = 0, i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0 || i != s.size()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // Too many digits for a double: far outside every range the entries accept.
    if (ec == std::errc::result_out_of_range) return negative ? -1e300 : 1e300;
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -v : v;
}

// The progress a code word stands for in its table; 0 for word 0 and for any other text.
Integer ProgressOfWord(std::string_view table, std::string_view value) {
    std::string word(TrimBlanks(value));
    for (char& c : word) c = AsciiLower(c);
    Integer progress = 0;
    for (Integer i = 1; i <= 10; ++i)
        if (TrimBlanks(table.substr(static_cast<size_t>(9 * i), 9)) == word) progress = i;
    return progress;
}

Integer ClampProgress(Integer& progress) {
    progress = ToInteger(Clamp(progress, 0, 10));
    return progress;
}

std::string_view CodeWord(std::string_view table, Integer progress) {
    return table.substr(static_cast<size_t>(9 * progress), 9);
}

// An entry's value: the number it reads as (if it does), and that number rounded, half to even
// (99 when the value is no number).
struct EntryValue {
    std::string_view Text;
    std::optional<double> Number;
    long long N = 99;
    Integer Index() const { return static_cast<Integer>(N); }
};

// What each key does with a value whose rounded number lies in its range; a value outside it is
// passed over and the reading goes on.
using Binding = const SettingsBinding&;
using Value = const EntryValue&;
struct EntryRule {
    std::string_view Key;
    long long Lo, Hi;
    void (*Apply)(Binding b, Value v);
};

// Every value an entry can have: the rule reads the value itself.
constexpr long long kLowest = INT16_MIN, kHighest = INT16_MAX;

constexpr EntryRule kEntryRules[] = {
    {"COLOR", 0, 2, [](Binding b, Value v) { b.Controls.optColor.Select(v.Index()); }},
    {"RESOL", 0, 2, [](Binding b, Value v) { b.Controls.optRes.Select(v.Index()); }},
    {"CONTR", 0, 1, [](Binding b, Value v) { b.Controls.optControls.Select(v.Index()); }},
    {"PTALK", 0, 1, [](Binding b, Value v) { b.Controls.optPilot.Select(v.Index()); }},
    {"BDIFF", 0, 1, [](Binding b, Value v) { b.Controls.optDifficulty.Select(v.Index()); }},
    {"LEVLN", kLowest, kHighest,
     [](Binding b, Value v) { b.Values.HighestLevelNormal = ProgressOfWord(LevelCodeWordsNormal, v.Text); }},
    {"LEVLR", kLowest, kHighest,
     [](Binding b, Value v) { b.Values.HighestLevelRandom = ProgressOfWord(LevelCodeWordsRandom, v.Text); }},
    {"LEVEL", kLowest, kHighest,
     [](Binding b, Value v) {
         // The value itself, fraction and all, must lie within 0..10.
         if (!v.Number || *v.Number < 0 || *v.Number > 10) return;
         b.Controls.optLevel.Select(v.Index());
         b.Values.StartLevel = v.Index();
     }},
    {"GTYPE", kLowest, kHighest,
     [](Binding b, Value v) {
         const Integer type = v.N >= 0 && v.N <= 1 ? v.Index() : Integer{0};
         b.Controls.optPlay.Select(type);
         ShowUnlockedLevels(b.Controls.optLevel, b.Values.HighestLevelNormal, b.Values.HighestLevelRandom, type);
     }},
    {"TUNE1", 0, 1, [](Binding b, Value v) { b.Controls.chkFire.SetValue(v.Index()); }},
    {"TUNE2", 0, 1, [](Binding b, Value v) { b.Controls.chkBack.SetValue(v.Index()); }},
    {"TUNE3", 0, 1, [](Binding b, Value v) { b.Controls.chkCollision.SetValue(v.Index()); }},
    {"TUNE4", 0, 1, [](Binding b, Value v) { b.Controls.chkOverload.SetValue(v.Index()); }},
    // A later entry can only switch sound on.
    {"SOUND", 1, 1, [](Binding b, Value) { b.Values.SoundEnabled = True; }},
    {"JOYSA", 1, 9999, [](Binding b, Value v) { b.Values.JoySaturation = static_cast<Long>(v.N); }},
    {"JFIRE", 0, 128, [](Binding b, Value v) { b.Values.JoyFireButton = v.Index(); }},
    {"JBOMB", 0, 128, [](Binding b, Value v) { b.Values.JoyBombButton = v.Index(); }},
    {"JEJCT", 0, 128, [](Binding b, Value v) { b.Values.JoyEjectButton = v.Index(); }},
};

// Applies one item; false when the reading must stop there.
bool ApplyItem(const SettingsBinding& b, std::string_view raw) {
    std::string item(TrimBlanks(raw));
    for (char& c : item) c = AsciiUpper(c);
    if (item.size() < 6) return false;
    const std::string_view key = std::string_view(item).substr(0, 5);

    EntryValue v;
    v.Text = std::string_view(item).substr(6);  // the sixth character is skipped
    v.Number = ParseNumber(v.Text);
    if (v.Number) {
        const double r = RoundHalfEven(*v.Number);
        if (r < -32768 || r > 32767) return false;
        v.N = static_cast<long long>(r);
    }
    for (const EntryRule& rule : kEntryRules)
        if (key == rule.Key && v.N >= rule.Lo && v.N <= rule.Hi) rule.Apply(b, v);
    return true;
}

// Applies the items in order until the end or the first that stops the reading. Empty when the
// reading reached the end of the text, else where and why it stopped.
template <class Source>
std::string ApplyItems(const SettingsBinding& b, Source& source) {
    ItemReader<Source> reader(source);
    const auto stoppedAt = [&reader] {
        return "the reading stopped at an entry the game cannot use on line " + std::to_string(reader.ItemLine());
    };
    try {
        std::string item;
        while (!reader.AtEnd()) {
            const bool fits = reader.Next(item);
            // An item the file could not give whole is no entry.
            if (source.Stopped()) break;
            if (!fits || !ApplyItem(b, item)) return stoppedAt();
        }
    } catch (const std::exception&) {
        // A click action that failed ends the reading like a bad entry does.
        return stoppedAt();
    }
    if (source.Stopped()) return "it is longer than a settings file can be";
    return {};
}

}  // namespace

std::filesystem::path SettingsFilePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path folder = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    return folder / kSettingsFileName;
}

void ApplySettingsText(const SettingsBinding& b, std::string_view text) {
    TextSource source(text);
    ApplyItems(b, source);
}

SettingsFileRead ReadSettings(const SettingsBinding& b, const std::filesystem::path& file) {
    struct stat st {};
    std::string why;
    const int fd = OpenRegularFile(file, O_RDONLY, true, st, why);
    if (fd < 0) {
        // Only a file that is not there is taken as absent; anything else by that name (a FIFO,
        // a device, a folder, a file without read permission) stays untouched.
        if (errno == ENOENT) return {};
        return {true, false, why};
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int error = errno;
        ::close(fd);
        return {true, false, FileErrorText(error)};
    }
    FileSource source(f);
    const std::string stopped = ApplyItems(b, source);
    const int error = source.Error();
    std::fclose(f);
    // A read that failed part way: the entries read so far stay applied, and the file stays as
    // it is. What follows an entry that stopped the reading is not read at all.
    if (error) return {true, false, FileErrorText(error)};
    if (!stopped.empty()) return {false, true, stopped};
    return {};
}

std::string SettingsText(const SettingsBinding& b) {
    const SettingsControls& c = b.Controls;
    const SettingsValues& v = b.Values;
    std::string out;
    const auto line = [&out](std::string_view key, std::string_view value) {
        out += '"';
        out += key;
        out += '=';
        out += value;
        out += "\"\r\n";
    };
    const auto number = [](long long x) { return std::to_string(x); };
    const auto firstOrNot = [](const OptionGroup& g) { return g.Value(0) ? "0" : "1"; };
    const auto tick = [](const CheckBox& box) { return box.Value() == 0 ? "0" : "1"; };

    line("COLOR", number(c.optColor.Selected() < 0 ? 0 : c.optColor.Selected()));
    line("RESOL", number(c.optRes.Selected() < 0 ? 0 : c.optRes.Selected()));
    line("CONTR", firstOrNot(c.optControls));
    line("LEVEL", number(Clamp(v.StartLevel, 0, 10)));
    line("BDIFF", firstOrNot(c.optDifficulty));
    line("PTALK", firstOrNot(c.optPilot));
    line("LEVLN", CodeWord(LevelCodeWordsNormal, ClampProgress(v.HighestLevelNormal)));
    line("LEVLR", CodeWord(LevelCodeWordsRandom, ClampProgress(v.HighestLevelRandom)));
    line("GTYPE", firstOrNot(c.optPlay));
    line("TUNE1", tick(c.chkFire));
    line("TUNE2", tick(c.chkBack));
    line("TUNE3", tick(c.chkCollision));
    line("TUNE4", tick(c.chkOverload));
    line("SOUND", v.SoundEnabled == True ? "1" : "0");
    line("JOYSA", number(v.JoySaturation));
    line("JFIRE", number(v.JoyFireButton));
    line("JBOMB", number(v.JoyBombButton));
    line("JEJCT", number(v.JoyEjectButton));
    return out;
}

namespace {

// The file a settings path names: through any symbolic links to the file they point at, so that
// the link stays and its target is what gets updated. Fills st with what is there, or exists
// false when nothing is; false with the reason when that cannot be told.
bool ResolveLinks(std::filesystem::path& path, struct stat& st, bool& exists, std::string& why) {
    for (int hops = 0; hops < 40; ++hops) {
        exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists && errno != ENOENT) {
            why = FileErrorText(errno);
            return false;
        }
        if (!exists || !S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    why = FileErrorText(ELOOP);
    return false;
}

// Filler lines of no key, which the reader passes over: each is an item of at least six
// characters (a shorter one would stop the reading) and its line end.
constexpr size_t kFillerLineMin = 8, kFillerLineMax = 4096;

// The text followed by filler lines up to at least `size` bytes: written over an old file of
// that size it leaves none of the old text behind, and it reads as the text alone.
std::string PaddedText(const std::string& text, off_t size) {
    if (size <= static_cast<off_t>(text.size())) return text;
    std::string out = text;
    size_t rest = std::max(static_cast<size_t>(size) - text.size(), kFillerLineMin);
    while (rest > 0) {
        size_t n = std::min(rest, kFillerLineMax);
        if (rest - n > 0 && rest - n < kFillerLineMin) n = rest - kFillerLineMin;
        out.append(n - 2, ';');
        out += "\r\n";
        rest -= n;
    }
    return out;
}

// The old file's bytes kept under the name `copy` before a save replaces them: a second name for
// the same file where the file system allows one (nothing is read or written), a copy where it
// does not. An earlier file by that name gives way.
bool KeepOldBytes(const std::filesystem::path& file, const std::filesystem::path& copy, std::string& why) {
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT) {
        why = FileErrorText(errno);
        return false;
    }
    if (::link(file.c_str(), copy.c_str()) == 0) return true;
    if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) {
        why = FileErrorText(errno);
        return false;
    }
    struct stat st {};
    const int in = OpenRegularFile(file, O_RDONLY, false, st, why);
    if (in < 0) return false;
    std::string bytes;
    const bool read = ReadUpTo(in, SIZE_MAX, bytes, why);
    ::close(in);
    if (!read) return false;
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0666);
    if (out < 0) {
        why = FileErrorText(errno);
        return false;
    }
    return WriteSyncClose(out, bytes, why);
}

// The text saved as the file the path names.
SettingsSave SaveText(const std::filesystem::path& path, const std::string& text, bool keepOld) {
    SettingsSave save;
    std::filesystem::path file = path;
    struct stat old {};
    bool exists = false;
    if (!ResolveLinks(file, old, exists, save.Reason)) return save;
    if (exists) {
        // Only a regular file is ever replaced: a device, a FIFO or a folder by that name stays.
        if (!S_ISREG(old.st_mode)) {
            save.Reason = NotARegularFile(old.st_mode);
            return save;
        }
        // A file without write permission is the player's way of keeping it as it is.
        if ((old.st_mode & 0222) == 0) {
            save.Reason = "the file is read-only";
            return save;
        }
        if (::access(file.c_str(), W_OK) != 0) {
            save.Reason = FileErrorText(errno);
            return save;
        }
        if (keepOld) {
            std::filesystem::path copy = file;
            copy += ".bak";
            std::string why;
            if (!KeepOldBytes(file, copy, why)) {
                save.Reason =
                    "its old text could not be kept as " + copy.string() + " (" + why + "), so it is left as it was";
                return save;
            }
            save.KeptAs = copy;
        }
    }
    // A folder where no file may be made (read-only, or owned by another user) still lets a
    // writable file be updated in place, padded so that a kill at any moment leaves a file that
    // reads as the old settings or as the new.
    save.Saved = ReplaceFile(
        file, text, exists ? &old : nullptr, [&text](off_t size) { return PaddedText(text, size); }, save.Reason);
    return save;
}

}  // namespace

SettingsSave WriteSettings(const SettingsBinding& b, const std::filesystem::path& file, bool keepOld) {
    return SaveText(file, SettingsText(b), keepOld);
}

namespace {

SettingsBinding BindingOf(GameForm& f) {
    Settings& s = f.G->Setup;
    JoystickSettings& j = f.JoySettings;
    return {{*f.optColor, *f.optRes, *f.optControls, *f.optLevel, *f.optDifficulty, *f.optPilot, *f.optPlay,
             *f.chkFire, *f.chkBack, *f.chkCollision, *f.chkOverload},
            {s.StartLevel, s.HighestLevelNormal, s.HighestLevelRandom, f.SoundEnabled, j.JoySaturation,
             j.JoyFireButton, j.JoyBombButton, j.JoyEjectButton}};
}

std::filesystem::path FileOf(const GameForm& f) {
    return f.Seams.SettingsFolder.empty() ? SettingsFilePath() : f.Seams.SettingsFolder / kSettingsFileName;
}

// A problem with the settings file, in the error log and on stderr; the menu and game go on.
void Report(std::string_view prefix, std::string_view doing, const std::filesystem::path& file,
            const std::string& what, const std::string& told) {
    const std::string lines[] = {std::string(prefix) + std::string(doing) + " " + file.string(), "Error was " + what};
    WriteErrorLog(lines);
    std::fprintf(stderr, "Gorbulant: %s: %s\n", told.c_str(), what.c_str());
}

}  // namespace

void ReadSettings(GameForm& f) {
    const std::filesystem::path file = FileOf(f);
    f.SettingsRead = ReadSettings(BindingOf(f), file);
    // Said once, here: no save will touch the file, so none says it again.
    if (f.SettingsRead.Unreadable)
        Report(logprefix::ReadSettings, "reading", file,
               f.SettingsRead.Reason + "; it is left as it is, and the settings will not be saved",
               "the settings file " + file.string() + " could not be read");
}

void WriteSettings(GameForm& f) {
    // The player's progress may be in a file that could not be read: it is never replaced.
    if (f.SettingsRead.Unreadable) return;
    const std::filesystem::path file = FileOf(f);
    const SettingsSave save = WriteSettings(BindingOf(f), file, f.SettingsRead.ReadPartly);
    if (!save.Saved) {
        // The settings in memory stand and the game goes on; the next game tries again.
        const std::string why =
            f.SettingsRead.ReadPartly ? f.SettingsRead.Reason + ", and " + save.Reason : save.Reason;
        Report(logprefix::WriteSettings, "saving", file, why, "the settings were not saved to " + file.string());
        return;
    }
    if (!save.KeptAs.empty())
        Report(logprefix::WriteSettings, "saving", file,
               f.SettingsRead.Reason + "; the old file is kept as " + save.KeptAs.string(),
               "the settings file " + file.string() + " was not read to its end");
    // The file is the game's own now: a later save replaces it without a copy.
    f.SettingsRead = {};
}

}  // namespace gorb
