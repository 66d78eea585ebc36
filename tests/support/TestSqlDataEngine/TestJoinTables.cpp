/*
 * Builds the data of the join tests in steps: a column list per table, rows drawn from a seed to
 * match that list, and then either a harness table or a relation over those rows. The relation
 * hands its base a callback that fetches one cell at a time from its own copy of the rows,
 * widening text on the way out. Its overrides of open, move and retrieve first apply the failure
 * switches a test has set and otherwise go on to the base.
 */
#include "support/TestSqlDataEngine/TestJoinTables.h"

#include <sqlext.h>

#include <cstring>
#include <random>
#include <stdexcept>

#include "RUR/IColumn.h"
#include "Support/DataRequest.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The longest s the generator makes is "s" and a ten-digit id, 11 characters, so it fits.
        const vireo_uint64 WIDE_TEXT_LENGTH = 20;
        // One in this many keys is NULL, and one in this many long values.
        const vireo_uint32 NULL_KEY_ONE_IN = 6;
        const vireo_uint32 NULL_LONG_ONE_IN = 8;

        bool IsWideType(vireo_int16 in_sqlType)
        {
            return (SQL_WCHAR == in_sqlType) || (SQL_WVARCHAR == in_sqlType) || (SQL_WLONGVARCHAR == in_sqlType);
        }
    }

    std::vector<TestColumnSpec> JoinTableColumns(JoinTable in_table)
    {
        TestColumnSpec s = TypedColumn("s", SQL_WVARCHAR);
        s.m_length = WIDE_TEXT_LENGTH;
        std::vector<TestColumnSpec> columns = { TypedColumn("id", SQL_INTEGER), TypedColumn("k", SQL_INTEGER), s };
        if (JoinTable::A == in_table)
        {
            columns.push_back(TypedColumn("t", SQL_LONGVARCHAR));
        }
        return columns;
    }

    std::vector<std::vector<TestCell>> GenerateJoinRows(JoinTable in_table, vireo_uint32 in_seed, size_t in_rowCount,
                                                        vireo_int32 in_keyRange, size_t in_maxLongLength)
    {
        // Zero would divide by zero in the key draw below, and a negative range would turn into a
        // huge unsigned one.
        if (in_keyRange <= 0)
        {
            throw std::logic_error("GenerateJoinRows: the key range must be positive");
        }
        // mt19937's sequence is fixed by the standard; the distributions are
        // not, so the draws take its raw numbers.
        std::mt19937 draw(in_seed);
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < in_rowCount; ++i)
        {
            const vireo_int32 id = static_cast<vireo_int32>(i);
            // One raw number serves twice: its remainder by 6 decides on NULL and its quotient
            // picks the key, so the key doesn't depend on the NULL test. With a range of 5, a draw
            // of 18 gives NULL, and 20 gives 20 / 6 = 3, then 3 % 5 = key 3.
            const vireo_uint32 keyDraw = static_cast<vireo_uint32>(draw());
            const TestCell key = (0 == keyDraw % NULL_KEY_ONE_IN)
                                     ? NullCell()
                                     : IntCell(static_cast<vireo_int32>((keyDraw / NULL_KEY_ONE_IN) %
                                                                        static_cast<vireo_uint32>(in_keyRange)));
            std::vector<TestCell> row = { IntCell(id), key, TextCell("s" + std::to_string(id)) };
            if (JoinTable::A == in_table)
            {
                // A takes a second number per row and B doesn't, so under one seed their keys run
                // apart after the first row. The + 1 lets the longest length occur and keeps the
                // divisor above zero when the limit is 0. With a limit of 300, a draw of 17 gives
                // 17 / 8 = 2 bytes.
                const vireo_uint32 longDraw = static_cast<vireo_uint32>(draw());
                row.push_back((0 == longDraw % NULL_LONG_ONE_IN)
                                  ? NullCell()
                                  : TextCell(GeneratedText(i, (longDraw / NULL_LONG_ONE_IN) % (in_maxLongLength + 1))));
            }
            rows.push_back(row);
        }
        return rows;
    }

    RowTablePtr MakeJoinTable(JoinTable in_table, const std::vector<std::vector<TestCell>>& in_rows)
    {
        return RowTablePtr(new TestRowTable((JoinTable::A == in_table) ? "A" : "B", JoinTableColumns(in_table),
                                            in_rows, false));
    }

    // The base is built before m_rows, so the row count comes from the argument. The callback
    // holds this and reads m_rows and m_wideUnitBytes of this very object, which are ready only
    // once the constructor is done.
    TestJoinRelation::TestJoinRelation(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                                       const std::vector<std::vector<TestCell>>& in_rows) :
        TestGeneratedRelation(in_name, in_columns, in_rows.size(),
                              [this](vireo_uint64 in_row, vireo_uint16 in_column) { return CellAt(in_row, in_column); }),
        m_dataNeeded(in_columns.size(), true),
        m_retrieves(in_columns.size(), 0),
        m_rows(in_rows)
    {
        // The unit size comes from the metadata of the columns the base has built, not from the
        // specs, so the text follows the encoding each column really declares.
        for (vireo_uint16 i = 0; i < in_columns.size(); ++i)
        {
            const Support::SqlTypeMetadata* type = GetColumn(i)->GetMetadata();
            m_wideUnitBytes.push_back(IsWideType(in_columns[i].m_sqlType)
                                          ? Support::EncodingInfo::GetNumBytesInCodeUnit(type->GetEncoding())
                                          : 0);
        }
    }

    TestJoinRelation::~TestJoinRelation()
    {
    }

    // A NULL or a cell of a column that isn't wide goes out as stored. A row or column out of
    // range raises std::out_of_range through at().
    TestCell TestJoinRelation::CellAt(vireo_uint64 in_row, vireo_uint16 in_column) const
    {
        const TestCell& cell = m_rows.at(static_cast<size_t>(in_row)).at(in_column);
        const vireo_uint8 unitBytes = m_wideUnitBytes.at(in_column);
        if (cell.m_isNull || (0 == unitBytes))
        {
            return cell;
        }
        // With 2-byte units "s7" becomes 4 bytes, 's' in bytes 0 and 1 and '7' in bytes 2 and 3,
        // each unit in the machine's byte order.
        std::string wide(cell.m_text.size() * unitBytes, '\0');
        for (size_t i = 0; i < cell.m_text.size(); ++i)
        {
            // ASCII only: a code unit holds the character's value.
            const vireo_uint32 unit = static_cast<unsigned char>(cell.m_text[i]);
            if (1 == unitBytes)
            {
                wide[i] = static_cast<char>(unit);
            }
            else if (2 == unitBytes)
            {
                const vireo_uint16 narrow = static_cast<vireo_uint16>(unit);
                std::memcpy(&wide[i * 2], &narrow, sizeof(narrow));
            }
            else
            {
                std::memcpy(&wide[i * 4], &unit, sizeof(unit));
            }
        }
        return TextCell(wide);
    }

    void TestJoinRelation::Open(const Context& in_context)
    {
        if (m_throwOnOpen)
        {
            throw std::runtime_error("open refused");
        }
        TestGeneratedRelation::Open(in_context);
    }

    bool TestJoinRelation::DoMove(const SQLEngine::ETMoveRequest& in_request)
    {
        // The refused move never reaches the base, so it is counted here. With m_throwOnMove at 3,
        // the third move throws and leaves m_moves at 3, so a later move no longer matches and
        // goes through.
        if ((0 != m_throwOnMove) && (m_moves + 1 == m_throwOnMove))
        {
            ++m_moves;
            throw std::runtime_error("move refused");
        }
        return TestGeneratedRelation::DoMove(in_request);
    }

    bool TestJoinRelation::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        // Counted before the refusal, so a read that throws shows in m_retrieves too.
        ++m_retrieves.at(in_column);
        // The column is widened to a signed number that is never negative, so the default of -1
        // matches no column.
        if (static_cast<vireo_int32>(in_column) == m_throwOnColumn)
        {
            throw std::runtime_error("retrieve refused");
        }
        return TestGeneratedRelation::RetrieveData(in_column, io_request);
    }

    bool TestJoinRelation::GetDataNeeded(vireo_uint16 in_column)
    {
        return (in_column >= m_dataNeeded.size()) || m_dataNeeded[in_column];
    }

    Support::AutoPtr<TestJoinRelation> MakeJoinRelation(JoinTable in_table,
                                                       const std::vector<std::vector<TestCell>>& in_rows)
    {
        return Support::AutoPtr<TestJoinRelation>(
            new TestJoinRelation((JoinTable::A == in_table) ? "A" : "B", JoinTableColumns(in_table), in_rows));
    }
}
}
