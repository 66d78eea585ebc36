#include "SQLEngine/Executor/TemporaryTable/ETSeenRows.h"

#include <cstring>

#include "Support/SqlData.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The bytes the held rows may take, with the set's own share of each.
        const std::size_t SEEN_ROWS_ROOM = 4194304;
        const std::size_t SEEN_ROW_OVERHEAD = 64;
    }

    ETSeenRows::ETSeenRows(const RUR::IMemoryContext& in_context) : m_room(in_context, SEEN_ROWS_ROOM)
    {
    }

    void ETSeenRows::Clear()
    {
        // The buckets go too.
        std::unordered_set<std::string>().swap(m_rows);
        m_room.Clear();
    }

    vireo_int32 ETSeenRows::GetRoom()
    {
        return static_cast<vireo_int32>(SEEN_ROWS_ROOM);
    }

    void ETSeenRows::BeginRow()
    {
        m_row.clear();
    }

    void ETSeenRows::AddValue(Support::SqlData& in_value)
    {
        // The length goes first, so that no two rows of different values
        // have the same bytes.
        if (in_value.IsNull())
        {
            m_row.push_back('\0');
            return;
        }
        const vireo_uint32 length = in_value.GetLength();
        char header[1 + sizeof(length)] = { '\1' };
        std::memcpy(header + 1, &length, sizeof(length));
        m_row.append(header, sizeof(header));
        if (0 != length)
        {
            m_row.append(static_cast<const char*>(in_value.GetBuffer()), length);
        }
    }

    bool ETSeenRows::IsRepeated()
    {
        if (m_rows.end() != m_rows.find(m_row))
        {
            return true;
        }
        if (m_room.Take(m_row.size() + SEEN_ROW_OVERHEAD))
        {
            m_rows.insert(m_row);
        }
        return false;
    }
}
}
