#include "vukoutil/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ios>
#include <string>

#include "support/TestPaths.h"

namespace vu = vuko::vukoutil;

namespace {

TEST(FileUtilsTest, StringRoundTripKeepsEveryByte) {
    const std::string path = vuko_test::temporaryDirectory() + "/daten.bin";
    std::string bytes("a\0b\377\r\n", 6);
    bytes += std::string(70000, 'z');  // more than one read chunk
    ASSERT_TRUE(vu::writeString2File(path, bytes));
    std::string read = "old";
    ASSERT_TRUE(vu::readStringFromFile(path, read));
    EXPECT_EQ(read, bytes);

    char* buffer = nullptr;
    ASSERT_EQ(vu::readBinaryFromFile(path, buffer), static_cast<long>(bytes.size()));
    EXPECT_EQ(std::string(buffer, bytes.size()), bytes);
    std::free(buffer);
}

TEST(FileUtilsTest, EmptyAndMissingFiles) {
    const std::string directory = vuko_test::temporaryDirectory();
    const std::string empty = directory + "/leer.txt";
    ASSERT_TRUE(vu::writeString2File(empty, ""));
    std::string read = "old";
    EXPECT_TRUE(vu::readStringFromFile(empty, read));
    EXPECT_EQ(read, "");
    // Starts as a non-null pointer, so the check below proves that an empty file sets it to null.
    char* buffer = reinterpret_cast<char*>(&read);
    EXPECT_EQ(vu::readBinaryFromFile(empty, buffer), 0);
    EXPECT_EQ(buffer, nullptr);

    read = "old";
    EXPECT_FALSE(vu::readStringFromFile(directory + "/fehlt.txt", read));
    EXPECT_EQ(read, "old");
    EXPECT_FALSE(vu::fileExists(directory + "/fehlt.txt"));
    // Mode 4 asks for read permission, as in POSIX access(): 0 when granted, -1 otherwise.
    EXPECT_EQ(vu::fileAccess(directory + "/fehlt.txt", 4), -1);
    EXPECT_EQ(vu::fileAccess(empty, 4), 0);
    // The parent directory does not exist, and writing does not create it.
    EXPECT_FALSE(vu::writeString2File(directory + "/fehlt/x.txt", "x"));
}

TEST(FileUtilsTest, ReadErrorIsNotReportedAsAnEmptyText) {
    // A directory opens but cannot be read.
    std::string read = "old";
    EXPECT_THROW(vu::readStringFromFile(vuko_test::temporaryDirectory(), read), std::ios_base::failure);
    EXPECT_EQ(read, "old");
}

}  // namespace
