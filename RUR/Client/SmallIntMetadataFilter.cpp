#include "RUR/SmallIntMetadataFilter.h"

#include <cstring>
#include <sql.h>

#include "RUR/IConnection.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    SmallIntMetadataFilter::SmallIntMetadataFilter(IConnection& in_connection,
                                                   RUROutputMetadataColumnTag in_tag,
                                                   vireo_int16 in_value)
        : RURMetadataFilter(in_tag),
          m_value(in_value),
          m_metadata(in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
              SQL_SMALLINT, false, ZUZ_BUFFER_OWNED)),
          m_data(in_connection.GetSqlDataFactory()->CreateNewSqlData(*m_metadata)),
          m_connection(&in_connection)
    {
    }

    SmallIntMetadataFilter::SmallIntMetadataFilter(IConnection& in_connection,
                                                   RUROutputMetadataColumnTag in_tag,
                                                   vireo_int16 in_value,
                                                   AutoPtr<SqlTypeMetadata> in_metadata,
                                                   AutoPtr<SqlData> in_data)
        : RURMetadataFilter(in_tag),
          m_value(in_value),
          m_metadata(std::move(in_metadata)),
          m_data(std::move(in_data)),
          m_connection(&in_connection)
    {
    }

    AutoPtr<RURMetadataFilter> SmallIntMetadataFilter::Clone() const
    {
        return AutoPtr<RURMetadataFilter>(new SmallIntMetadataFilter(*m_connection, GetTag(), m_value));
    }

    bool SmallIntMetadataFilter::Filter() const
    {
        const bool isScope = (RUR_SCOPE_COLUMN_TAG == GetTag());
        if (m_data->IsNull())
        {
            // A row without a scope suits every scope asked for.
            return isScope;
        }
        vireo_int16 row = 0;
        std::memcpy(&row, m_data->GetBuffer(), sizeof(row));
        return isScope ? (row >= m_value) : (row == m_value);
    }

    SqlData* SmallIntMetadataFilter::GetSqlData() const
    {
        return m_data.Get();
    }

    void SmallIntMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        TRACE_LOG(in_log, "Vireo::RUR", "SmallIntMetadataFilter", "LogFilter",
                  "Filter value is %d", static_cast<int>(m_value));
    }

    void SmallIntMetadataFilter::Accept(
        RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }

    vireo_int16 SmallIntMetadataFilter::GetInt16FilterValue() const
    {
        return m_value;
    }
}
}
