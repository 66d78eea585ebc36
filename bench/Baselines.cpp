/*
 * Maps a file of NUL-ended bodies, parses it with RapidJSON and feeds the cells, converted to C
 * values, into a ColumnSums. ParsePages and ParseStreams share one path: EachBody cuts the mapping
 * into bodies, a PooledDocument parses a page or a line, ConvertRow walks the cells, and
 * ConvertCell picks the conversion by column number. The row buffers and the document are reused
 * for the whole file, so a parsed value lasts only until the next Parse. Copy stands apart and
 * just moves bytes between two vectors.
 */
#include "Baselines.h"

#include <fast_float/fast_float.h>
#include <rapidjson/document.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

namespace VireoBench
{
    namespace
    {
        constexpr std::size_t ROWSET = 1000;

        // A read-only mapping of a whole body file, released on scope exit so
        // that the bodies leave the resident set before the drivers' roads run.
        class MappedFile
        {
        public:
            // Reports no error of its own: when open, fstat or mmap fails, or the file is empty,
            // m_data stays null, which EachBody turns into false.
            explicit MappedFile(const std::string& in_path)
            {
                const int fd = open(in_path.c_str(), O_RDONLY);
                struct stat info = {};
                // The size test comes before mmap because mmap rejects a length of zero.
                if (fd >= 0 && 0 == fstat(fd, &info) && info.st_size > 0)
                {
                    void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                    // mmap signals failure with MAP_FAILED, which is not null. Testing it before
                    // the assignment keeps null as the one sign of "nothing mapped" that the
                    // destructor relies on.
                    if (MAP_FAILED != data)
                    {
                        m_data = static_cast<const char*>(data);
                        m_size = static_cast<std::size_t>(info.st_size);
                    }
                }
                if (fd >= 0)
                {
                    // A mapping outlives its descriptor, so the descriptor can go at once, whether
                    // or not mmap succeeded.
                    close(fd);
                }
            }
            ~MappedFile()
            {
                if (nullptr != m_data)
                {
                    munmap(const_cast<char*>(m_data), m_size);
                }
            }
            // Two copies would hold the same address and unmap it twice.
            MappedFile(const MappedFile&) = delete;
            MappedFile& operator=(const MappedFile&) = delete;

            const char* Data() const { return m_data; }
            std::size_t Size() const { return m_size; }

        private:
            const char* m_data = nullptr;
            std::size_t m_size = 0;
        };

        // Reads no further than in_length, so a field can be taken from the middle of a longer
        // text. Text without a leading number, or a number too large for T, leaves value untouched
        // and gives 0.
        template <typename T>
        T Integer(const char* in_text, std::size_t in_length)
        {
            T value = 0;
            std::from_chars(in_text, in_text + in_length, value);
            return value;
        }

        template <typename T>
        T Digits(const char* in_text, std::size_t in_count)
        {
            return Integer<T>(in_text, in_count);
        }

        // Expects YYYY-MM-DD at fixed offsets and checks neither length nor separators, so the
        // text must have at least ten characters. "2010-03-17" gives 2010 from offset 0, 3 from
        // offset 5 and 17 from offset 8.
        SQL_DATE_STRUCT ParseDate(const char* in_text)
        {
            SQL_DATE_STRUCT date = {};
            date.year = Digits<SQLSMALLINT>(in_text, 4);
            date.month = Digits<SQLUSMALLINT>(in_text + 5, 2);
            date.day = Digits<SQLUSMALLINT>(in_text + 8, 2);
            return date;
        }

        // The first ten characters are the date, and the time fields sit at offsets 11, 14 and 17,
        // so at least 19 characters are needed. The fraction after the point is optional.
        SQL_TIMESTAMP_STRUCT ParseTimestamp(const char* in_text, std::size_t in_length)
        {
            const SQL_DATE_STRUCT date = ParseDate(in_text);
            SQL_TIMESTAMP_STRUCT stamp = {};
            stamp.year = date.year;
            stamp.month = date.month;
            stamp.day = date.day;
            stamp.hour = Digits<SQLUSMALLINT>(in_text + 11, 2);
            stamp.minute = Digits<SQLUSMALLINT>(in_text + 14, 2);
            stamp.second = Digits<SQLUSMALLINT>(in_text + 17, 2);
            SQLUINTEGER fraction = 0;
            std::size_t digits = 0;
            // Offset 20 is the first digit after the point. Digits past the ninth are ignored, as
            // ODBC counts the fraction in billionths of a second.
            for (std::size_t i = 20; i < in_length && digits < 9; ++i, ++digits)
            {
                fraction = fraction * 10 + static_cast<SQLUINTEGER>(in_text[i] - '0');
            }
            // Scales a shorter fraction up to nine digits: ".234" is read as 234 and becomes
            // 234000000. Without a fraction the value stays 0.
            for (; digits < 9; ++digits)
            {
                fraction *= 10;
            }
            stamp.fraction = fraction;
            return stamp;
        }

        // The application's buffers for one row, as a bound rowset would hold it.
        struct RowBuffers
        {
            char decimal[32];
            char ascii[48];
            // Room for 40 characters of four UTF-8 bytes, 160 in all, and the closing NUL.
            char text[168];
        };

        // Cuts text that does not fit and always ends it with a NUL, so in_capacity must be at
        // least 1. With a capacity of 48, a text of 47 bytes is kept whole and one of 48 loses its
        // last byte. The returned length leaves out the NUL.
        std::size_t CopyText(char* out_buffer, std::size_t in_capacity, const char* in_text, std::size_t in_length)
        {
            const std::size_t length = (in_length < in_capacity) ? in_length : in_capacity - 1;
            std::memcpy(out_buffer, in_text, length);
            out_buffer[length] = '\0';
            return length;
        }

        // Text columns are summed from the copy in io_row, not from the parsed document, so the
        // sum covers what the buffer really holds after any cut.
        void ConvertCell(int in_column, const char* in_text, std::size_t in_length, RowBuffers& io_row,
                         ColumnSums& io_sums)
        {
            switch (in_column)
            {
                case COL_BIGINT:
                    io_sums.Add(in_column, Integer<std::int64_t>(in_text, in_length));
                    break;
                case COL_INTEGER:
                case COL_SPARSE:
                    io_sums.Add(in_column, Integer<std::int32_t>(in_text, in_length));
                    break;
                case COL_DOUBLE:
                {
                    double value = 0;
                    fast_float::from_chars(in_text, in_text + in_length, value);
                    io_sums.AddDouble(in_column, value);
                    break;
                }
                case COL_DECIMAL:
                    io_sums.AddUtf8(in_column, io_row.decimal,
                                    CopyText(io_row.decimal, sizeof(io_row.decimal), in_text, in_length));
                    break;
                case COL_ASCII:
                    io_sums.AddUtf8(in_column, io_row.ascii,
                                    CopyText(io_row.ascii, sizeof(io_row.ascii), in_text, in_length));
                    break;
                case COL_TEXT:
                    io_sums.AddUtf8(in_column, io_row.text,
                                    CopyText(io_row.text, sizeof(io_row.text), in_text, in_length));
                    break;
                case COL_DATE:
                    io_sums.AddDate(in_column, ParseDate(in_text));
                    break;
                case COL_TIMESTAMP:
                    io_sums.AddTimestamp(in_column, ParseTimestamp(in_text, in_length));
                    break;
                case COL_BOOLEAN:
                    // The length is tested first so that memcmp never reads past a shorter text.
                    // Anything but exactly "true" counts as 0.
                    io_sums.Add(in_column, (4 == in_length && 0 == std::memcmp(in_text, "true", 4)) ? 1 : 0);
                    break;
                default:
                    break;
            }
        }

        // The cells of one row array (the "Data" or "data" member); false
        // when the value holds no row.
        bool ConvertRow(const rapidjson::Value& in_row, const char* in_data, const char* in_cell,
                        RowBuffers& io_buffers, ColumnSums& io_sums)
        {
            if (!in_row.IsObject())
            {
                return false;
            }
            const auto data = in_row.FindMember(in_data);
            if (in_row.MemberEnd() == data || !data->value.IsArray())
            {
                return false;
            }
            int column = 0;
            for (const rapidjson::Value& cell : data->value.GetArray())
            {
                // Surplus cells are dropped, since the column number selects the sum. A row with
                // fewer cells than COLUMN_COUNT adds nothing for the missing ones.
                if (column >= COLUMN_COUNT)
                {
                    break;
                }
                const auto text = cell.IsObject() ? cell.FindMember(in_cell) : cell.MemberEnd();
                if (cell.IsObject() && cell.MemberEnd() != text && text->value.IsString())
                {
                    ConvertCell(column, text->value.GetString(), text->value.GetStringLength(), io_buffers, io_sums);
                }
                else
                {
                    // A NULL arrives as an empty object, without the in_cell member. A member that
                    // is not a string is counted the same way.
                    io_sums.AddNull(column);
                }
                ++column;
            }
            // Reached only for a value that really held a row array, so rejected values do not
            // count as rows.
            io_sums.EndRow();
            return true;
        }

        // One DOM reused for every page or line: the pool starts in a buffer of
        // its own and is emptied before each parse, since a document's pool
        // otherwise only grows and a line would cost an allocation.
        class PooledDocument
        {
        public:
            rapidjson::Document& Parse(const char* in_text, std::size_t in_length)
            {
                // The document lets go of its old values before the pool beneath them is emptied.
                // The reference returned below, and everything reached through it, is overwritten
                // by the next call.
                m_document.SetNull();
                m_pool.Clear();
                m_document.Parse(in_text, in_length);
                return m_document;
            }

        private:
            char m_buffer[64 * 1024];
            // Member order matters: the pool is built on m_buffer and the document on the pool, so
            // both must be declared after what they use. A body too large for the buffer makes the
            // pool take further chunks from the heap.
            rapidjson::MemoryPoolAllocator<> m_pool{m_buffer, sizeof(m_buffer)};
            rapidjson::Document m_document{&m_pool};
        };

        // Calls in_body for each NUL-ended body of the file.
        template <typename F>
        bool EachBody(const std::string& in_path, F in_body)
        {
            // The mapping lives until this function returns, so in_body must not keep pointers
            // into the text it is given.
            const MappedFile file(in_path);
            if (nullptr == file.Data())
            {
                return false;
            }
            const char* at = file.Data();
            const char* const end = at + file.Size();
            for (bool first = true; at < end; first = false)
            {
                const char* stop = static_cast<const char*>(std::memchr(at, '\0', static_cast<std::size_t>(end - at)));
                // A last body without its NUL runs to the end of the file.
                stop = (nullptr == stop) ? end : stop;
                in_body(at, static_cast<std::size_t>(stop - at), first);
                // Steps over the NUL. For "ab", NUL, "cd", NUL the bodies start at 0 and 3, and
                // the next start, 6, equals the file size, so no empty body follows the last one.
                at = stop + 1;
            }
            return true;
        }
    }

    bool Baselines::ParsePages(const std::string& in_path, ColumnSums& out_sums)
    {
        RowBuffers buffers;
        // Held on the heap because the object carries its 64 KB buffer inside itself.
        const std::unique_ptr<PooledDocument> document(new PooledDocument());
        return EachBody(in_path, [&](const char* in_text, std::size_t in_length, bool in_first) {
            const rapidjson::Document& page = document->Parse(in_text, in_length);
            // A body that is not the expected JSON is passed over without a word, so the result
            // stays true and the loss shows only in the sums and row count.
            if (page.HasParseError() || !page.IsObject())
            {
                return;
            }
            const auto set = page.FindMember("ResultSet");
            if (page.MemberEnd() == set || !set->value.IsObject())
            {
                return;
            }
            const auto rows = set->value.FindMember("Rows");
            if (set->value.MemberEnd() == rows || !rows->value.IsArray())
            {
                return;
            }
            // The first page opens with the row of column labels.
            for (rapidjson::SizeType r = in_first ? 1 : 0; r < rows->value.Size(); ++r)
            {
                ConvertRow(rows->value[r], "Data", "VarCharValue", buffers, out_sums);
            }
        });
    }

    bool Baselines::ParseStreams(const std::string& in_path, ColumnSums& out_sums)
    {
        RowBuffers buffers;
        const std::unique_ptr<PooledDocument> document(new PooledDocument());
        return EachBody(in_path, [&](const char* in_text, std::size_t in_length, bool in_first) {
            const char* at = in_text;
            const char* const end = in_text + in_length;
            // Line 1 holds the column descriptions, and on the first body line 2
            // the labels; a last line that is no row is the next-page token.
            int skip = in_first ? 2 : 1;
            // Each round handles one line. On the first body skip goes 2, 1, 0 and the third line
            // is the first row; on later bodies it is the second line.
            while (at < end)
            {
                const char* stop = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
                stop = (nullptr == stop) ? end : stop;
                if (skip > 0)
                {
                    --skip;
                }
                else
                {
                    const rapidjson::Document& line = document->Parse(at, static_cast<std::size_t>(stop - at));
                    // A token such as "BENCH1+st/7919=" is not JSON and ends here. A line that
                    // parses but holds no row is turned away by ConvertRow.
                    if (!line.HasParseError())
                    {
                        ConvertRow(line, "data", "varCharValue", buffers, out_sums);
                    }
                }
                at = stop + 1;
            }
        });
    }

    // Both vectors are allocated and filled before the loop, so the loop itself is almost purely
    // memcpy over the same two blocks.
    void Baselines::Copy(std::uint64_t in_rows, std::uint64_t in_bytesPerRow)
    {
        const std::size_t rowsetBytes = static_cast<std::size_t>(in_bytesPerRow) * ROWSET;
        std::vector<char> source(rowsetBytes, 'x');
        std::vector<char> target(rowsetBytes);
        for (std::uint64_t row = 0; row < in_rows; row += ROWSET)
        {
            // The last round may be short: 2500 rows are copied as 1000, 1000 and 500.
            const std::uint64_t rows = (in_rows - row < ROWSET) ? in_rows - row : ROWSET;
            std::memcpy(target.data(), source.data(), static_cast<std::size_t>(rows * in_bytesPerRow));
            // Keeps the copy from being optimised away.
            asm volatile("" : : "r"(target.data()) : "memory");
            // Feeds a byte of this round's output into the next round's input, so the rounds
            // depend on one another and the source is not constant.
            source[row % rowsetBytes] = target[(row + 1) % rowsetBytes];
        }
    }
}
