#include "support/TestSqlDataEngine/TestRowTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <sql.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtIndexMetadata.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestCell IntCell(vireo_int32 in_value)
    {
        return TestCell{ false, in_value, std::string() };
    }

    TestCell TextCell(const std::string& in_value)
    {
        return TestCell{ false, 0, in_value };
    }

    TestCell NullCell()
    {
        return TestCell{ true, 0, std::string() };
    }

    TestRowTable::TestRowTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                               const std::vector<std::vector<TestCell>>& in_rows, bool in_acceptsChanges) :
        m_rows(in_rows),
        m_deleted(in_rows.size(), false),
        m_name(in_name),
        m_specs(in_columns),
        m_columns(MakeTestColumns("", "", in_name, in_columns)),
        m_acceptsChanges(in_acceptsChanges)
    {
    }

    TestRowTable::~TestRowTable()
    {
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestRowTable::Clone()
    {
        TestRowTable* copy = new TestRowTable(m_name, m_specs, m_rows, m_acceptsChanges);
        copy->m_deleted = m_deleted;
        copy->m_hasBookmarks = m_hasBookmarks;
        for (vireo_uint16 column : m_uniqueKeys)
        {
            copy->AddUniqueKey(column);
        }
        return SharedPtr<SQLEngine::RURExtResultSet>(copy);
    }

    void TestRowTable::GetCatalogName(vireo_wstring& out_catalogName)
    {
        out_catalogName = vireo_wstring(L"");
    }

    void TestRowTable::GetSchemaName(vireo_wstring& out_schemaName)
    {
        out_schemaName = vireo_wstring(L"");
    }

    void TestRowTable::GetTableName(vireo_wstring& out_tableName)
    {
        out_tableName = vireo_wstring::CreateFromUTF8(m_name);
    }

    RUR::IColumns* TestRowTable::GetSelectColumns()
    {
        return m_columns.get();
    }

    bool TestRowTable::HasRowCount()
    {
        return false;
    }

    TestCell& TestRowTable::CurrentCell(vireo_uint16 in_column)
    {
        if ((m_position < 0) || (static_cast<size_t>(m_position) >= m_rows.size()) ||
            (in_column >= m_specs.size()))
        {
            throw std::logic_error("no current cell");
        }
        return m_rows[static_cast<size_t>(m_position)][in_column];
    }

    bool TestRowTable::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                    vireo_int32 in_maxSize)
    {
        const TestCell& cell = CurrentCell(in_column);
        io_data->SetNull(cell.m_isNull);
        if (cell.m_isNull)
        {
            return false;
        }
        if (SQL_INTEGER == m_specs[in_column].m_sqlType)
        {
            std::memcpy(io_data->GetBuffer(), &cell.m_number, sizeof(cell.m_number));
            return false;
        }
        const size_t start = std::min(cell.m_text.size(), static_cast<size_t>(std::max(in_offset, 0)));
        size_t length = cell.m_text.size() - start;
        if ((in_maxSize >= 0) && (static_cast<size_t>(in_maxSize) < length))
        {
            length = static_cast<size_t>(in_maxSize);
        }
        io_data->SetLength(static_cast<vireo_uint32>(length));
        if (0 < length)
        {
            std::memcpy(io_data->GetBuffer(), cell.m_text.data() + start, length);
        }
        return false;
    }

    vireo_uint16 TestRowTable::GetBookmarkSize()
    {
        return m_hasBookmarks ? 4 : 0;
    }

    std::vector<unsigned char> TestRowTable::BookmarkOf(vireo_uint32 in_row)
    {
        std::vector<unsigned char> bookmark(sizeof(in_row));
        std::memcpy(bookmark.data(), &in_row, sizeof(in_row));
        return bookmark;
    }

    void TestRowTable::GetBookmark(unsigned char* out_bookmark)
    {
        const std::vector<unsigned char> bookmark = BookmarkOf(static_cast<vireo_uint32>(m_position));
        std::memcpy(out_bookmark, bookmark.data(), bookmark.size());
    }

    bool TestRowTable::GotoBookmark(const unsigned char* in_bookmark)
    {
        vireo_uint32 row = 0;
        std::memcpy(&row, in_bookmark, sizeof(row));
        if ((row >= m_rows.size()) || m_deleted[row])
        {
            return false;
        }
        m_position = row;
        return true;
    }

    void TestRowTable::CheckChangesAccepted(const char* in_operation) const
    {
        if (!m_acceptsChanges)
        {
            SE_THROW_INVALID_OPR(in_operation, "TestRowTable");
        }
    }

    void TestRowTable::AppendRow()
    {
        CheckChangesAccepted("AppendRow");
        m_rows.push_back(std::vector<TestCell>(m_specs.size(), NullCell()));
        m_deleted.push_back(false);
        m_position = static_cast<vireo_int64>(m_rows.size()) - 1;
    }

    bool TestRowTable::WriteData(vireo_uint16 in_column, SqlData* in_data, vireo_int32 in_offset, bool)
    {
        CheckChangesAccepted("WriteData");
        TestCell& cell = CurrentCell(in_column);
        if ((nullptr == in_data) || in_data->IsNull())
        {
            cell = NullCell();
            return false;
        }
        if (SQL_INTEGER == m_specs[in_column].m_sqlType)
        {
            vireo_int32 value = 0;
            std::memcpy(&value, in_data->GetBuffer(), sizeof(value));
            cell = IntCell(value);
            return false;
        }
        const std::string piece(static_cast<const char*>(in_data->GetBuffer()), in_data->GetLength());
        cell = TextCell((0 < in_offset) && !cell.m_isNull ? cell.m_text + piece : piece);
        return false;
    }

    void TestRowTable::DeleteRow()
    {
        CheckChangesAccepted("DeleteRow");
        CurrentCell(0);
        m_deleted[static_cast<size_t>(m_position)] = true;
    }

    void TestRowTable::AddUniqueKey(vireo_uint16 in_column)
    {
        AutoVector<SQLEngine::RURExtIndexColumn> columns;
        columns.push_back(
            new SQLEngine::RURExtIndexColumn(m_columns->GetColumn(in_column), SQLEngine::RUREXT_SORT_ASCENDING));
        SQLEngine::RURExtIndexMetadata* key = new SQLEngine::RURExtIndexMetadata(
            vireo_wstring::CreateFromUTF8(m_name + "_key"), SQLEngine::RUREXT_INDEX_OTHER, columns);
        AutoPtr<SQLEngine::IIndexMetadata> owned(key);
        key->SetUnique(true);
        m_indexes.AddIndexMetadata(owned);
        m_uniqueKeys.push_back(in_column);
    }

    void TestRowTable::DoCloseCursor()
    {
        m_calls.push_back("DoCloseCursor");
        m_position = -1;
    }

    void TestRowTable::DoReset()
    {
        m_calls.push_back("DoReset");
        m_position = -1;
    }

    bool TestRowTable::MoveToNextRow()
    {
        do
        {
            ++m_position;
        } while ((static_cast<size_t>(m_position) < m_rows.size()) && m_deleted[static_cast<size_t>(m_position)]);
        return static_cast<size_t>(m_position) < m_rows.size();
    }

    RowTablePtr MakeRowTableT()
    {
        return RowTablePtr(new TestRowTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                                            { { IntCell(1), TextCell("x") },
                                              { IntCell(2), TextCell("y") },
                                              { IntCell(3), NullCell() } },
                                            false));
    }

    RowTablePtr MakeRowTableU()
    {
        return RowTablePtr(new TestRowTable("u", { TypedColumn("a", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                                            { { IntCell(1), IntCell(1) },
                                              { IntCell(1), IntCell(2) },
                                              { IntCell(4), IntCell(1) } },
                                            false));
    }

    RowTablePtr MakeRowTableD()
    {
        RowTablePtr d(
            new TestRowTable("d", { TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_VARCHAR) }, {}, true));
        d->AddUniqueKey(0);
        return d;
    }
}
}
