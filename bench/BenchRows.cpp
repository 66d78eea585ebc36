/*
 * Generates the benchmark's rows and writes them as page bodies, stream bodies or tab-separated
 * COPY text. FormatRow is the single source of the cells and derives them from the row number
 * alone, so the outputs agree for the same row without sharing any data. WritePages and
 * WriteStreams build one body at a time in a string through AppendRow and ColumnInfo, and Put
 * appends the NUL that separates bodies in the file. The SQL texts and the control script describe
 * the same columns and files to the programs that load or serve them.
 */
#include "BenchRows.h"

#include <charconv>
#include <cstring>
#include <memory>

namespace VireoBench
{
    namespace
    {
        // Each prefix mixes two-, three- and four-byte UTF-8 (the last one a
        // surrogate pair in UTF-16); with the number they stay under 40 characters.
        const char* const TEXT_PREFIXES[] = {"Grüße aus Köln", "日本語のテキスト", "naïve café €", "emoji 😀 ok"};
        // FormatRow cuts slices from these 52 letters. The furthest slice starts at 19 and takes
        // 19, ending at 38, so it stays inside.
        const char* const ASCII_PAD = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const char* const TOKEN_PREFIX = "BENCH";

        struct FileCloser
        {
            // unique_ptr does not call its deleter on null, so a failed fopen never reaches
            // fclose.
            void operator()(std::FILE* in_file) const { std::fclose(in_file); }
        };
        using File = std::unique_ptr<std::FILE, FileCloser>;

        // Writes the last two decimal digits with a leading zero, 7 as "07" and 123 as "23", and
        // returns the position after them so that calls can be chained.
        char* Two(char* out_at, unsigned in_value)
        {
            *out_at++ = static_cast<char>('0' + (in_value / 10) % 10);
            *out_at++ = static_cast<char>('0' + in_value % 10);
            return out_at;
        }

        // Years run from 1970 to 2029, so four characters always suffice. Days stop at 28, which
        // makes the date valid in any month. Seed 100 gives year 1970 + 40, month 1 + 14 % 12 and
        // day 1 + 16: "2010-03-17".
        char* Date(char* out_at, std::uint64_t in_seed)
        {
            out_at = std::to_chars(out_at, out_at + 4, 1970 + static_cast<unsigned>(in_seed % 60)).ptr;
            *out_at++ = '-';
            out_at = Two(out_at, 1 + static_cast<unsigned>((in_seed / 7) % 12));
            *out_at++ = '-';
            return Two(out_at, 1 + static_cast<unsigned>(in_seed % 28));
        }

        // The cell points into the storage of the same RowText, so a copied RowText would still
        // point at the original. No NUL is written; readers must go by the length.
        void Finish(BenchRows::RowText& io_row, int in_column, const char* in_end)
        {
            io_row.cells[in_column] = io_row.storage[in_column];
            io_row.lengths[in_column] = static_cast<std::size_t>(in_end - io_row.storage[in_column]);
        }

        // The text goes in without JSON escaping, so it must hold no quote, backslash or control
        // character, which is true of the names and of what FormatRow makes.
        void AppendCell(std::string& io_body, const char* in_member, const char* in_text, std::size_t in_length)
        {
            if (nullptr == in_text)
            {
                // An object without the member stands for NULL, and ConvertRow in the baselines
                // reads it back that way.
                io_body += "{}";
                return;
            }
            io_body += "{\"";
            io_body += in_member;
            io_body += "\":\"";
            io_body.append(in_text, in_length);
            io_body += "\"}";
        }

        // One row's "Data"/"data" array; in_row -1 is the row of column labels.
        void AppendRow(std::string& io_body, bool in_pascal, std::int64_t in_row, BenchRows::RowText& io_text)
        {
            const char* member = in_pascal ? "VarCharValue" : "varCharValue";
            io_body += in_pascal ? "{\"Data\":[" : "{\"data\":[";
            if (in_row >= 0)
            {
                // Formatted once per row, before the loop. io_text is only scratch space and is
                // left alone for the label row.
                BenchRows::FormatRow(static_cast<std::uint64_t>(in_row), io_text);
            }
            for (int c = 0; c < COLUMN_COUNT; ++c)
            {
                if (0 != c)
                {
                    io_body += ',';
                }
                if (in_row < 0)
                {
                    AppendCell(io_body, member, BenchRows::NAMES[c], std::strlen(BenchRows::NAMES[c]));
                }
                else
                {
                    AppendCell(io_body, member, io_text.cells[c], io_text.lengths[c]);
                }
            }
            io_body += "]}";
        }

        void Precision(int in_column, int& out_precision, int& out_scale)
        {
            // One entry per column in the order of NAMES. The 23 is the length of a timestamp with
            // milliseconds, as in "2021-11-20 10:51:34.234".
            static const int PRECISIONS[COLUMN_COUNT] = {19, 10, 17, 18, 40, 40, 10, 23, 1, 10};
            out_precision = PRECISIONS[in_column];
            out_scale = (COL_DECIMAL == in_column) ? 4 : (COL_TIMESTAMP == in_column) ? 3 : 0;
        }

        // The two forms differ in nesting as well as in case: the paged one is a bare member that
        // WritePages wraps in ResultSetMetadata, while the stream one is a complete object that
        // fills the first line of a body.
        std::string ColumnInfo(bool in_pascal)
        {
            static const char* const PASCAL[] = {"CatalogName", "SchemaName", "TableName", "Name", "Label",
                                                 "Type", "Precision", "Scale", "Nullable", "CaseSensitive"};
            // Must keep the order of PASCAL, because the text below picks the keys by position.
            static const char* const CAMEL[] = {"catalogName", "schemaName", "tableName", "name", "label",
                                                "type", "precision", "scale", "nullable", "caseSensitive"};
            const char* const* keys = in_pascal ? PASCAL : CAMEL;
            std::string out = in_pascal ? "\"ColumnInfo\":[" : "{\"columnInfo\":[";
            for (int c = 0; c < COLUMN_COUNT; ++c)
            {
                int precision = 0;
                int scale = 0;
                Precision(c, precision, scale);
                const bool text = (COL_ASCII == c) || (COL_TEXT == c);
                // Starting with a std::string makes each following + an append; two plain
                // character pointers cannot be added.
                out += std::string(0 == c ? "" : ",") + "{\"" + keys[0] + "\":\"hive\",\"" + keys[1] + "\":\"\",\"" +
                       keys[2] + "\":\"\",\"" + keys[3] + "\":\"" + BenchRows::NAMES[c] + "\",\"" + keys[4] +
                       "\":\"" + BenchRows::NAMES[c] + "\",\"" + keys[5] + "\":\"" + BenchRows::TYPES[c] + "\",\"" +
                       keys[6] + "\":" + std::to_string(precision) + ",\"" + keys[7] + "\":" +
                       std::to_string(scale) + ",\"" + keys[8] + "\":\"UNKNOWN\",\"" + keys[9] +
                       "\":" + (text ? "true" : "false") + "}";
            }
            return out + (in_pascal ? "]" : "]}");
        }

        // Body 1 of the pages gives "BENCH1+pg/7919=". The characters need no escaping in JSON,
        // and the text as a whole is not JSON, so a stream reader can tell it from a row.
        std::string Token(const char* in_road, std::uint64_t in_body)
        {
            return std::string(TOKEN_PREFIX) + std::to_string(in_body) + "+" + in_road + "/" +
                   std::to_string(in_body * 7919) + "=";
        }

        // Serialised JSON and tokens contain no raw NUL, so that byte can mark the end of a body.
        // A short write gives false. The string is emptied either way and keeps no text for the
        // next body.
        bool Put(std::FILE* in_file, std::string& io_body)
        {
            io_body += '\0';
            const bool written = (io_body.size() == std::fwrite(io_body.data(), 1, io_body.size(), in_file));
            io_body.clear();
            return written;
        }

        bool WritePages(std::uint64_t in_rows, const std::string& in_path)
        {
            const File file(std::fopen(in_path.c_str(), "wb"));
            if (!file)
            {
                return false;
            }
            // The two closing braces end ResultSetMetadata and ResultSet, so the NextToken added
            // later sits beside ResultSet at the top level.
            const std::string metadata = ",\"ResultSetMetadata\":{" + ColumnInfo(true) + "}}";
            BenchRows::RowText text;
            std::string body;
            std::uint64_t row = 0;
            std::uint64_t page = 0;
            // The test comes last so that zero rows still produce one page with its labels and
            // metadata.
            do
            {
                body = "{\"UpdateCount\":0,\"ResultSet\":{\"Rows\":[";
                if (0 == page)
                {
                    AppendRow(body, true, -1, text);
                }
                const std::uint64_t first = row;
                const std::uint64_t end = std::min<std::uint64_t>(in_rows, row + BenchRows::PAGE_ROWS);
                for (; row < end; ++row)
                {
                    // On the first page the label row precedes row 0, which therefore needs a
                    // comma. On later pages the opening row, such as row 1000, has nothing before
                    // it.
                    if (0 == page || first != row)
                    {
                        body += ',';
                    }
                    AppendRow(body, true, static_cast<std::int64_t>(row), text);
                }
                body += ']' + metadata;
                ++page;
                // page has already been advanced, so the token carries the number of the body it
                // leads to, counted from 0. With 2500 rows, pages 0 and 1 end in tokens 1 and 2,
                // and page 2 has none.
                if (row < in_rows)
                {
                    body += ",\"NextToken\":\"" + Token("pg", page) + "\"";
                }
                body += '}';
                if (!Put(file.get(), body))
                {
                    return false;
                }
            } while (row < in_rows);
            return true;
        }

        bool WriteStreams(std::uint64_t in_rows, const std::string& in_path)
        {
            const File file(std::fopen(in_path.c_str(), "wb"));
            if (!file)
            {
                return false;
            }
            const std::string metadata = ColumnInfo(false);
            BenchRows::RowText text;
            std::string body;
            std::uint64_t row = 0;
            std::uint64_t part = 0;
            do
            {
                // Column descriptions open every body, while the labels follow only in the first.
                // That is why ParseStreams skips two lines there and one line later.
                body = metadata;
                if (0 == part)
                {
                    body += '\n';
                    AppendRow(body, false, -1, text);
                }
                const std::uint64_t end = std::min<std::uint64_t>(in_rows, row + BenchRows::STREAM_ROWS);
                for (; row < end; ++row)
                {
                    // The newline goes before a row rather than after it, so a body never ends in
                    // an empty line.
                    body += '\n';
                    AppendRow(body, false, static_cast<std::int64_t>(row), text);
                }
                ++part;
                if (row < in_rows)
                {
                    // The token takes a line of its own after the last row and, unlike the paged
                    // one, is not wrapped in JSON.
                    body += '\n' + Token("st", part);
                }
                if (!Put(file.get(), body))
                {
                    return false;
                }
            } while (row < in_rows);
            return true;
        }
    }

    // The position in NAMES and TYPES is the column number, so both must follow the numbering of
    // the COL_ constants that FormatRow uses.
    const char* const BenchRows::NAMES[COLUMN_COUNT] = {"c_bigint", "c_integer", "c_double", "c_decimal",
                                                        "c_ascii",  "c_text",    "c_date",   "c_timestamp",
                                                        "c_boolean", "c_sparse"};
    const char* const BenchRows::TYPES[COLUMN_COUNT] = {"bigint",  "integer", "double", "decimal", "varchar",
                                                        "varchar", "date",    "timestamp", "boolean", "integer"};

    // Fills cells, lengths and storage in full, so one RowText can serve row after row. Its
    // pointers hold this row's text only until the next call.
    void BenchRows::FormatRow(std::uint64_t in_row, RowText& out_row)
    {
        char* at = out_row.storage[COL_BIGINT];
        // Starts at -4000000000000 for row 0 and climbs by 1000003 a row, turning positive at row
        // 3999989 with 999967, so long runs cover both signs.
        Finish(out_row, COL_BIGINT,
               std::to_chars(at, at + 64, static_cast<std::int64_t>(in_row * 1000003ULL) - 4000000000000LL).ptr);
        at = out_row.storage[COL_INTEGER];
        // Keeps the low 32 bits of the product and reads them as signed, which scatters the values
        // over the whole range: row 1 gives -1640531535 and row 2 gives 1013904226.
        Finish(out_row, COL_INTEGER,
               std::to_chars(at, at + 64, static_cast<std::int32_t>(static_cast<std::uint32_t>(in_row * 2654435761ULL)))
                   .ptr);
        at = out_row.storage[COL_DOUBLE];
        // Without a precision, to_chars writes the shortest digits that read back to the same
        // double, so comparing bit patterns after parsing is fair. The fixed format rules out
        // exponents.
        Finish(out_row, COL_DOUBLE, std::to_chars(at, at + 64, static_cast<double>(in_row) / 3.0 - 1e5, std::chars_format::fixed).ptr);

        at = out_row.storage[COL_DECIMAL];
        // The whole part lies between -1000000000 and 999999999, and four decimals follow, which
        // fits numeric(18,4). Row 1 gives "-999992081.0031".
        at = std::to_chars(at, at + 32, static_cast<std::int64_t>(in_row * 7919 % 2000000000) - 1000000000).ptr;
        *at++ = '.';
        const unsigned fraction = static_cast<unsigned>(in_row * 31 % 10000);
        // Two pairs of digits keep the leading zeros: 31 becomes "00" and "31".
        at = Two(Two(at, fraction / 100), fraction % 100);
        Finish(out_row, COL_DECIMAL, at);

        at = out_row.storage[COL_ASCII];
        at = std::to_chars(at, at + 24, in_row).ptr;
        *at++ = '-';
        // Takes 4 to 19 letters. Row 25 takes 13 from offset 5 and gives "25-fghijklmnopqr". Even
        // a 20-digit row number stays within the 40 characters of the column.
        const std::size_t pad = 4 + in_row % 16;
        std::memcpy(at, ASCII_PAD + in_row % 20, pad);
        Finish(out_row, COL_ASCII, at + pad);

        at = out_row.storage[COL_TEXT];
        const char* prefix = TEXT_PREFIXES[in_row % 4];
        // Counts bytes, not characters. The longest prefix has 24, so with the space and up to 20
        // digits the cell fits its 64 bytes.
        const std::size_t prefixLength = std::strlen(prefix);
        std::memcpy(at, prefix, prefixLength);
        at += prefixLength;
        *at++ = ' ';
        Finish(out_row, COL_TEXT, std::to_chars(at, at + 20, in_row).ptr);

        Finish(out_row, COL_DATE, Date(out_row.storage[COL_DATE], in_row));

        // Three rows in a row share a date while the time moves on. Row 1234 uses seed 411 and
        // gives "2021-11-20 10:51:34.234".
        at = Date(out_row.storage[COL_TIMESTAMP], in_row / 3);
        *at++ = ' ';
        at = Two(at, static_cast<unsigned>(in_row % 24));
        *at++ = ':';
        at = Two(at, static_cast<unsigned>((in_row / 24) % 60));
        *at++ = ':';
        at = Two(at, static_cast<unsigned>(in_row % 60));
        *at++ = '.';
        // The hundreds digit is written by hand and Two adds the rest, so 7 becomes "007".
        const unsigned millis = static_cast<unsigned>(in_row % 1000);
        *at++ = static_cast<char>('0' + millis / 100);
        Finish(out_row, COL_TIMESTAMP, Two(at, millis % 100));

        const bool flag = (0 == in_row % 3);
        // Points at literals instead of storage, so Finish is not used and the length must be set
        // to match the word.
        out_row.cells[COL_BOOLEAN] = flag ? "true" : "false";
        out_row.lengths[COL_BOOLEAN] = flag ? 4 : 5;

        // Rows 9, 19, 29 and so on are NULL. The null pointer marks that, not the zero length.
        if (9 == in_row % 10)
        {
            out_row.cells[COL_SPARSE] = nullptr;
            out_row.lengths[COL_SPARSE] = 0;
        }
        else
        {
            at = out_row.storage[COL_SPARSE];
            Finish(out_row, COL_SPARSE,
                   std::to_chars(at, at + 24, static_cast<std::int64_t>(in_row % 100000) - 50000).ptr);
        }
    }

    // row_index comes first because WriteCopyText puts the row number ahead of the columns.
    const char* const BenchRows::PEER_TABLE =
        "CREATE TABLE bench_rows (row_index bigint PRIMARY KEY, c_bigint bigint, c_integer integer, "
        "c_double double precision, c_decimal numeric(18,4), c_ascii varchar(40), c_text varchar(40), "
        "c_date date, c_timestamp timestamp(3), c_boolean boolean, c_sparse integer)";
    // SQL promises no order without ORDER BY. row_index is used for sorting but not selected, so
    // the result has the same ten columns as NAMES.
    const char* const BenchRows::PEER_QUERY =
        "SELECT c_bigint, c_integer, c_double, c_decimal, c_ascii, c_text, c_date, c_timestamp, c_boolean, "
        "c_sparse FROM bench_rows ORDER BY row_index";

    bool BenchRows::MariaDbLoad(const std::string& in_path, std::string& out_sql)
    {
        // The path goes into a quoted literal.
        if (std::string::npos != in_path.find_first_of("'\\"))
        {
            return false;
        }
        // DATETIME, not TIMESTAMP: no time zone, and 1970-01-01 00:00 is a
        // value; the COPY text's booleans are words.
        out_sql = "CREATE TABLE bench_rows (row_index bigint PRIMARY KEY, c_bigint bigint, c_integer integer, "
                  "c_double double, c_decimal decimal(18,4), c_ascii varchar(40), c_text varchar(40), c_date date, "
                  "c_timestamp datetime(3), c_boolean boolean, c_sparse integer) "
                  "CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;\n"
                  "LOAD DATA LOCAL INFILE '" +
                  in_path +
                  "' INTO TABLE bench_rows CHARACTER SET utf8mb4 (row_index, c_bigint, c_integer, c_double, "
                  "c_decimal, c_ascii, c_text, c_date, c_timestamp, @flag, c_sparse) "
                  "SET c_boolean = (@flag = 'true');\nANALYZE TABLE bench_rows;";
        return true;
    }

    bool BenchRows::WriteCopyText(std::uint64_t in_rows, const std::string& in_path)
    {
        const File file(std::fopen(in_path.c_str(), "wb"));
        if (!file)
        {
            return false;
        }
        RowText text;
        std::string line;
        for (std::uint64_t row = 0; row < in_rows; ++row)
        {
            FormatRow(row, text);
            line = std::to_string(row);
            for (int c = 0; c < COLUMN_COUNT; ++c)
            {
                // Tabs and newlines need no escaping, because FormatRow never puts them, or a
                // backslash, into a cell.
                line += '\t';
                if (nullptr == text.cells[c])
                {
                    line += "\\N";
                }
                else
                {
                    line.append(text.cells[c], text.lengths[c]);
                }
            }
            line += '\n';
            if (line.size() != std::fwrite(line.data(), 1, line.size(), file.get()))
            {
                return false;
            }
        }
        return true;
    }

    // Stops at the first failure: when the pages cannot be written, the streams file is not
    // opened.
    bool BenchRows::WriteBodies(std::uint64_t in_rows, const std::string& in_folder)
    {
        return WritePages(in_rows, PagesPath(in_folder)) && WriteStreams(in_rows, StreamsPath(in_folder));
    }

    // Both arguments are inserted as they are, so they must already be valid inside a JSON string.
    // The row counts must be the ones WriteBodies used, hence the shared constants.
    std::string BenchRows::Script(const std::string& in_text, const std::string& in_folder)
    {
        return "{\"text\":\"" + in_text + "\",\"prebuilt\":{\"pages\":\"" + PagesPath(in_folder) +
               "\",\"streams\":\"" + StreamsPath(in_folder) + "\",\"pageRows\":" + std::to_string(PAGE_ROWS) +
               ",\"streamRows\":" + std::to_string(STREAM_ROWS) + "}}";
    }
}
