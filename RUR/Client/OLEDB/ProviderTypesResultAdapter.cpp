/*
 * Loads a whole type-information result into memory, converts it to OLE DB form and serves it as a
 * forward-only result. TakeResult does all the loading: each row is converted, ranked by StoreRow
 * and kept in m_rows under its type code and a not-the-best flag. It then narrows m_begin and
 * m_end to the optional data type and best-match restrictions. From there Move walks that range
 * and RetrieveData copies cells out of the current row; the wrapped cursor is no longer used.
 */
#include "RUR/ProviderTypesResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>

#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/Vireo.h"
#include "vireotools.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The columns of the OLE DB type-information list that the rules read.
        const vireo_uint16 DATA_TYPE_COLUMN = 1;
        const vireo_uint16 NULLABLE_COLUMN = 6;
        const vireo_uint16 CASE_SENSITIVE_COLUMN = 7;
        const vireo_uint16 SEARCHABLE_COLUMN = 8;
        const vireo_uint16 UNSIGNED_ATTRIBUTE_COLUMN = 9;
        const vireo_uint16 FIXED_PREC_SCALE_COLUMN = 10;
        const vireo_uint16 AUTO_UNIQUE_VALUE_COLUMN = 11;
        const vireo_uint16 BEST_MATCH_COLUMN = 19;
        const vireo_uint16 TYPE_INFO_COLUMN_COUNT = 21;

        // ODBC "not searchable" to "searchable"; OLE DB counts them from 1.
        const vireo_int64 MAX_SEARCHABLE = 3;

        // The groups whose fixed, variable and long types share one code.
        enum TypeGroup
        {
            // The first three values index GROUP_TYPES and the per-group best array, so their
            // order must match the table. GROUP_NONE must be sorted out before any such indexing.
            GROUP_CHAR = 0,
            GROUP_WCHAR = 1,
            GROUP_BINARY = 2,
            GROUP_COUNT = 3,
            GROUP_NONE = 4
        };

        struct GroupTypes
        {
            vireo_int16 m_fixed;
            vireo_int16 m_variable;
            vireo_int16 m_long;
        };

        const GroupTypes GROUP_TYPES[GROUP_COUNT] = {
            { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR },
            { SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR },
            { SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY },
        };

        // Stands for "no best row yet" among the SQL types of a group.
        const vireo_int16 NO_BEST = 0;

        TypeGroup TypeGroupOf(vireo_int16 in_sqlType)
        {
            const SqlDataTypeUtilities* utilities = SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
            if (utilities->IsCharacterType(in_sqlType))
            {
                return GROUP_CHAR;
            }
            if (utilities->IsWideCharacterType(in_sqlType))
            {
                return GROUP_WCHAR;
            }
            if (utilities->IsBinaryType(in_sqlType))
            {
                return GROUP_BINARY;
            }
            return GROUP_NONE;
        }

        // Whether a new row of the group displaces its current best.
        bool DisplacesGroupBest(const GroupTypes& in_group, vireo_int16 in_best, vireo_int16 in_new)
        {
            // Preference runs from variable over fixed to long. With CHAR, LONGVARCHAR and VARCHAR
            // arriving in this order, CHAR is taken first, LONGVARCHAR does not displace it and
            // VARCHAR does; after that nothing displaces VARCHAR.
            if (NO_BEST == in_best)
            {
                return true;
            }
            if (in_group.m_fixed == in_best)
            {
                return in_group.m_variable == in_new;
            }
            if (in_group.m_long == in_best)
            {
                return in_group.m_long != in_new;
            }
            return false;
        }

        AutoArrayPtr<unsigned char> TypeCell(const void* in_bytes, vireo_uint32 in_length)
        {
            AutoArrayPtr<unsigned char> cell(in_length);
            if (0 != in_length)
            {
                std::memcpy(cell.Get(), in_bytes, in_length);
            }
            return cell;
        }

        AutoArrayPtr<unsigned char> TypeByteCell(vireo_uint8 in_value)
        {
            return TypeCell(&in_value, sizeof(in_value));
        }
    }

    // The restrictions are only stored here; TakeResult applies them. in_dataType and in_bestMatch
    // count only if their flags are set. The iterators start at the end of the empty m_rows, so
    // Move finds nothing before a result is taken; this needs m_rows to be declared before them.
    ProviderTypesResultAdapter::ProviderTypesResultAdapter(bool in_hasDataType,
                                                           vireo_uint16 in_dataType,
                                                           bool in_hasBestMatch, bool in_bestMatch) :
        m_begin(m_rows.end()),
        m_end(m_rows.end()),
        m_current(m_rows.end()),
        m_isStarted(false),
        m_hasDataType(in_hasDataType),
        m_dataType(in_dataType),
        m_hasBestMatch(in_hasBestMatch),
        m_bestMatch(in_bestMatch)
    {
    }

    ProviderTypesResultAdapter::~ProviderTypesResultAdapter()
    {
        // The column list before the rows, the wrapped result last.
        m_selectColumns.Reset(nullptr);
    }

    void ProviderTypesResultAdapter::CloseCursor()
    {
        // Move returns false from here on, until SetCursorType goes back to the start; the loaded
        // rows are kept.
        m_current = m_end;
    }

    void ProviderTypesResultAdapter::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        VIREO_ASSERT(in_column < m_dataNeeded.size());
        // This is just a record for GetDataNeeded, as LoadResultData has already fetched every
        // column. The vector gets its size there, so no index is valid before TakeResult.
        m_dataNeeded[in_column] = in_dataNeeded;
    }

    bool ProviderTypesResultAdapter::GetDataNeeded(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < m_dataNeeded.size());
        return m_dataNeeded[in_column];
    }

    bool ProviderTypesResultAdapter::RetrieveData(vireo_uint16 in_column, SqlData* io_data,
                                                  vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(io_data);
        VIREO_ASSERT(m_isStarted && (m_current != m_end));
        const Row& row = m_current->second;
        VIREO_ASSERT(in_column < row.size());
        VIREO_ASSERT(0 <= in_offset);
        const AutoArrayPtr<unsigned char>& cell = row[in_column];
        // An unset cell is how a row stores NULL.
        if (cell.IsNull())
        {
            io_data->SetNull(true);
            return false;
        }
        io_data->SetNull(false);
        const vireo_uint32 length = cell.GetLength();
        const vireo_uint32 offset = static_cast<vireo_uint32>(in_offset);
        // A cell of 10 bytes read with offset 4 and size 4 has rest 6 and count 4, and true is
        // returned because 8 is less than 10. At offset 8 the last 2 bytes are copied and false is
        // returned. An offset at or past the end copies nothing.
        const vireo_uint32 rest = (offset < length) ? (length - offset) : 0;
        const vireo_uint32 count =
            (RETRIEVE_ALL_DATA == in_maxSize) ? rest
                                              : std::min(rest, static_cast<vireo_uint32>(in_maxSize));
        // Set before the copy, which takes GetLength as the size of the target.
        io_data->SetLength(count);
        if (0 != count)
        {
            vireo_memcpy(io_data->GetBuffer(), io_data->GetLength(), cell.Get() + offset, count);
        }
        return (RETRIEVE_ALL_DATA != in_maxSize) && (offset + count < length);
    }

    void ProviderTypesResultAdapter::MarkCell(vireo_uint16 /* in_column */)
    {
        VIREO_ASSERT_MSG(false, "%s", "Should never be called!");
    }

    ResultType ProviderTypesResultAdapter::GetResultType()
    {
        return RESULT_SET;
    }

    bool ProviderTypesResultAdapter::HasRowCount()
    {
        return true;
    }

    bool ProviderTypesResultAdapter::GetRowCount(vireo_uint64& out_rowCount)
    {
        vireo_uint64 count = 0;
        // Counts the rows Move would deliver over the whole range, whatever the current position,
        // and leaves that position alone.
        for (Rows::const_iterator row = m_begin; row != m_end; ++row)
        {
            if (IsDelivered(row))
            {
                ++count;
            }
        }
        out_rowCount = count;
        return true;
    }

    IColumns* ProviderTypesResultAdapter::GetSelectColumns()
    {
        return m_selectColumns.Get();
    }

    void ProviderTypesResultAdapter::SetCursorType(RURCursorType in_cursorType)
    {
        VIREO_ASSERT(in_cursorType == RUR_FORWARD_ONLY);
        m_current = m_begin;
        m_isStarted = false;
    }

    void ProviderTypesResultAdapter::SetFetchRowsetSize(vireo_uint32 /* in_rowsetSize */)
    {
    }

    // The first call after a rewind stays on m_begin instead of stepping, since m_current already
    // points to the first row; later calls step once. Either way, rows that the best-match
    // restriction rejects are then skipped. At the end the method keeps returning false.
    bool ProviderTypesResultAdapter::Move(RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        VIREO_ASSERT(RUR_DIR_NEXT == in_direction);
        if (m_current == m_end)
        {
            return false;
        }
        if (m_isStarted)
        {
            ++m_current;
        }
        m_isStarted = true;
        while ((m_current != m_end) && !IsDelivered(m_current))
        {
            ++m_current;
        }
        return m_current != m_end;
    }

    void ProviderTypesResultAdapter::TakeResult(AutoPtr<IResult> in_result)
    {
        m_result = in_result;
        InitializeColumnsAdapter();
        // m_rows must be complete before the bounds are taken, as inserting can change what begin
        // and lower_bound yield.
        LoadResultData();
        if (!m_hasDataType)
        {
            m_begin = m_rows.begin();
            m_end = m_rows.end();
        }
        else if (!m_hasBestMatch)
        {
            // The flag false sorts before true, so the range runs from the best row of the code
            // through its last other row.
            m_begin = m_rows.lower_bound(RowKey(m_dataType, false));
            m_end = m_rows.upper_bound(RowKey(m_dataType, true));
        }
        else
        {
            // The key stores the opposite of best match, hence the negation: a request for best
            // matches looks up the flag false.
            const std::pair<Rows::iterator, Rows::iterator> range =
                m_rows.equal_range(RowKey(m_dataType, !m_bestMatch));
            m_begin = range.first;
            m_end = range.second;
        }
        // Positioned before the first row, so that Move works before any
        // SetCursorType.
        m_current = m_begin;
        m_isStarted = false;
    }

    void ProviderTypesResultAdapter::InitializeColumnsAdapter()
    {
        m_selectColumns.Reset(new ColumnsMetadataAdapter(m_result->GetSelectColumns()));
        // The types and signedness declared here have to agree with the cell widths LoadResultData
        // writes: two bytes for DATA_TYPE, four for SEARCHABLE and one for the flags.
        const struct
        {
            vireo_uint16 m_column;
            const wchar_t* m_name;
            vireo_int16 m_sqlType;
            bool m_isUnsigned;
            RURNullable m_nullable;
        } columns[] = {
            { DATA_TYPE_COLUMN, L"DATA_TYPE", SQL_SMALLINT, true, RUR_NO_NULLS },
            { NULLABLE_COLUMN, L"IS_NULLABLE", SQL_BIT, false, RUR_NULLABLE },
            { CASE_SENSITIVE_COLUMN, L"CASE_SENSITIVE", SQL_BIT, false, RUR_NO_NULLS },
            { AUTO_UNIQUE_VALUE_COLUMN, L"AUTO_UNIQUE_VALUE", SQL_BIT, false, RUR_NO_NULLS },
            { SEARCHABLE_COLUMN, L"SEARCHABLE", SQL_INTEGER, true, RUR_NO_NULLS },
            { FIXED_PREC_SCALE_COLUMN, L"FIXED_PREC_SCALE", SQL_BIT, false, RUR_NO_NULLS },
            { UNSIGNED_ATTRIBUTE_COLUMN, L"UNSIGNED_ATTRIBUTE", SQL_BIT, false, RUR_NULLABLE },
        };
        for (const auto& column : columns)
        {
            m_selectColumns->AddMappedColumn(
                column.m_column,
                MakeColumn(column.m_name, column.m_sqlType, column.m_isUnsigned, column.m_nullable));
        }
    }

    void ProviderTypesResultAdapter::LoadResultData()
    {
        const vireo_uint16 count = m_result->GetSelectColumns()->GetColumnCount();
        // Without the whole list there is no BEST_MATCH to read.
        VIREO_ASSERT(TYPE_INFO_COLUMN_COUNT <= count);
        m_dataNeeded.assign(count, false);
        std::vector<AutoPtr<SqlData>> holders;
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            m_result->SetDataNeeded(i, true);
            holders.push_back(MakeCell(i));
        }
        m_result->SetCursorType(RUR_FORWARD_ONLY);

        const SqlDataTypeUtilities* utilities = SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        vireo_int16 groupBest[GROUP_COUNT] = { NO_BEST, NO_BEST, NO_BEST };
        while (m_result->Move(RUR_DIR_NEXT, 1))
        {
            // The whole row is read before any of it is converted, since DATA_TYPE in column 1
            // needs the unsigned attribute in column 9.
            for (vireo_uint16 i = 0; i < count; ++i)
            {
                ReadCell(i, *holders[i]);
            }
            vireo_int16 sqlType = 0;
            vireo_uint16 typeCode = 0;
            bool isCandidate = true;
            // Cells start out unset; those skipped or not assigned in the loop stay so and are
            // delivered as NULL.
            Row row(count);
            for (vireo_uint16 i = 0; i < count; ++i)
            {
                SqlData& holder = *holders[i];
                // BEST_MATCH goes on even when NULL because it also decides whether the row is a
                // candidate.
                if (holder.IsNull() && (BEST_MATCH_COLUMN != i))
                {
                    continue;
                }
                switch (i)
                {
                case DATA_TYPE_COLUMN:
                {
                    SqlData& indicator = *holders[UNSIGNED_ATTRIBUTE_COLUMN];
                    // A NULL attribute counts as signed, the same rule that
                    // ColumnDescriptionResultAdapter follows.
                    const bool isSigned = indicator.IsNull() || (0 == IntegerValue(indicator));
                    sqlType = static_cast<vireo_int16>(IntegerValue(holder));
                    typeCode = OleDbTypeCode(sqlType, isSigned);
                    row[i] = TypeCell(&typeCode, sizeof(typeCode));
                    break;
                }
                case NULLABLE_COLUMN:
                {
                    // 2, nullability unknown, has no flag.
                    const vireo_int64 nullable = IntegerValue(holder);
                    if ((SQL_NO_NULLS == nullable) || (SQL_NULLABLE == nullable))
                    {
                        row[i] = TypeByteCell(static_cast<vireo_uint8>(nullable));
                    }
                    break;
                }
                case CASE_SENSITIVE_COLUMN:
                case UNSIGNED_ATTRIBUTE_COLUMN:
                case FIXED_PREC_SCALE_COLUMN:
                case AUTO_UNIQUE_VALUE_COLUMN:
                    row[i] = TypeByteCell((1 == IntegerValue(holder)) ? 1 : 0);
                    break;
                case SEARCHABLE_COLUMN:
                {
                    const vireo_int64 searchable = IntegerValue(holder);
                    if ((0 <= searchable) && (searchable <= MAX_SEARCHABLE))
                    {
                        // For example, 3 is stored as 4 in four bytes; a value outside 0 to 3
                        // leaves the cell NULL.
                        const vireo_uint32 oleDb = static_cast<vireo_uint32>(searchable + 1);
                        row[i] = TypeCell(&oleDb, sizeof(oleDb));
                    }
                    break;
                }
                case BEST_MATCH_COLUMN:
                {
                    // A NULL counts as true.
                    const vireo_uint8 bestMatch =
                        holder.IsNull() ? 1 : static_cast<vireo_uint8>(IntegerValue(holder));
                    row[i] = TypeByteCell(bestMatch);
                    // Relies on column 1 having been handled already, which set sqlType. Interval
                    // types are never candidates, nor are rows whose BEST_MATCH is 0.
                    isCandidate = !utilities->IsIntervalType(sqlType) && (0 != bestMatch);
                    break;
                }
                default:
                    row[i] = TypeCell(holder.GetBuffer(), holder.GetLength());
                    break;
                }
            }
            StoreRow(sqlType, typeCode, isCandidate, row, groupBest);
        }
        m_result->CloseCursor();
    }

    bool ProviderTypesResultAdapter::IsDelivered(Rows::const_iterator in_row) const
    {
        // The key holds "not the best match".
        return !m_hasBestMatch || (m_bestMatch != in_row->first.second);
    }

    // Decides whether the row is the best for its type code and files it accordingly; at most one
    // row per code sits under the best key. Take CHAR, VARCHAR and LONGVARCHAR, all candidates:
    // CHAR is filed as best, VARCHAR moves it to the others and takes its place, and LONGVARCHAR
    // joins the others. The stored order is VARCHAR, CHAR, LONGVARCHAR.
    void ProviderTypesResultAdapter::StoreRow(vireo_int16 in_sqlType, vireo_uint16 in_typeCode,
                                              bool in_isCandidate, Row& io_row,
                                              vireo_int16* io_groupBest)
    {
        const RowKey best(in_typeCode, false);
        const RowKey other(in_typeCode, true);
        bool isBest = false;
        if (in_isCandidate)
        {
            const TypeGroup group = TypeGroupOf(in_sqlType);
            if (GROUP_NONE == group)
            {
                // Outside the groups the first candidate of a code wins.
                isBest = (0 == m_rows.count(best));
            }
            else if (DisplacesGroupBest(GROUP_TYPES[group], io_groupBest[group], in_sqlType))
            {
                isBest = true;
                io_groupBest[group] = in_sqlType;
                Rows::iterator displaced = m_rows.find(best);
                if (m_rows.end() != displaced)
                {
                    // The cells are swapped out first because erase destroys the stored row.
                    Row moved;
                    moved.swap(displaced->second);
                    // The cell has to change with the key, otherwise a delivered row would
                    // contradict the restriction that selected it.
                    moved[BEST_MATCH_COLUMN] = TypeByteCell(0);
                    m_rows.erase(displaced);
                    // After the rows already stored as not the best.
                    m_rows.insert(std::make_pair(other, Row()))->second.swap(moved);
                }
            }
        }
        if (!isBest)
        {
            io_row[BEST_MATCH_COLUMN] = TypeByteCell(0);
        }
        // An empty row is inserted and then swapped with io_row, which moves the cells without
        // copying them and leaves io_row empty.
        m_rows.insert(std::make_pair(isBest ? best : other, Row()))->second.swap(io_row);
    }
}
}
