/*
 * Lets a test attach index descriptions and a row count to a data-source table. AddIndex resolves
 * column names against the table's own select columns, wraps the result in a description and
 * appends it to the list that GetIndexes exposes. The columns must therefore exist before an index
 * names them, while the row count is independent of the indexes.
 */
#include "support/TestSqlDataEngine/TestKeyedTable.h"

#include <stdexcept>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "Support/AutoVector.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // An index description as a store may give it, without columns
        // included, which the engine's own description refuses.
        class TestKeyIndexDescription : public SQLEngine::IIndexMetadata
        {
        public:
            TestKeyIndexDescription(const std::string& in_name, SQLEngine::RURExtIndexType in_type, bool in_isUnique,
                                    bool in_isPrimaryKey, AutoVector<SQLEngine::RURExtIndexColumn>& io_columns) :
                m_name(vireo_wstring::CreateFromUTF8(in_name)),
                m_type(in_type),
                m_isUnique(in_isUnique),
                m_isPrimaryKey(in_isPrimaryKey)
            {
                // The swap empties the caller's vector into this description, so the caller must
                // not count on its columns afterwards.
                m_columns.swap(io_columns);
            }

            const AutoVector<SQLEngine::RURExtIndexColumn>& GetIndexColumns() const override
            {
                return m_columns;
            }

            const vireo_wstring& GetName() const override
            {
                return m_name;
            }

            SQLEngine::RURExtIndexType GetType() const override
            {
                return m_type;
            }

            bool IsPrimaryKey() const override
            {
                return m_isPrimaryKey;
            }

            bool IsUnique() const override
            {
                return m_isUnique;
            }

        private:
            AutoVector<SQLEngine::RURExtIndexColumn> m_columns;
            vireo_wstring m_name;
            SQLEngine::RURExtIndexType m_type;
            bool m_isUnique;
            bool m_isPrimaryKey;
        };
    }

    TestKeyedTable::TestKeyedTable(const std::string& in_catalog, const std::string& in_schema,
                                   const std::string& in_table, const std::vector<TestColumnSpec>& in_columns) :
        TestDataSourceTable(in_catalog, in_schema, in_table, in_columns), m_keyIndexes(false)
    {
    }

    TestKeyedTable::~TestKeyedTable()
    {
    }

    // Key columns keep the order of in_columns, which is the order of significance in the index.
    // An unknown name throws before anything is added, so the list of indexes stays as it was.
    void TestKeyedTable::AddIndex(const std::string& in_name, SQLEngine::RURExtIndexType in_type, bool in_isUnique,
                                  bool in_isPrimaryKey,
                                  const std::vector<std::pair<std::string, SQLEngine::ColumnSortOrder>>& in_columns)
    {
        RUR::IColumns* columns = GetSelectColumns();
        AutoVector<SQLEngine::RURExtIndexColumn> keyColumns;
        for (const auto& keyColumn : in_columns)
        {
            RUR::IColumn* found = nullptr;
            // The loop stops at the first match, so of two columns with the same name the earlier
            // one is taken. Names compare as exact UTF-8 bytes, so "ID" doesn't find "id".
            for (vireo_uint16 i = 0; (nullptr == found) && (i < columns->GetColumnCount()); ++i)
            {
                vireo_wstring name;
                columns->GetColumn(i)->GetName(name);
                if (name.GetAsUTF8() == keyColumn.first)
                {
                    found = columns->GetColumn(i);
                }
            }
            if (nullptr == found)
            {
                throw std::logic_error("no column " + keyColumn.first);
            }
            // The index column is built on the table's own column object, not on a new one made
            // from the name.
            keyColumns.push_back(new SQLEngine::RURExtIndexColumn(found, keyColumn.second));
        }
        AutoPtr<SQLEngine::IIndexMetadata> added(
            new TestKeyIndexDescription(in_name, in_type, in_isUnique, in_isPrimaryKey, keyColumns));
        m_keyIndexes.AddIndexMetadata(added);
    }

    // Never null: a table without indexes gives an empty list. The pointer is to a member, so it
    // lasts as long as the table and shows indexes added later.
    const SQLEngine::IIndexMetadataList* TestKeyedTable::GetIndexes() const
    {
        return &m_keyIndexes;
    }

    // While the count is unknown this returns false and leaves out_rowCount untouched. A count set
    // to 0 is known, so it returns true with 0.
    bool TestKeyedTable::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (m_hasRowCount)
        {
            out_rowCount = m_rowCount;
        }
        return m_hasRowCount;
    }
}
}
