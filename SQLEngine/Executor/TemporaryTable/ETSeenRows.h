#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETSEENROWS_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETSEENROWS_H

#include <string>
#include <unordered_set>

#include "SQLEngine/Executor/TemporaryTable/ETMemoryRoom.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}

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
    // it never holds more than that room. The room is taken from the memory
    // manager for the query of the context (borrowed); when it is refused,
    // the rows held so far are all that are recognised.
    class ETSeenRows
    {
    public:
        explicit ETSeenRows(const RUR::IMemoryContext& in_context);

        // The bytes the held rows may take: a longer value can never be
        // recognised.
        static vireo_int32 GetRoom();

        // Forgets every row and gives back their room.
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

        ETMemoryRoom m_room;
    };
}
}

#endif
