/*
 * Reduces typed cells to integers and mixes them into a sum per column, so that results fetched by
 * different roads can be compared without keeping the data. Text in UTF-8 and in UTF-16 is brought
 * to the same code points first.
 */
#include "ColumnSums.h"

#include <cstring>

namespace VireoBench
{
    // Takes the bit pattern, so equality is exact and 0.0 differs from -0.0.
    void ColumnSums::AddDouble(int in_column, double in_value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &in_value, sizeof(bits));
        Mix(in_column, bits);
    }

    void ColumnSums::AddUtf8(int in_column, const char* in_text, std::size_t in_length)
    {
        const unsigned char* at = reinterpret_cast<const unsigned char*>(in_text);
        const unsigned char* const end = at + in_length;
        while (at < end)
        {
            std::uint32_t point = *at++;
            int follow = (point >= 0xF0) ? 3 : (point >= 0xE0) ? 2 : (point >= 0xC0) ? 1 : 0;
            // Strips the length marker from the lead byte: three followers leave the mask 0x07,
            // two 0x0F, one 0x1F. F0 9F 98 80 becomes 0x1F600.
            point &= (0 == follow) ? 0x7F : (0x3F >> follow);
            for (; follow > 0 && at < end; --follow)
            {
                point = (point << 6) | (*at++ & 0x3F);
            }
            Mix(in_column, point);
        }
        // Marks the cell's end, so "ab", "c" differs from "a", "bc".
        Mix(in_column, TEXT_END);
    }

    void ColumnSums::AddUtf16(int in_column, const SQLWCHAR* in_text, std::size_t in_units)
    {
        for (std::size_t i = 0; i < in_units; ++i)
        {
            std::uint32_t point = in_text[i];
            if (point >= 0xD800 && point < 0xDC00 && i + 1 < in_units)
            {
                // Joins a surrogate pair: D83D DE00 also gives 0x1F600.
                point = 0x10000 + ((point - 0xD800) << 10) + (in_text[++i] - 0xDC00);
            }
            Mix(in_column, point);
        }
        Mix(in_column, TEXT_END);
    }

    void ColumnSums::AddDate(int in_column, const SQL_DATE_STRUCT& in_date)
    {
        // The cast to 16 bits keeps a negative year from spreading its sign over the upper bits.
        Mix(in_column, (static_cast<std::uint64_t>(static_cast<std::uint16_t>(in_date.year)) << 16) |
                           (static_cast<std::uint64_t>(in_date.month) << 8) | in_date.day);
    }

    void ColumnSums::AddTimestamp(int in_column, const SQL_TIMESTAMP_STRUCT& in_stamp)
    {
        SQL_DATE_STRUCT date = {in_stamp.year, in_stamp.month, in_stamp.day};
        AddDate(in_column, date);
        Mix(in_column, (static_cast<std::uint64_t>(in_stamp.hour) << 16) |
                           (static_cast<std::uint64_t>(in_stamp.minute) << 8) | in_stamp.second);
        Mix(in_column, in_stamp.fraction);
    }

    bool ColumnSums::operator==(const ColumnSums& in_other) const
    {
        return (m_rows == in_other.m_rows) && (0 == std::memcmp(m_sums, in_other.m_sums, sizeof(m_sums)));
    }
}
