#ifndef VIREO_TESTS_TESTENGINESTORE_H
#define VIREO_TESTS_TESTENGINESTORE_H

#include <mutex>
#include <vector>

#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class TableSpecification;
}

namespace TestSqlEngine
{
    class TestRowTable;

    // The tables a data engine of the harness hands out, by name
    // (case-insensitive), behind one lock: statements of several connections
    // of the engine's test driver reach the process's store from their own
    // threads. A test's harness has a store of its own, so that it never sees
    // the tables of an earlier test.
    //
    // The lock guards the list of tables; a table of rows guards its rows
    // and journals with a lock of its own (TestRowTable). A store shared by
    // threads hands out only cursors of its tables of rows, never a table
    // itself, and changes a table's count under the table's lock, so that
    // only cursors, each of one thread, leave it.
    class TestEngineStore
    {
    public:
        explicit TestEngineStore(bool in_sharedByThreads = false) : m_sharedByThreads(in_sharedByThreads)
        {
        }

        // The one store of the process, made on first use; it lives until
        // the process ends, so that a table lives until DROP TABLE.
        static TestEngineStore& GetProcessStore();

        // The first table of that name added, itself (for one thread's
        // checks); null for any other name.
        Support::SharedPtr<SQLEngine::RURExtResultSet> Find(const Support::vireo_wstring& in_table);

        // What an open of that name reads: a table of rows through a cursor
        // of its own (TestRowTable::OpenCursor, or always a clone when the
        // store is shared by threads), any other table itself; null for a
        // name the store lacks.
        Support::SharedPtr<SQLEngine::RURExtResultSet> Open(const Support::vireo_wstring& in_table);

        void Add(const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table);

        // Adds the table in io_table's place, which ends empty: no
        // reference of the caller's is dropped once other threads reach it.
        void Adopt(Support::SharedPtr<TestRowTable>& io_table);

        // Removes the first table of that name; false when there is none.
        bool Remove(const Support::vireo_wstring& in_table);

        void Clear();

        // The tables as they are now, in the order they were added.
        std::vector<Support::SharedPtr<SQLEngine::RURExtResultSet>> Tables();

        // A writable table of rows over the TableSpecification's columns (names,
        // types, lengths, precision and scale, nullability), without rows
        // and not yet in the store; its NOT NULL columns refuse NULL.
        static Support::SharedPtr<TestRowTable> MakeTable(const SQLEngine::TableSpecification& in_table);

    private:
        TestEngineStore(const TestEngineStore&) = delete;
        TestEngineStore& operator=(const TestEngineStore&) = delete;

        std::vector<Support::SharedPtr<SQLEngine::RURExtResultSet>>::iterator FindLocked(
            const Support::vireo_wstring& in_table);

        // Drops the references under their tables' locks.
        static void Release(std::vector<Support::SharedPtr<SQLEngine::RURExtResultSet>>& io_tables);

        const bool m_sharedByThreads;
        std::mutex m_mutex;
        std::vector<Support::SharedPtr<SQLEngine::RURExtResultSet>> m_tables;
    };
}
}

#endif
