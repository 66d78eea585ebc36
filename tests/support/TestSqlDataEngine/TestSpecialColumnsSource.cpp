/*
 * Serves column names as a catalog result by stepping an index through a list; Move goes first,
 * then GetMetadata reads the row it landed on. The index starts at -1 and CloseCursor puts it back
 * there, so the rows can be read again. The close count and the scripted failure live in the
 * caller's state object, which must outlive the source.
 */
#include "support/TestSqlDataEngine/TestSpecialColumnsSource.h"

#include <stdexcept>

#include "RUR/RURMetadataFilter.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/SqlData.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestSpecialColumnsSource::TestSpecialColumnsSource(TestSpecialColumns& io_state,
                                                       const std::vector<std::string>& in_names,
                                                       const RUR::RURRestrictionMap& in_restrictions) :
        RURMetadataSource(in_restrictions), m_state(io_state), m_names(in_names)
    {
    }

    TestSpecialColumnsSource::~TestSpecialColumnsSource()
    {
    }

    void TestSpecialColumnsSource::CloseCursor()
    {
        ++m_state.m_closes;
        m_current = -1;
    }

    // Direction and offset are ignored; a call steps one row forward.
    bool TestSpecialColumnsSource::Move(RUR::RURDirection, vireo_int32)
    {
        ++m_current;
        if (m_current == m_state.m_failAtRow)
        {
            // Disarmed before throwing, so a retry gets through, even from another source on the
            // same state.
            m_state.m_failAtRow = -1;
            throw std::runtime_error("special columns failed");
        }
        return m_current < static_cast<vireo_int32>(m_names.size());
    }

    bool TestSpecialColumnsSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                               vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (RUR::RUR_COLUMN_NAME_COLUMN_TAG == in_tag)
        {
            return RUR::RURTypeUtilities::OutputWVarCharStringData(
                vireo_wstring::CreateFromUTF8(m_names.at(static_cast<std::size_t>(m_current))), io_data, in_offset,
                in_maxSize);
        }
        io_data->SetNull(true);
        return false;
    }

    void TestSpecialColumnsSource::PassdownFilters(std::vector<RUR::RURMetadataFilter*>& io_filters)
    {
        // Taking the filters means owning them, so they are deleted, and the list is cleared so
        // that the caller keeps no dead pointers.
        for (RUR::RURMetadataFilter* filter : io_filters)
        {
            delete filter;
        }
        io_filters.clear();
    }
}
}
