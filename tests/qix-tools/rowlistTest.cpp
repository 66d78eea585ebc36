/*
 * Checks a list of rows kept in a memory-mapped file and divided into views, of which one at a
 * time is current. Rows are appended to the last view until rowlist_flush closes it and opens an
 * empty one behind it; reading an earlier row means making its view current first. A view holds an
 * eight-byte header, the rows, and a table of their end offsets. The tests look at the mapping,
 * the file and the list's own fields, and also cover clearing, trimming, dumping and the state
 * after a failed remap.
 */
#include "rowlist.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qix-tools/StreamCapture.h"
#include "tools.h"

using namespace Vireo;

namespace
{
    const vireo_uint64 FRAME = 8388608;

    // A row list over an unlinked temporary file.
    class RowlistTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_map = filemap_create(nullptr, FRAME);
            ASSERT_TRUE(m_map);
            m_list = rowlist_create(m_map, 4096);
            ASSERT_TRUE(m_list);
        }

        // The list works on the map, so it is destroyed first.
        void TearDown() override
        {
            rowlist_destroy(m_list);
            filemap_destroy(m_map);
        }

        // The file offset of a pointer into the current mapping.
        vireo_uint64 FileOffset(const void* in_pointer) const
        {
            // The mapping covers a part of the file that starts at frame_start, so the distance
            // from addr alone is not the file position.
            return m_map->frame_start +
                static_cast<vireo_uint64>(static_cast<const char*>(in_pointer) -
                                          static_cast<const char*>(m_map->addr));
        }

        // Appends a row of in_size bytes, each the row's own number.
        void AddRow(size_t in_size, unsigned char in_fill)
        {
            void* row = rowlist_alloc(m_list, in_size);
            ASSERT_TRUE(row);
            memset(row, in_fill, in_size);
        }

        // Row i gets 1 + i % 13 bytes, so lengths vary and repeat after 13 rows. Fill bytes wrap
        // at 256, which matters for views of more rows than that. The flush closes the view.
        void AddView(unsigned in_rows, unsigned char in_firstFill)
        {
            for (unsigned i = 0; i < in_rows; ++i)
            {
                AddRow(1 + i % 13, static_cast<unsigned char>(in_firstFill + i));
            }
            ASSERT_FALSE(rowlist_flush(m_list));
        }

        filemap_s* m_map = nullptr;
        rowlist_s* m_list = nullptr;
    };

    TEST_F(RowlistTest, NewList)
    {
        EXPECT_TRUE(rowlist_valid(m_list));
        // The open view counts even without rows, and its size of 8 is the header alone.
        EXPECT_EQ(1u, rowlist_count(m_list));
        EXPECT_EQ(0u, rowlist_rows(m_list));
        EXPECT_EQ(0u, rowlist_rowcount(m_list));
        EXPECT_EQ(8u, rowlist_last_view_size(m_list));
        EXPECT_EQ(4096u, rowlist_max_view_size(m_list));
        errno = 0;
        EXPECT_EQ(nullptr, rowlist_create(m_map, 0));
        EXPECT_EQ(EINVAL, errno);
    }

    TEST_F(RowlistTest, FileLayout)
    {
        const size_t sizes[] = { 5, 16, 1 };
        // Rows start at multiples of eight after the header: 5 bytes from 8 end at 13, so the next
        // starts at 16 and ends at 32, where the last one fits without a gap.
        const vireo_uint64 starts[] = { 8, 16, 32 };
        for (int i = 0; i < 3; ++i)
        {
            char* row = static_cast<char*>(rowlist_alloc(m_list, sizes[i]));
            ASSERT_TRUE(row);
            EXPECT_EQ(starts[i], FileOffset(row)) << i;
            memset(row, 'a' + i, sizes[i]);
        }
        EXPECT_EQ(33u, m_list->_currview->nbytes);
        // 33 bytes of header and rows plus three end offsets of 4 bytes make 45. The gap that
        // aligns the offset table is not counted.
        EXPECT_EQ(45u, rowlist_last_view_size(m_list));
        EXPECT_EQ(3u, rowlist_rowcount(m_list));

        ASSERT_FALSE(rowlist_flush(m_list));
        EXPECT_EQ(45u, m_list->_viewv[0]);
        EXPECT_EQ(45u, rowlist_size(m_list, 0));
        EXPECT_EQ(3u, m_list->_row_counts[0]);
        // The next view starts at the next multiple of eight after 45.
        EXPECT_EQ(48u, FileOffset(m_list->_currview));
        EXPECT_EQ(57u, m_list->_curr_view_size);
        EXPECT_EQ(8u, rowlist_last_view_size(m_list));

        // View 0 as the file holds it.
        unsigned char file[48];
        // Read through the descriptor, not the mapping, to see what the file itself holds.
        ASSERT_EQ(48, pread(m_map->fd, file, sizeof(file), 0));
        const vireo_uint32 header[2] = { 45, 3 };
        EXPECT_EQ(0, memcmp(file, header, sizeof(header)));
        // Ends count from the first row at offset 8, so 13, 32 and 33 become 5, 24 and 25. The
        // table starts at 36, which is 33 rounded up to a multiple of four.
        const vireo_uint32 ends[3] = { 5, 24, 25 };
        EXPECT_EQ(0, memcmp(file + 36, ends, sizeof(ends)));
        EXPECT_EQ(0, memcmp(file + 16, "bbbbbbbbbbbbbbbb", 16));

        // The flush left a new empty view current, so view 0 has to be made current before its
        // rows can be read. Zero means success.
        ASSERT_FALSE(rowlist_view(m_list, 0));
        ASSERT_EQ(3u, rowlist_rows(m_list));
        for (vireo_uint32 i = 0; i < 3; ++i)
        {
            const val_s value = rowlist_val(m_list, i);
            EXPECT_EQ(static_cast<vireo_int32>(sizes[i]), value.leng) << i;
            EXPECT_EQ(std::string(sizes[i], static_cast<char>('a' + i)),
                      std::string(static_cast<char*>(value.data), sizes[i]))
                << i;
            EXPECT_EQ(value.data, rowlist_data(m_list, i));
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(value.data) % 8) << i;
        }
    }

    TEST_F(RowlistTest, Trim)
    {
        AddRow(5, 1);
        AddRow(16, 2);
        const vireo_uint32 before = m_list->_currview->nbytes;
        // Shortens the last row from 16 to 10 bytes and gives the 6 bytes back to the view; the
        // row before it keeps its length.
        rowlist_trim(m_list, 10);
        EXPECT_EQ(before - 6, m_list->_currview->nbytes);
        EXPECT_EQ(10, rowlist_val(m_list, 1).leng);
        EXPECT_EQ(5, rowlist_val(m_list, 0).leng);
    }

    TEST_F(RowlistTest, LargestRow)
    {
        // The longest row accepted. It does not fit the 4096 bytes asked for in SetUp, so the view
        // and the recorded maximum both grow.
        void* row = rowlist_alloc(m_list, 1048568);
        ASSERT_TRUE(row);
        EXPECT_EQ(2097152u, m_list->_curr_view_size);
        EXPECT_EQ(2097152u, rowlist_max_view_size(m_list));
        memset(row, 7, 1048568);
        ASSERT_FALSE(rowlist_clear(m_list));
        // One byte more is refused with null, but the list stays valid, unlike after a failed
        // remap.
        EXPECT_EQ(nullptr, rowlist_alloc(m_list, 1048569));
        EXPECT_TRUE(rowlist_valid(m_list));
        EXPECT_EQ(0u, rowlist_rows(m_list));
    }

    TEST_F(RowlistTest, MoveToRow)
    {
        // Fill bytes run on from one view to the next, so a row's byte equals its number in the
        // whole list.
        AddView(10, 0);
        AddView(10, 10);
        EXPECT_EQ(3u, rowlist_count(m_list));
        EXPECT_EQ(2u, rowlist_nonempty_count(m_list));
        EXPECT_EQ(20u, rowlist_rowcount(m_list));

        // The function returns the first row of the view that holds the wanted row and stores the
        // last one. Row 20 does not exist: the result is -1, the stored value stays -7 and the
        // current view does not change.
        const struct
        {
            vireo_uint64 row;
            vireo_int64 first, last, view;
        } cases[] = {
            { 10, 10, 19, 1 }, { 9, 0, 9, 0 }, { 0, 0, 9, 0 }, { 19, 10, 19, 1 }, { 20, -1, -7, -1 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.row);
            vireo_int64 last = -7;
            const vireo_uint64 viewBefore = m_list->_viewno;
            EXPECT_EQ(c.first, rowlist_move_to_row(m_list, c.row, &last));
            EXPECT_EQ(c.last, last);
            EXPECT_EQ(c.view < 0 ? viewBefore : static_cast<vireo_uint64>(c.view),
                      m_list->_viewno);
            if (c.first >= 0)
            {
                // rowlist_val takes an index within the current view. Row 19 in the view starting
                // at 10 is index 9, with 1 + 9 % 13 = 10 bytes.
                const val_s value = rowlist_val(m_list, static_cast<vireo_uint32>(c.row - c.first));
                EXPECT_EQ(static_cast<unsigned char>(c.row), *static_cast<unsigned char*>(value.data));
                EXPECT_EQ(static_cast<vireo_int32>(1 + (c.row % 10) % 13), value.leng);
            }
        }
        EXPECT_EQ(10u, rowlist_start_row(m_list, 1));
        EXPECT_EQ(19u, rowlist_end_row(m_list, 1));
    }

    // The rows are never flushed here, so the search has to take its bounds from the open view.
    TEST_F(RowlistTest, MoveToRowInSingleView)
    {
        for (int i = 0; i < 4; ++i)
        {
            AddRow(3, static_cast<unsigned char>(i));
        }
        vireo_int64 last = -7;
        EXPECT_EQ(0, rowlist_move_to_row(m_list, 3, &last));
        EXPECT_EQ(3, last);
        last = -7;
        EXPECT_EQ(-1, rowlist_move_to_row(m_list, 4, &last));
        EXPECT_EQ(-7, last);
        EXPECT_EQ(3u, rowlist_end_row(m_list, 0));
    }

    // The last view keeps its size while other views are read, and writing
    // goes on once it is current again.
    TEST_F(RowlistTest, LastViewAfterReadingOthers)
    {
        AddView(10, 0);
        AddRow(100, 50);
        AddRow(3, 51);
        const vireo_uint64 lastSize = rowlist_last_view_size(m_list);
        // Moving away from the unfinished last view must not lose its size, which is still needed
        // to map that view again.
        ASSERT_FALSE(rowlist_view(m_list, 0));
        EXPECT_EQ(lastSize, rowlist_size(m_list, 1));
        ASSERT_FALSE(rowlist_view(m_list, 1));
        EXPECT_EQ(lastSize, m_list->_curr_view_size);
        ASSERT_EQ(2u, rowlist_rows(m_list));
        EXPECT_EQ(100, rowlist_val(m_list, 0).leng);
        // Appending continues after the two rows already there: 10 + 2 + 1 = 13 rows, and row 1
        // still holds its byte.
        AddRow(4, 52);
        EXPECT_EQ(13u, rowlist_rowcount(m_list));
        EXPECT_EQ(51, *static_cast<unsigned char*>(rowlist_val(m_list, 1).data));
    }

    TEST_F(RowlistTest, ClearKeepsTheFile)
    {
        AddView(10, 0);
        AddView(300, 0);
        const vireo_uint64 length = m_map->filesize;
        ASSERT_FALSE(rowlist_clear(m_list));
        EXPECT_EQ(1u, rowlist_count(m_list));
        EXPECT_EQ(0u, rowlist_rows(m_list));
        EXPECT_EQ(0u, rowlist_rowcount(m_list));
        // Writing starts over at the beginning of the file, while the file keeps the length it had
        // grown to.
        EXPECT_EQ(0u, FileOffset(m_list->_currview));
        EXPECT_EQ(length, m_map->filesize);
        EXPECT_EQ(length, static_cast<vireo_uint64>(lseek(m_map->fd, 0, SEEK_END)));
        AddRow(5, 9);
        EXPECT_EQ(1u, rowlist_rowcount(m_list));
    }

    TEST_F(RowlistTest, InvalidAfterFailedRemap)
    {
        AddRow(5, 1);
        // The file can no longer be lengthened: the view cannot grow.
        const int saved = dup(m_map->fd);
        const int readOnly = open("/dev/null", O_RDONLY);
        ASSERT_LE(0, readOnly);
        // Puts a read-only descriptor under the number the map uses, so the attempt to lengthen
        // the file fails. The real file stays open as saved.
        ASSERT_LE(0, dup2(readOnly, m_map->fd));
        close(readOnly);
        // Far larger than the current view, so the list has to remap, and that failure makes it
        // invalid.
        EXPECT_EQ(nullptr, rowlist_alloc(m_list, 1048568));
        EXPECT_FALSE(rowlist_valid(m_list));
        // Gives the map its own file back before the list is used again and torn down.
        dup2(saved, m_map->fd);
        close(saved);

        vireo_int64 last = 0;
        // Each of these must refuse an invalid list by throwing, with its own name at the start of
        // the message. The lambdas delay the calls until the loop's try block.
        const std::pair<const char*, std::function<void()>> operations[] = {
            { "rowlist_rows", [&] { rowlist_rows(m_list); } },
            { "rowlist_count", [&] { rowlist_count(m_list); } },
            { "rowlist_rowcount", [&] { rowlist_rowcount(m_list); } },
            { "rowlist_alloc", [&] { rowlist_alloc(m_list, 1); } },
            { "rowlist_flush", [&] { rowlist_flush(m_list); } },
            { "rowlist_clear", [&] { rowlist_clear(m_list); } },
            { "rowlist_view", [&] { rowlist_view(m_list, 0); } },
            { "rowlist_move_to_row", [&] { rowlist_move_to_row(m_list, 0, &last); } },
            { "rowlist_val", [&] { rowlist_val(m_list, 0); } },
        };
        for (const auto& operation : operations)
        {
            SCOPED_TRACE(operation.first);
            try
            {
                operation.second();
                // Does not leave the loop, so the remaining operations are still tried.
                ADD_FAILURE() << "no exception";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_EQ(std::string(operation.first) + ": rowlist is not valid!", e.what());
            }
        }
        // Clearing does not revive it.
        EXPECT_FALSE(rowlist_valid(m_list));

        // Dumping is the exception: it has to work on an invalid list and prints the missing view
        // as a null pointer.
        const std::string dump =
            Printed([&](FILE* in_stream) { rowlist_dump(m_list, in_stream); });
        EXPECT_NE(std::string::npos, dump.find("currview:(nil)\tFILEMAP ")) << dump;
    }

    TEST_F(RowlistTest, Dump)
    {
        AddRow(5, 1);
        AddRow(16, 2);
        const std::string dump =
            Printed([&](FILE* in_stream) { rowlist_dump(m_list, in_stream); });
        EXPECT_EQ(0u, dump.find("ROWLIST ")) << dump;
        // nbytes covers header and rows without the offset table: 8 + 5, rounded up to 16, plus 16
        // gives 32.
        EXPECT_NE(std::string::npos,
                  dump.find(" {nbytes:32 nrows:2}\n\t[ 5 16 ]\n\tFILEMAP ")) << dump;
        // The last "}\n" has to be the very end of the text.
        EXPECT_EQ(dump.size() - 2, dump.rfind("}\n"));
    }
}
