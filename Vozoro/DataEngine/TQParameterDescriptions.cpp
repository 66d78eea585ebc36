#include "Vozoro/TQParameterDescriptions.h"

#include <sql.h>

#include <algorithm>
#include <cstddef>

#include "RUR/RURNullable.h"
#include "Support/AutoVector.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/StartsWithCI.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQInsertTarget.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    using Support::vireo_wstring;

    namespace
    {
        constexpr const char* DESCRIPTIONS_CLASS = "TQParameterDescriptions";

        // The column a marker fills: by its name in the statement's list, or
        // by its place among the table's columns.
        const TQColumnMetadata* FindColumn(const Support::AutoVector<TQColumnMetadata>& in_columns,
                                           const std::vector<std::string>& in_listed, vireo_int32 in_place)
        {
            const std::size_t place = static_cast<std::size_t>(in_place);
            if (in_listed.empty())
            {
                return (place < in_columns.size()) ? in_columns[place] : nullptr;
            }
            // A row may hold more values than the list names.
            if (place >= in_listed.size())
            {
                return nullptr;
            }
            const vireo_wstring name = vireo_wstring::CreateFromUTF8(in_listed[place]);
            for (const TQColumnMetadata* column : in_columns)
            {
                if (0 == column->m_columnName.Compare(name, false))
                {
                    return column;
                }
            }
            return nullptr;
        }
    }

    TQParameterDescriptions::TQParameterDescriptions(TQClient& in_client, const VozoroSettings& in_settings,
                                                     Support::ILogger* in_log, const std::string& in_text,
                                                     vireo_int32 in_numParameters, const std::string& in_catalog) :
        m_client(in_client),
        m_settings(in_settings),
        m_log(in_log),
        m_catalog(in_catalog),
        // Only the text of an INSERT with markers is kept, and read at the
        // first description.
        m_insertText(((0 < in_numParameters) && Support::StartsWithCI(in_text, "INSERT")) ? in_text
                                                                                            : std::string()),
        m_numParameters(in_numParameters),
        m_isRead(false)
    {
    }

    TQParameterDescriptions::Description TQParameterDescriptions::DescribeUnknown()
    {
        return Description{ SQL_VARCHAR, UNKNOWN_SIZE, UNKNOWN_DIGITS,
                            static_cast<vireo_int16>(RUR::RUR_NULLABLE_UNKNOWN) };
    }

    TQParameterDescriptions::Description TQParameterDescriptions::DescribeColumn(const TQColumnMetadata& in_column)
    {
        Description description = DescribeUnknown();
        description.m_type = in_column.m_sqlType;
        description.m_nullable = static_cast<vireo_int16>(RUR::RUR_NULLABLE);
        if (!TQMetadataHelperUtilities::GetDecimalDigits(in_column.m_sqlType, in_column.m_scale,
                                                         description.m_digits))
        {
            description.m_digits = 0;
        }
        if (in_column.m_isUnbounded)
        {
            description.m_size = UNKNOWN_SIZE;
            return description;
        }
        const vireo_int32 size = TQMetadataHelperUtilities::GetColumnSize(
            in_column.m_sqlType, in_column.m_precision, in_column.m_columnLength, in_column.m_binaryColumnLength);
        description.m_size = (0 < size) ? static_cast<vireo_uint64>(size) : description.m_size;
        return description;
    }

    TQParameterDescriptions::Description TQParameterDescriptions::Describe(TQExecutionContext& io_call,
                                                                         vireo_uint16 in_number)
    {
        if (!m_isRead)
        {
            ReadColumns(io_call);
            m_isRead = true;
        }
        if ((0 == in_number) || (in_number > m_descriptions.size()))
        {
            return DescribeUnknown();
        }
        return m_descriptions[in_number - 1];
    }

    void TQParameterDescriptions::ReadColumns(TQExecutionContext& io_call)
    {
        TQInsertTarget target;
        if (m_insertText.empty() || !TQInsertTarget::Parse(m_insertText, m_numParameters, target))
        {
            m_descriptions.assign((0 < m_numParameters) ? static_cast<std::size_t>(m_numParameters) : 0,
                                  DescribeUnknown());
            return;
        }
        const std::vector<vireo_int32>& markers = target.GetMarkerColumns();
        const std::vector<std::string>& parts = target.GetNameParts();
        const std::string& table = parts.back();
        std::vector<Description> descriptions(markers.size(), DescribeUnknown());
        try
        {
            Support::AutoVector<TQColumnMetadata> columns;
            m_client.GetNamedTableColumns(io_call, (3 == parts.size()) ? parts[0] : m_catalog,
                                          (2 <= parts.size()) ? parts[parts.size() - 2] : m_settings.m_schema,
                                          vireo_wstring::CreateFromUTF8(table), columns);
            std::stable_sort(columns.begin(), columns.end(),
                             [](const TQColumnMetadata* in_left, const TQColumnMetadata* in_right) {
                                 return in_left->m_ordinalPosition < in_right->m_ordinalPosition;
                             });
            for (std::size_t i = 0; i < markers.size(); ++i)
            {
                const TQColumnMetadata* const column =
                    (TQInsertTarget::NO_COLUMN == markers[i])
                        ? nullptr
                        : FindColumn(columns, target.GetColumns(), markers[i]);
                if (nullptr != column)
                {
                    descriptions[i] = DescribeColumn(*column);
                }
            }
        }
        catch (const Support::ErrorException& e)
        {
            // A cancel is no answer: the call ends with it.
            if (io_call.IsCancelled())
            {
                throw;
            }
            WARNING_LOG(m_log, TQ_LOG_COMPONENT, DESCRIPTIONS_CLASS, "ReadColumns",
                        "The columns of %s could not be read; its parameters are described as text: %s",
                        table.c_str(), e.what());
            descriptions.assign(markers.size(), DescribeUnknown());
        }
        m_descriptions.swap(descriptions);
    }
}
}
