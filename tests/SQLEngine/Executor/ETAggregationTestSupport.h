/*
 * Provides in-memory input, a simple aggregate and text readers for tests of aggregation.
 * ETRowsRelation feeds fixed rows and journals the calls it gets, DescribeColumns types the output
 * columns, and AggregateRows drains a relation cell by cell into strings. TestHashAggrFn hands out
 * a Manager, which builds, resets, frees and reads a state, and an Updater, which folds operand
 * values into it. Both work on the same raw bytes, so they must agree on the fold and the layout.
 * Character values live in the allocator passed to each call, and the state keeps their handle and
 * length.
 */
#ifndef VIREO_TESTS_ETAGGREGATIONTESTSUPPORT_H
#define VIREO_TESTS_ETAGGREGATIONTESTSUPPORT_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace EngineTestHelpers
{
    // A relation over rows held in the test that moves in every direction
    // the duplicate elimination uses (next, relative 1, prior, last, first)
    // and journals each move as its direction's name, and every Open,
    // Close and Reset.
    class ETRowsRelation : public ETRelationalTestRelation
    {
    public:
        ETRowsRelation(const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_specs,
                       const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_rows) :
            ETRelationalTestRelation(L"Rows"),
            m_columnList(Vireo::TestSqlEngine::MakeTestColumns("", "", "S", in_specs)),
            m_rows(in_rows)
        {
            // The base gets a plain pointer; m_columnList keeps the ownership.
            SetColumns(m_columnList.get());
        }

        void Open(const Context& in_context) override
        {
            m_journal.push_back("open");
            // Before the first row, so that the first next lands on row 0.
            m_position = -1;
            ETRelationalTestRelation::Open(in_context);
        }

        void Close() override
        {
            m_journal.push_back("close");
            ETRelationalTestRelation::Close();
        }

        void Reset() override
        {
            m_journal.push_back("reset");
            m_position = -1;
        }

        // Between calls m_position is -1 before the first row, a row index, or the row count after
        // the last row. The return value tells whether it stands on a row.
        bool DoMove(const Vireo::SQLEngine::ETMoveRequest& in_request) override
        {
            const vireo_int64 count = static_cast<vireo_int64>(m_rows.size());
            // Directions are matched by number, and whatever isn't listed moves like next. The
            // offset of the request isn't read, so a relative move is one step forward.
            switch (static_cast<int>(in_request.GetDirection()))
            {
                case 0:
                    m_journal.push_back("first");
                    // With no rows, 0 equals the count and the range check below turns the move
                    // into a failure. Moving last then gives -1, with the same outcome.
                    m_position = 0;
                    break;
                case 1:
                    m_journal.push_back("last");
                    m_position = count - 1;
                    break;
                case 3:
                    m_journal.push_back("prior");
                    // From past the end this reaches the last row: with three rows, 3 becomes 2.
                    m_position = (m_position > count) ? count - 1 : m_position - 1;
                    break;
                default:
                    m_journal.push_back("next");
                    // Stays at the count once past the end, so repeated moves keep failing.
                    m_position = (m_position < count) ? m_position + 1 : count;
                    break;
            }
            if ((m_position < 0) || (m_position >= count))
            {
                // Clamping lets the opposite direction work after a failed move. Prior from -1
                // gives -2, which is set back to -1, and the following next reaches row 0.
                m_position = (m_position < 0) ? -1 : count;
                return false;
            }
            return true;
        }

        bool RetrieveData(vireo_uint16 in_column, Vireo::Support::DataRequest& io_request) override
        {
            // Recorded before the read, so a read that throws is listed too.
            m_retrieved.push_back(in_column);
            // at() checks both indexes: off a row, as with -1 cast to a huge size_t, it throws
            // std::out_of_range instead of reading stray memory.
            const Vireo::TestSqlEngine::TestCell& cell = m_rows.at(static_cast<size_t>(m_position)).at(in_column);
            Vireo::Support::SqlData& data = *io_request.GetSqlData();
            // Written for both outcomes, so a null left in the request by an earlier row is
            // cleared.
            data.SetNull(cell.m_isNull);
            if (cell.m_isNull)
            {
                return false;
            }
            // The type of the request decides, not that of the cell, so an INTEGER request must
            // meet a cell that holds a number.
            if (SQL_INTEGER == data.GetMetadata()->GetSqlType())
            {
                std::memcpy(data.GetBuffer(), &cell.m_number, sizeof(cell.m_number));
                return false;
            }
            // Other types honour offset and maximum size, so a long value can be fetched in
            // pieces; the result is passed on to the caller.
            return Vireo::TestSqlEngine::DeliverTestPiece(cell.m_text.data(), cell.m_text.size(), data,
                                                          io_request.GetOffset(), io_request.GetMaxSize());
        }

        // The moves only, in order.
        std::vector<std::string> Moves() const
        {
            std::vector<std::string> moves;
            for (const std::string& entry : m_journal)
            {
                // Leaves out the lifecycle entries, so a test can compare movement without regard
                // to opens and resets.
                if (("open" != entry) && ("close" != entry) && ("reset" != entry))
                {
                    moves.push_back(entry);
                }
            }
            return moves;
        }

        std::vector<std::string> m_journal;
        // One entry per RetrieveData call, in call order and with repeats, which shows columns
        // read twice or not at all.
        std::vector<vireo_uint16> m_retrieved;

    private:
        std::unique_ptr<Vireo::RUR::RURResultSetColumns> m_columnList;
        std::vector<std::vector<Vireo::TestSqlEngine::TestCell>> m_rows;
        vireo_int64 m_position = -1;
    };

    // An algebraic list that describes output columns of the given types.
    inline void DescribeColumns(Vireo::SQLEngine::AEValueList& io_list, const std::vector<vireo_int16>& in_types)
    {
        for (size_t i = 0; i < in_types.size(); ++i)
        {
            Vireo::TestSqlEngine::TestValue* value =
                new Vireo::TestSqlEngine::TestValue("c" + std::to_string(i), Vireo::SQLEngine::AE_NT_VX_COLUMN);
            // This one-column list exists only to obtain metadata for the type; it is released at
            // the end of each pass.
            std::unique_ptr<Vireo::RUR::RURResultSetColumns> typed =
                Vireo::TestSqlEngine::MakeTestColumns("", "", "D", { Vireo::TestSqlEngine::TypedColumn("c", in_types[i]) });
            value->SetType(*typed->GetColumn(0)->GetMetadata());
            // The raw pointer has no owner until it is wrapped here.
            io_list.AddNode(Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(value));
        }
    }

    // The whole cell of the current row: INTEGER and BIGINT in decimal,
    // another value as its bytes, NULL as "-".
    inline std::string AggregateCellText(Vireo::SQLEngine::ETRelationalExpr& io_relation, vireo_uint16 in_column)
    {
        Vireo::Support::DataRequest request(*io_relation.GetColumn(in_column)->GetMetadata(), true);
        // Offset 0 with a maximum of -1 asks for the whole value in one call.
        request.SetOffset(0);
        request.SetMaxSize(-1);
        // Cleared beforehand, so a relation that sets the flag only for NULL is still read
        // correctly.
        request.GetSqlData()->SetNull(false);
        io_relation.RetrieveData(in_column, request);
        const Vireo::Support::SqlData& data = *request.GetSqlData();
        // Tested before the buffer is interpreted, since a NULL need not write any value there.
        if (data.IsNull())
        {
            return "-";
        }
        const void* bytes = request.GetSqlData()->GetBuffer();
        switch (data.GetMetadata()->GetSqlType())
        {
            case SQL_INTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(bytes));
            case SQL_BIGINT:
                return std::to_string(*static_cast<const vireo_int64*>(bytes));
            default:
                // The length is passed explicitly, so zero bytes inside the value are kept and no
                // terminator is needed.
                return std::string(static_cast<const char*>(bytes), data.GetLength());
        }
    }

    // Every further row moved with next, its cells joined by "|".
    inline std::vector<std::string> AggregateRows(Vireo::SQLEngine::ETRelationalExpr& io_relation)
    {
        std::vector<std::string> rows;
        while (io_relation.Move(Vireo::SQLEngine::ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)))
        {
            std::string row;
            for (vireo_uint16 i = 0; i < io_relation.GetColumnCount(); ++i)
            {
                row += ((0 == i) ? "" : "|") + AggregateCellText(io_relation, i);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A hash aggregate for the tests: MIN or SUM over INTEGER in a fixed
    // 16-byte state, or MIN over character data in a variable-length state
    // whose value lives in the allocator it is given.
    class TestHashAggrFn : public Vireo::SQLEngine::ETHashAggregateFn
    {
    public:
        enum Fold
        {
            MIN_INTEGER,
            SUM_INTEGER,
            MIN_CHARACTER
        };

        // The last base argument is true only for MIN_CHARACTER, the fold whose state refers to
        // memory in an allocator.
        TestHashAggrFn(const Vireo::Support::SqlTypeMetadata* in_metadata, Fold in_fold) :
            ETHashAggregateFn(in_metadata,
                              (SUM_INTEGER == in_fold) ? Vireo::SQLEngine::SE_FUNCT_SUM : Vireo::SQLEngine::SE_FUNCT_MIN,
                              Vireo::SQLEngine::SE_SET_QUANTIFIER_ALL, MIN_CHARACTER == in_fold),
            m_fold(in_fold)
        {
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(L"TestHashAggrFn");
        }

        // ConstructState zeroes exactly this many bytes, so the two must change together.
        vireo_uint32 GetStateSize() const override
        {
            return (MIN_CHARACTER == m_fold) ? sizeof(VariableLengthState) : sizeof(IntegerState);
        }

        vireo_uint32 GetStateAlignment() const override
        {
            return 8;
        }

        Vireo::Support::AutoPtr<AggrFnStateManager> CreateStateManager() override
        {
            return Vireo::Support::AutoPtr<AggrFnStateManager>(new Manager(m_metadata, m_fold));
        }

        Vireo::Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(
            Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> in_operand) override
        {
            return Vireo::Support::AutoPtr<AggrFnStateUpdater>(new Updater(in_operand, m_metadata, m_fold));
        }

    private:
        // Zero bytes form the empty state. m_count counts the non-null values folded so far, and
        // m_value means nothing to MIN until that count leaves 0.
        struct IntegerState
        {
            vireo_int64 m_value;
            vireo_int64 m_count;
        };

        class Manager : public AggrFnStateManager
        {
        public:
            Manager(const Vireo::Support::SqlTypeMetadata* in_metadata, Fold in_fold) :
                AggrFnStateManager(in_metadata), m_fold(in_fold)
            {
            }

            // Overwrites the bytes without looking at them. A state that may hold a character
            // value has to go through ResetState, or its allocation is lost.
            void ConstructState(void* io_state) override
            {
                std::memset(io_state, 0,
                            (MIN_CHARACTER == m_fold) ? sizeof(VariableLengthState) : sizeof(IntegerState));
            }

            // The handle stays in the state after the free, so ConstructState must run before the
            // state is used or destroyed again. in_allocator must be the one that created the
            // handle.
            void DestroyState(Vireo::SQLEngine::ETAllocator& in_allocator, void* io_state) override
            {
                // Only a held value is freed: a wrapper's single-state
                // allocator aborts on any other handle.
                if ((MIN_CHARACTER == m_fold) && (0 != static_cast<VariableLengthState*>(io_state)->m_handle))
                {
                    in_allocator.Free(static_cast<VariableLengthState*>(io_state)->m_handle);
                }
            }

            // Merging isn't supported: a call fails the test and writes no state.
            void MergeState(Vireo::SQLEngine::ETAllocator&, void*, Vireo::SQLEngine::ETAllocator&, void*,
                            Vireo::SQLEngine::ETAllocator&, void*) override
            {
                ADD_FAILURE() << "the store merged states";
            }

            void ResetState(Vireo::SQLEngine::ETAllocator& in_allocator, void* io_state) override
            {
                // The order matters: ConstructState zeroes the handle, after which the old value
                // could no longer be freed.
                DestroyState(in_allocator, io_state);
                ConstructState(io_state);
            }

            bool RetrieveDataFromState(Vireo::SQLEngine::ETAllocator& in_allocator,
                                       Vireo::Support::DataRequest& io_request, void* in_state) override
            {
                Vireo::Support::SqlData& data = *io_request.GetSqlData();
                if (MIN_CHARACTER == m_fold)
                {
                    const VariableLengthState& state = *static_cast<VariableLengthState*>(in_state);
                    // Handle 0 means no value was folded, which is the NULL result of MIN over no
                    // values.
                    data.SetNull(0 == state.m_handle);
                    if (0 != state.m_handle)
                    {
                        data.SetLength(state.m_length);
                        std::memcpy(data.GetBuffer(), in_allocator.GetAllocation(state.m_handle), state.m_length);
                    }
                    return false;
                }
                const IntegerState& state = *static_cast<IntegerState*>(in_state);
                // Tells a SUM of 0 from no input: 5 and -5 give 0 with a count of 2, while no
                // values give NULL.
                data.SetNull(0 == state.m_count);
                // The state is 64 bits wide but the result is an INTEGER. Going through a 32-bit
                // local copies the right four bytes whatever the byte order.
                const vireo_int32 value = static_cast<vireo_int32>(state.m_value);
                std::memcpy(data.GetBuffer(), &value, sizeof(value));
                return false;
            }

        private:
            Fold m_fold;
        };

        class Updater : public AggrFnStateUpdater
        {
        public:
            Updater(Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> in_operand,
                    const Vireo::Support::SqlTypeMetadata* in_metadata, Fold in_fold) :
                AggrFnStateUpdater(in_operand, in_metadata), m_fold(in_fold)
            {
            }

            // Folds the operand's value for the current row, so the caller must have moved the
            // input first.
            void UpdateState(Vireo::SQLEngine::ETAllocator& in_allocator, void* io_state) override
            {
                Vireo::Support::DataRequest& request = GetRequest();
                Vireo::Support::SqlData& data = *request.GetSqlData();
                // The request is kept between rows, so a NULL from the previous one must not
                // linger.
                data.SetNull(false);
                GetOperand()->RetrieveData(request);
                // A NULL changes neither value nor count: 5, NULL, 3 ends with a count of 2 and a
                // minimum of 3.
                if (data.IsNull())
                {
                    return;
                }
                if (MIN_CHARACTER == m_fold)
                {
                    VariableLengthState& state = *static_cast<VariableLengthState*>(io_state);
                    const std::string value(static_cast<const char*>(data.GetBuffer()), data.GetLength());
                    // std::string compares byte by byte, with no regard to collation, and a prefix
                    // sorts first: "ab" is below "abc". An equal value keeps the stored one.
                    if ((0 != state.m_handle) &&
                        (std::string(static_cast<const char*>(in_allocator.GetAllocation(state.m_handle)),
                                     state.m_length) <= value))
                    {
                        return;
                    }
                    // One handle serves the state for its whole life. "pear" creates 4 bytes;
                    // "fig" is smaller, so the same handle is resized to 3.
                    if (0 == state.m_handle)
                    {
                        state.m_handle = in_allocator.Create(value.size());
                    }
                    else
                    {
                        in_allocator.Resize(state.m_handle, value.size());
                    }
                    // The address is asked for again, because Create has just made the memory and
                    // Resize may have moved it.
                    std::memcpy(in_allocator.GetAllocation(state.m_handle), value.data(), value.size());
                    state.m_length = static_cast<vireo_uint32>(value.size());
                    return;
                }
                IntegerState& state = *static_cast<IntegerState*>(io_state);
                const vireo_int32 value = *static_cast<const vireo_int32*>(data.GetBuffer());
                if (SUM_INTEGER == m_fold)
                {
                    state.m_value += value;
                }
                else if ((0 == state.m_count) || (value < state.m_value))
                {
                    // The first value is taken unconditionally. Compared with the zeroed state, 5
                    // would not be below 0 and the minimum would stay 0.
                    state.m_value = value;
                }
                // Also counted for SUM, where it serves only to separate an empty state from a
                // total of 0.
                ++state.m_count;
            }

        private:
            Fold m_fold;
        };

        Fold m_fold;
    };
}

#endif
