/*
 * Keeps metadata rows whose integer column holds one of a given set of values. The filter owns a
 * SQL_INTEGER data object, which GetSqlData lends out and which must hold the row's value before
 * Filter reads it. The values are also joined once into a text for logging and for
 * GetStringFilterValue.
 */
#include "RUR/IntegerSetMetadataFilter.h"

#include <algorithm>
#include <cstring>
#include <sql.h>

#include "RUR/IConnection.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    // The connection is kept as a plain pointer for Clone, so it must outlive the filter. m_data
    // is built from *m_metadata, which therefore has to be declared before it in the class.
    IntegerSetMetadataFilter::IntegerSetMetadataFilter(IConnection& in_connection,
                                                       RUROutputMetadataColumnTag in_tag,
                                                       std::vector<vireo_int32> in_values)
        : RURMetadataFilter(in_tag),
          m_values(std::move(in_values)),
          m_text(""),
          m_metadata(in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
              SQL_INTEGER, false, ZUZ_BUFFER_OWNED)),
          m_data(in_connection.GetSqlDataFactory()->CreateNewSqlData(*m_metadata)),
          m_connection(&in_connection)
    {
        const vireo_wstring separator(",");
        // Reads m_values, as in_values has been moved from. The values 3, 7, 3 give the text
        // 3,7,3: order and duplicates stay.
        for (std::vector<vireo_int32>::size_type i = 0; i < m_values.size(); ++i)
        {
            if (0 != i)
            {
                m_text += separator;
            }
            m_text += NumberConverter::ConvertInt32ToWString(m_values[i]);
        }
    }

    AutoPtr<RURMetadataFilter> IntegerSetMetadataFilter::Clone() const
    {
        return AutoPtr<RURMetadataFilter>(
            new IntegerSetMetadataFilter(*m_connection, GetTag(), m_values));
    }

    bool IntegerSetMetadataFilter::Filter() const
    {
        if (m_values.empty())
        {
            // An empty set restricts nothing, so even a NULL cell passes; with values present a
            // NULL never matches.
            return true;
        }
        if (m_data->IsNull())
        {
            return false;
        }
        vireo_int32 row = 0;
        // Copying the bytes avoids assumptions about the buffer's alignment.
        std::memcpy(&row, m_data->GetBuffer(), sizeof(row));
        return m_values.end() != std::find(m_values.begin(), m_values.end(), row);
    }

    SqlData* IntegerSetMetadataFilter::GetSqlData() const
    {
        return m_data.Get();
    }

    void IntegerSetMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        TRACE_LOG(in_log, "Vireo::RUR", "IntegerListMetadataFilter", "LogFilter",
                  "Filter value is %s", m_text.GetAsAnsiString(ENC_UTF8).c_str());
    }

    void IntegerSetMetadataFilter::Accept(
        RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }

    void IntegerSetMetadataFilter::GetStringFilterValue(vireo_wstring& out_value) const
    {
        out_value = m_text;
    }
}
}
