#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETSEENROWS_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETSEENROWS_H

#include <cstddef>
#include <string>
#include <unordered_set>

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    // The rows (or values) already kept by a store that removes duplicates
    // after sorting, so that a row byte for byte the same as a kept one
    // need not be kept again: the sort then handles the distinct rows only,
    // whatever width their types are described with. Only identical bytes
    // make a repeat; values that compare equal but differ (trailing spaces,
    // 1.0 and 1.00) are all kept for the sort to judge. It remembers rows
    // while its room lasts and then only recognises those it holds, so that
    // it never holds more than that room.
    class ETSeenRows
    {
    public:
        ETSeenRows();

        // The bytes the held rows may take: a longer value can never be
        // recognised.
        static vireo_int32 GetRoom();

        // Forgets every row.
        void Clear();

        // Starts the next row's bytes.
        void BeginRow();

        // Adds a value of the row: its NULL mark, length and bytes.
        void AddValue(Support::SqlData& in_value);

        // True when a row of the same bytes is held; otherwise the row is
        // held if there is room, and false.
        bool IsRepeated();

    private:
        std::unordered_set<std::string> m_rows;

        // The row being built, its room kept from row to row.
        std::string m_row;

        std::size_t m_heldBytes;
    };
}
}

#endif
