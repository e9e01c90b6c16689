#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "MediaTestDir.h"
#include "media/ErrorLog.h"

using namespace gorb;
using gorb::testing::ScopedWorkDir;

namespace {

std::string ReadLog() { return gorb::testing::ReadFile(kErrorLogName); }

void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(MediaErrorLog, FourQuotedLinesEndingInCrLf) {
    ScopedWorkDir wd;
    PlatformError e(-2005532542, "Surface lost", "DirectDraw");
    ASSERT_TRUE(LogStandardError(logprefix::SetupDirectXObjects, " creating Zorbel Buffer # 5", e));
    EXPECT_EQ(ReadLog(),
              "\"SetupDirectXObjects:  Error While  creating Zorbel Buffer # 5\"\r\n"
              "\"Error was Surface lost\"\r\n"
              "\"Error source:  DirectDraw\"\r\n"
              "\"Error Num:  -2005532542\"\r\n");
}

TEST(MediaErrorLog, EachFailureReplacesTheLastAndQuotesAreNotEscaped) {
    ScopedWorkDir wd;
    std::string first[] = {"one", "two", "three"};
    ASSERT_TRUE(WriteErrorLog(first));
    std::string second[] = {"SetupDirectSound:  Error While say \"hi\""};
    ASSERT_TRUE(WriteErrorLog(second));
    EXPECT_EQ(ReadLog(), "\"SetupDirectSound:  Error While say \"hi\"\"\r\n");
}

TEST(MediaErrorLog, UnwritableLogReportsFalseAndDoesNotThrow) {
    // A directory in the log's place stands in for a read-only working directory.
    ScopedWorkDir wd;
    std::filesystem::create_directories(kErrorLogName);
    std::string lines[] = {"x"};
    bool ok = true;
    EXPECT_NO_THROW(ok = WriteErrorLog(lines));
    EXPECT_FALSE(ok);
}

TEST(MediaErrorLog, NeverGoesThroughALinkNorWritesAnotherUsersFile) {
    // The folder the game starts from may be anyone's: what lies there under the log's name is
    // left as it is, and stderr tells what the log would have said.
    ScopedWorkDir wd;
    std::string lines[] = {"SetupDirectSound:  Error While DirectSoundCreate command."};
    WriteText("mine.txt", "mine");
    std::filesystem::create_symlink("mine.txt", kErrorLogName);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteErrorLog(lines));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Gorbulant: zorbels.log was not written in " + wd.Path().string() +
                       " (it is a symbolic link, not a regular file); it would have said:\n  " + lines[0] + "\n");
    EXPECT_EQ(gorb::testing::ReadFile("mine.txt"), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(kErrorLogName));

    // A link to nothing: nothing is made where it points.
    std::filesystem::remove(kErrorLogName);
    std::filesystem::create_symlink("made.txt", kErrorLogName);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteErrorLog(lines));
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists("made.txt"));

    // Adding a line to the log reads nothing through a link: not the zero device, nor a file
    // that holds just what the log said last (taken for the log, it would pass the line as
    // logged already).
    std::filesystem::remove(kErrorLogName);
    std::filesystem::create_symlink("/dev/zero", kErrorLogName);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AddToErrorLog("one more line"));
    ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(kErrorLogName);
    WriteText("copy.txt", "\"one more line\"\r\n");
    std::filesystem::create_symlink("copy.txt", kErrorLogName);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AddToErrorLog("one more line"));
    ::testing::internal::GetCapturedStderr();

    // Another user's file (one only root can make here).
    if (::geteuid() == 0) {
        std::filesystem::remove(kErrorLogName);
        WriteText(kErrorLogName, "theirs");
        ASSERT_EQ(::chown(kErrorLogName, 65534, 65534), 0);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(WriteErrorLog(lines));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("(it belongs to another user)"), std::string::npos);
        EXPECT_EQ(ReadLog(), "theirs");
    }
}

TEST(MediaErrorLog, OnAFullDiskTheOldLogStays) {
    ScopedWorkDir wd;
    const auto disk = wd.Path() / "disk";
    std::filesystem::create_directory(disk);
    const int status = gorb::testing::OnSmallDisk(disk, 64 * 1024, [&] {
        std::filesystem::current_path(disk);
        std::string first[] = {"SetupDirectSound:  Error While DirectSoundCreate command."};
        ASSERT_TRUE(WriteErrorLog(first));
        gorb::testing::FillDisk(disk);
        std::string second[] = {"Form Load:  Error While setting up DirectX", "Error was no display"};
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(WriteErrorLog(second));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("(No space left on device)"), std::string::npos);
        EXPECT_EQ(ReadLog(), "\"" + first[0] + "\"\r\n");
        EXPECT_FALSE(std::filesystem::exists("zorbels.log.new"));
    });
    if (status == gorb::testing::kChildSkipped) {
        GTEST_SKIP() << "no file system of its own for a test here (it takes root)";
    }
    EXPECT_EQ(status, 0);
}

TEST(MediaErrorLog, InAFolderThatAllowsNoNewFileThePlayersOwnLogIsRewrittenInPlace) {
    gorb::testing::ReachableDir dir;
    const auto closed = dir.Path() / "closed";
    std::filesystem::create_directory(closed);
    WriteText(closed / kErrorLogName, std::string(300, 'o'));
    // The player's own: the unprivileged user the test runs as.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((closed / kErrorLogName).c_str(), 65534, 65534), 0);
    }
    std::filesystem::permissions(closed, std::filesystem::perms(0555));
    EXPECT_TRUE(gorb::testing::AsUnprivileged([&] {
        std::filesystem::current_path(closed);
        std::string lines[] = {"SetupDirectSound:  Error While DirectSoundCreate command."};
        EXPECT_TRUE(WriteErrorLog(lines));
        EXPECT_EQ(ReadLog(), "\"" + lines[0] + "\"\r\n");
    }));
    std::filesystem::permissions(closed, std::filesystem::perms(0755));
}
