#include "support/TestSqlDataEngine/TestEngineStore.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlTypeMetadata.h"

#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The length of the engine's long string results.
        const vireo_uint64 LONG_COLUMN_LENGTH = 2147483647;
    }

    TestEngineStore& TestEngineStore::GetProcessStore()
    {
        // Never destroyed: a driver statement may still hold a table while
        // the process's static objects go.
        static TestEngineStore* const s_store = new TestEngineStore(true);
        return *s_store;
    }

    std::vector<SharedPtr<SQLEngine::RURExtResultSet>>::iterator TestEngineStore::FindLocked(
        const vireo_wstring& in_table)
    {
        for (auto table = m_tables.begin(); table != m_tables.end(); ++table)
        {
            vireo_wstring name;
            (*table)->GetTableName(name);
            if (name.IsEqual(in_table, false))
            {
                return table;
            }
        }
        return m_tables.end();
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestEngineStore::Find(const vireo_wstring& in_table)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = FindLocked(in_table);
        if (m_tables.end() == found)
        {
            return SharedPtr<SQLEngine::RURExtResultSet>();
        }
        TestRowTable* rows = dynamic_cast<TestRowTable*>(found->Get());
        if (nullptr == rows)
        {
            return *found;
        }
        std::lock_guard<std::recursive_mutex> tableLock(rows->GetLock());
        return *found;
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestEngineStore::Open(const vireo_wstring& in_table)
    {
        // Under the lock: whether a table of rows hands out itself or a
        // cursor depends on who else holds it.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = FindLocked(in_table);
        if (m_tables.end() == found)
        {
            return SharedPtr<SQLEngine::RURExtResultSet>();
        }
        TestRowTable* rows = dynamic_cast<TestRowTable*>(found->Get());
        if (nullptr == rows)
        {
            return *found;
        }
        return m_sharedByThreads ? rows->Clone() : rows->OpenCursor();
    }

    void TestEngineStore::Add(const SharedPtr<SQLEngine::RURExtResultSet>& in_table)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tables.push_back(in_table);
    }

    void TestEngineStore::Adopt(SharedPtr<TestRowTable>& io_table)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::lock_guard<std::recursive_mutex> tableLock(io_table->GetLock());
        m_tables.push_back(SharedPtr<SQLEngine::RURExtResultSet>(io_table.Get()));
        io_table = SharedPtr<TestRowTable>();
    }

    void TestEngineStore::Release(std::vector<SharedPtr<SQLEngine::RURExtResultSet>>& io_tables)
    {
        for (SharedPtr<SQLEngine::RURExtResultSet>& table : io_tables)
        {
            TestRowTable* rows = dynamic_cast<TestRowTable*>(table.Get());
            if (nullptr == rows)
            {
                table = SharedPtr<SQLEngine::RURExtResultSet>();
                continue;
            }
            // The lock outlives the table, which its last reference may take.
            const std::shared_ptr<std::recursive_mutex> lock = rows->ShareLock();
            std::lock_guard<std::recursive_mutex> guard(*lock);
            table = SharedPtr<SQLEngine::RURExtResultSet>();
        }
        io_tables.clear();
    }

    bool TestEngineStore::Remove(const vireo_wstring& in_table)
    {
        std::vector<SharedPtr<SQLEngine::RURExtResultSet>> removed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = FindLocked(in_table);
            if (m_tables.end() == found)
            {
                return false;
            }
            // Moved: the count changes only under the table's lock.
            removed.push_back(std::move(*found));
            m_tables.erase(found);
        }
        // After the list's lock: a table's last reference may take a while.
        Release(removed);
        return true;
    }

    std::vector<SharedPtr<SQLEngine::RURExtResultSet>> TestEngineStore::Tables()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_tables;
    }

    void TestEngineStore::Clear()
    {
        std::vector<SharedPtr<SQLEngine::RURExtResultSet>> removed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            removed.swap(m_tables);
        }
        Release(removed);
    }

    SharedPtr<TestRowTable> TestEngineStore::MakeTable(const SQLEngine::TableSpecification& in_table)
    {
        std::vector<TestColumnSpec> columns;
        RUR::IColumns& specColumns = *in_table.GetColumns();
        for (vireo_uint16 i = 0; i < specColumns.GetColumnCount(); ++i)
        {
            const RUR::IColumn& column = *specColumns.GetColumn(i);
            vireo_wstring name;
            column.GetName(name);
            const SqlTypeMetadata& type = *column.GetMetadata();
            columns.push_back(TypedColumn(name.GetAsUTF8(), type.GetSqlType()));
            TestColumnSpec& spec = columns.back();
            if (type.IsLOBType())
            {
                // The store takes a long value of any length, whatever the
                // definition said: it is described as long as the engine's
                // own long strings, so that a client reading by the
                // described size gets it whole.
                spec.m_length = LONG_COLUMN_LENGTH;
            }
            else if (type.IsAnyCharacterType() || type.IsBinaryType())
            {
                spec.m_length = type.GetColumnSize();
            }
            if (type.IsAnyCharacterType() && !type.IsLOBType())
            {
                // Its length counts characters, as LENGTH does.
                spec.m_octetLength = spec.m_length * EncodingInfo::GetMaxBytesInCodePoint(type.GetEncoding());
            }
            switch (type.GetSqlType())
            {
                case SQL_DECIMAL:
                case SQL_NUMERIC:
                case SQL_TYPE_TIME:
                case SQL_TYPE_TIMESTAMP:
                    spec.m_precision = type.GetPrecision();
                    spec.m_scale = type.GetScale();
                    break;
                default:
                    break;
            }
            spec.m_nullable = column.IsNullable();
            // Created columns compare by their bytes, as a plain SQL store does.
            spec.m_collation = COLLATION_BINARY;
        }
        SharedPtr<TestRowTable> table(new TestRowTable(in_table.GetName().GetAsUTF8(), columns, {}, true));
        table->m_refusesNulls = true;
        return table;
    }
}
}
