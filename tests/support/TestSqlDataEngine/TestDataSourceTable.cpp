#include "support/TestSqlDataEngine/TestDataSourceTable.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURResultSetColumns.h"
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

    vireo_uint32 TestDataSourceTable::BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&)
    {
        return 0;
    }

    void TestDataSourceTable::CloseCursor()
    {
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

    void TestDataSourceTable::MarkCell(vireo_uint16)
    {
    }

    RUR::ResultType TestDataSourceTable::GetResultType()
    {
        return RUR::RESULT_SET;
    }

    bool TestDataSourceTable::HasRowCount()
    {
        return false;
    }

    RUR::IColumns* TestDataSourceTable::GetSelectColumns()
    {
        return m_hideColumns ? nullptr : m_columns.get();
    }

    bool TestDataSourceTable::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void TestDataSourceTable::SetCursorType(RUR::RURCursorType)
    {
    }

    void TestDataSourceTable::SetFetchRowsetSize(vireo_uint32)
    {
    }

    bool TestDataSourceTable::Move(RUR::RURDirection, vireo_int32)
    {
        return false;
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
}
}
