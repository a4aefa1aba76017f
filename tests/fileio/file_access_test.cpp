// Reading a file whole, replacing one whole or not at all, and the reasons in words.
#include "fileio/file_access.h"

#include "model/system_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Tests reading and replacing files on the real file system, each fixture test in a folder named
// after itself. The helpers go through plain streams, so ReadWholeFile and FileReplacement are not
// checked by means of themselves. A replacement runs through begin, write and commit; until the
// commit the old file must stay as it was. Failures are told by the return value together with
// errno.
class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(KULMERA_TEST_OUTPUT) / "fileio" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        // Emptied before the test, not after it: leftovers of an earlier run would upset the
        // checks of Names(), and the last run's files stay to be looked at.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the test goes on.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the test's folder: a replacement leaves nothing of its own behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The iterator gives the names in no set order; a comparison with more than one name would
        // need a sort first.
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileAccessTest, ReadsARegularFileWholeAndRefusesWhatIsNone) {
    Write("uklad.kul", "1\r\n2\r\n");
    // Filled beforehand to show that a read replaces the content and does not append to it.
    std::string bytes = "old";
    ASSERT_EQ(ReadWholeFile(Path("uklad.kul").c_str(), bytes), 1);
    EXPECT_EQ(bytes, "1\r\n2\r\n");

    struct Case {
        std::string path;
        int error;
    };
    const Case refused[] = {
        {Path("brak.kul"), ENOENT},
        {dir_.string(), EISDIR},
        {"/dev/null", ENODEV},
    };
    for (const Case& c : refused) {
        // Cleared so that an error left by the row before cannot pass for this one's.
        errno = 0;
        EXPECT_EQ(ReadWholeFile(c.path.c_str(), bytes), 0) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
    }
}

TEST_F(FileAccessTest, ReadsALongFileOnlyFarEnoughToKnowItIsNoSystem) {
    // The size read must fall strictly between the limit and this length: above the limit, so that
    // the file can be told to be too long, yet short of its end.
    const std::string whole(kSystemFileMaxBytes + 100000, 'x');
    Write("long.kul", whole);
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(Path("long.kul").c_str(), bytes), 1);
    EXPECT_GT(bytes.size(), kSystemFileMaxBytes);
    EXPECT_LT(bytes.size(), whole.size());
}

TEST_F(FileAccessTest, ACommittedReplacementTakesThePlaceOfTheOldFileKeepingItsPermissions) {
    Write("uklad.kul", "old");
    // Under the common umask 022 a new file gets 0644, so 0640 shows that the mode was carried
    // over.
    fs::permissions(Path("uklad.kul"), fs::perms(0640));
    {
        FileReplacement out;
        ASSERT_TRUE(out.begin(Path("uklad.kul")));
        EXPECT_EQ(Read("uklad.kul"), "old"); // untouched until the commit
        ASSERT_TRUE(out.write("new "));
        ASSERT_TRUE(out.write("bytes"));
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(Read("uklad.kul"), "new bytes");
    EXPECT_EQ(fs::status(Path("uklad.kul")).permissions(), fs::perms(0640));
    EXPECT_EQ(Names(), std::vector<std::string>{"uklad.kul"});

    // A file that did not exist is made.
    FileReplacement fresh;
    ASSERT_TRUE(fresh.begin(Path("nowy.kul")));
    ASSERT_TRUE(fresh.write("x"));
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(Read("nowy.kul"), "x");
}

TEST_F(FileAccessTest, AReplacementNotCommittedLeavesTheOldFileAndNothingBesideIt) {
    Write("uklad.kul", "old");
    {
        FileReplacement out;
        ASSERT_TRUE(out.begin(Path("uklad.kul")));
        ASSERT_TRUE(out.write("half of a new"));
        // Set just before the block ends, where the destructor abandons the replacement; its
        // clean-up must not overwrite this value.
        errno = EIO;
    }
    EXPECT_EQ(errno, EIO); // the abandon keeps the error being told
    EXPECT_EQ(Read("uklad.kul"), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"uklad.kul"});
}

TEST_F(FileAccessTest, ALinkIsFollowedSoThatTheFileItNamesIsReplaced) {
    Write("target.kul", "old");
    // The link's target is relative, so it is resolved from the link's own folder, not from the
    // working directory.
    fs::create_symlink("target.kul", Path("link.kul"));
    FileReplacement out;
    ASSERT_TRUE(out.begin(Path("link.kul")));
    ASSERT_TRUE(out.write("new"));
    ASSERT_TRUE(out.commit());
    // Renaming over the link's own name would turn it into a regular file and leave target.kul
    // old.
    EXPECT_TRUE(fs::is_symlink(Path("link.kul")));
    EXPECT_EQ(Read("target.kul"), "new");
}

TEST_F(FileAccessTest, WhatIsNoRegularFileIsNotReplaced) {
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir_.string(), EISDIR},
        {"/dev/null", ENODEV},
        {Path("brak/uklad.kul"), ENOENT},
    };
    for (const Case& c : cases) {
        FileReplacement out;
        errno = 0;
        EXPECT_FALSE(out.begin(c.path)) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
    }
    // A refused begin must leave nothing in the folder either.
    EXPECT_TRUE(Names().empty());
}

TEST(FileErrorReason, TellsTheErrorInPolishAndAnUnknownOneByNumber) {
    EXPECT_EQ(FileErrorReason(ENOSPC), "brak miejsca na dysku");
    EXPECT_EQ(FileErrorReason(EACCES), "brak uprawnień");
    EXPECT_EQ(FileErrorReason(EISDIR), "to jest katalog");
    EXPECT_EQ(FileErrorReason(99999), "błąd systemu nr 99999");
}

} // namespace
