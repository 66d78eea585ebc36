#ifndef VIREO_TESTS_TESTKEYEDTABLE_H
#define VIREO_TESTS_TESTKEYEDTABLE_H

#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/RURExt/ColumnSortOrder.h"
#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"
#include "SQLEngine/RURExt/RURExtIndexType.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data-source table with index descriptions of a test's choice (in
    // the order added) and a known or unknown row count, as the key and
    // statistics catalogs read them.
    class TestKeyedTable : public TestDataSourceTable
    {
    public:
        TestKeyedTable(const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
                       const std::vector<TestColumnSpec>& in_columns);

        ~TestKeyedTable() override;

        // An index over the named columns of the table, each with its order.
        void AddIndex(const std::string& in_name, SQLEngine::RURExtIndexType in_type, bool in_isUnique,
                      bool in_isPrimaryKey,
                      const std::vector<std::pair<std::string, SQLEngine::ColumnSortOrder>>& in_columns);

        // Known from now on; unknown until then.
        void SetRowCount(vireo_uint64 in_rowCount)
        {
            m_hasRowCount = true;
            m_rowCount = in_rowCount;
        }

        const SQLEngine::IIndexMetadataList* GetIndexes() const override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        using TestDataSourceTable::GetRowCount;

    private:
        SQLEngine::RURExtIndexMetadataList m_keyIndexes;
        bool m_hasRowCount = false;
        vireo_uint64 m_rowCount = 0;
    };
}
}

#endif
