#ifndef VIREO_TESTS_TESTDATASOURCETABLE_H
#define VIREO_TESTS_TESTDATASOURCETABLE_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestCatalog.h"

// Tables of the engine tests' data source, as a data engine hands them to
// the algebraic tree: a qualified name, typed columns, no rows. Each records
// the data-needed marks it receives and copies itself on Clone (or refuses
// when told to). Every optional operation of the table contract keeps its
// default; a test may give a table an index the engine can seek.
namespace Vireo
{
namespace TestSqlEngine
{
    class TestDataSourceTable : public SQLEngine::RURExtResultSet, public LiveCounted<TestDataSourceTable>
    {
    public:
        TestDataSourceTable(const std::string& in_catalog, const std::string& in_schema,
                            const std::string& in_table, const std::vector<TestColumnSpec>& in_columns);

        ~TestDataSourceTable() override;

        Support::SharedPtr<SQLEngine::RURExtResultSet> Clone() override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) override;
        void GetTableName(Support::vireo_wstring& out_tableName) override;
        const SQLEngine::IIndexMetadataList* GetIndexes() const override;

        void CloseCursor() override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        // The table has no rows: nothing to read.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using SQLEngine::RURExtResultSet::RetrieveData;
        bool HasRowCount() override;
        RUR::IColumns* GetSelectColumns() override;
        void SetCursorType(RUR::RURCursorType in_cursorType) override;
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;
        // A TestIndex over the description, recorded in m_openedIndexes and,
        // with the flags, in m_indexJournal.
        Support::AutoPtr<SQLEngine::RURExtIndex> OpenIndex(const SQLEngine::IUseableIndexMetadata* in_index,
                                                           bool in_flag1, bool in_flag2) override;
        void Reset() override;
        void SetBookmarkSource(SQLEngine::RURExtBookmarkSource* in_source) override;

        // Adds an index over the named columns, in key order, ascending,
        // that the engine may seek; its switches start off.
        TestUseableIndexMetadata& AddUseableIndex(const std::string& in_name,
                                                  const std::vector<std::string>& in_keyColumns);

        // Every SetDataNeeded received, in order.
        std::vector<std::pair<vireo_uint16, bool>> m_dataNeeded;
        // Clone answers null.
        bool m_refuseClone = false;
        // GetSelectColumns answers null.
        bool m_hideColumns = false;
        // The calls of SetCursorType, Reset and CloseCursor, in order.
        std::vector<std::string> m_calls;
        // The last bookmark source set.
        SQLEngine::RURExtBookmarkSource* m_bookmarkSource = nullptr;
        // The indexes opened, still owned by whoever opened them.
        std::vector<TestIndex*> m_openedIndexes;
        // Every OpenIndex and seek of the table's indexes.
        std::shared_ptr<TestIndexJournal> m_indexJournal = std::make_shared<TestIndexJournal>();

    private:
        std::string m_catalog;
        std::string m_schema;
        std::string m_table;
        std::vector<TestColumnSpec> m_specs;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
        SQLEngine::RURExtIndexMetadataList m_indexes;
    };

    typedef Support::SharedPtr<TestDataSourceTable> DataSourceTablePtr;

    // A column of the given name and SQL type with the catalog's defaults
    // (nullable, searchable, writable, sortable; a length of 10 where the
    // type has one).
    TestColumnSpec TypedColumn(const std::string& in_name, vireo_int16 in_sqlType);

    // A table declared in one line: "c.s.t", "s.t" or "t" and its columns.
    DataSourceTablePtr MakeDataSourceTable(const std::string& in_qualifiedName,
                                           const std::vector<TestColumnSpec>& in_columns);

    // T(a INTEGER NOT NULL, b VARCHAR, c DECIMAL(10,2)) of the statement
    // corpus (TestStatementCorpus.h).
    DataSourceTablePtr MakeCorpusTableT();

    // The catalog's table "T" or "U" (see CatalogColumns) in catalog "cat".
    DataSourceTablePtr MakeCatalogDataSourceTable(const std::string& in_name);
}
}

#endif
