#include "support/TestSqlDataEngine/TestDataSourceTable.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestDataSourceTable::TestDataSourceTable(const std::string& in_catalog, const std::string& in_schema,
                                             const std::string& in_table,
                                             const std::vector<TestColumnSpec>& in_columns) :
        m_catalog(in_catalog),
        m_schema(in_schema),
        m_table(in_table),
        m_specs(in_columns),
        m_columns(MakeTestColumns(in_catalog, in_schema, in_table, in_columns)),
        m_indexes(false)
    {
    }

    TestDataSourceTable::~TestDataSourceTable()
    {
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestDataSourceTable::Clone()
    {
        if (m_refuseClone)
        {
            return SharedPtr<SQLEngine::RURExtResultSet>();
        }
        return SharedPtr<SQLEngine::RURExtResultSet>(new TestDataSourceTable(m_catalog, m_schema, m_table, m_specs));
    }

    void TestDataSourceTable::GetCatalogName(vireo_wstring& out_catalogName)
    {
        out_catalogName = vireo_wstring::CreateFromUTF8(m_catalog);
    }

    void TestDataSourceTable::GetSchemaName(vireo_wstring& out_schemaName)
    {
        out_schemaName = vireo_wstring::CreateFromUTF8(m_schema);
    }

    void TestDataSourceTable::GetTableName(vireo_wstring& out_tableName)
    {
        out_tableName = vireo_wstring::CreateFromUTF8(m_table);
    }

    const SQLEngine::IIndexMetadataList* TestDataSourceTable::GetIndexes() const
    {
        return &m_indexes;
    }

    void TestDataSourceTable::CloseCursor()
    {
        m_calls.push_back("CloseCursor");
    }

    void TestDataSourceTable::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_dataNeeded.emplace_back(in_column, in_dataNeeded);
    }

    bool TestDataSourceTable::GetDataNeeded(vireo_uint16 in_column)
    {
        bool needed = false;
        for (const auto& mark : m_dataNeeded)
        {
            if (in_column == mark.first)
            {
                needed = mark.second;
            }
        }
        return needed;
    }

    bool TestDataSourceTable::RetrieveData(vireo_uint16, SqlData*, vireo_int32, vireo_int32)
    {
        VIREO_ASSERT_MSG(false, "no current row");
        return false;
    }

    bool TestDataSourceTable::HasRowCount()
    {
        return false;
    }

    RUR::IColumns* TestDataSourceTable::GetSelectColumns()
    {
        return m_hideColumns ? nullptr : m_columns.get();
    }

    void TestDataSourceTable::SetCursorType(RUR::RURCursorType)
    {
        m_calls.push_back("SetCursorType");
    }

    bool TestDataSourceTable::Move(RUR::RURDirection, vireo_int32)
    {
        return false;
    }

    AutoPtr<SQLEngine::RURExtIndex> TestDataSourceTable::OpenIndex(const SQLEngine::IUseableIndexMetadata* in_index,
                                                                   bool in_flag1, bool in_flag2)
    {
        VIREO_ASSERT(in_index);
        m_indexJournal->RecordOpen(in_index->GetName().GetAsUTF8(), in_flag1, in_flag2);
        TestIndex* index = new TestIndex(in_index);
        index->m_journal = m_indexJournal;
        m_openedIndexes.push_back(index);
        return AutoPtr<SQLEngine::RURExtIndex>(index);
    }

    void TestDataSourceTable::Reset()
    {
        m_calls.push_back("Reset");
    }

    void TestDataSourceTable::SetBookmarkSource(SQLEngine::RURExtBookmarkSource* in_source)
    {
        m_bookmarkSource = in_source;
    }

    TestUseableIndexMetadata& TestDataSourceTable::AddUseableIndex(const std::string& in_name,
                                                                   const std::vector<std::string>& in_keyColumns)
    {
        AutoVector<SQLEngine::RURExtIndexColumn> columns;
        std::vector<vireo_uint16> tableColumns;
        for (const std::string& name : in_keyColumns)
        {
            vireo_uint16 found = static_cast<vireo_uint16>(m_specs.size());
            for (size_t i = 0; i < m_specs.size(); ++i)
            {
                if (name == m_specs[i].m_name)
                {
                    found = static_cast<vireo_uint16>(i);
                }
            }
            VIREO_ASSERT_MSG(found < m_specs.size(), "no column %s", name.c_str());
            tableColumns.push_back(found);
            columns.push_back(new SQLEngine::RURExtIndexColumn(m_columns->GetColumn(found), SQLEngine::RUREXT_SORT_ASCENDING));
        }
        TestUseableIndexMetadata* index = new TestUseableIndexMetadata(in_name, columns, tableColumns);
        AutoPtr<SQLEngine::IIndexMetadata> owned(index);
        m_indexes.AddIndexMetadata(owned);
        return *index;
    }

    TestColumnSpec TypedColumn(const std::string& in_name, vireo_int16 in_sqlType)
    {
        return { in_name, in_sqlType, false, 10, -1, -1, RUR::RUR_NULLABLE, RUR::RUR_PRED_SEARCHABLE,
                 RUR::RUR_WRITE, true, COLLATION_A, 2 };
    }

    DataSourceTablePtr MakeDataSourceTable(const std::string& in_qualifiedName,
                                           const std::vector<TestColumnSpec>& in_columns)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t dot = in_qualifiedName.find('.'); std::string::npos != dot;
             dot = in_qualifiedName.find('.', start))
        {
            parts.push_back(in_qualifiedName.substr(start, dot - start));
            start = dot + 1;
        }
        parts.push_back(in_qualifiedName.substr(start));
        VIREO_ASSERT(parts.size() <= 3);
        parts.insert(parts.begin(), 3 - parts.size(), std::string());
        return DataSourceTablePtr(new TestDataSourceTable(parts[0], parts[1], parts[2], in_columns));
    }

    DataSourceTablePtr MakeCatalogDataSourceTable(const std::string& in_name)
    {
        return DataSourceTablePtr(new TestDataSourceTable("cat", "", in_name, CatalogColumns(in_name)));
    }

    DataSourceTablePtr MakeCorpusTableT()
    {
        TestColumnSpec a = TypedColumn("a", SQL_INTEGER);
        a.m_nullable = RUR::RUR_NO_NULLS;
        TestColumnSpec c = TypedColumn("c", SQL_DECIMAL);
        c.m_precision = 10;
        c.m_scale = 2;
        return MakeDataSourceTable("T", { a, TypedColumn("b", SQL_VARCHAR), c });
    }
}
}
