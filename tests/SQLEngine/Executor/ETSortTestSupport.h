/*
 * Supplies what the sort tests share: column layouts, generated operands, an ETSort built over
 * them, a reader for long values and a capture of the driver log. A test usually describes its
 * columns, makes a relation with Generated, hands it to Sort and then drives the sort itself.
 * ETSortFixture holds the memory scope, data factory and cancel flag for as long as the test runs.
 * DriverLogCapture works apart from the fixture, on the driver installed for the process.
 */
#ifndef VIREO_TESTS_ETSORTTESTSUPPORT_H
#define VIREO_TESTS_ETSORTTESTSUPPORT_H

#include <atomic>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestDriver/TestRURDriver.h"

namespace EngineTestHelpers
{
    // (k INTEGER, v VARCHAR(10)).
    inline std::vector<Vireo::TestSqlEngine::TestColumnSpec> KeyValueColumns()
    {
        return { Vireo::TestSqlEngine::TypedColumn("k", SQL_INTEGER),
                 Vireo::TestSqlEngine::TypedColumn("v", SQL_VARCHAR) };
    }

    // (k INTEGER, doc LONGVARCHAR).
    inline std::vector<Vireo::TestSqlEngine::TestColumnSpec> LongValueColumns()
    {
        Vireo::TestSqlEngine::TestColumnSpec doc = Vireo::TestSqlEngine::TypedColumn("doc", SQL_LONGVARCHAR);
        // Declares a length of 1,048,576, far beyond the short v column of KeyValueColumns.
        doc.m_length = 1u << 20;
        return { Vireo::TestSqlEngine::TypedColumn("k", SQL_INTEGER), doc };
    }

    // Rows given cell by cell.
    inline Vireo::TestSqlEngine::TestGeneratedRelation::CellFunction Cells(
        std::vector<std::vector<Vireo::TestSqlEngine::TestCell>> in_rows)
    {
        // The lambda owns a copy of the rows, so it may outlive the caller's vector. Because of
        // at(), asking for a row or column that was not given throws std::out_of_range; the row
        // count passed to Generated must not exceed the rows listed here.
        return [in_rows](vireo_uint64 in_row, vireo_uint16 in_column) { return in_rows.at(in_row).at(in_column); };
    }

    // The harness engine and executor context, a process memory budget, and
    // the cancel flag that sorts are given.
    class ETSortFixture : public ETResultTestHelpers::ETResultFixture
    {
    protected:
        explicit ETSortFixture(vireo_uint32 in_budget = 1u << 28) : m_memory(in_budget), m_cancel(false)
        {
        }

        Vireo::Support::AutoPtr<Vireo::RUR::IColumns> ColumnsOf(
            const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_specs)
        {
            // release() gives up the first owner's hold, so the columns have a single owner
            // throughout.
            return Vireo::Support::AutoPtr<Vireo::RUR::IColumns>(
                Vireo::TestSqlEngine::MakeTestColumns("", "", "sorted", in_specs).release());
        }

        // A generated relation; out_relation stays valid while the owner
        // lives.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETRelationalExpr> Generated(
            const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_specs, vireo_uint64 in_rows,
            Vireo::TestSqlEngine::TestGeneratedRelation::CellFunction in_cells,
            Vireo::TestSqlEngine::TestGeneratedRelation** out_relation)
        {
            *out_relation = new Vireo::TestSqlEngine::TestGeneratedRelation("g", in_specs, in_rows, std::move(in_cells));
            // Ownership goes to the caller through this pointer, while *out_relation stays a plain
            // borrowed pointer. It lets a test reach the relation after the owner has been moved
            // into a sort.
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETRelationalExpr>(*out_relation);
        }

        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETSort> Sort(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::ETRelationalExpr> in_operand,
            const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_specs,
            const std::vector<Vireo::SQLEngine::SESortSpec>& in_sortSpecs)
        {
            // The result columns are built afresh from in_specs, which should be the specs the
            // operand was generated from, since nothing here compares the two.
            Vireo::Support::AutoPtr<Vireo::RUR::IColumns> columns = ColumnsOf(in_specs);
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETSort>(
                new Vireo::SQLEngine::ETSort(m_engine.GetContext(), std::move(in_operand), std::move(columns),
                                             in_sortSpecs, 0, m_cancel, &m_engine.GetContext()));
        }

        Vireo::TestSqlEngine::TestMemoryManagerScope m_memory;
        LentDataFactory m_dataFactory;
        std::atomic<bool> m_cancel;
    };

    // The whole of a long value, read in parts of in_part bytes (-1: at
    // once).
    inline std::string ReadWhole(Vireo::SQLEngine::ETRelationalExpr& io_relation, vireo_uint16 in_column,
                                 vireo_int32 in_part)
    {
        // Each request starts at the number of bytes gathered so far. If a 10-byte value comes
        // back in full parts of 4, the offsets are 0, 4 and 8 and the last part brings 2 bytes.
        // The loop ends when RetrieveData reports that nothing more follows, and that last part is
        // appended before the return.
        Vireo::Support::DataRequest request = RequestFor(io_relation, in_column);
        std::string value;
        request.SetMaxSize(in_part);
        for (;;)
        {
            request.SetOffset(static_cast<vireo_int32>(value.size()));
            const bool more = io_relation.RetrieveData(in_column, request);
            Vireo::Support::SqlData& data = *request.GetSqlData();
            value.append(static_cast<const char*>(data.GetBuffer()), data.GetLength());
            if (!more)
            {
                return value;
            }
        }
    }

    // The installed test driver's recording log at a level of the test's
    // choosing for one scope; the level it had comes back at the end.
    class DriverLogCapture
    {
    public:
        // With a driver of another type the cast yields null, and the whole class then does
        // nothing; tests can ask IsInstalled first. The saved level is read through m_driver, so
        // m_driver must stay declared before m_savedLevel.
        explicit DriverLogCapture(Vireo::Support::LogLevel in_level) :
            m_driver(dynamic_cast<Vireo::TestDriver::TestRURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver())),
            m_savedLevel(m_driver ? m_driver->m_log.m_level : Vireo::Support::LOG_OFF)
        {
            if (m_driver)
            {
                m_driver->m_log.m_level = in_level;
                // Lines written before this scope are dropped and do not come back; the destructor
                // restores the level only.
                m_driver->m_log.m_calls.clear();
            }
        }

        ~DriverLogCapture()
        {
            if (m_driver)
            {
                m_driver->m_log.m_level = m_savedLevel;
            }
        }

        bool IsInstalled() const
        {
            return nullptr != m_driver;
        }

        // The lines written so far, each as "<LogFunction>:<text>".
        const std::vector<std::string>& Lines() const
        {
            // Static, because the method returns a reference that must stay valid after the call.
            // With a driver present the reference is to the live log, so later lines and Clear
            // show through it.
            static const std::vector<std::string> s_none;
            return m_driver ? m_driver->m_log.m_calls : s_none;
        }

        size_t Count(const std::string& in_line) const
        {
            size_t count = 0;
            for (const std::string& line : Lines())
            {
                // Only a whole-line match counts, including the function name in front of the
                // colon.
                count += (in_line == line) ? 1 : 0;
            }
            return count;
        }

        void Clear()
        {
            if (m_driver)
            {
                m_driver->m_log.m_calls.clear();
            }
        }

    private:
        // A copy would put the level back when it died, while the first object was still
        // capturing.
        DriverLogCapture(const DriverLogCapture&) = delete;
        DriverLogCapture& operator=(const DriverLogCapture&) = delete;

        Vireo::TestDriver::TestRURDriver* m_driver;
        const Vireo::Support::LogLevel m_savedLevel;
    };
}

#endif
