#ifndef VIREO_BENCH_COLUMNSUMS_H
#define VIREO_BENCH_COLUMNSUMS_H

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <cstdint>

namespace VireoBench
{
    constexpr int COLUMN_COUNT = 10;

    // Column order of the benchmark's result.
    enum Column
    {
        COL_BIGINT,
        COL_INTEGER,
        COL_DOUBLE,
        COL_DECIMAL,
        COL_ASCII,
        COL_TEXT,
        COL_DATE,
        COL_TIMESTAMP,
        COL_BOOLEAN,
        COL_SPARSE
    };

    // One order-sensitive hash per column over the C values an application
    // received. Text is hashed by code point, so UTF-8 and UTF-16 buffers of
    // the same text agree; a NULL hashes as a marker no value produces.
    class ColumnSums
    {
    public:
        void AddNull(int in_column) { Mix(in_column, NULL_MARK); }
        void Add(int in_column, std::int64_t in_value) { Mix(in_column, static_cast<std::uint64_t>(in_value)); }
        void AddDouble(int in_column, double in_value);
        void AddUtf8(int in_column, const char* in_text, std::size_t in_length);
        void AddUtf16(int in_column, const SQLWCHAR* in_text, std::size_t in_units);
        void AddDate(int in_column, const SQL_DATE_STRUCT& in_date);
        void AddTimestamp(int in_column, const SQL_TIMESTAMP_STRUCT& in_stamp);
        void EndRow() { ++m_rows; }

        std::uint64_t Rows() const { return m_rows; }
        std::uint64_t Sum(int in_column) const { return m_sums[in_column]; }
        bool operator==(const ColumnSums& in_other) const;
        bool operator!=(const ColumnSums& in_other) const { return !(*this == in_other); }

    private:
        static constexpr std::uint64_t NULL_MARK = 0x9E3779B97F4A7C15ULL;
        static constexpr std::uint64_t TEXT_END = 0xFFFFFFFFULL + 1;

        void Mix(int in_column, std::uint64_t in_word)
        {
            m_sums[in_column] = (m_sums[in_column] ^ in_word) * 0x100000001B3ULL;
        }

        std::uint64_t m_sums[COLUMN_COUNT] = {0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL,
                                              0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL,
                                              0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL,
                                              0xCBF29CE484222325ULL};
        std::uint64_t m_rows = 0;
    };
}

#endif
