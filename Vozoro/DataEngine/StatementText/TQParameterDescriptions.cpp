#include "Vozoro/TQParameterDescriptions.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>

#include "RUR/RURNullable.h"
#include "Support/AutoVector.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQComparedColumns.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQInsertTarget.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/TQRowCounts.h"
#include "Vozoro/TQTypeUtilities.h"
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
        // by its place among the table's columns (in_ordered, in their
        // order).
        const TQColumnMetadata* FindColumn(const Support::AutoVector<TQColumnMetadata>& in_columns,
                                           const std::vector<const TQColumnMetadata*>& in_ordered,
                                           const std::vector<std::string>& in_listed, vireo_int32 in_place)
        {
            const std::size_t place = static_cast<std::size_t>(in_place);
            if (in_listed.empty())
            {
                return (place < in_ordered.size()) ? in_ordered[place] : nullptr;
            }
            // A row may hold more values than the list names.
            return (place < in_listed.size()) ? TQComparedColumns::FindColumn(in_columns, in_listed[place]) : nullptr;
        }

        // The description of a column or a type; false for neither.
        bool DescribeResolved(const TQComparedColumns::Resolved& in_resolved, const VozoroSettings& in_settings,
                              TQParameterDescriptions::Description& out_description)
        {
            if (!in_resolved.m_castType.empty())
            {
                out_description = TQParameterDescriptions::DescribeType(in_resolved.m_castType, in_settings);
                return true;
            }
            if (nullptr != in_resolved.m_column)
            {
                out_description = TQParameterDescriptions::DescribeColumn(*in_resolved.m_column);
                return true;
            }
            return false;
        }

        bool IsSame(const TQParameterDescriptions::Description& in_left,
                    const TQParameterDescriptions::Description& in_right)
        {
            return (in_left.m_type == in_right.m_type) && (in_left.m_size == in_right.m_size) &&
                   (in_left.m_digits == in_right.m_digits) && (in_left.m_nullable == in_right.m_nullable);
        }
    }

    TQParameterDescriptions::TQParameterDescriptions(TQClient& in_client, const VozoroSettings& in_settings,
                                                     Support::ILogger* in_log, const std::string& in_text,
                                                     vireo_int32 in_numParameters, const std::string& in_catalog) :
        m_client(in_client),
        m_settings(in_settings),
        m_log(in_log),
        m_catalog(in_catalog),
        // Only a text with markers is kept, and read at the first
        // description.
        m_text((0 < in_numParameters) ? in_text : std::string()),
        m_numParameters(in_numParameters),
        m_rowCounts(TQRowCounts::Find(m_text)),
        m_isRead(false)
    {
    }

    TQParameterDescriptions::Description TQParameterDescriptions::DescribeUnknown()
    {
        return Description{ SQL_VARCHAR, UNKNOWN_SIZE, UNKNOWN_DIGITS,
                            static_cast<vireo_int16>(RUR::RUR_NULLABLE_UNKNOWN) };
    }

    TQParameterDescriptions::Description TQParameterDescriptions::DescribeRowCount()
    {
        return Description{ SQL_BIGINT, ROW_COUNT_SIZE, 0, static_cast<vireo_int16>(RUR::RUR_NO_NULLS) };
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

    TQParameterDescriptions::Description TQParameterDescriptions::DescribeType(const std::string& in_typeText,
                                                                             const VozoroSettings& in_settings)
    {
        const TQTypeUtilities::ColumnType type =
            TQTypeUtilities::DescribeColumnType(in_typeText, TQTypeUtilities::NO_PRECISION, 0, in_settings);
        TQColumnMetadata column;
        column.m_sqlType = type.m_sqlType;
        column.m_precision = type.m_precision;
        column.m_scale = type.m_scale;
        column.m_columnLength = type.m_length;
        column.m_isUnbounded = type.m_isUnbounded;
        column.m_binaryColumnLength = in_settings.m_binaryColumnLength;
        return DescribeColumn(column);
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

    bool TQParameterDescriptions::MayWiden(vireo_uint16 in_number) const
    {
        return (0 != in_number) && (in_number <= m_isCompared.size()) && m_isCompared[in_number - 1];
    }

    bool TQParameterDescriptions::IsRowCount(vireo_uint16 in_number) const
    {
        return TQRowCounts::NO_COUNT != TQRowCounts::ClauseOf(m_rowCounts, in_number);
    }

    void TQParameterDescriptions::ReadColumns(TQExecutionContext& io_call)
    {
        const std::size_t count = (0 < m_numParameters) ? static_cast<std::size_t>(m_numParameters) : 0;
        std::vector<Description> descriptions(count, DescribeUnknown());
        std::vector<bool> isCompared(count, false);
        TQInsertTarget target;
        TQComparedColumns compared;
        ReadTables read;
        const bool isInsert = !m_text.empty() && TQInsertTarget::Parse(m_text, m_numParameters, target);
        if (isInsert)
        {
            DescribeInsert(io_call, target, read, descriptions);
        }
        // An INSERT ... SELECT's other markers are its query's.
        if ((!isInsert || target.IsQuery()) && !m_text.empty() &&
            TQComparedColumns::Parse(m_text, m_numParameters, compared))
        {
            std::vector<Description> queried(count, DescribeUnknown());
            std::vector<bool> isQueried(count, false);
            DescribeCompared(io_call, compared, read, queried, isQueried);
            for (std::size_t i = 0; i < count; ++i)
            {
                if (!isInsert || (TQInsertTarget::NO_COLUMN == target.GetMarkerColumns()[i]))
                {
                    descriptions[i] = queried[i];
                    isCompared[i] = isQueried[i];
                }
            }
        }
        // A row count is a whole number whatever else the text tells.
        for (std::size_t i = 0; i < count; ++i)
        {
            if (IsRowCount(static_cast<vireo_uint16>(i + 1)))
            {
                descriptions[i] = DescribeRowCount();
                isCompared[i] = false;
            }
        }
        m_descriptions.swap(descriptions);
        m_isCompared.swap(isCompared);
    }

    void TQParameterDescriptions::DescribeInsert(TQExecutionContext& io_call, const TQInsertTarget& in_target,
                                                 ReadTables& io_read, std::vector<Description>& io_descriptions)
    {
        const std::vector<vireo_int32>& markers = in_target.GetMarkerColumns();
        // The table is read only for a marker that fills a column.
        if (markers.end() == std::find_if(markers.begin(), markers.end(), [](vireo_int32 in_column) {
                return TQInsertTarget::NO_COLUMN != in_column;
            }))
        {
            return;
        }
        const Support::AutoVector<TQColumnMetadata>* const read = ColumnsOf(io_call, in_target.GetNameParts(), io_read);
        if (nullptr == read)
        {
            return;
        }
        // In their order in the table, for the markers that fill them by place.
        std::vector<const TQColumnMetadata*> columns(read->begin(), read->end());
        std::stable_sort(columns.begin(), columns.end(),
                         [](const TQColumnMetadata* in_left, const TQColumnMetadata* in_right) {
                             return in_left->m_ordinalPosition < in_right->m_ordinalPosition;
                         });
        for (std::size_t i = 0; i < markers.size(); ++i)
        {
            const TQColumnMetadata* const column = (TQInsertTarget::NO_COLUMN == markers[i])
                                                       ? nullptr
                                                       : FindColumn(*read, columns, in_target.GetColumns(), markers[i]);
            if (nullptr != column)
            {
                io_descriptions[i] = DescribeColumn(*column);
            }
        }
    }

    void TQParameterDescriptions::DescribeCompared(TQExecutionContext& io_call, const TQComparedColumns& in_compared,
                                                   ReadTables& io_read, std::vector<Description>& io_descriptions,
                                                   std::vector<bool>& io_isCompared)
    {
        const std::vector<std::vector<std::string>>& tables = in_compared.GetTables();
        std::vector<std::vector<TQComparedColumns::Resolved>> cases;
        const std::vector<TQComparedColumns::Resolved> columns = in_compared.Resolve(
            [&](std::size_t in_table) { return ColumnsOf(io_call, tables[in_table], io_read); }, cases);
        // The description a CASE's other results agree on, for each.
        std::vector<Description> caseDescriptions(cases.size(), DescribeUnknown());
        std::vector<bool> isAgreed(cases.size(), false);
        for (std::size_t c = 0; c < cases.size(); ++c)
        {
            for (std::size_t k = 0; k < cases[c].size(); ++k)
            {
                Description result = DescribeUnknown();
                const bool isDescribed = DescribeResolved(cases[c][k], m_settings, result);
                if (!isDescribed || ((0 < k) && !IsSame(result, caseDescriptions[c])))
                {
                    isAgreed[c] = false;
                    break;
                }
                caseDescriptions[c] = result;
                isAgreed[c] = true;
            }
        }
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            const std::size_t caseAt = columns[i].m_case;
            if (DescribeResolved(columns[i], m_settings, io_descriptions[i]))
            {
                // An UPDATE's SET gives its column the value: no comparison.
                io_isCompared[i] = !in_compared.IsAssigned(i);
            }
            else if ((TQComparedColumns::NO_PLACE != caseAt) && isAgreed[caseAt])
            {
                // Of the CASE's type, at the width its value needs.
                io_descriptions[i] = caseDescriptions[caseAt];
                io_isCompared[i] = true;
            }
        }
    }

    const Support::AutoVector<TQColumnMetadata>* TQParameterDescriptions::ColumnsOf(
        TQExecutionContext& io_call, const std::vector<std::string>& in_parts, ReadTables& io_read)
    {
        const auto known = io_read.find(in_parts);
        if (io_read.end() != known)
        {
            return known->second.get();
        }
        std::unique_ptr<Support::AutoVector<TQColumnMetadata>> columns(new Support::AutoVector<TQColumnMetadata>());
        if (!LookUpColumns(io_call, in_parts, *columns))
        {
            // Not asked again.
            columns.reset();
        }
        return (io_read[in_parts] = std::move(columns)).get();
    }

    bool TQParameterDescriptions::LookUpColumns(TQExecutionContext& io_call, const std::vector<std::string>& in_parts,
                                                Support::AutoVector<TQColumnMetadata>& out_columns)
    {
        const std::string& table = in_parts.back();
        try
        {
            m_client.GetNamedTableColumns(io_call, (3 == in_parts.size()) ? in_parts[0] : m_catalog,
                                          (2 <= in_parts.size()) ? in_parts[in_parts.size() - 2] : m_settings.m_schema,
                                          vireo_wstring::CreateFromUTF8(table), out_columns);
            return true;
        }
        catch (const Support::ErrorException& e)
        {
            // A cancel is no answer: the call ends with it.
            if (io_call.IsCancelled())
            {
                throw;
            }
            WARNING_LOG(m_log, TQ_LOG_COMPONENT, DESCRIPTIONS_CLASS, "LookUpColumns",
                        "The columns of %s could not be read; its parameters are described as text: %s",
                        table.c_str(), e.what());
            return false;
        }
    }
}
}
