#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/EncryptedRandomAccessFile.h"
#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Files/InMemoryFile.h"

using namespace Vireo::Support;
using FileTestHelpers::Describe;
using FileTestHelpers::InMemoryFile;

namespace
{
    const vireo_int64 FILE_BLOCK_SIZE = 4096;

    class EncryptedRandomAccessFileTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            Platform::InitializePlatform();
        }

        static void TearDownTestSuite()
        {
            Platform::UninitializePlatform();
        }

        EncryptedRandomAccessFileTest() :
            m_disk(new InMemoryFile()),
            m_file(AutoPtr<IFile>(m_disk), nullptr)
        {
        }

        vireo_int64 WriteAt(vireo_int64 in_position, const std::vector<unsigned char>& in_data)
        {
            EXPECT_EQ(in_position, m_file.Seek(in_position, IFile::DIRECTION_FROM_START));
            return m_file.Write(in_data.data(), static_cast<vireo_int64>(in_data.size()));
        }

        std::vector<unsigned char> ReadAt(vireo_int64 in_position, size_t in_size)
        {
            EXPECT_EQ(in_position, m_file.Seek(in_position, IFile::DIRECTION_FROM_START));
            std::vector<unsigned char> data(in_size, 0xEE);
            const vireo_int64 count = m_file.Read(data.data(), static_cast<vireo_int64>(in_size));
            data.resize((0 <= count) ? static_cast<size_t>(count) : 0);
            return data;
        }

        static std::vector<unsigned char> Bytes(const std::string& in_text)
        {
            return std::vector<unsigned char>(in_text.begin(), in_text.end());
        }

        // Borrowed from m_file, which owns it.
        InMemoryFile* m_disk;
        EncryptedRandomAccessFile m_file;
    };
}

TEST_F(EncryptedRandomAccessFileTest, SmallWriteStaysCachedUntilSeek)
{
    const std::vector<unsigned char> text = Bytes("0123456789");
    EXPECT_EQ(10, m_file.Write(text.data(), 10));
    EXPECT_TRUE(m_disk->m_data.empty());
    EXPECT_EQ(0, m_file.Seek(0, IFile::DIRECTION_FROM_START));
    ASSERT_EQ(static_cast<size_t>(FILE_BLOCK_SIZE), m_disk->m_data.size());
    EXPECT_EQ(m_disk->m_data.end(),
              std::search(m_disk->m_data.begin(), m_disk->m_data.end(), text.begin(), text.end()));
    EXPECT_EQ(text, ReadAt(0, 10));
}

TEST_F(EncryptedRandomAccessFileTest, PositionsCountInPlainBytes)
{
    std::vector<unsigned char> data(4100);
    for (size_t i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<unsigned char>(i % 251);
    }
    ASSERT_EQ(4100, WriteAt(0, data));
    EXPECT_EQ(4100, m_file.GetPosition());
    // Seeking from the end counts back from the logical end, not the disk's.
    EXPECT_EQ(4090, m_file.Seek(10, IFile::DIRECTION_FROM_END));
    EXPECT_EQ(std::vector<unsigned char>(data.begin() + 4090, data.end()), ReadAt(4090, 100));
    EXPECT_TRUE(ReadAt(4100, 10).empty());
    EXPECT_TRUE(ReadAt(9000, 10).empty());
    // Past the end is a position like any other.
    EXPECT_EQ(9010, m_file.Seek(10, IFile::DIRECTION_FORWARD));
}

TEST_F(EncryptedRandomAccessFileTest, BytesNeverWrittenReadAsZeros)
{
    // A whole block at 4096 of an empty file: block 0 is written as zeros.
    const std::vector<unsigned char> block(FILE_BLOCK_SIZE, 'x');
    ASSERT_EQ(FILE_BLOCK_SIZE, WriteAt(FILE_BLOCK_SIZE, block));
    m_file.Flush();
    EXPECT_EQ(static_cast<size_t>(2 * FILE_BLOCK_SIZE), m_disk->m_data.size());
    EXPECT_EQ(std::vector<unsigned char>(FILE_BLOCK_SIZE, 0), ReadAt(0, FILE_BLOCK_SIZE));
    EXPECT_EQ(block, ReadAt(FILE_BLOCK_SIZE, FILE_BLOCK_SIZE));

    // Extending an empty file writes every block up to the new end.
    m_file.Clear();
    EXPECT_EQ(10000, m_file.Extend(10000));
    m_file.Flush();
    EXPECT_EQ(static_cast<size_t>(3 * FILE_BLOCK_SIZE), m_disk->m_data.size());
    EXPECT_EQ(std::vector<unsigned char>(10000, 0), ReadAt(0, 10000));

    // A partial block composed after a read of other data holds no trace of it.
    m_file.Clear();
    ASSERT_EQ(FILE_BLOCK_SIZE, WriteAt(0, block));
    EXPECT_EQ(10u, ReadAt(100, 10).size());
    ASSERT_EQ(3, WriteAt(FILE_BLOCK_SIZE + 5, Bytes("abc")));
    EXPECT_EQ(Bytes(std::string(5, '\0') + "abc"), ReadAt(FILE_BLOCK_SIZE, 8));
}

TEST_F(EncryptedRandomAccessFileTest, ExtendReOpenAndClose)
{
    ASSERT_EQ(100, WriteAt(0, std::vector<unsigned char>(100, 'a')));
    EXPECT_EQ(100, m_file.Extend(100));
    EXPECT_EQ(-1, m_file.Extend(99));
    EXPECT_EQ(-1, m_file.Extend(-1));
    m_file.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    try
    {
        m_file.Extend(99);
        ADD_FAILURE() << "shrunk";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("BinaryFileExtendTooSmall(Vireo::Support::EncryptedRandomAccessFile|99|memory|100)",
                  Describe(e));
    }
    m_file.SetErrorMode(IFile::ERRORMODE_NO_EXCEPTIONS);

    // Close writes the cached block and keeps the size.
    m_file.Close();
    EXPECT_FALSE(m_file.IsOpen());
    EXPECT_EQ(static_cast<size_t>(FILE_BLOCK_SIZE), m_disk->m_data.size());
    EXPECT_EQ(0, m_file.GetPosition());
    EXPECT_EQ(95, m_file.Seek(5, IFile::DIRECTION_FROM_END));

    m_disk->m_open = true;
    EXPECT_TRUE(m_file.ReOpen(OPENMODE_READWRITE));
    EXPECT_EQ(0, m_file.Seek(0, IFile::DIRECTION_FROM_END));
    EXPECT_TRUE(ReadAt(0, 10).empty());
}

TEST_F(EncryptedRandomAccessFileTest, FailuresFollowTheErrorMode)
{
    m_disk->m_failWrites = true;
    const std::vector<unsigned char> block(FILE_BLOCK_SIZE, 'x');
    EXPECT_EQ(-1, WriteAt(0, block));
    m_file.SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    try
    {
        WriteAt(0, block);
        ADD_FAILURE() << "written";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("SwapFileEncryptErr(EncryptedBlockIOSingleCache::DoWriteBlock|Disk write error)",
                  Describe(e));
    }
}

TEST_F(EncryptedRandomAccessFileTest, BehavesLikeAPlainFile)
{
    // The model: a byte vector in which bytes never written are zeros.
    const std::string marker = "PLAINTEXT-MARKER";
    std::vector<unsigned char> model;
    vireo_int64 position = 0;
    std::mt19937 random(20261217);
    for (int step = 0; step < 400; ++step)
    {
        SCOPED_TRACE(step);
        const int operation = static_cast<int>(random() % 7);
        const vireo_int64 where = static_cast<vireo_int64>(random() % (4 * FILE_BLOCK_SIZE));
        const size_t size = (0 == random() % 4) ? static_cast<size_t>(random() % (2 * FILE_BLOCK_SIZE) + 1)
                                                : static_cast<size_t>(random() % 40 + 1);
        switch (operation)
        {
            case 0:
            case 1:
            {
                std::vector<unsigned char> data(size);
                for (size_t i = 0; i < size; ++i)
                {
                    data[i] = static_cast<unsigned char>(marker[i % marker.size()]);
                }
                ASSERT_EQ(static_cast<vireo_int64>(size), WriteAt(where, data));
                if (model.size() < static_cast<size_t>(where) + size)
                {
                    model.resize(where + size, 0);
                }
                std::copy(data.begin(), data.end(), model.begin() + where);
                position = where + static_cast<vireo_int64>(size);
                break;
            }
            case 2:
            {
                const size_t expected =
                    (where < static_cast<vireo_int64>(model.size()))
                        ? std::min(size, model.size() - static_cast<size_t>(where))
                        : 0;
                const std::vector<unsigned char> data = ReadAt(where, size);
                ASSERT_EQ(std::vector<unsigned char>(model.begin() + where,
                                                     model.begin() + where + expected),
                          data);
                position = where + static_cast<vireo_int64>(expected);
                break;
            }
            case 3:
            {
                const vireo_int64 back = static_cast<vireo_int64>(model.size()) / 2;
                ASSERT_EQ(static_cast<vireo_int64>(model.size()) - back,
                          m_file.Seek(back, IFile::DIRECTION_FROM_END));
                position = static_cast<vireo_int64>(model.size()) - back;
                break;
            }
            case 4:
            {
                const vireo_int64 newSize = static_cast<vireo_int64>(model.size()) + where % 5000;
                ASSERT_EQ(newSize, m_file.Extend(newSize));
                if (static_cast<vireo_int64>(model.size()) < newSize)
                {
                    position = newSize;
                }
                model.resize(newSize, 0);
                break;
            }
            case 5:
                m_file.Flush();
                break;
            default:
                if (0 == random() % 4)
                {
                    ASSERT_TRUE(m_file.ReOpen(OPENMODE_READWRITE));
                    model.clear();
                    position = 0;
                }
                break;
        }
        ASSERT_EQ(position, m_file.GetPosition());
    }
    EXPECT_EQ(model, ReadAt(0, model.size() + 1));
    m_file.Flush();
    EXPECT_EQ(m_disk->m_data.end(), std::search(m_disk->m_data.begin(), m_disk->m_data.end(),
                                                marker.begin(), marker.end()));
    EXPECT_EQ(0u, m_disk->m_data.size() % FILE_BLOCK_SIZE);
}

TEST(EncryptedRandomAccessFileOverSwapFile, ANewSwapFileIsUsedWhenNoneIsGiven)
{
    // The default swap folder is the working directory: a folder of the
    // test's own for the time of the file.
    FileTestHelpers::TempDir dir;
    Platform::InitializePlatform();
    {
        FileTestHelpers::WorkingDirectory inDir(dir.m_path);
        EncryptedRandomAccessFile file((AutoPtr<IFile>()), nullptr);
        EXPECT_EQ(0, file.GetName().Find(vireo_wstring("./swp"), 0));
        const std::string text = "swapped out";
        EXPECT_EQ(11, file.Write(text.data(), 11));
        EXPECT_EQ(0, file.Seek(0, IFile::DIRECTION_FROM_START));
        char back[11];
        EXPECT_EQ(11, file.Read(back, 11));
        EXPECT_EQ(text, std::string(back, 11));
    }
    Platform::UninitializePlatform();
}
