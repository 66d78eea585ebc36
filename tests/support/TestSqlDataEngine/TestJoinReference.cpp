#include "support/TestSqlDataEngine/TestJoinReference.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "RUR/IColumn.h"
#include "Support/DataRequest.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        const SQLEngine::ETMoveRequest NEXT_JOIN_ROW(RUR::RUR_DIR_NEXT, 1);

        std::string RenderRow(const std::vector<std::string>& in_cells, const std::vector<vireo_uint16>& in_pick)
        {
            std::string row;
            const size_t count = in_pick.empty() ? in_cells.size() : in_pick.size();
            for (size_t i = 0; i < count; ++i)
            {
                row += ((0 == i) ? "" : "|") + in_cells.at(in_pick.empty() ? i : in_pick[i]);
            }
            return row;
        }

        // The side's cells of a row, or all NULL for the absent side.
        void AppendCells(const TestJoinSide& in_side, const std::vector<TestCell>* in_row,
                         std::vector<std::string>& io_cells)
        {
            for (size_t c = 0; c < in_side.m_columns.size(); ++c)
            {
                io_cells.push_back((nullptr == in_row) ? std::string("-")
                                                       : RenderJoinCell(in_row->at(c), in_side.m_columns[c].m_sqlType));
            }
        }

        std::string JoinedRow(const TestJoinSide& in_left, const std::vector<TestCell>* in_leftRow,
                              const TestJoinSide& in_right, const std::vector<TestCell>* in_rightRow,
                              const std::vector<vireo_uint16>& in_pick)
        {
            std::vector<std::string> cells;
            AppendCells(in_left, in_leftRow, cells);
            AppendCells(in_right, in_rightRow, cells);
            return RenderRow(cells, in_pick);
        }
    }

    TestJoinPredicate EqualIntegerKeys(vireo_uint16 in_leftColumn, vireo_uint16 in_rightColumn)
    {
        return [in_leftColumn, in_rightColumn](const std::vector<TestCell>& in_left,
                                               const std::vector<TestCell>& in_right) -> SQLEngine::ETBoolean {
            const TestCell& left = in_left.at(in_leftColumn);
            const TestCell& right = in_right.at(in_rightColumn);
            if (left.m_isNull || right.m_isNull)
            {
                return SQLEngine::ET_UNKNOWN;
            }
            return (left.m_number == right.m_number) ? SQLEngine::ET_TRUE : SQLEngine::ET_FALSE;
        };
    }

    std::string RenderJoinCell(const TestCell& in_cell, vireo_int16 in_sqlType)
    {
        if (in_cell.m_isNull)
        {
            return "-";
        }
        return (SQL_INTEGER == in_sqlType) ? std::to_string(in_cell.m_number) : in_cell.m_text;
    }

    std::vector<std::string> ReferenceJoin(const TestJoinSide& in_left, const TestJoinSide& in_right,
                                           SQLEngine::AEJoinType in_joinType, const TestJoinPredicate& in_predicate,
                                           const std::vector<vireo_uint16>& in_outputColumns)
    {
        const bool keepLeft = (SQLEngine::AE_LEFT_OUTER_JOIN == in_joinType) ||
                              (SQLEngine::AE_FULL_OUTER_JOIN == in_joinType);
        const bool keepRight = (SQLEngine::AE_RIGHT_OUTER_JOIN == in_joinType) ||
                               (SQLEngine::AE_FULL_OUTER_JOIN == in_joinType);
        std::vector<std::string> rows;
        std::vector<bool> rightMatched(in_right.m_rows.size(), false);
        for (const std::vector<TestCell>& left : in_left.m_rows)
        {
            bool leftMatched = false;
            for (size_t r = 0; r < in_right.m_rows.size(); ++r)
            {
                if (SQLEngine::ET_TRUE == in_predicate(left, in_right.m_rows[r]))
                {
                    leftMatched = true;
                    rightMatched[r] = true;
                    rows.push_back(JoinedRow(in_left, &left, in_right, &in_right.m_rows[r], in_outputColumns));
                }
            }
            if (keepLeft && !leftMatched)
            {
                rows.push_back(JoinedRow(in_left, &left, in_right, nullptr, in_outputColumns));
            }
        }
        for (size_t r = 0; keepRight && (r < in_right.m_rows.size()); ++r)
        {
            if (!rightMatched[r])
            {
                rows.push_back(JoinedRow(in_left, nullptr, in_right, &in_right.m_rows[r], in_outputColumns));
            }
        }
        return SortedJoinRows(rows);
    }

    std::string ReadJoinCell(SQLEngine::ETRelationalExpr& io_relation, vireo_uint16 in_column)
    {
        const Support::SqlTypeMetadata& type = *io_relation.GetColumn(in_column)->GetMetadata();
        Support::DataRequest request(type, false);
        request.SetOffset(0);
        request.SetMaxSize(-1);
        if (io_relation.RetrieveData(in_column, request))
        {
            throw std::logic_error("ReadJoinCell: a whole value left more to read");
        }
        const Support::SqlData& data = *request.GetSqlData();
        if (data.IsNull())
        {
            return "-";
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(request.GetSqlData()->GetBuffer());
        if (SQL_INTEGER == type.GetSqlType())
        {
            vireo_int32 number = 0;
            std::memcpy(&number, bytes, sizeof(number));
            return std::to_string(number);
        }
        const vireo_int16 sqlType = type.GetSqlType();
        if ((SQL_WCHAR != sqlType) && (SQL_WVARCHAR != sqlType) && (SQL_WLONGVARCHAR != sqlType))
        {
            return std::string(reinterpret_cast<const char*>(bytes), data.GetLength());
        }
        const vireo_uint8 unitBytes = Support::EncodingInfo::GetNumBytesInCodeUnit(type.GetEncoding());
        std::string text;
        for (vireo_uint32 i = 0; i + unitBytes <= data.GetLength(); i += unitBytes)
        {
            vireo_uint32 unit = 0;
            if (1 == unitBytes)
            {
                unit = bytes[i];
            }
            else if (2 == unitBytes)
            {
                vireo_uint16 narrow = 0;
                std::memcpy(&narrow, bytes + i, sizeof(narrow));
                unit = narrow;
            }
            else
            {
                std::memcpy(&unit, bytes + i, sizeof(unit));
            }
            if (unit > 0x7F)
            {
                throw std::logic_error("ReadJoinCell: a wide character beyond ASCII");
            }
            text.push_back(static_cast<char>(unit));
        }
        return text;
    }

    std::vector<std::string> ReadJoinRows(SQLEngine::ETRelationalExpr& io_relation)
    {
        std::vector<std::string> rows;
        while (io_relation.Move(NEXT_JOIN_ROW))
        {
            std::vector<std::string> cells;
            for (vireo_uint16 i = 0; i < io_relation.GetColumnCount(); ++i)
            {
                cells.push_back(ReadJoinCell(io_relation, i));
            }
            rows.push_back(RenderRow(cells, {}));
        }
        return rows;
    }

    std::vector<std::string> SortedJoinRows(std::vector<std::string> in_rows)
    {
        std::sort(in_rows.begin(), in_rows.end());
        return in_rows;
    }
}
}
